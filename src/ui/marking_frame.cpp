/*
 * Builds the marking area's widgets as named children, lays them out with the answers, the sheet
 * slot and the marking list on the left and the commands, progress and lookup on the right, and
 * keeps the sheet view placed. The sheet view is left out of the layout: an empty slot widget
 * holds its small place, and both the event filter on that slot and the frame's resize handler
 * call PlaceSheetView. PlaceSheetView puts the view over the slot or over the whole frame, as
 * sheetViewLarge_ says. The pop-up menu's items are created here with empty captions.
 */
#include "ui/marking_frame.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>

#include "ui/list_grid.h"
#include "ui/make_child.h"
#include "ui/marking_list_model.h"

namespace veltora {

namespace {

// Each item starts with an empty caption and carries only its object name.
QAction* MakeMenuItem(QMenu* menu, const QString& name) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(name);
    return item;
}

}  // namespace

MarkingFrame::MarkingFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame3"));

    Lab考生考号 = MakeChild<QLabel>(this, QStringLiteral("Lab考生考号"));
    Lab考生答案 = MakeChild<QLabel>(this, QStringLiteral("Lab考生答案"));
    Grid考生答案 = MakeChild<QTableView>(this, QStringLiteral("Grid考生答案"));
    SetUpListGrid(Grid考生答案);
    // The answers grid shows no context menu, while Picture2 below emits
    // customContextMenuRequested so that a handler can show the pop-up menu.
    Grid考生答案->setContextMenuPolicy(Qt::NoContextMenu);
    // The slot has no content of its own; its minimum size keeps the sheet view's small place from
    // collapsing.
    sheetSlot_ = MakeChild<QWidget>(this, QStringLiteral("sheetSlot"));
    sheetSlot_->setMinimumSize(240, 200);
    // A child of the frame that is never added to a layout, so PlaceSheetView alone sets its
    // geometry.
    Picture2 = MakeChild<SheetView>(this, QStringLiteral("Picture2"));
    Picture2->setContextMenuPolicy(Qt::CustomContextMenu);
    Cmd选择设备 = MakeChild<QPushButton>(this, QStringLiteral("Cmd选择设备"));
    Cmd摄像头阅卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd摄像头阅卷"));
    Cmd自动阅卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd自动阅卷"));
    Command启动高速扫描仪 = MakeChild<QPushButton>(this, QStringLiteral("Command启动高速扫描仪"));
    Cmd打开答题卡图像文件阅卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd打开答题卡图像文件阅卷"));
    Cmd打开答题卡文件夹成批阅卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd打开答题卡文件夹成批阅卷"));
    Cmd终止阅卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd终止阅卷"));
    // Nothing runs when the frame is built, so there is nothing to stop yet.
    Cmd终止阅卷->setEnabled(false);
    Cmd继续阅卷 = MakeChild<QPushButton>(this, QStringLiteral("Cmd继续阅卷"));
    Cmd删除全部图像 = MakeChild<QPushButton>(this, QStringLiteral("Cmd删除全部图像"));
    Cmd导出批注答题卡 = MakeChild<QPushButton>(this, QStringLiteral("Cmd导出批注答题卡"));
    Cmd存疑复核 = MakeChild<QPushButton>(this, QStringLiteral("Cmd存疑复核"));
    Frame对选定图像操作 = MakeChild<QGroupBox>(this, QStringLiteral("Frame对选定图像操作"));
    Cmd单张阅卷 = MakeChild<QPushButton>(Frame对选定图像操作, QStringLiteral("Cmd单张阅卷"));
    Cmd删除图像文件 = MakeChild<QPushButton>(Frame对选定图像操作, QStringLiteral("Cmd删除图像文件"));
    Cmd修改图像文件 = MakeChild<QPushButton>(Frame对选定图像操作, QStringLiteral("Cmd修改图像文件"));
    Grid阅卷情况 = MakeChild<QTableView>(this, QStringLiteral("Grid阅卷情况"));
    SetUpListGrid(Grid阅卷情况);
    ShowSelectionInHighlight(Grid阅卷情况);
    // As a child of the list's viewport, the in-cell editor is positioned in viewport coordinates
    // and clipped to the cells' area.
    Text阅卷情况 = MakeChild<QLineEdit>(Grid阅卷情况->viewport(), QStringLiteral("Text阅卷情况"));
    Text阅卷情况->hide();
    Lab阅卷进度数字化指示 = MakeChild<QLabel>(this, QStringLiteral("Lab阅卷进度数字化指示"));
    Lab阅卷进度数字化指示->setWordWrap(true);
    Shape进度条 = MakeChild<QProgressBar>(this, QStringLiteral("Shape进度条"));
    Shape进度条->setTextVisible(false);
    Shape进度条->hide();
    Lab按考号查找 = MakeChild<QLabel>(this, QStringLiteral("Lab按考号查找"));
    Lab按考号查找->setWordWrap(true);
    Text按考号查找 = MakeChild<QLineEdit>(this, QStringLiteral("Text按考号查找"));
    Cmd按考号查找 = MakeChild<QPushButton>(this, QStringLiteral("Cmd按考号查找"));
    Cmd按考号查找->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    MNU选定图象弹出菜单 = MakeChild<QMenu>(this, QStringLiteral("MNU选定图象弹出菜单"));
    MNU放大缩小 = MakeMenuItem(MNU选定图象弹出菜单, QStringLiteral("MNU放大缩小"));
    MNU显示识别结果 = MakeMenuItem(MNU选定图象弹出菜单, QStringLiteral("MNU显示识别结果"));
    // A checkable item, so it toggles its state on each click.
    MNU显示识别结果->setCheckable(true);
    MNU选定图象弹出菜单->addSeparator();
    MNU单张阅卷 = MakeMenuItem(MNU选定图象弹出菜单, QStringLiteral("MNU单张阅卷"));
    MNU选定图象弹出菜单->addSeparator();
    MNU删除图像 = MakeMenuItem(MNU选定图象弹出菜单, QStringLiteral("MNU删除图像"));
    MNU选定图象弹出菜单->addSeparator();
    MNU修改图像 = MakeMenuItem(MNU选定图象弹出菜单, QStringLiteral("MNU修改图像"));

    auto* selected = MakeLayout<QVBoxLayout>(Frame对选定图像操作);
    for (QWidget* button : {Cmd单张阅卷, Cmd删除图像文件, Cmd修改图像文件}) selected->addWidget(button);

    // Left: the answers and the sheet above the marking list; right: the commands, the
    // progress and the lookup.
    auto* layout = MakeLayout<QHBoxLayout>(this);
    auto* work = MakeNestedLayout<QVBoxLayout>(layout);
    // Stretch index 0 is the work column, so it takes all the extra width and the side column
    // keeps its preferred width.
    layout->setStretch(0, 1);
    auto* upper = MakeNestedLayout<QHBoxLayout>(work);
    auto* answers = MakeNestedLayout<QVBoxLayout>(upper);
    answers->addWidget(Lab考生考号);
    answers->addWidget(Lab考生答案);
    answers->addWidget(Grid考生答案, 1);
    // With the answers grid fixed at 190 pixels, the sheet slot's stretch of 1 gives it the rest
    // of the row's width.
    Grid考生答案->setFixedWidth(190);
    upper->addWidget(sheetSlot_, 1);
    work->addWidget(Grid阅卷情况);
    // Extra height is split 3:2 between the answers-and-sheet row and the list; 500 spare pixels
    // give them 300 and 200.
    work->setStretch(0, 3);
    work->setStretch(1, 2);

    auto* side = MakeNestedLayout<QVBoxLayout>(layout);
    for (QPushButton* button : {Cmd选择设备, Cmd摄像头阅卷, Cmd自动阅卷, Command启动高速扫描仪,
                                Cmd打开答题卡图像文件阅卷, Cmd打开答题卡文件夹成批阅卷, Cmd终止阅卷,
                                Cmd继续阅卷, Cmd删除全部图像, Cmd导出批注答题卡, Cmd存疑复核}) {
        side->addWidget(button);
    }
    side->addWidget(Frame对选定图像操作);
    // The stretch pushes the progress and the lookup to the bottom of the side column.
    side->addStretch(1);
    side->addWidget(Lab阅卷进度数字化指示);
    side->addWidget(Shape进度条);
    side->addSpacing(8);
    side->addWidget(Lab按考号查找);
    auto* search = MakeNestedLayout<QHBoxLayout>(side);
    search->addWidget(Text按考号查找, 1);
    search->addWidget(Cmd按考号查找);
    // A fixed vertical policy keeps these panels at their own height, so the stretch above takes
    // the spare space.
    for (QWidget* panel : {static_cast<QWidget*>(Frame对选定图像操作), static_cast<QWidget*>(Shape进度条)})
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Installed after the layout exists, so every resize or move of the slot moves the small sheet
    // view with it.
    sheetSlot_->installEventFilter(this);
}

// The mode takes effect at once, without waiting for a layout pass.
void MarkingFrame::SetSheetViewLarge(bool large) {
    sheetViewLarge_ = large;
    PlaceSheetView();
}

void MarkingFrame::PlaceSheetView() {
    if (sheetViewLarge_) {
        // The large view is inset by the layout's left margin on all four sides; with a margin of
        // 9 in an 800x600 frame it sits at (9,9) and is 782x582.
        const int margin = layout() ? layout()->contentsMargins().left() : 6;
        Picture2->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
        // Raised so that it is drawn above the list and the buttons it covers.
        Picture2->raise();
    } else {
        // The slot and the view are both children of the frame, so the slot's geometry can be
        // copied as it stands.
        Picture2->setGeometry(sheetSlot_->geometry());
    }
}

bool MarkingFrame::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on, not consumed, so the slot still handles its own resizes and moves.
    if (watched == sheetSlot_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) PlaceSheetView();
    return QFrame::eventFilter(watched, event);
}

void MarkingFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The large view follows the frame's own rectangle, which the slot's events do not report.
    PlaceSheetView();
}

}  // namespace veltora
