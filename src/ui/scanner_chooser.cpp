/*
 * Drives the device choice in two phases. ChooseScanner first shows the dialog non-modally in its
 * searching state while RunScannerJob lists devices on the worker thread. It then fills the list
 * through ShowDevices and runs the dialog modally with exec. Each item keeps the bare device name
 * under kDeviceRole, apart from its shown "name — description" text, and Selected reads that name
 * back. The chosen name reaches the scanner through a second job, so both SANE calls go through
 * the worker and its lock.
 */
#include "ui/scanner_chooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/qt_text.h"

namespace veltora {

namespace {

// The role under which each item holds the device name, since the display text also carries the
// description.
constexpr int kDeviceRole = Qt::UserRole;

}  // namespace

ScannerChooser::ScannerChooser(QWidget* owner, const AppContext& context) : QDialog(owner) {
    setObjectName(QStringLiteral("ScannerChooser"));
    const QString title = ToQString(context.LangText("main", "XUANZETUXIANGSHURUSHEBEI"));
    const QString prompt = ToQString(context.LangText("TOOLTIP", "XUANZETUXIANGSHURUSHEBEI"));
    setWindowTitle(title);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("ScannerPrompt"));
    layout->addWidget(label);

    search_ = new QProgressBar(this);
    search_->setObjectName(QStringLiteral("ScannerSearch"));
    search_->setRange(0, 0);  // busy: the number of devices is not known in advance
    search_->setTextVisible(false);
    search_->setAccessibleName(prompt);
    layout->addWidget(search_);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ScannerList"));
    list_->setAccessibleName(title);
    // The list stays disabled until ShowDevices, so nothing can be picked while searching. OK
    // stays disabled until some row is current.
    list_->setEnabled(false);
    layout->addWidget(list_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("ScannerButtons"));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    layout->addWidget(buttons_);

    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(list_, &QListWidget::currentRowChanged, this,
            [this](int row) { buttons_->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
    setMinimumWidth(420);
}

void ScannerChooser::ShowDevices(const std::vector<ScannerDevice>& devices) {
    search_->hide();
    for (const ScannerDevice& device : devices) {
        auto* item = new QListWidgetItem(ToQString(device.name) + QStringLiteral("  —  ") + ToQString(device.description), list_);
        item->setData(kDeviceRole, ToQString(device.name));
    }
    list_->setEnabled(true);
    // Making the first row current triggers currentRowChanged, which enables OK.
    if (list_->count() > 0) list_->setCurrentRow(0);
    list_->setFocus();
}

std::string ScannerChooser::Selected() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? ToUtf8(item->data(kDeviceRole).toString()) : std::string();
}

ScannerChoice ChooseScanner(QWidget* owner, const AppContext& context, ScannerAccess& access) {
    ScannerChooser dialog(owner, context);
    dialog.show();  // searching; Cancel already works

    std::vector<ScannerDevice> devices;
    RunScannerJob(access, [&devices](SaneScanner& scanner) {
        if (scanner.Available()) devices = scanner.ListDevices();
    });
    // Cancel during the search hides the dialog through reject(). RunScannerJob still waits for
    // the listing to end, and only then does this check return the default Outcome::Cancelled with
    // no device.
    if (!dialog.isVisible()) return {};  // cancelled while searching
    // This path is reached when Available() was false or the list came back empty. The dialog
    // closes when it goes out of scope on return.
    if (devices.empty()) return {ScannerChoice::Outcome::NoneAvailable, {}};

    dialog.ShowDevices(devices);
    if (dialog.exec() != QDialog::Accepted) return {};
    const std::string device = dialog.Selected();
    // With no current item, an accepted dialog is treated as a cancel.
    if (device.empty()) return {};
    // An exception from Choose is raised again by RunScannerJob and leaves ChooseScanner, so
    // Chosen is returned only after Choose succeeded.
    RunScannerJob(access, [&device](SaneScanner& scanner) { scanner.Choose(device); });
    return {ScannerChoice::Outcome::Chosen, device};
}

}  // namespace veltora
