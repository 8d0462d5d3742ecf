// Choosing the scanner and acquiring pages without freezing the window, over SANE's
// "test" backend.
#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <ostream>

#include "app/app_context.h"
#include "support/temp_home.h"
#include "ui/background_page_source.h"
#include "ui/scanner_chooser.h"
#include "ui_test_support.h"

namespace veltora {
namespace {

using Outcome = ScannerChoice::Outcome;

// Tests the scanner chooser dialog and the background page source against SANE's test backend.
// Each test first writes dll.conf and test.conf into the folder from SaneConfigFolder, and only
// then creates a ScannerAccess. The test then either answers the modal chooser through a
// ModalDriver handler or drives AcquirePage while a Qt timer ticks. Holding access.inUse from the
// test stalls the scanner work, which lets the tests see the busy state of the dialog or button
// before releasing it. Every test gets its own temporary home and AppContext.
class ScannerWindows : public ::testing::Test {
protected:
    // Two devices.
    static void Configure(const std::string& backends) {
        // dll.conf lists the backends SANE may load; the tests pass "test\n" for the test backend
        // or "\n" for no backend and so no device at all.
        test::WriteBytes(test::SaneConfigFolder() / "dll.conf", backends);
        // Settings for the test backend: number_of_devices 2 yields the devices the tests expect
        // as test:0 and test:1.
        test::WriteBytes(test::SaneConfigFolder() / "test.conf",
                         "number_of_devices 2\nmode Gray\ndepth 8\nresolution 25\n");
    }
    // Texts of the list rows, top to bottom, as the user sees them.
    static QStringList Items(const QListWidget& list) {
        QStringList items;
        for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
        return items;
    }
    // Presses a standard button of the box named ScannerButtons; neither lookup is checked, so the
    // box and the button must exist.
    static void Press(QWidget& dialog, QDialogButtonBox::StandardButton button) {
        dialog.findChild<QDialogButtonBox*>(QStringLiteral("ScannerButtons"))->button(button)->click();
    }

    test::TempHome home;
    AppContext context{home.Path()};
};

// One answer to the chooser: the row selected, the button pressed, and the outcome and device id
// the call must then report.
struct ChooserCase {
    const char* name;
    int row;
    QDialogButtonBox::StandardButton button;
    Outcome outcome;
    const char* chosen;
};

// Lets GoogleTest print a case by its name in failure messages.
void PrintTo(const ChooserCase& c, std::ostream* out) { *out << c.name; }

const ChooserCase kChooserCases[] = {
    {"CancelChangesNothing", 1, QDialogButtonBox::Cancel, Outcome::Cancelled, ""},
    {"OkChoosesTheSelectedDevice", 1, QDialogButtonBox::Ok, Outcome::Chosen, "test:1"},
};

class ScannerChooserAnswers : public ScannerWindows, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ScannerChooserAnswers, ListsTheDevicesByNameAndDescription) {
    const ChooserCase& c = GetParam();
    Configure("test\n");
    ScannerAccess access;
    QStringList shown;
    test::ModalDriver driver;
    driver.On("ScannerChooser", [&](QWidget& dialog) {
        // The list arrives while the chooser runs; waiting here would hold up its search.
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ScannerList"));
        // The timer is parented to the dialog so it goes with it; the captured references stay
        // valid because ChooseScanner returns only after the dialog is gone.
        auto* poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, &dialog, [&shown, &c, target = &dialog, list, poll] {
            // The list stays disabled while the search runs, so each 10 ms tick waits for it;
            // stopping first keeps the answer from being given twice.
            if (!list->isEnabled()) return;
            poll->stop();
            shown = Items(*list);
            list->setCurrentRow(c.row);
            Press(*target, c.button);
        });
        poll->start(10);
    });

    // Runs the chooser modally; the driver's handler answers it from inside this call.
    const ScannerChoice choice = ChooseScanner(nullptr, context, access);

    ASSERT_EQ(shown.size(), 2);
    // Each row shows the device id, two spaces, a dash and two spaces, then the description.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("test:0  —  "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("test:1  —  ")));
    EXPECT_EQ(choice.outcome, c.outcome);
    EXPECT_EQ(choice.device, c.chosen);
    // The choice is also kept on the shared scanner access, so a cancel leaves it empty.
    EXPECT_EQ(access.scanner.Chosen(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScannerChooserAnswers, ::testing::ValuesIn(kChooserCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScannerWindows, TheChooserSearchesWithoutBlockingAndCanBeCancelledMeanwhile) {
    Configure("test\n");
    ScannerAccess access;
    // While the test holds this lock the search cannot end, so the dialog must show its progress
    // bar with the list disabled; the handler unlocks only after pressing Cancel, letting the
    // search finish so ChooseScanner can return.
    std::unique_lock busy(access.inUse);  // another scanner job holds the device
    bool searching = false;
    test::ModalDriver driver;
    driver.On("ScannerChooser", [&](QWidget& dialog) {
        searching = dialog.findChild<QProgressBar*>(QStringLiteral("ScannerSearch"))->isVisible() &&
                    !dialog.findChild<QListWidget*>(QStringLiteral("ScannerList"))->isEnabled();
        Press(dialog, QDialogButtonBox::Cancel);
        busy.unlock();
    });

    EXPECT_EQ(ChooseScanner(nullptr, context, access).outcome, Outcome::Cancelled);
    EXPECT_TRUE(searching);
    EXPECT_EQ(access.scanner.Chosen(), "");
}

TEST_F(ScannerWindows, WithoutDevicesTheChooserSaysNoneIsAvailable) {
    // No backend listed, so no device is found and the chooser reports NoneAvailable without
    // leaving a visible dialog.
    Configure("\n");
    ScannerAccess access;
    EXPECT_EQ(ChooseScanner(nullptr, context, access).outcome, Outcome::NoneAvailable);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->objectName() == QStringLiteral("ScannerChooser") && window->isVisible());
}

TEST_F(ScannerWindows, APageIsAcquiredWhileTheWindowKeepsRunning) {
    Configure("test\n");
    ScannerAccess access;
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Scan"), &window);
    BackgroundPageSource pages(access, button);

    // A slow scanner: no page can come before the window thread has run its timer a while.
    std::unique_lock slowScanner(access.inUse);
    // AcquirePage keeps the event loop running while it waits, so the ticker fires; the fifth
    // tick, about 25 ms in, releases the lock and lets the page arrive. Any tick that finds the
    // button enabled means it was not disabled for the wait.
    int ticks = 0, ticksWhileEnabled = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (button->isEnabled()) ++ticksWhileEnabled;
        if (++ticks == 5) slowScanner.unlock();
    });
    ticker.start();
    // Blocks the test only; the page source disables the button, waits for the page and enables
    // the button again before returning.
    const ScanResult result = pages.AcquirePage();
    ticker.stop();

    ASSERT_EQ(result.outcome, ScanResult::Outcome::Page) << result.error;
    EXPECT_GT(result.page.Height(), 50);
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(ticksWhileEnabled, 0) << "the button is disabled while a page is awaited";
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ScannerWindows, WithoutDevicesThePageSourceReportsItAndEnablesTheButton) {
    Configure("\n");
    ScannerAccess access;
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Scan"), &window);
    // With no device the result is Unavailable, and the button is enabled again just as after a
    // page.
    EXPECT_EQ(BackgroundPageSource(access, button).AcquirePage().outcome, ScanResult::Outcome::Unavailable);
    EXPECT_TRUE(button->isEnabled());
}

}  // namespace
}  // namespace veltora
