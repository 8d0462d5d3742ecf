/*
 * Support shared by the UI tests: one QApplication for the whole test program, waits that keep
 * events flowing, a driver that answers modal dialogs by name, and helpers that press keys and
 * buttons, fill fields, write language files, choose papers and point SANE at a temporary
 * configuration folder. The QApplication is made before the first test and destroyed after the
 * last, on the offscreen platform unless QT_QPA_PLATFORM is set. A ModalDriver's timer finds each
 * new modal dialog and queues the handler registered for its name, so handlers must be registered
 * before the call that opens the dialog.
 */
#include "ui_test_support.h"

#include <QApplication>
#include <QFileDialog>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/encoding.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace veltora::test {

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
        // Closing a test's last window must not quit the application.
        app_->setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { app_.reset(); }

private:
    // argc and argv must outlive the QApplication, so they are kept beside it.
    int argc_ = 1;
    char name_[8] = "test_ui";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// GoogleTest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void WriteLanguageFile(const std::filesystem::path& file, const LanguageEntries& entries) {
    std::string text;
    for (const auto& [section, lines] : entries) {
        // Sections and keys with CRLF line ends, encoded as GBK: {"main", {{"k", "v"}}} becomes
        // "[main]\r\nk=v\r\n".
        text += "[" + section + "]\r\n";
        for (const auto& [key, value] : lines) text += key + "=" + value + "\r\n";
    }
    WriteBytes(file, Utf8ToGbk(text));
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    // Processes events in 10 ms steps and gives up after timeoutMs; the final check decides the
    // result.
    for (int waited = 0; !done() && waited < timeoutMs; waited += 10) QTest::qWait(10);
    return done();
}

ModalDriver::ModalDriver() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

void ModalDriver::On(const QString& name, Handler handler) { handlers_[name] = std::move(handler); }

void ModalDriver::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // Each modal dialog is handled once: the same widget seen again is skipped until another
    // replaces it.
    if (!modal || modal == last_.data()) return;
    last_ = modal;
    // Dialogs are matched by object name, or by class name when they have none, as for
    // QMessageBox.
    const QString name = modal->objectName().isEmpty()
                             ? QString::fromLatin1(modal->metaObject()->className())
                             : modal->objectName();
    seen_.append(name);
    const auto handler = handlers_.find(name);
    if (handler == handlers_.end()) return;
    QPointer<QWidget> target(modal);
    // The handler runs from the event loop after this poll returns, and the guarded pointer skips
    // it if the dialog has closed meanwhile.
    QTimer::singleShot(0, [target, action = handler->second] {
        if (target) action(*target);
    });
}

void PressKey(QWidget& window, Qt::Key key) { QTest::keyClick(&window, key); }

void ClickButton(QWidget& window, const QString& buttonName) {
    auto* button = window.findChild<QPushButton*>(buttonName);
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    button->click();
}

void SetField(QWidget& window, const QString& fieldName, const QString& text) {
    auto* field = window.findChild<QLineEdit*>(fieldName);
    ASSERT_NE(field, nullptr) << fieldName.toStdString();
    field->setText(text);
}

void CollectMessages(ModalDriver& driver, QStringList& messages) {
    driver.On("QMessageBox", [&messages](QWidget& box) {
        // The text is read from Qt's message-box label, and Return presses the default button.
        messages << box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        PressKey(box, Qt::Key_Return);
    });
}

void AnswerFolderDialog(ModalDriver& driver, const std::filesystem::path& folder) {
    driver.On("ChooseFolder", [folder](QWidget& dialog) {
        auto& chooser = *qobject_cast<QFileDialog*>(&dialog);
        chooser.setDirectory(PathToQString(folder));
        // accept is invoked through the meta-object to close the dialog with the folder chosen.
        QMetaObject::invokeMethod(&chooser, "accept");
    });
}

const std::filesystem::path& SaneConfigFolder() {
    static const TempHome folder(false);
    // The variable is set once, on the first call, so SANE reads its configuration from this
    // folder.
    static const bool named = setenv("SANE_CONFIG_DIR", folder.Path().c_str(), 1) == 0;
    EXPECT_TRUE(named);
    return folder.Path();
}

void ChoosePaper(MainWindow& window, const std::string& name) {
    const auto& papers = window.Lists().papers.entries;
    const auto paper = std::find(papers.begin(), papers.end(), name);
    ASSERT_NE(paper, papers.end()) << name;
    window.ChoosePaperEntry(static_cast<int>(paper - papers.begin()));
}

void OpenMarkingArea(MainWindow& window) {
    ASSERT_NO_FATAL_FAILURE(ChoosePaper(window, kSamplePaper));
    window.resize(1280, 800);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Cmd3->click();
    ASSERT_EQ(window.CurrentArea(), WorkArea::Marking);
}

}  // namespace veltora::test
