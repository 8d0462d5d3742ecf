#pragma once
// The dialog that prints blank answer sheets of the current paper's template: how many
// (a number of copies, or one per pupil of the roster with the number filled in) and where
// to (a PDF file that is then opened, or the printer). A button hands over to the
// spreadsheet form instead.
#include <QDialog>
#include <QRadioButton>
#include <QSpinBox>

namespace veltora {

class AppContext;

struct PrintChoice {
    bool fromRoster = false;
    int copies = 1;
    bool toPrinter = false;
};

class PrintSheetsDialog : public QDialog {
    Q_OBJECT
public:
    // What exec() returns when the spreadsheet form was asked for.
    static constexpr int kSpreadsheetForm = 2;

    // `rosterPupils`: the pupils of the current roster; without any, only copies are offered.
    PrintSheetsDialog(const AppContext& context, const QString& templateName, int rosterPupils,
                      QWidget* parent = nullptr);

    PrintChoice Choice() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const AppContext& context_;
    QRadioButton* copiesOption_;
    QSpinBox* copies_;
    QRadioButton* rosterOption_;
    QRadioButton* pdfOption_;
    QRadioButton* printerOption_;
};

}  // namespace veltora
