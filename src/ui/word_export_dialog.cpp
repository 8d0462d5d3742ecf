/*
 * Sets the table ticks from ReadWordTableBoxes and writes them back through SaveWordTableBoxes in
 * done, which OK, Cancel and closing all reach. The band width lives in the caller's field
 * bandWidth_, which the dialog rewrites through three helpers: OpenBandWidthBox when the dialog is
 * built, EditBandWidthBox on each keystroke, and LeaveBandWidthBox when the box loses focus and
 * before OK checks the ticks. Each helper returns both the width to store and the text the box
 * should show.
 */
#include "ui/word_export_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <algorithm>

#include "app/app_context.h"
#include "reports/word_report_settings.h"
#include "ui/make_child.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace veltora {

namespace {

QString DialogText(const AppContext& context, const char* key) {
    return ToQString(context.LangText(kWordDialogSection, key));
}

}  // namespace

WordExportDialog::WordExportDialog(const AppContext& context, std::int16_t& bandWidth, QWidget* parent)
    : QDialog(parent), context_(context), bandWidth_(bandWidth) {
    setObjectName(QStringLiteral("frmToWord"));
    setWindowTitle(DialogText(context, "SHUCHUDAOWORD"));
    setModal(true);

    auto* grid = MakeLayout<QGridLayout>(this);
    grid->addWidget(MakeChild<QLabel>(this, QStringLiteral("Label1"), DialogText(context, "YAOSHUCHUDEBIAOGE")), 0, 0, 1, 3);
    const WordTableBoxes boxes = ReadWordTableBoxes(context);
    static constexpr std::array<const char*, kWordTables> kCaptions = {"BIAO1", "BIAO2", "BIAO3", "BIAO4"};
    for (int n = 1; n <= kWordTables; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        QCheckBox* box = MakeChild<QCheckBox>(this, QStringLiteral("ChkToWORD(%1)").arg(n), DialogText(context, kCaptions[i]));
        // Any stored value other than 1 leaves the box unticked.
        box->setChecked(boxes[i] == 1);
        grid->addWidget(box, n, 0, 1, 3);
        // ChkToWORD counts from 0, while the object names count from 1 to match the table
        // captions.
        ChkToWORD[i] = box;
    }
    auto* widthLabel = MakeChild<QLabel>(this, QStringLiteral("Label2"), DialogText(context, "MORENFENSHUJIANGE"));
    Text默认分数间隔 = MakeChild<QLineEdit>(this, QStringLiteral("Text默认分数间隔"));
    Text默认分数间隔->setAccessibleName(widthLabel->text());
    widthLabel->setBuddy(Text默认分数间隔);
    // Opening may change the stored width itself, not only the box text, and since bandWidth_ is a
    // reference, that change stays even if the dialog is then cancelled.
    const BandWidthBox opened = OpenBandWidthBox(bandWidth_);
    bandWidth_ = opened.width;
    Text默认分数间隔->setText(ToQString(opened.text));
    grid->addWidget(widthLabel, kWordTables + 1, 0);
    grid->addWidget(Text默认分数间隔, kWordTables + 1, 1);

    cmdOK = MakeChild<QPushButton>(this, QStringLiteral("cmdOK"), DialogText(context, "QUEDING"));
    cmdCancel = MakeChild<QPushButton>(this, QStringLiteral("cmdCancel"), DialogText(context, "QUXIAO"));
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    grid->addLayout(buttons, kWordTables + 2, 0, 1, 3);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    LabTemp1 = MakeChild<QLabel>(this, QStringLiteral("LabTemp1"));
    LabTemp1->hide();

    connect(cmdOK, &QPushButton::clicked, this, &WordExportDialog::Confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Text默认分数间隔, &QLineEdit::textEdited, this, &WordExportDialog::OnWidthEdited);
    // The filter catches focus leaving the width box, so the entry is settled then and not only
    // when OK is pressed.
    Text默认分数间隔->installEventFilter(this);
}

WordTables WordExportDialog::Chosen() const {
    WordTables tables{};
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i] = ChkToWORD[i]->isChecked();
    return tables;
}

void WordExportDialog::Confirm() {
    // Settled first because OK pressed with Enter, as the default button, need not take focus from
    // the width box, so the focus-out handler may not have run.
    LeaveWidth();
    const WordTables tables = Chosen();
    // No true value means no table is ticked: the message shows and the dialog stays open.
    if (std::find(tables.begin(), tables.end(), true) == tables.end()) {
        ShowMessage(this, context_, DialogText(context_, "TISHIYAOXUANZEBIAOGE"));
        return;
    }
    accept();
}

void WordExportDialog::OnWidthEdited(const QString& text) {
    const BandWidthBox edited = EditBandWidthBox(ToUtf8(text), bandWidth_);
    bandWidth_ = edited.width;
    // The text is replaced only when it differs, because setText moves the cursor to the end and
    // would disturb typing. setText does not emit textEdited, so this does not call itself again.
    if (Text默认分数间隔->text() != ToQString(edited.text)) Text默认分数间隔->setText(ToQString(edited.text));
}

void WordExportDialog::LeaveWidth() {
    const BandWidthBox left = LeaveBandWidthBox(ToUtf8(Text默认分数间隔->text()));
    bandWidth_ = left.width;
    Text默认分数间隔->setText(ToQString(left.text));
}

bool WordExportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text默认分数间隔 && event->type() == QEvent::FocusOut) LeaveWidth();
    // The filter never consumes the event, so the box still handles focus as usual.
    return QDialog::eventFilter(watched, event);
}

void WordExportDialog::done(int result) {
    // Whatever closes the dialog, the boxes are remembered for the next time.
    WordTableBoxes boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = ChkToWORD[i]->isChecked() ? 1 : 0;
    SaveWordTableBoxes(context_, boxes);
    QDialog::done(result);
}

}  // namespace veltora
