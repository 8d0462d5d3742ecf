// A multi-page document marked from the marking area as a teacher does it: the open-file
// dialog offers PDF and TIFF documents beside the images, and the chosen document's pages
// are listed, each as an image of its own, with the stop button live while they are read.
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "sources/document_fixtures.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/marking_area.h"
#include "ui/marking_frame.h"
#include "ui/marking_list_model.h"
#include "ui/qt_text.h"
#include "ui_test_support.h"
#include "workflow/marking_keys.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

TEST(DocumentMarkingWindow, TheFileDialogOffersDocumentsAndEveryPageIsListed) {
    test::TempHome home;
    AppContext context(home.Path());
    MainWindow window(context);
    ASSERT_NO_FATAL_FAILURE(test::OpenMarkingArea(window));
    const fs::path document = home / "scans" / "Class 7b.tif";
    fs::create_directories(document.parent_path());
    ASSERT_TRUE(test::WriteTiff(document, {test::PatternPage(60, 40, 1), test::PatternPage(60, 40, 2)}));

    QStringList filters;
    bool stopEnabled = false;
    test::ModalDriver driver;
    driver.On("ChooseFile", [&](QWidget& dialog) {
        auto& chooser = *qobject_cast<QFileDialog*>(&dialog);
        filters = chooser.nameFilters();
        stopEnabled = window.Frame3->Cmd终止阅卷->isEnabled();
        // Typed as a teacher types it: the name box has the focus.
        if (auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(PathToQString(document));
            QMetaObject::invokeMethod(&chooser, "accept");
        }
        // A dialog that refused the file would wait for ever: it is closed, and the
        // test fails on the empty list.
        if (chooser.isVisible()) chooser.reject();
    });
    window.Frame3->Cmd打开答题卡图像文件阅卷->click();

    ASSERT_EQ(filters.size(), 1);
    for (const char* pattern : {"*.JPG", "*.jpg", "*.PNG", "*.TIF", "*.tiff", "*.PDF", "*.pdf"})
        EXPECT_TRUE(filters.front().contains(QLatin1String(pattern))) << pattern << " in " << filters.front().toStdString();
    EXPECT_TRUE(stopEnabled) << "a document's pages are read as a loop the stop button can end";
    EXPECT_FALSE(window.Frame3->Cmd终止阅卷->isEnabled());

    const MarkingListModel& list = window.MarkingCommands().ListModel();
    ASSERT_EQ(list.rowCount(), 2);
    QStringList images;
    for (int row = 0; row < 2; ++row) images << fs::path(list.index(row, 0).data().toString().toStdString()).filename().c_str();
    images.sort();
    EXPECT_EQ(images, (QStringList{"Class 7b-001.png", "Class 7b-002.png"}));
    EXPECT_EQ(window.Frame3->Lab阅卷进度数字化指示->text(), ToQString(context.LangText("main", kSheetCountKey) + ":2"));
}

}  // namespace
}  // namespace veltora
