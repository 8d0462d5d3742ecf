#pragma once
// The desktop side of the workflow commands: message boxes, questions, file dialogs, the
// progress label and bar of the marking area, the tip window and the sheet view. Owned
// by the main window and handed to every command it runs.
#include <QPointer>
#include <functional>

#include "workflow/host.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace veltora {

class AppContext;
class SheetView;

class WindowHost : public Host {
public:
    // Where the marking commands show their progress and the sheet they read.
    struct Display {
        QLabel* progressLabel = nullptr;
        QProgressBar* progressBar = nullptr;
        SheetView* sheetView = nullptr;
        // A marking loop starts: the sheets it appended are to be listed.
        std::function<void()> loopStarted;
    };

    WindowHost(QWidget& owner, const AppContext& ctx);
    void Attach(Display display) { display_ = std::move(display); }

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& question, const std::string& title) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) override;
    std::optional<std::filesystem::path> ChooseFile(const std::string& title, const std::string& filter) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                      const std::filesystem::path& start) override;
    void Progress(int done, int total, const std::string& text) override;
    void ProcessEvents() override;
    void ShowTip(const std::string& text) override;
    void ShowSheetImage(const Raster& image) override;

private:
    QWidget& owner_;
    const AppContext& ctx_;
    Display display_;
};

}  // namespace veltora
