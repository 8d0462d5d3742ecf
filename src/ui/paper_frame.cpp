/*
 * Builds the paper area's widgets as named children of the frame and lays them out; PaperArea
 * connects and fills them afterwards. Each widget's object name is the name of its member. From
 * top to bottom come the paper with its file buttons, the template and default standard, the
 * default remark with the counts, and then the grid beside a column of question commands, the
 * batch panel and the information grid. The in-cell editors are made on the grids' viewports and
 * start hidden until PaperArea lays one over a cell.
 */
#include "ui/paper_frame.h"

#include <QGridLayout>
#include <QStyle>

#include "ui/list_grid.h"
#include "ui/make_child.h"

namespace veltora {

namespace {

// The batch-setting "images" act as apply buttons.
QToolButton* MakeApplyImage(QWidget* parent, const QString& name) {
    auto* image = MakeChild<QToolButton>(parent, name);
    // A platform apply icon on a flat, auto-raised button, so it looks like an image until
    // hovered.
    image->setIcon(parent->style()->standardIcon(QStyle::SP_DialogApplyButton));
    image->setAutoRaise(true);
    return image;
}

}  // namespace

PaperFrame::PaperFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame1"));

    Comb试卷 = MakeChild<QComboBox>(this, QStringLiteral("Comb试卷"));
    Label答题卡类型 = MakeChild<QLabel>(this, QStringLiteral("Label答题卡类型"));
    Comb答题卡类型 = MakeChild<QComboBox>(this, QStringLiteral("Comb答题卡类型"));
    Label请选择评分标准 = MakeChild<QLabel>(this, QStringLiteral("Label请选择评分标准"));
    Comb评分标准 = MakeChild<QComboBox>(this, QStringLiteral("Comb评分标准"));
    Label默认评分标准说明 = MakeChild<QLabel>(this, QStringLiteral("Label默认评分标准说明"));
    Label默认评分标准说明->setWordWrap(true);
    Cmd保存试卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd保存试卷"));
    Cmd试卷另存为 = MakeChild<QPushButton>(this, QStringLiteral("Cmd试卷另存为"));
    Cmd删除试卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd删除试卷"));
    Label总题数 = MakeChild<QLabel>(this, QStringLiteral("Label总题数"));
    Label试卷总分 = MakeChild<QLabel>(this, QStringLiteral("Label试卷总分"));
    Grid试卷 = MakeChild<QTableView>(this, QStringLiteral("Grid试卷"));
    // The grid gets the shared list-grid setup first; the selection mode below overrides that
    // setup for this grid.
    SetUpListGrid(Grid试卷);
    // A block of questions is selected by dragging or with Shift, to delete it or to give
    // all of them one answer.
    Grid试卷->setSelectionMode(QAbstractItemView::ContiguousSelection);
    ShowSelectionInHighlight(Grid试卷);
    // The in-cell editors live on the grids' viewports, laid over the cell being edited.
    Text试卷 = MakeChild<QLineEdit>(Grid试卷->viewport(), QStringLiteral("Text试卷"));
    Text试卷->hide();
    // Like `Text试卷`, the per-question selector lives on the viewport and is only shown over a
    // standard cell.
    Comb各题评分标准 = MakeChild<QComboBox>(Grid试卷->viewport(), QStringLiteral("Comb各题评分标准"));
    Comb各题评分标准->hide();
    cmd试题上移 = MakeChild<QPushButton>(this, QStringLiteral("cmd试题上移"));
    cmd试题下移 = MakeChild<QPushButton>(this, QStringLiteral("cmd试题下移"));
    Cmd插入试题 = MakeChild<QPushButton>(this, QStringLiteral("Cmd插入试题"));
    Cmd删除试题 = MakeChild<QPushButton>(this, QStringLiteral("Cmd删除试题"));
    Cmd从excel粘贴答案 = MakeChild<QPushButton>(this, QStringLiteral("Cmd从excel粘贴答案"));
    Cmd打印答题卡 = MakeChild<QPushButton>(this, QStringLiteral("Cmd打印答题卡"));
    Label成批设定 = MakeChild<QLabel>(this, QStringLiteral("Label成批设定"));
    Label起始题号 = MakeChild<QLabel>(this, QStringLiteral("Label起始题号"));
    Text起始题号 = MakeChild<QLineEdit>(this, QStringLiteral("Text起始题号"));
    Label终止题号 = MakeChild<QLabel>(this, QStringLiteral("Label终止题号"));
    Text终止题号 = MakeChild<QLineEdit>(this, QStringLiteral("Text终止题号"));
    Label分值 = MakeChild<QLabel>(this, QStringLiteral("Label分值"));
    Text分值 = MakeChild<QLineEdit>(this, QStringLiteral("Text分值"));
    Image成批设定分值 = MakeApplyImage(this, QStringLiteral("Image成批设定分值"));
    Label成批设评分标准 = MakeChild<QLabel>(this, QStringLiteral("Label成批设评分标准"));
    Combo成批设评分标准 = MakeChild<QComboBox>(this, QStringLiteral("Combo成批设评分标准"));
    Image成批设定评分标准 = MakeApplyImage(this, QStringLiteral("Image成批设定评分标准"));
    Grid试卷信息 = MakeChild<QTableWidget>(this, QStringLiteral("Grid试卷信息"));
    // The information editor lives on its own grid's viewport and is shown only over a value cell.
    Text试卷信息 = MakeChild<QLineEdit>(Grid试卷信息->viewport(), QStringLiteral("Text试卷信息"));
    Text试卷信息->hide();

