/*
 * Drives MainWindow through its four work areas and its start-up prompt. MainWindowFrame builds a
 * window over a temporary home, switches areas by button, menu item or ShowArea, and then checks
 * which frame is visible, which area button is underlined and the help context. Other tests check
 * the AreaShown signal, the help window's topic, the password window and the controls each frame
 * exposes. MainWindowActivation fills the Bmp folder with empty images and counts the prompts when
 * the window is activated twice.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "support/temp_home.h"
#include "ui/help_window.h"
#include "ui/marking_frame.h"
#include "ui/paper_frame.h"
#include "ui/roster_frame.h"
#include "ui/scores_frame.h"
#include "ui_test_support.h"

namespace veltora {
namespace {

class MainWindowFrame : public ::testing::Test {
protected:
    QFrame* Frame(int number) { return window_.findChild<QFrame*>(QStringLiteral("Frame%1").arg(number)); }
    void Trigger(const char* item) { window_.findChild<QAction*>(QString::fromUtf8(item))->trigger(); }
    // An area counts as shown only if its frame alone is visible, its Cmd button alone is
    // underlined, and the help context is 50000 plus its number. For example, the roster in Frame2
    // gives 50002.
    void ExpectArea(int number) {
        for (int frame = 1; frame <= 4; ++frame) {
            EXPECT_EQ(!Frame(frame)->isHidden(), frame == number) << "Frame" << frame;
            const auto* button = window_.findChild<QPushButton*>(QStringLiteral("Cmd%1").arg(frame));
            EXPECT_EQ(button->font().underline(), frame == number) << "Cmd" << frame;
        }
        EXPECT_EQ(window_.HelpContext(), 50000 + number);
    }

    test::TempHome home_{false};
    AppContext context_{home_.Path()};
    MainWindow window_{context_};
};

TEST_F(MainWindowFrame, OpensOnThePaperArea) { ExpectArea(1); }

TEST_F(MainWindowFrame, ButtonsAndScanMenuSwitchTheVisibleArea) {
    QStringList messages;
    test::ModalDriver driver;
    test::CollectMessages(driver, messages);
    // Without an answer-sheet template the marking area refuses and the paper is shown.
    const struct {
        const char* button;
        const char* menuItem;
        int area;
    } cases[] = {
        {"Cmd2", "Mnu_Scan_选择名册", 2},
        {"Cmd4", "Mnu_Scan_成绩处理", 4},
        {"Cmd3", "Mnu_Scan_阅卷", 1},
        {"Cmd1", "Mnu_Scan_选择试卷", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        window_.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        ExpectArea(c.area);
        // Another area is shown before the menu item is triggered: Scores when paper is expected,
        // Paper otherwise. This way the menu item itself must change the area for ExpectArea to
        // pass.
        window_.ShowArea(c.area == 1 ? WorkArea::Scores : WorkArea::Paper);
        Trigger(c.menuItem);
        ExpectArea(c.area);
    }
    EXPECT_EQ(messages.size(), 2) << "one refusal per attempt to open the marking area";
}

TEST_F(MainWindowFrame, AreaSwitchIsAnnounced) {
    std::vector<WorkArea> shown;
    QObject::connect(&window_, &MainWindow::AreaShown, [&](WorkArea area) { shown.push_back(area); });
    window_.Cmd4->click();
    window_.Cmd2->click();
    EXPECT_EQ(shown, (std::vector{WorkArea::Scores, WorkArea::Roster}));
}

// Only one HelpWindow exists. Opening help again from Cmd帮助 points that same window at the new
// area's fragment.
TEST_F(MainWindowFrame, HelpOpensAtTheCurrentAreasTopic) {
    window_.show();
    window_.ShowArea(WorkArea::Roster);
    Trigger("Mnu_Help_内容");
    auto* help = window_.findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->source().fragment(), QStringLiteral("roster"));

    window_.ShowArea(WorkArea::Scores);
    window_.Cmd帮助->click();
    EXPECT_EQ(window_.findChildren<HelpWindow*>().size(), 1);
    EXPECT_EQ(help->source().fragment(), QStringLiteral("scores"));
}

// The driver closes the dialog by clicking Command2. Seen confirms the 设置密码 dialog appeared
// exactly once.
TEST_F(MainWindowFrame, PasswordMenuOpensThePasswordWindowModally) {
    test::ModalDriver driver;
    driver.On("设置密码", [](QWidget& window) { test::ClickButton(window, "Command2"); });
    Trigger("Mnu_File_设置管理员密码");
    EXPECT_EQ(driver.Seen(), QStringList{"设置密码"});
}

TEST_F(MainWindowFrame, FramesExposeTheirControls) {
    EXPECT_EQ(window_.Frame1->Grid试卷->objectName(), QStringLiteral("Grid试卷"));
    EXPECT_EQ(window_.Frame2->Grid名册->parentWidget()->objectName(), QStringLiteral("Frame2"));
    EXPECT_EQ(window_.Frame3->Cmd单张阅卷->parentWidget(), window_.Frame3->Frame对选定图像操作);
    EXPECT_EQ(window_.Frame4->Grid考试成绩统计->objectName(), QStringLiteral("Grid考试成绩统计"));
}

// Asked once per run, at the first activation, and only above 8000 images.
TEST(MainWindowActivation, ManyTemporaryImagesAreOfferedForDeletionOnce) {
    // 8000 images is the last count without a prompt, and 8001 the first with one. The window is
    // activated twice, 100 ms apart, so a second prompt would be counted.
    for (const int images : {8000, 8001}) {
        SCOPED_TRACE(images);
        test::TempHome home(false);
        std::filesystem::create_directories(home / "Bmp");
        for (int image = 0; image < images; ++image) test::WriteBytes(home / "Bmp" / (std::to_string(image) + ".BMP"), "");
        AppContext context(home.Path());
        QStringList messages;
        test::ModalDriver driver;
        test::CollectMessages(driver, messages);
        MainWindow window(context);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::qWait(100);
        window.activateWindow();
        QTest::qWait(100);
        const bool asked = images > 8000;
        EXPECT_EQ(messages.size(), asked ? 1 : 0);
        const auto left = std::distance(std::filesystem::directory_iterator(home / "Bmp"), {});
        EXPECT_EQ(left, asked ? 0 : images) << "Yes deletes them";
    }
}

}  // namespace
}  // namespace veltora
