/*
 * Implements the workflow Host with Qt dialogs parented to owner_. Questions and prompts return
 * false or nullopt when cancelled, so commands can stop without further checks. Progress and sheet
 * display go through the Display handed to Attach. Each of its pointers and its callback is
 * checked before use, so those calls do nothing until something is attached.
 */
#include "ui/window_host.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

#include "app/app_context.h"
#include "ui/choose_folder.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/sheet_view.h"
#include "ui/tip_window.h"

namespace veltora {

namespace {

// "Picture Files (*.JPG;*.BMP;...)" as a Qt name filter: the patterns blank-separated, each
// also in lower case, since stored file names are spelled in either.
QString NameFilter(const std::string& filter) {
    const QString text = ToQString(filter);
    // The patterns sit between the first '(' and the last ')'; text without such a pair is used as
    // the filter unchanged.
    const auto open = text.indexOf(QLatin1Char('('));
    const auto close = text.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) return text;
    QStringList patterns;
    for (const QString& pattern : text.mid(open + 1, close - open - 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        patterns << pattern.trimmed();
        // "Pictures (*.JPG;*.bmp)" becomes "Pictures (*.JPG *.jpg *.bmp)"; a pattern that is
        // already lower case is not repeated.
        if (pattern.trimmed() != pattern.trimmed().toLower()) patterns << pattern.trimmed().toLower();
    }
    return text.left(open + 1) + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace

WindowHost::WindowHost(QWidget& owner, const AppContext& ctx) : owner_(owner), ctx_(ctx) {}

void WindowHost::ShowMessage(const std::string& text) { veltora::ShowMessage(&owner_, ctx_, ToQString(text)); }

bool WindowHost::AskYesNo(const std::string& question, const std::string& title) {
    // An empty title falls back to the application title; AskText does the same.
    const QString caption = title.empty() ? ToQString(ctx_.ApplicationTitle()) : ToQString(title);
    QMessageBox box(QMessageBox::Question, caption, ToQString(question), QMessageBox::Yes | QMessageBox::No, &owner_);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> WindowHost::AskText(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    QInputDialog dialog(&owner_);
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title.empty() ? ToQString(ctx_.ApplicationTitle()) : ToQString(title));
    dialog.setLabelText(ToQString(prompt));
    dialog.setTextValue(ToQString(defaultText));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return ToUtf8(dialog.textValue());
}

std::optional<std::filesystem::path> WindowHost::ChooseFile(const std::string& title, const std::string& filter) {
    // The dialog always opens in the program folder, not in a folder chosen earlier.
    QFileDialog dialog(&owner_, ToQString(title), PathToQString(ctx_.ProgramFolder()), NameFilter(filter));
    dialog.setObjectName(QStringLiteral("ChooseFile"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly);
    // An accepted dialog with no selected file is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

std::optional<std::filesystem::path> WindowHost::ChooseFolder(const std::string& title,
                                                              const std::filesystem::path& start) {
    const QString chosen = veltora::ChooseFolder(&owner_, ToQString(title), PathToQString(start));
    // An empty result from the folder chooser is taken as a cancel.
    if (chosen.isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

void WindowHost::Progress(int done, int total, const std::string& text) {
    if (display_.progressLabel) display_.progressLabel->setText(ToQString(text));
    if (display_.progressBar) {
        // A total of 0 or less hides the bar. The range is kept at least 1 and the value is
        // clipped to it, so done 7 of total 5 shows the bar full at 5.
        display_.progressBar->setVisible(total > 0);
        display_.progressBar->setRange(0, std::max(total, 1));
        display_.progressBar->setValue(std::min(done, std::max(total, 1)));
    }
    // loopStarted fires only on a loop's first report that has work (done 0, total > 0), so the
    // appended sheets are listed as the loop begins.
    if (total > 0 && done == 0 && display_.loopStarted) display_.loopStarted();
}

// Handles pending events so the window repaints and stays responsive between the steps of a long
// command.
void WindowHost::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void WindowHost::ShowTip(const std::string& text) { veltora::ShowTip(ToQString(text), &owner_); }

void WindowHost::ShowSheetImage(const Raster& image) {
    if (display_.sheetView) display_.sheetView->ShowImage(image);
}

}  // namespace veltora
