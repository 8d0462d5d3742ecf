#include "sources/sane_scanner.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "support/temp_home.h"

namespace veltora {
namespace {

// SANE's "test" backend alone, configured from a private folder. SANE reads the folder's
// name once per process, so all tests share one folder and rewrite its files.
class SaneScannerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new test::TempHome(false);
        setenv("SANE_CONFIG_DIR", folder_->Path().c_str(), 1);
    }
    static void TearDownTestSuite() {
        unsetenv("SANE_CONFIG_DIR");
        delete folder_;
    }
    void SetUp() override {
        test::WriteBytes(config_ / "dll.conf", "test\n");
        test::WriteBytes(config_ / "test.conf",
                         "number_of_devices 2\nmode Gray\ndepth 8\nresolution 25\n"
                         "test-picture \"Solid black\"\n");
    }

    static inline test::TempHome* folder_ = nullptr;
    const test::TempHome& config_ = *folder_;
};

using Outcome = ScanResult::Outcome;

TEST_F(SaneScannerTest, ListsTheDevicesAndKeepsTheChoice) {
    SaneScanner scanner;
    ASSERT_TRUE(scanner.Available());
    const auto devices = scanner.ListDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "test:0");
    scanner.Choose("test:1");
    scanner.Choose("");  // a cancelled selection changes nothing
    EXPECT_EQ(scanner.Chosen(), "test:1");
}

TEST_F(SaneScannerTest, AcquiresExactlyOnePage) {
    SaneScanner scanner;
    const ScanResult result = scanner.AcquirePage();
    ASSERT_EQ(result.outcome, Outcome::Page) << result.error;
    EXPECT_EQ(scanner.Chosen(), "test:0");  // the first device without a choice
    EXPECT_GT(result.page.Width(), 50);
    EXPECT_GT(result.page.Height(), 50);
    EXPECT_EQ(result.page.ColourAt(10, 10), 0);  // solid black
}

TEST_F(SaneScannerTest, ColourPagesKeepTheirChannels) {
    SaneScanner scanner;
    ASSERT_TRUE(scanner.SetOption("mode", "Color"));
    ASSERT_TRUE(scanner.SetOption("test-picture", "Solid white"));
    const ScanResult result = scanner.AcquirePage();
    ASSERT_EQ(result.outcome, Outcome::Page) << result.error;
    EXPECT_EQ(result.page.ColourAt(5, 5), 0x00FFFFFF);
}

TEST_F(SaneScannerTest, AnEmptyFeederEndsTheLoop) {
    SaneScanner scanner;
    ASSERT_TRUE(scanner.SetOption("source", "Automatic Document Feeder"));
    int pages = 0;
    ScanResult last;
    while ((last = scanner.AcquirePage()).outcome == Outcome::Page && pages < 50) ++pages;
    EXPECT_EQ(pages, 10);  // the test backend's feeder holds ten sheets
    EXPECT_EQ(last.outcome, Outcome::NoPage);
    EXPECT_TRUE(last.page.Empty());
}

// The test backend cancels its reader thread asynchronously; on a loaded machine a
// thread cancelled inside the allocator leaves its lock held and the backend never
// returns. So each error is injected in a child process with a time limit, and a child
// caught in that backend hang is run again; a wrong outcome fails at once.
enum class ChildEnd { Passed, Failed, Hung };

ChildEnd RunInChild(const std::function<bool()>& check, std::chrono::seconds limit) {
    const pid_t child = fork();
    if (child == 0) _exit(check() ? 0 : 1);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return ChildEnd::Hung;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Passed : ChildEnd::Failed;
}

TEST_F(SaneScannerTest, DeviceErrorsAndCancelAreNoPage) {
    for (const char* status : {"SANE_STATUS_JAMMED", "SANE_STATUS_CANCELLED", "SANE_STATUS_IO_ERROR"}) {
        SCOPED_TRACE(status);
        const auto errorIsNoPage = [status] {
            SaneScanner scanner;
            if (!scanner.SetOption("read-return-value", status)) return false;
            const ScanResult result = scanner.AcquirePage();
            return result.outcome == Outcome::NoPage && result.page.Empty();
        };
        ChildEnd end = ChildEnd::Hung;
        for (int attempt = 0; attempt < 5 && end == ChildEnd::Hung; ++attempt)
            end = RunInChild(errorIsNoPage, std::chrono::seconds(20));
        EXPECT_EQ(end, ChildEnd::Passed);
    }
}

TEST_F(SaneScannerTest, AMissingDeviceIsReportedNotFatal) {
    SaneScanner scanner;
    scanner.Choose("test:7");
    const ScanResult result = scanner.AcquirePage();
    EXPECT_EQ(result.outcome, Outcome::Unavailable);
    EXPECT_NE(result.error.find("test:7"), std::string::npos);
    EXPECT_FALSE(scanner.SetOption("mode", "Color"));
}

TEST_F(SaneScannerTest, NoDevicesAtAllIsReported) {
    test::WriteBytes(config_ / "dll.conf", "\n");
    SaneScanner scanner;
    EXPECT_TRUE(scanner.ListDevices().empty());
    const ScanResult result = scanner.AcquirePage();
    EXPECT_EQ(result.outcome, Outcome::Unavailable);
    EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace veltora
