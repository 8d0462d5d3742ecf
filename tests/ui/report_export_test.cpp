// The report buttons of the scores area: where the files go, what is opened afterwards,
// the report dialog's boxes and band width, failures and a class of 10000 rows.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <set>

#include "reports/word_report.h"
#include "reports/word_report_settings.h"
#include "reports/workbook_writer.h"
#include "scores_window.h"
#include "ui/report_export.h"
#include "ui/word_export_dialog.h"

namespace veltora::test {
namespace {

namespace fs = std::filesystem;

// Answers the save dialog with `file`, after noting where it started.
void AnswerSaveDialog(ModalDriver& driver, const fs::path& file, QString* proposed = nullptr) {
    // The handler holds copies of file and proposed, so it stays valid after this function
    // returns. proposed, when given, receives the file the dialog started with.
    driver.On("SaveReport", [file, proposed](QWidget& dialog) {
        auto& chooser = *qobject_cast<QFileDialog*>(&dialog);
        if (proposed) *proposed = chooser.selectedFiles().value(0);
        // Typed as the user types it, and taken whether or not its folder can hold it.
        chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(file.string()));
        static_cast<QDialog&>(chooser).done(QDialog::Accepted);
    });
}

// A sorted set of paths, so two listings compare equal whatever order the folder is read in.
std::set<fs::path> Listing(const fs::path& folder) {
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path());
    return files;
}

class ReportExportWindow : public ScoresWindow {
protected:
    void SetUp() override {
        ScoresWindow::SetUp();
        // Three sheets listed by number and score, then the scores area is opened on them.
        ListSheets({{"20250301", "50"}, {"20250302", "80"}, {"20250399", "70"}});
        ASSERT_NO_FATAL_FAILURE(OpenScores());
    }
    // Clicks `button` with the dialogs answered by `answer` and waits until the report is
    // written or refused; returns the messages shown meanwhile.
    QStringList Export(const std::function<void(ModalDriver&)>& answer, QPushButton* button) {
        // The driver and the message list live only for this export, so dialogs are answered and
        // messages counted for it alone.
        QStringList messages;
        ModalDriver driver;
        CollectMessages(driver, messages);
        answer(driver);
        // The spy is made before the click so that a Written signal emitted during the click is
        // not missed. The wait is an EXPECT, so the messages are still returned after a timeout.
        QSignalSpy written(&Area().Reports(), &ReportExport::Written);
        button->click();
        EXPECT_TRUE(WaitUntil([&] { return !written.isEmpty(); }, 60000));
        return messages;
    }
    fs::path Folder() const { return home_ / "ChengJi"; }
};

TEST_F(ReportExportWindow, TheWorkbookIsSavedWhereChosenAndOpened) {
    QString proposed;
    const fs::path file = Folder() / "week 3.xlsx";
    const QStringList messages =
        Export([&](ModalDriver& driver) { AnswerSaveDialog(driver, file, &proposed); }, Frame().Cmd输出到EXCEL文件);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    // The save dialog starts in the score folder, on a name taken from the paper.
    EXPECT_EQ(proposed, QString::fromStdString((Folder() / "YingYu_DanYuan3.xlsx").string()))
        << "starts in the score folder with the paper's name";
    ASSERT_TRUE(fs::exists(file));
    // An xlsx file is a zip archive, and those begin with the bytes PK.
    EXPECT_EQ(ReadBytes(file).substr(0, 2), "PK");
    EXPECT_EQ(opened_.files, QStringList{QString::fromStdString(file.string())});
    // The button is enabled again once the workbook has been written.
    EXPECT_TRUE(Frame().Cmd输出到EXCEL文件->isEnabled());
}

TEST_F(ReportExportWindow, AWorkbookThatCannotBeWrittenSaysSoOnceAndLeavesNoFile) {
    // The folder named missing does not exist, so the workbook cannot be written.
    const fs::path file = home_ / "missing" / "r.xlsx";
    const QStringList messages =
        Export([&](ModalDriver& driver) { AnswerSaveDialog(driver, file); }, Frame().Cmd输出到EXCEL文件);
    EXPECT_EQ(messages, QStringList{Text(kWorkbookFailureKey)});
    EXPECT_FALSE(fs::exists(home_ / "missing"));
    EXPECT_TRUE(opened_.files.isEmpty());
}

TEST_F(ReportExportWindow, TheChosenDocumentsAreWrittenAndOpenedAndTheBoxesRemembered) {
    const fs::path file = Folder() / "r.docx";
    const QStringList messages = Export(
        [&](ModalDriver& driver) {
            driver.On("frmToWord", [](QWidget& dialog) {
                auto& word = *qobject_cast<WordExportDialog*>(&dialog);
                // Boxes 0 and 2 are checked. Each chosen table becomes its own document, named
                // after the chosen file with _ and the box number plus one, so r_1 and r_3 are
                // written while r.docx itself is not.
                for (int n : {0, 1, 2, 3}) word.ChkToWORD[static_cast<std::size_t>(n)]->setChecked(n == 0 || n == 2);
                word.cmdOK->click();
            });
            AnswerSaveDialog(driver, file);
        },
        Frame().Cmd输出到WORD);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    const QStringList expected{QString::fromStdString((Folder() / "r_1.docx").string()),
                               QString::fromStdString((Folder() / "r_3.docx").string())};
    EXPECT_EQ(opened_.files, expected);
    for (const QString& document : expected) EXPECT_TRUE(fs::exists(document.toStdString()));
    EXPECT_FALSE(fs::exists(file));
    // The checked boxes are stored as 1 and 0, in box order.
    EXPECT_EQ(ReadWordTableBoxes(context_), (WordTableBoxes{1, 0, 1, 0}));
}

