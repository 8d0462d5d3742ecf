/*
 * Stands in for the desktop's file opener: while an OpenedFiles object lives, each local file the
 * program asks the desktop to open is added to files instead of being opened.
 */
#include "opened_files.h"

#include <QDesktopServices>

namespace veltora::test {

OpenedFiles::OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }

OpenedFiles::~OpenedFiles() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

void OpenedFiles::Open(const QUrl& url) { files << url.toLocalFile(); }

}  // namespace veltora::test
