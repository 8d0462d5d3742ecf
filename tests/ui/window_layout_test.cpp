// Every window shows its controls inside itself: each named control is a child, not a
// window of its own, and once the window is shown it has a size and lies within its parent.
// The main window's areas fill the place beside the area buttons.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "app/app_context.h"
#include "support/temp_home.h"
#include "ui/about_window.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/marking_frame.h"
#include "ui/paper_frame.h"
#include "ui/roster_frame.h"
#include "ui/scores_frame.h"
#include "ui/password_window.h"
#include "ui/splash_window.h"
#include "ui/tip_window.h"
#include "ui_test_support.h"

namespace veltora {
namespace {

// Checks every named descendant, since findChildren searches recursively. Unnamed and "qt_"
// controls are skipped. Each checked control must not be a window of its own. When visible, it
// must have a non-empty geometry lying within its parent's rect. Geometry is in parent
// coordinates, so the parent's rect starts at 0,0. For example, a 100 x 20 button at 10,10 passes
// in a 200 x 50 parent, but at 150,10 it reaches x 250 and fails.
void ExpectControlsInside(QWidget& window) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))) continue;
        SCOPED_TRACE(control->objectName().toStdString());
        if (qobject_cast<QMenu*>(control)) continue;  // pop-ups are windows by nature
        EXPECT_FALSE(control->isWindow());
        // Hidden controls, such as those of another area, are checked only for not being windows,
        // not for size or placement.
        if (!control->isVisibleTo(&window)) continue;
        EXPECT_FALSE(control->geometry().isEmpty());
        const QWidget* parent = control->parentWidget();
        EXPECT_TRUE(parent->rect().contains(control->geometry()))
            << "geometry " << control->geometry().x() << "," << control->geometry().y() << " "
            << control->width() << "x" << control->height() << " in " << parent->width() << "x" << parent->height();
    }
}

void ShowAndCheck(QWidget& window) {
    window.show();
    // Waiting until the window is exposed lets its layouts settle before geometries are read. A
    // failed wait returns from this helper only, skipping the check.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectControlsInside(window);
}

// home_ is declared before context_, so the temporary home exists when the context is built on its
// path. Each test gets a fresh pair.
class WindowLayout : public ::testing::Test {
protected:
    test::TempHome home_;
    AppContext context_{home_.Path()};
};

TEST_F(WindowLayout, TheMainWindowsAreasFillTheirPlaceWithEveryControlInside) {
    MainWindow window(context_);
    // An ASSERT inside a helper returns only from the helper, so this wrapper stops the test when
    // choosing the sample paper failed fatally.
    ASSERT_NO_FATAL_FAILURE(test::ChoosePaper(window, test::kSamplePaper));
    window.ApplyLanguage();
    window.resize(1280, 800);
    // Pairs each work area with the frame that ShowArea is expected to bring forward for it.
    const std::array<std::pair<WorkArea, QFrame*>, 4> areas{{{WorkArea::Paper, window.Frame1},
                                                             {WorkArea::Roster, window.Frame2},
                                                             {WorkArea::Marking, window.Frame3},
                                                             {WorkArea::Scores, window.Frame4}}};
    // Set from the first area's frame. Every later frame must match that rectangle exactly.
    std::optional<QRect> place;
    for (const auto& [area, frame] : areas) {
        SCOPED_TRACE(frame->objectName().toStdString());
        window.ShowArea(area);
        ASSERT_EQ(window.CurrentArea(), area);
        ShowAndCheck(window);
        // Lets pending layout and resize events run, so the frame geometry read next is the
        // settled one.
        QApplication::processEvents();
        // Every area takes the same place, right of the area buttons and nearly all of the window.
        if (!place) place = frame->geometry();
        EXPECT_EQ(frame->geometry(), *place);
    }
    const QWidget* central = window.centralWidget();
    // For a central widget of 1280 x 780, the shared place must be more than 960 wide and more
    // than 702 high.
    EXPECT_GT(place->width(), central->width() * 3 / 4);
    EXPECT_GT(place->height(), central->height() * 9 / 10);
    // The areas start beyond Cmd1's right edge, beside the area buttons rather than over them.
    EXPECT_GT(place->left(), window.Cmd1->geometry().right());
}

TEST_F(WindowLayout, TheSmallWindowsShowTheirControlsInside) {
    // Factories build each window only inside the loop. Each unique_ptr then destroys its window
    // before the next one is made.
    const std::vector<std::function<std::unique_ptr<QWidget>()>> windows{
        [&] { return std::make_unique<SplashWindow>(context_); },
        [&] { return std::make_unique<AboutWindow>(context_, nullptr); },
        [&] { return std::make_unique<LoginWindow>(context_); },
        [&] { return std::make_unique<PasswordWindow>(context_); },
    };
    for (const auto& make : windows) {
        const std::unique_ptr<QWidget> window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        ShowAndCheck(*window);
    }
    // ShowTip opens its own top-level window, so it is found by object name among the top-level
    // widgets. The last match wins.
    ShowTip(QStringLiteral("tip"));
    QWidget* tip = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("FormTiShi")) tip = window;
    ASSERT_NE(tip, nullptr);
    ExpectControlsInside(*tip);
    // Closed so the tip does not linger among the top-level widgets of the test program's single
    // QApplication.
    tip->close();
}

TEST_F(WindowLayout, EveryControlATeacherUsesHasAnAccessibleName) {
    MainWindow window(context_);
    window.ApplyLanguage();
    // Only controls a teacher acts on are checked: buttons, item views, combo boxes, line edits
    // and SheetView. Among these, unnamed and "qt_" controls are skipped.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool acts = qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractItemView*>(control) ||
                          qobject_cast<QComboBox*>(control) ||
                          qobject_cast<QLineEdit*>(control) || qobject_cast<SheetView*>(control);
        if (!acts || control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))) continue;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
}

}  // namespace
}  // namespace veltora