TEST_F(ReportExportWindow, DocumentsThatCannotBeMadeSayItOnceAndLeaveNoFile) {
    // The template of table 3 is removed and all four boxes are checked. The run fails with one
    // message and the folder listing is as before, so no document is left, not even the ones that
    // could be made.
    fs::remove(WordTemplateFile(context_, 3));
    const std::set<fs::path> before = Listing(Folder());
    const QStringList messages = Export(
        [&](ModalDriver& driver) {
            driver.On("frmToWord", [](QWidget& dialog) {
                auto& word = *qobject_cast<WordExportDialog*>(&dialog);
                for (QCheckBox* box : word.ChkToWORD) box->setChecked(true);
                word.cmdOK->click();
            });
            AnswerSaveDialog(driver, Folder() / "r.docx");
        },
        Frame().Cmd输出到WORD);
    EXPECT_EQ(messages, QStringList{Text(kWordFailureKey)});
    EXPECT_EQ(Listing(Folder()), before);
    EXPECT_TRUE(opened_.files.isEmpty());
}

TEST_F(ReportExportWindow, TheReportDialogAsksForATableAndKeepsTheBandWidthAWholeNumber) {
    WordExportDialog dialog(context_, Ws().paper.scoreParagraphSpacing, &window_);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Every box is unchecked, so OK has no table to write.
    for (QCheckBox* box : dialog.ChkToWORD) {
        box->setChecked(false);
        EXPECT_TRUE(box->isVisible() && !box->text().isEmpty());
    }
    QStringList messages;
    {
        // The driver lives only inside this block, so its handlers stop answering before the band
        // width checks.
        ModalDriver driver;
        CollectMessages(driver, messages);
        dialog.cmdOK->click();
    }
    EXPECT_EQ(messages, QStringList{QString::fromStdString(context_.LangText(kWordDialogSection, kChooseTableKey))});
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    QLineEdit& width = *dialog.Text默认分数间隔;
    width.setFocus();
    width.selectAll();
    // The letter is refused, while 12 goes into the paper's band width at once.
    QTest::keyClicks(&width, "12a");
    EXPECT_EQ(width.text(), QStringLiteral("12"));
    EXPECT_EQ(Ws().paper.scoreParagraphSpacing, 12);
    width.selectAll();
    // An emptied box shows 0. Moving the focus away with a width below 1 resets it to 10, in the
    // box and in the paper.
    QTest::keyClick(&width, Qt::Key_Backspace);
    EXPECT_EQ(width.text(), QStringLiteral("0"));
    dialog.ChkToWORD[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(width.text(), QStringLiteral("10")) << "leaving the box with a width below 1";
    EXPECT_EQ(Ws().paper.scoreParagraphSpacing, 10);
    // Cancel still stores the boxes, all unchecked here.
    dialog.cmdCancel->click();
    EXPECT_EQ(ReadWordTableBoxes(context_), (WordTableBoxes{0, 0, 0, 0})) << "remembered however it closes";
}

TEST_F(ReportExportWindow, ATenThousandRowWorkbookIsWrittenWhileTheWindowGoesOn) {
    // Every row gets a roster number counting up from 30000001, a name and a third column of r %
    // 100.
    Ws().SetMarkCount(0);  // a full roster alone, so that every row can be ranked
    for (int r = 1; r <= kMaxRosterRows; ++r) {
        Ws().roster.SetCell(r, 1, std::to_string(30000000 + r));
        Ws().roster.SetCell(r, 2, "Pupil " + std::to_string(r));
        Ws().roster.SetCell(r, 3, std::to_string(r % 100));
    }
    Ws().rosterCount = kMaxRosterRows;
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    ASSERT_EQ(Area().Results().rowCount(), kMaxRosterRows);

    const fs::path file = Folder() / "big.xlsx";
    ModalDriver driver;
    AnswerSaveDialog(driver, file);
    QSignalSpy written(&Area().Reports(), &ReportExport::Written);
    Frame().Cmd输出到EXCEL文件->click();
    // The click is over while the workbook is still being written.
    EXPECT_TRUE(Area().Reports().Busy());
    // Both report buttons stay disabled while the export is busy, so a second report cannot start
    // during it.
    EXPECT_FALSE(Frame().Cmd输出到EXCEL文件->isEnabled());
    EXPECT_FALSE(Frame().Cmd输出到WORD->isEnabled());
    // The wait allows up to 120 seconds for the large workbook, after which the Excel button is
    // enabled again.
    ASSERT_TRUE(WaitUntil([&] { return !written.isEmpty(); }, 120000));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(Frame().Cmd输出到EXCEL文件->isEnabled());
}

}  // namespace
}  // namespace veltora::test