    auto* layout = MakeLayout<QVBoxLayout>(this);
    // The paper and its file commands on one line, the template and the standard below, so
    // that long captions in any language never widen the window.
    auto* files = MakeNestedLayout<QHBoxLayout>(layout);
    // Stretch 1 gives the paper list the line's spare width; the buttons keep their natural size.
    files->addWidget(Comb试卷, 1);
    files->addSpacing(24);
    files->addWidget(Cmd保存试卷);
    files->addWidget(Cmd试卷另存为);
    files->addWidget(Cmd删除试卷);
    auto* choices = MakeNestedLayout<QHBoxLayout>(layout);
    choices->addWidget(Label答题卡类型);
    choices->addWidget(Comb答题卡类型, 1);
    choices->addSpacing(24);
    choices->addWidget(Label请选择评分标准);
    choices->addWidget(Comb评分标准, 1);
    // The labels name their lists, also for a screen reader.
    Label答题卡类型->setBuddy(Comb答题卡类型);
    Label请选择评分标准->setBuddy(Comb评分标准);
    Label成批设评分标准->setBuddy(Combo成批设评分标准);
    Label起始题号->setBuddy(Text起始题号);
    Label终止题号->setBuddy(Text终止题号);
    Label分值->setBuddy(Text分值);
    for (QComboBox* list : {Comb试卷, Comb答题卡类型, Comb评分标准}) {
        // Each list is sized for 12 characters rather than for its longest entry, so long paper or
        // template names do not widen the line.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(12);
    }

    auto* summary = MakeNestedLayout<QHBoxLayout>(layout);
    // The remark takes the spare width and wraps (word wrap is set above) instead of pushing the
    // counts aside.
    summary->addWidget(Label默认评分标准说明, 1);
    summary->addWidget(Label总题数);
    summary->addWidget(Label试卷总分);

    auto* body = MakeNestedLayout<QHBoxLayout>(layout);
    // The grid takes the spare width; the tools column keeps the width of its widest widget.
    body->addWidget(Grid试卷, 1);
    auto* tools = MakeNestedLayout<QVBoxLayout>(body);
    for (QWidget* button : {cmd试题上移, cmd试题下移, Cmd插入试题, Cmd删除试题,
                            Cmd从excel粘贴答案, Cmd打印答题卡}) {
        tools->addWidget(button);
    }
    tools->addSpacing(12);
    tools->addWidget(Label成批设定);
    // From, to, then what the range gets: marks or a standard, each with its apply button.
    auto* batch = MakeNestedLayout<QGridLayout>(tools);
    batch->addWidget(Label起始题号, 0, 0);
    batch->addWidget(Text起始题号, 0, 1);
    batch->addWidget(Label终止题号, 1, 0);
    batch->addWidget(Text终止题号, 1, 1);
    batch->addWidget(Label分值, 2, 0);
    batch->addWidget(Text分值, 2, 1);
    batch->addWidget(Image成批设定分值, 2, 2);
    batch->addWidget(Label成批设评分标准, 3, 0);
    batch->addWidget(Combo成批设评分标准, 3, 1);
    batch->addWidget(Image成批设定评分标准, 3, 2);
    // Only the boxes' column stretches; the captions and apply buttons keep their natural width.
    batch->setColumnStretch(1, 1);
    // The three number boxes are capped at 96 pixels, so the stretch does not widen them past
    // that.
    for (QLineEdit* box : {Text起始题号, Text终止题号, Text分值}) box->setMaximumWidth(96);
    // The information grid fills the height left under the batch panel.
    tools->addWidget(Grid试卷信息, 1);
}

}  // namespace veltora
