/*
 * Builds a modal dialog with two panels: a single deduction box, and nine option-points boxes laid
 * out three per line. Only the panel that matches the edited standard is made visible. The boxes
 * start from edit.values (element 0 the deduction, 1..9 the options), and BoxTexts returns their
 * texts in that same order. ParamFormOver wraps the dialog as the ParamForm callback: it runs the
 * dialog and, on OK, passes the texts to AcceptParamTexts, returning whether the edit was
 * accepted.
 */
#include "ui/standard_param_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/app_context.h"
#include "app/number_text.h"
#include "ui/make_child.h"
#include "ui/qt_text.h"

namespace veltora {

namespace {

constexpr const char* kSection = "SheZhiPingFenBiaoZhunCanShu";

QString ParamText(const AppContext& ctx, const char* key) { return ToQString(ctx.LangText(kSection, key)); }

}  // namespace

StandardParamWindow::StandardParamWindow(const AppContext& ctx, const ParamEdit& edit, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frm设置评分标准参数"));
    setWindowTitle(ParamText(ctx, "QingSheZhiXiangXiCanShu"));
    setModal(true);
    auto* layout = MakeLayout<QVBoxLayout>(this);
    // Both panels are built whichever one PanelOf picks, so BoxTexts always has all ten boxes to
    // read; PanelOf only decides visibility and focus.
    const ParamPanel panel = PanelOf(edit.standard);

    auto* deduction = MakeChild<QWidget>(this, QStringLiteral("Frame选错时倒扣分"));
    auto* deductionLayout = MakeLayout<QHBoxLayout>(deduction);
    deductionLayout->setContentsMargins(0, 0, 0, 0);
    auto* deductionLabel = MakeChild<QLabel>(deduction, QStringLiteral("Label选错时倒扣分"),
                                             ParamText(ctx, "QingShuRuXuanCuoShiDaoKouFenFenZhi"));
    Text选错时倒扣分分值 = MakeChild<QLineEdit>(deduction, QStringLiteral("Text选错时倒扣分分值"),
                                                ToQString(NumberText(edit.values[0])));
    deductionLabel->setBuddy(Text选错时倒扣分分值);
    Text选错时倒扣分分值->setAccessibleName(deductionLabel->text());
    deductionLayout->addWidget(deductionLabel);
    deductionLayout->addWidget(Text选错时倒扣分分值);
    layout->addWidget(deduction);
    deduction->setVisible(panel == ParamPanel::Deduction);

    auto* options = MakeChild<QWidget>(this, QStringLiteral("Frame选项得分"));
    auto* optionsLayout = MakeLayout<QGridLayout>(options);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    auto* optionsLabel = MakeChild<QLabel>(options, QStringLiteral("Label选项得分"),
                                           ParamText(ctx, "QingDuiGeXuanXiangFenBeiZhiDingDeFen"));
    optionsLayout->addWidget(optionsLabel, 0, 0, 1, 6);
    constexpr int kOptionsPerLine = 3;
    for (int k = 1; k <= kPerOptionOptions; ++k) {
        // '@' is the character just before 'A', so k = 1 labels "A" and k = 9 labels "I".
        const QString letter(QChar(u'@' + k));
        auto* label = MakeChild<QLabel>(options, QStringLiteral("Label选项%1").arg(k), letter);
        QLineEdit*& box = Text选项得分[static_cast<std::size_t>(k - 1)];
        box = MakeChild<QLineEdit>(options, QStringLiteral("Text选项得分%1").arg(k),
                                   ToQString(NumberText(edit.values[static_cast<std::size_t>(k)])));
        label->setBuddy(box);
        box->setAccessibleName(optionsLabel->text() + QLatin1Char(' ') + letter);
        const int line = 1 + (k - 1) / kOptionsPerLine;
        const int column = 2 * ((k - 1) % kOptionsPerLine);
        optionsLayout->addWidget(label, line, column);
        optionsLayout->addWidget(box, line, column + 1);
    }
    layout->addWidget(options);
    options->setVisible(panel == ParamPanel::OptionPoints);
    // Set to the visible panel's first box, so showEvent focuses a box the user can actually see.
    firstBox_ = panel == ParamPanel::OptionPoints ? Text选项得分[0] : Text选错时倒扣分分值;

    auto* buttons = MakeNestedLayout<QHBoxLayout>(layout);
    buttons->addStretch(1);
    auto* ok = MakeChild<QPushButton>(this, QStringLiteral("Command1"), ParamText(ctx, "QueDing"));
    auto* cancel = MakeChild<QPushButton>(this, QStringLiteral("Command2"), ParamText(ctx, "QuXiao"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::array<std::string, 10> StandardParamWindow::BoxTexts() const {
    std::array<std::string, 10> texts;
    texts[0] = ToUtf8(Text选错时倒扣分分值->text());
    // Array index k holds Text选项得分[k - 1], so option A lands at index 1, matching the layout of
    // edit.values.
    for (std::size_t k = 1; k < texts.size(); ++k) texts[k] = ToUtf8(Text选项得分[k - 1]->text());
    return texts;
}

void StandardParamWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done after the base showEvent, so the first box gets focus once the dialog is up, and typing
    // replaces the selected value at once.
    firstBox_->setFocus(Qt::ActiveWindowFocusReason);
    firstBox_->selectAll();
}

ParamForm ParamFormOver(QWidget* parent, const AppContext& ctx) {
    // The form keeps ctx by reference and parent by pointer, so both must outlive every call; each
    // call builds a fresh dialog on the stack.
    return [parent, &ctx](ParamEdit& edit) {
        StandardParamWindow window(ctx, edit, parent);
        // Cancel or closing the window returns false before AcceptParamTexts, so edit is left as
        // it was.
        if (window.exec() != QDialog::Accepted) return false;
        AcceptParamTexts(edit, window.BoxTexts());
        return true;
    };
}

}  // namespace veltora
