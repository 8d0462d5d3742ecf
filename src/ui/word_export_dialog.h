#pragma once
// The report dialog `frmToWord`: which of the four word-processor tables to write (the
// boxes ticked last time come back) and the score-band width, which it edits in the
// paper itself. OK with no table ticked asks for one and keeps the dialog open.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "reports/word_report.h"

namespace veltora {

class AppContext;

class WordExportDialog : public QDialog {
    Q_OBJECT
public:
    // `bandWidth` is the paper's score-band width; it must outlive the dialog.
    WordExportDialog(const AppContext& context, std::int16_t& bandWidth, QWidget* parent = nullptr);

    // The tables ticked when OK was accepted.
    WordTables Chosen() const;

    std::array<QCheckBox*, kWordTables> ChkToWORD;
    QLineEdit* Text默认分数间隔;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void Confirm();
    void OnWidthEdited(const QString& text);
    void LeaveWidth();

    const AppContext& context_;
    std::int16_t& bandWidth_;
    QLabel* LabTemp1;  // a text holder, never shown
};

}  // namespace veltora
