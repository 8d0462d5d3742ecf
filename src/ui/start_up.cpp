#include "ui/start_up.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <utility>

#include "app/app_context.h"
#include "ui/login_window.h"
#include "ui/main_window.h"
#include "ui/password_store.h"
#include "ui/splash_window.h"

namespace veltora {

namespace {
constexpr int kMaximiseAgainMs = 300;
}  // namespace

StartUp::StartUp(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)), instance_(programFolder_) {}

StartUp::~StartUp() = default;

bool StartUp::Run() {
    if (!instance_.Acquire()) return false;
    steps_.push_back(StartUpStep::SingleInstance);

    // The context fixes the help file, the language file, the interface language (with
    // the application title) and the maker's address, in that order.
    context_ = std::make_unique<AppContext>(programFolder_);
    for (StartUpStep step : {StartUpStep::HelpFile, StartUpStep::LanguageFile, StartUpStep::Language,
                             StartUpStep::MakerWebAddress}) {
        steps_.push_back(step);
    }

    // Qt's own buttons and dialogs (Yes, No, the file dialog) speak the interface's
    // language when the system has Qt's translations; otherwise they stay English.
    if (context_->UiIsChinese() &&
        qtTexts_.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts_);
    }

    if (!StoredPassword(*context_).empty()) {
        steps_.push_back(StartUpStep::Login);
        LoginWindow login(*context_);
        if (login.exec() != QDialog::Accepted) return false;
    }

    steps_.push_back(StartUpStep::Splash);
    SplashWindow splash(*context_);
    splash.exec();

    steps_.push_back(StartUpStep::LabelMainWindow);
    window_ = std::make_unique<MainWindow>(*context_);
    window_->ApplyLanguage();

    steps_.push_back(StartUpStep::LastImageFolder);
    context_->SetLastImageFolder(context_->ProgramFolder());

    steps_.push_back(StartUpStep::ShowMainWindow);
    window_->showMaximized();
    // A window manager may miss the state a window carries when it first appears (it
    // races with the splash going away); asked again once the window is on screen, the
    // request always arrives.
    QTimer::singleShot(kMaximiseAgainMs, window_.get(), [window = window_.get()] {
        window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    });
    return true;
}

}  // namespace veltora
