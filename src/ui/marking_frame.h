#pragma once
// Work area 3 (`Frame3`): marking - the image sources, the displayed sheet, the examinee's
// answers and the marking-status list. Controls are created and laid out here; the marking
// area (MarkingArea) gives them their behaviour through these members.
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include "ui/sheet_view.h"

namespace veltora {

class MarkingFrame : public QFrame {
    Q_OBJECT
public:
    explicit MarkingFrame(QWidget* parent = nullptr);

    QLabel* Lab考生考号;
    QLabel* Lab考生答案;
    QTableView* Grid考生答案;
    SheetView* Picture2;  // the displayed sheet image
    QPushButton* Cmd选择设备;
    QPushButton* Cmd摄像头阅卷;
    QPushButton* Cmd自动阅卷;
    QPushButton* Command启动高速扫描仪;
    QPushButton* Cmd打开答题卡图像文件阅卷;
    QPushButton* Cmd打开答题卡文件夹成批阅卷;
    QPushButton* Cmd终止阅卷;
    QPushButton* Cmd继续阅卷;
    QPushButton* Cmd删除全部图像;
    QPushButton* Cmd导出批注答题卡;  // every listed sheet marked up as a JPEG
    QPushButton* Cmd存疑复核;  // review of doubtful readings
    QGroupBox* Frame对选定图像操作;
    QPushButton* Cmd单张阅卷;
    QPushButton* Cmd删除图像文件;
    QPushButton* Cmd修改图像文件;
    QTableView* Grid阅卷情况;
    QLineEdit* Text阅卷情况;  // the in-cell editor of the marking list
    QLabel* Lab阅卷进度数字化指示;
    QProgressBar* Shape进度条;  // stands for the progress frame and its bar
    QLabel* Lab按考号查找;
    QLineEdit* Text按考号查找;
    QPushButton* Cmd按考号查找;

    // The pop-up menu of the marking list and the displayed image, and its items.
    QMenu* MNU选定图象弹出菜单;
    QAction* MNU放大缩小;
    QAction* MNU显示识别结果;  // checkable: what the recogniser saw, over the sheet
    QAction* MNU单张阅卷;
    QAction* MNU删除图像;
    QAction* MNU修改图像;

    // The sheet view's two sizes: small beside the answers, large over the whole area.
    void SetSheetViewLarge(bool large);
    bool SheetViewLarge() const { return sheetViewLarge_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceSheetView();

    QWidget* sheetSlot_;  // the place the small sheet view takes in the layout
    bool sheetViewLarge_ = false;
};

}  // namespace veltora
