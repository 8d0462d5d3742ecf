// The camera window over a recorded folder of frames, as a teacher lays sheets under the
// camera: an empty table, a sheet laid down by hand, held still, taken away, the next one.
// Each sheet is read once, kept as a JPEG named by run, acquisition and sheet, and listed;
// undo takes the last one back. Without any camera the window says so and closes.
#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "support/temp_home.h"
#include "ui/camera_window.h"
#include "ui/main_window.h"
#include "ui/marking_area.h"
#include "ui/marking_frame.h"
#include "ui/marking_list_model.h"
#include "ui/qt_text.h"
#include "drawn_sheet.h"
#include "ui_test_support.h"
#include "workflow/marking_keys.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

QImage Sheet(const AppContext& context, const std::string& number) { return test::DrawnSheet(context, number, "A,B,C,D"); }

// The sheet with a hand still over part of it. Laying a sheet down is always seen moving:
// a picture that changed only between two reading cycles would not arm the reading.
QImage WithHand(QImage sheet) {
    QPainter painter(&sheet);
    painter.fillRect(QRect(0, sheet.height() / 3, sheet.width() * 2 / 3, sheet.height() / 2), QColor(150, 110, 90));
    return sheet;
}

class CameraWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::OpenMarkingArea(window_));
    }
    void TearDown() override {
        qunsetenv("VELTORA_CAMERA_SOURCE");
        qunsetenv("VELTORA_CAMERA_TICKS");
    }

    // One frame per reading tick, in this order.
    void RecordFrames(const std::vector<std::pair<QImage, int>>& shots) {
        fs::create_directories(frames_);
        int index = 0;
        for (const auto& [image, count] : shots) {
            for (int k = 0; k < count; ++k) {
                char name[16];
                std::snprintf(name, sizeof name, "f%03d.png", index++);
                ASSERT_TRUE(image.save(PathToQString(frames_ / name)));
            }
        }
        qputenv("VELTORA_CAMERA_SOURCE", frames_.string().c_str());
        qputenv("VELTORA_CAMERA_TICKS", "1");
    }

    Workspace& Ws() { return window_.Tables(); }
    MarkingListModel& List() { return window_.MarkingCommands().ListModel(); }

    test::TempHome home_;
    fs::path frames_ = home_ / "frames";
    AppContext context_{home_.Path()};
    MainWindow window_{context_};
};

TEST_F(CameraWindowTest, ReadsEachSheetOnceWhenItHoldsStillAndUndoTakesTheLastBack) {
    const QImage first = Sheet(context_, "20250601");
    const QImage second = Sheet(context_, "20250602");
    QImage table(first.size(), QImage::Format_RGB32);
    table.fill(QColor(70, 60, 50));
    RecordFrames({{table, 5}, {WithHand(first), 2}, {first, 7}, {table, 5},
                  {WithHand(second), 2}, {second, 7}, {table, 6}});

    test::ModalDriver driver;
    QStringList messages;
    test::CollectMessages(driver, messages);
    int listedWhileOpen = -1;
    int afterUndo = -1;
    driver.On("frmMain", [&](QWidget& dialog) {
        auto& camera = *qobject_cast<CameraWindow*>(&dialog);
        camera.Timer自动读卡->setInterval(20);
        // The recording ends on the empty table: wait for both sheets, then a while more.
        test::WaitUntil([&] { return Ws().MarkCount() >= 2; }, 20000);
        QTest::qWait(800);
        listedWhileOpen = List().rowCount();
        camera.mnu撤消->trigger();
        afterUndo = Ws().MarkCount();
        camera.reject();
    });
    window_.Frame3->Cmd摄像头阅卷->click();

    EXPECT_EQ(listedWhileOpen, 2) << "one read per sheet";
    EXPECT_EQ(afterUndo, 1);
    ASSERT_EQ(Ws().MarkCount(), 1);
    EXPECT_EQ(List().rowCount(), 1);
    EXPECT_EQ(window_.Frame3->Lab阅卷进度数字化指示->text(), ToQString(context_.LangText("main", kSheetCountKey) + ":1"));
    EXPECT_EQ(Ws().Rec(1, kRecExamineeNo), "20250601");
    EXPECT_EQ(Ws().Rec(1, kRecStatus), context_.LangText("main", kStatusNormalKey));
    EXPECT_FALSE(Ws().Rec(1, kRecScore).empty());
    const fs::path saved = Ws().Rec(1, kRecImage);
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(saved.parent_path().filename(), "Bmp");
    // RunTag, acquisition 01 (the first opening of the camera), sheet 0001.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d010001\\.jpg$"))
                    .match(PathToQString(saved.filename()))
                    .hasMatch())
        << saved;
    EXPECT_TRUE(messages.isEmpty()) << "an automatic read says nothing";
}

TEST_F(CameraWindowTest, TheSpeakChoiceIsRememberedForTheNextOpening) {
    QImage table(640, 480, QImage::Format_RGB32);
    table.fill(Qt::darkGray);
    RecordFrames({{table, 1}});
    std::vector<bool> ticked;
    test::ModalDriver driver;
    driver.On("frmMain", [&](QWidget& dialog) {
        auto& camera = *qobject_cast<CameraWindow*>(&dialog);
        ticked.push_back(camera.Check语音报分->isChecked());
        camera.Check语音报分->setChecked(true);
        camera.reject();
    });
    window_.Frame3->Cmd摄像头阅卷->click();
    window_.Frame3->Cmd摄像头阅卷->click();
    EXPECT_EQ(ticked, (std::vector<bool>{false, true}));
    EXPECT_NE(test::ReadBytes(context_.RegFile()).find("ZIDONGBAOFEN= 1\r\n"), std::string::npos);
}

TEST_F(CameraWindowTest, WithoutACameraTheWindowSaysSoAndCloses) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this machine has a camera";
    test::ModalDriver driver;
    QStringList messages;
    test::CollectMessages(driver, messages);
    window_.Frame3->Cmd摄像头阅卷->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], ToQString(context_.LangText("frmMain", "SHEXIANGTOUWEILIANJIE") + "  "));
}

}  // namespace
}  // namespace veltora
