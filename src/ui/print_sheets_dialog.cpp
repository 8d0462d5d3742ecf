/*
 * Builds the answer-sheet print dialog: a label naming the template, a group for how many sheets
 * (copies or one per roster pupil), a group for where they go (PDF or printer) and a button row.
 * After exec() the caller reads Choice(), which reports the three settings. The form button ends
 * exec() with kSpreadsheetForm instead of Accepted, and F1 opens help.
 */
#include "ui/print_sheets_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "app/app_context.h"
#include "reports/print_plan.h"
#include "ui/dialog_buttons.h"
#include "ui/make_child.h"
#include "ui/print_texts.h"
#include "ui/qt_text.h"

namespace veltora {

PrintSheetsDialog::PrintSheetsDialog(const AppContext& context, const QString& templateName, int rosterPupils,
                                     QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("frm打印答题卡"));
    setWindowTitle(PrintText(context, "BIAOTI"));
    setModal(true);

    auto* layout = MakeLayout<QVBoxLayout>(this);
    auto* sheet = MakeChild<QLabel>(this, QStringLiteral("Label答题卡"), PrintText(context, "DATIKA") + templateName);
    layout->addWidget(sheet);

    auto* amount = MakeChild<QGroupBox>(this, QStringLiteral("Frame份数"), PrintText(context, "FENSHU"));
    auto* amountGrid = MakeLayout<QGridLayout>(amount);
    copiesOption_ = MakeChild<QRadioButton>(amount, QStringLiteral("Opt空白"), PrintText(context, "KONGBAI"));
    copies_ = MakeChild<QSpinBox>(amount, QStringLiteral("Text份数"));
    // At least one copy and at most kMaxPrintCopies.
    copies_->setRange(1, kMaxPrintCopies);
    // The spin box borrows the copies option's text as its accessible name.
    copies_->setAccessibleName(copiesOption_->text());
    rosterOption_ = MakeChild<QRadioButton>(
        amount, QStringLiteral("Opt名册"), PrintText(context, "ANMINGCE") + QStringLiteral(" (%1)").arg(rosterPupils));
    // With no pupils the roster option stays disabled, so with copies preselected fromRoster stays
    // false.
    rosterOption_->setEnabled(rosterPupils > 0);
    amountGrid->addWidget(copiesOption_, 0, 0);
    amountGrid->addWidget(copies_, 0, 1);
    amountGrid->addWidget(rosterOption_, 1, 0, 1, 3);
    amountGrid->setColumnStretch(2, 1);
    copiesOption_->setChecked(true);
    // The spin box is enabled only while the copies option is chosen; its value is still reported
    // in Choice() when the roster is chosen.
    connect(copiesOption_, &QRadioButton::toggled, copies_, &QSpinBox::setEnabled);
    layout->addWidget(amount);

    auto* output = MakeChild<QGroupBox>(this, QStringLiteral("Frame输出"), PrintText(context, "SHUCHU"));
    auto* outputLayout = MakeLayout<QVBoxLayout>(output);
    pdfOption_ = MakeChild<QRadioButton>(output, QStringLiteral("OptPDF"), PrintText(context, "BAOCUNPDF"));
    printerOption_ = MakeChild<QRadioButton>(output, QStringLiteral("Opt打印机"), PrintText(context, "DAYINJI"));
    outputLayout->addWidget(pdfOption_);
    outputLayout->addWidget(printerOption_);
    // PDF is the default output.
    pdfOption_->setChecked(true);
    layout->addWidget(output);

    auto* form = MakeChild<QPushButton>(this, QStringLiteral("CmdExcel样张"), PrintText(context, "EXCELYANGZHANG"));
    // done(2) closes the dialog with a code apart from Rejected (0) and Accepted (1).
    connect(form, &QPushButton::clicked, this, [this] { done(kSpreadsheetForm); });
    const DialogButtons buttons = MakeDialogButtons(*this, context, kPrintSection);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = MakeNestedLayout<QHBoxLayout>(layout);
    row->addWidget(form);
    row->addStretch(1);
    for (QPushButton* button : {buttons.ok, buttons.cancel, buttons.help}) row->addWidget(button);
}

PrintChoice PrintSheetsDialog::Choice() const {
    // In PrintChoice's field order: fromRoster, copies, toPrinter.
    return {rosterOption_->isChecked(), copies_->value(), printerOption_->isChecked()};
}

void PrintSheetsDialog::keyPressEvent(QKeyEvent* event) {
    // F1 goes to help; every other key reaches QDialog, so Escape still rejects the dialog.
    if (!ShowHelpOnF1(*this, context_, *event)) QDialog::keyPressEvent(event);
}

}  // namespace veltora
