#pragma once
// The parameter window `frm设置评分标准参数` of the scoring standards that take
// parameters: the deduction of standards 5 and 8 in `Text选错时倒扣分分值`, or the points of
// options A..I of standards 6 and 7 in `Text选项得分1`..`Text选项得分9`. OK reads the boxes
// as numbers; Cancel leaves the parameters as they were.
#include <QDialog>
#include <QLineEdit>
#include <array>
#include <string>

#include "scoring/standard_commands.h"

namespace veltora {

class AppContext;

class StandardParamWindow : public QDialog {
    Q_OBJECT
public:
    StandardParamWindow(const AppContext& ctx, const ParamEdit& edit, QWidget* parent);

    // The texts of the boxes: element 0 the deduction, 1..9 the options.
    std::array<std::string, 10> BoxTexts() const;

    QLineEdit* Text选错时倒扣分分值;
    std::array<QLineEdit*, kPerOptionOptions> Text选项得分{};

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* firstBox_ = nullptr;  // of the panel shown; focused with its text selected
};

// The parameter form of the scoring commands, shown modally over `parent`.
ParamForm ParamFormOver(QWidget* parent, const AppContext& ctx);

}  // namespace veltora
