# `make package`: a Debian package of the install rules, its dependencies computed from the
# libraries the executables link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltora)
set(CPACK_PACKAGE_VENDOR "The Veltora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mark multiple-choice exams from answer-sheet images")
set(CPACK_PACKAGE_DESCRIPTION "\
Veltora marks multiple-choice examinations by optical mark reading. A teacher
keeps test papers (answer key, points and scoring standard per question),
answer-sheet templates and class rosters. Veltora reads the filled sheets from
image files, folders, a scanner or a camera, scores them, ranks and analyses
the class and writes spreadsheet and word-processor reports.

The package holds the desktop program, the command-line tools veltora-mark
(batch marking) and veltora-sheet (answer-sheet drawing), and sample
templates, papers and a roster, which every user gets a copy of on first
start.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Veltora developers <team@veltora.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://veltora.example")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Named as well as found by shlibdeps: the rescue reading of sheets the frame method cannot
# read needs OpenCV's image processing.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libopencv-core406, libopencv-imgproc406")
# The interface is Chinese unless the language file is switched.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-microhei, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
