#pragma once
// Choosing the scanner for the run: a dialog listing the SANE devices by name and
// description. The list is fetched on a worker thread (SANE may probe the network for
// seconds) while the dialog shows that it is searching.
#include <QDialog>
#include <string>
#include <vector>

#include "ui/scanner_access.h"

class QDialogButtonBox;
class QListWidget;
class QProgressBar;

namespace veltora {

class AppContext;

struct ScannerChoice {
    enum class Outcome {
        Chosen,         // `device` is now the scanner's choice
        Cancelled,      // nothing changed
        NoneAvailable,  // no scanner library or no device: the caller says a device is needed
    };
    Outcome outcome = Outcome::Cancelled;
    std::string device;
};

// Opens the chooser over `owner` and, on OK, makes the chosen device the one later pages
// come from. When the search finds no device the dialog closes by itself.
ScannerChoice ChooseScanner(QWidget* owner, const AppContext& context, ScannerAccess& access);

// "ScannerChooser": the busy bar "ScannerSearch" while searching, then the list
// "ScannerList" (first device selected; a double click chooses) and the OK/Cancel box
// "ScannerButtons".
class ScannerChooser : public QDialog {
    Q_OBJECT
public:
    ScannerChooser(QWidget* owner, const AppContext& context);

    void ShowDevices(const std::vector<ScannerDevice>& devices);
    // The device of the selected row, or "" when none is selected.
    std::string Selected() const;

private:
    QProgressBar* search_;
    QListWidget* list_;
    QDialogButtonBox* buttons_;
};

}  // namespace veltora
