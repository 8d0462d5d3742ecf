/*
 * Creates the roster frame's controls as named children and lays them out. The top row holds the
 * roster drop-down and its three file buttons. Below it, the grid sits beside a column of row
 * commands and the check box. Nothing here reacts to input; RosterArea connects behaviour to the
 * public members.
 */
#include "ui/roster_frame.h"

#include "ui/list_grid.h"
#include "ui/make_child.h"

namespace veltora {

RosterFrame::RosterFrame(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame2"));

    Comb名册 = MakeChild<QComboBox>(this, QStringLiteral("Comb名册"));
    Cmd保存名册 = MakeChild<QPushButton>(this, QStringLiteral("Cmd保存名册"));
    Cmd名册另存为 = MakeChild<QPushButton>(this, QStringLiteral("Cmd名册另存为"));
    Cmd删除名册 = MakeChild<QPushButton>(this, QStringLiteral("Cmd删除名册"));
    Grid名册 = MakeChild<QTableView>(this, QStringLiteral("Grid名册"));
    SetUpListGrid(Grid名册);
    ShowSelectionInHighlight(Grid名册);
    // A block of examinees is selected for deleting them together.
    Grid名册->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The editor is a child of the grid's viewport rather than of the frame. It is therefore
    // placed in viewport coordinates over a cell and clipped to the visible cells. It starts
    // hidden until a cell is edited.
    Text名册 = MakeChild<QLineEdit>(Grid名册->viewport(), QStringLiteral("Text名册"));
    Text名册->hide();
    Cmd考生上移 = MakeChild<QPushButton>(this, QStringLiteral("Cmd考生上移"));
    Cmd考生下移 = MakeChild<QPushButton>(this, QStringLiteral("Cmd考生下移"));
    Cmd插入考生 = MakeChild<QPushButton>(this, QStringLiteral("Cmd插入考生"));
    Cmd删除考生 = MakeChild<QPushButton>(this, QStringLiteral("Cmd删除考生"));
    Cmd粘贴名册 = MakeChild<QPushButton>(this, QStringLiteral("Cmd粘贴名册"));
    Chk自动添加考号 = MakeChild<QCheckBox>(this, QStringLiteral("Chk自动添加考号"));

    auto* layout = MakeLayout<QVBoxLayout>(this);
    auto* files = MakeNestedLayout<QHBoxLayout>(layout);
    // Stretch 1 gives the drop-down all spare width of the row, while the three buttons keep their
    // preferred size.
    files->addWidget(Comb名册, 1);
    files->addSpacing(24);
    files->addWidget(Cmd保存名册);
    files->addWidget(Cmd名册另存为);
    files->addWidget(Cmd删除名册);

    auto* body = MakeNestedLayout<QHBoxLayout>(layout);
    body->addWidget(Grid名册, 1);
    auto* tools = MakeNestedLayout<QVBoxLayout>(body);
    // The order of this list is the top-to-bottom order of the tool column.
    for (QWidget* control : std::initializer_list<QWidget*>{Cmd考生上移, Cmd考生下移, Cmd插入考生,
                                                           Cmd删除考生, Cmd粘贴名册, Chk自动添加考号}) {
        tools->addWidget(control);
    }
    // The final stretch keeps the tools packed at the top when the grid is taller than they are.
    tools->addStretch(1);
}

}  // namespace veltora
