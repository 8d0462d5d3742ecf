// The scanner-folder monitor opened from the marking area: the scanner's program started,
// the main window minimised, and the files its program drops into the watched folder
// marked as they arrive - a file written in two halves once it is complete, 1.jpg beside
// a known 11.jpg, a file swapped for another between two looks - while the files there
// before monitoring started are never read.
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "reports/qt/qimage_raster.h"
#include "sources/jpeg_save.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/marking_area.h"
#include "ui/marking_frame.h"
#include "ui/marking_list_model.h"
#include "ui/monitor_window.h"
#include "ui/qt_text.h"
#include "drawn_sheet.h"
#include "ui_test_support.h"
#include "workflow/marking_keys.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// A filled sheet as the JPEG bytes a scanner's program writes; examinee number 2025040n.
std::string SheetJpeg(int sheet) {
    const AppContext context(test::AssembledHome());
    const QImage drawn = test::DrawnSheet(context, "2025040" + std::to_string(sheet), "A,B,C,D", static_cast<std::uint32_t>(sheet));
    const std::vector<std::uint8_t> bytes = EncodeJpegSystem(ToRaster(drawn), 90);
    return {bytes.begin(), bytes.end()};
}

class MonitorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path program = home_ / "scanner.sh";
        test::WriteBytes(program, "#!/bin/sh\ntouch '" + (home_ / "scanner-started").string() + "'\n");
        fs::permissions(program, fs::perms::owner_all);
        test::WriteBytes(home_ / "scaner.ini", "[0]\r\nProgramFile=" + program.string() + "\r\n[main]\r\nDefaultPath=" +
                                                   scans_.string() + "\r\n");
        test::WriteBytes(scans_ / "before.jpg", SheetJpeg(9));

        ASSERT_NO_FATAL_FAILURE(test::OpenMarkingArea(window_));
    }

    MarkingFrame& Frame() { return *window_.Frame3; }
    Workspace& Ws() { return window_.Tables(); }
    MonitorWindow* Monitor() { return window_.findChild<MonitorWindow*>(QStringLiteral("Form高速扫描仪读入监控")); }
    // Image file names of the listed sheets, in entry order.
    std::vector<std::string> MarkedFiles() {
        std::vector<std::string> names;
        for (int entry = 1; entry <= Ws().MarkCount(); ++entry)
            names.push_back(fs::path(Ws().Rec(entry, kRecImage)).filename().string());
        return names;
    }
    bool Marked(int count) {
        return test::WaitUntil([&] { return Ws().MarkCount() >= count; }) && Ws().MarkCount() == count;
    }

    test::TempHome home_;
    fs::path scans_ = home_ / "scans";
    AppContext context_{home_.Path()};
    MainWindow window_{context_};
};

TEST_F(MonitorWindowTest, MarksEachNewFileOnceAndNeverTheFilesThereBefore) {
    QStringList messages;
    test::ModalDriver driver;
    test::CollectMessages(driver, messages);

    Frame().Command启动高速扫描仪->click();
    MonitorWindow* monitor = Monitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_TRUE(monitor->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(monitor->windowTitle(), ToQString(context_.LangText("GaoSuSaoMiaoYi", "JianKong")));
    EXPECT_TRUE(monitor->Command停止->toolTip().contains(PathToQString(scans_)));
    EXPECT_TRUE(window_.isMinimized());
    EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(home_ / "scanner-started"); }));
    Frame().Command启动高速扫描仪->click();
    EXPECT_EQ(window_.findChildren<MonitorWindow*>().size(), 1) << "opening it twice does nothing";

    monitor->Timer监控->setInterval(50);  // looks come faster than every two seconds here

    // Written in two halves: nothing is read while only the first half is there.
    const std::string first = SheetJpeg(1);
    test::WriteBytes(scans_ / "s1.jpg", first.substr(0, first.size() / 2));
    QTest::qWait(1500);
    EXPECT_EQ(Ws().MarkCount(), 0);
    test::WriteBytes(scans_ / "s1.jpg", first);
    ASSERT_TRUE(Marked(1));

    test::WriteBytes(scans_ / "11.jpg", SheetJpeg(2));
    ASSERT_TRUE(Marked(2));
    test::WriteBytes(scans_ / "1.jpg", SheetJpeg(3));
    ASSERT_TRUE(Marked(3));

    // A file swapped for another before the next look: the folder holds as many files as
    // before, and the new one is read.
    const std::string fourth = SheetJpeg(4);
    fs::remove(scans_ / "11.jpg");
    test::WriteBytes(scans_ / "4.jpg", fourth);
    ASSERT_TRUE(Marked(4));

    QTest::qWait(300);
    EXPECT_EQ(MarkedFiles(), (std::vector<std::string>{"s1.jpg", "11.jpg", "1.jpg", "4.jpg"}));
    for (int entry = 1; entry <= 4; ++entry) {
        EXPECT_EQ(Ws().Rec(entry, kRecStatus), context_.LangText("main", kStatusNormalKey)) << entry;
        EXPECT_EQ(Ws().Rec(entry, kRecExamineeNo), "2025040" + std::to_string(entry));
    }
    EXPECT_EQ(window_.MarkingCommands().ListModel().rowCount(), 4);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();

    monitor->Command停止->click();
    EXPECT_TRUE(test::WaitUntil([&] { return Monitor() == nullptr; }));
    EXPECT_TRUE(window_.isMaximized());
}

}  // namespace
}  // namespace veltora
