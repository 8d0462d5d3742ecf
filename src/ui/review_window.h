#pragma once
// The review of doubtful readings (`frm存疑复核`): the marked sheets, doubtful ones first;
// for each doubtful question the crops of its cells where the recogniser measured them,
// the answer read and the key, beside the whole sheet marked up as it was read; the teacher
// accepts the reading or corrects it, by keys or by clicking the options. Every verdict
// re-scores the sheet at once (workflow/review).
//
// Keys: Enter accepts the answer in the box (the one read, or the one typed or clicked),
// Page Down goes to the next doubtful item, Page Up back.
//
// Sheets without reading margins (a score set opened again) have them measured again from
// their images on a worker while the window is open; the narrow ones join the list when
// that is done.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "ui/sheet_view.h"
#include "workflow/review.h"
#include "workflow/review_margins.h"

namespace veltora {

class AppContext;
class ReviewSheetsModel;

class ReviewWindow : public QDialog {
    Q_OBJECT
public:
    // `marking`: how marking reads a sheet (its recogniser, whose orientation a sheet with
    // tied corners keeps, and whether the rescue reading may run).
    ReviewWindow(Workspace& ws, const MarkingState& marking, const AppContext& ctx, QWidget* parent);
    ~ReviewWindow() override;

    QTableView* Grid存疑答题卡;
    QLabel* Lab存疑题目;
    QWidget* Frame选项;  // one button per cell crop of the current question
    QLabel* Lab识别答案;
    QLabel* Lab标准答案;
    QLabel* Lab判读余量;
    QLineEdit* Text更正答案;
    QPushButton* Cmd上一个;
    QPushButton* Cmd确认;
    QPushButton* Cmd下一个;
    QLabel* Lab按键说明;
    QLabel* Lab重新阅卷说明;
    SheetView* Picture复核答题卡;  // the sheet of the item on show, marked up as it was read
    QLabel* Lab重测余量;        // shown while margins are measured again
    QProgressBar* Bar重测余量;

    // True while margins are being measured again.
    bool Measuring() const { return measuring_.joinable(); }

    // The option buttons of the current question, in option order.
    const std::vector<QToolButton*>& OptionButtons() const { return options_; }
    // Index of the current item in the flattened list of doubtful items, -1 when none.
    int CurrentItem() const { return current_; }
    int ItemCount() const { return static_cast<int>(items_.size()); }

    void Next();
    void Back();
    // Settles the current question with the answer in the box.
    void Confirm();

signals:
    // The answers and score of sheet `entry` changed.
    void AnswerSettled(int entry);

private:
    struct Item {
        std::size_t sheet;     // in the model's sheets
        int question;          // index into the sheet's questions; -1 for the number alone
    };

    void Rebuild();
    // The sheet entry and question number (0: the number alone) an item shows.
    std::pair<int, int> ItemQuestion(const Item& item) const;
    void MeasureMissingMargins();
    void FinishMeasuring(const std::vector<MeasuredSheet>& measured);
    void ShowItem(int index);
    void ShowCrops(const ReviewSheet& sheet, int question);
    // Reads sheet `entry` again (once per sheet shown) and shows it marked up.
    void ShowSheet(int entry);
    // Sizes the crops to the room the window gives them.
    void FitCrops();
    void resizeEvent(QResizeEvent* event) override;
    void OnOptionToggled();
    QString Text(std::string_view key) const;

    Workspace& ws_;
    const MarkingState& marking_;
    const AppContext& ctx_;
    ReviewSheetsModel* sheets_;
    std::vector<Item> items_;
    int current_ = -1;
    std::vector<QToolButton*> options_;
    std::vector<QImage> crops_;  // of the option buttons, at the sheet's own scale
    std::optional<LocatedSheet> located_;
    int locatedEntry_ = 0;
    std::atomic<bool> stopMeasuring_ = false;
    std::jthread measuring_;  // last: joined before the members it uses go
};

}  // namespace veltora
