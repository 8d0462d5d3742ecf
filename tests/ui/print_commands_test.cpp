/*
 * Drives the main window's print button and printer-setup menu, and checks where each path ends.
 * The paths are the spreadsheet-form question and opening the form, the sheet dialog with copies
 * or roster, PDF files of the right page count, and the print dialog. DesktopOpener records what
 * is handed to the desktop, ModalDriver answers each dialog by its name, and RunEnds waits until
 * the run has finished with no modal window left. The file ends by including its moc output, which
 * the Q_OBJECT class declared here needs.
 */
#include "ui/print_commands.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "support/temp_home.h"
#include "ui/main_window.h"
#include "ui/paper_frame.h"
#include "ui_test_support.h"

namespace veltora {
namespace {

namespace fs = std::filesystem;

// Stands in for the desktop: records the files it is asked to open.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // Registering this object with the slot name Open makes QDesktopServices call Open for each
    // file URL. The destructor removes the handler again when the object is destroyed.
    DesktopOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~DesktopOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    Q_INVOKABLE void Open(const QUrl& url) { opened << url.toLocalFile(); }
    QStringList opened;
};

// Language texts as the message boxes show them, with two leading blanks, so they compare equal to
// the label text.
QString MainText(const AppContext& context, const char* key) {
    return QStringLiteral("  ") + QString::fromStdString(context.LangText("main", key));
}

// Counts page objects in the PDF bytes. Each "/Type /Page" found counts unless the twelve
// characters there read "/Type /Pages", the page tree. For one "/Type /Pages" and three "/Type
// /Page" the count is 3. Each search resumes at at + 1.
int PdfPages(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

class Printing : public ::testing::Test {
protected:
    void Print() { window_.Frame1->Cmd打印答题卡->click(); }
    // Runs the event loop until the print run has ended.
    bool RunEnds() {
        // Busy ending is not enough on its own, because a dialog still open means the run has not
        // returned. Both conditions must hold within 60 seconds.
        return test::WaitUntil([this] { return !window_.Printing().Busy() && !QApplication::activeModalWidget(); },
                               60000);
    }

    test::TempHome home_;
    AppContext context_{home_.Path()};
    MainWindow window_{context_};
    DesktopOpener desktop_;
    test::ModalDriver driver_;
};

// Without a template to draw, the button asks about the spreadsheet form and opens it with
// the desktop's application; a missing form is said once.
TEST_F(Printing, SpreadsheetFormWithoutATemplate) {
    const struct {
        const char* name;
        Qt::Key answer;
        bool formExists;
        bool opened;
        bool failureSaid;
    } cases[] = {
        {"cancelled", Qt::Key_Escape, true, false, false},
        {"form missing", Qt::Key_Return, false, false, true},
        {"form present", Qt::Key_Return, true, true, false},
    };
    // Type 0 means the paper has no template to draw, which sends the button to the spreadsheet
    // question.
    window_.Tables().paper.answerSheetType = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The form is written or removed for each case, so every case sees only its own state.
        const fs::path form = home_ / "TEST_FORM.XLS";  // found without regard to letter case
        if (c.formExists) test::WriteBytes(form, "form");
        else fs::remove(form);
        desktop_.opened.clear();
        QStringList asked, told;
        driver_.On("QMessageBox", [&](QWidget& box) {
            const QString text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            // The first box is the question. It must have a Help button and is answered with the
            // case's key. Any later box is a notice, which is recorded and closed with Return.
            if (asked.isEmpty()) {
                asked << text;
                EXPECT_NE(qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Help), nullptr);
                test::PressKey(box, c.answer);
            } else {
                told << text;
                test::PressKey(box, Qt::Key_Return);
            }
        });
        Print();
        ASSERT_TRUE(RunEnds());
        EXPECT_EQ(asked, QStringList{MainText(context_, "DAKAIEXCELDAYINDATIKADECAOZUO")});
        EXPECT_EQ(told, c.failureSaid ? QStringList{MainText(context_, "MEIYOUANZHUANGEXCELCAOZUOWUXIAO")}
                                      : QStringList());
        // The form is handed to the desktop only when the question is accepted and the form is
        // present.
        EXPECT_EQ(desktop_.opened, c.opened ? QStringList{QString::fromStdString(form.string())} : QStringList());
    }
}

// With the paper's template, the dialog offers copies or the roster, and the sheets are
// saved as a PDF of that many pages, which is then opened.
TEST_F(Printing, BlankSheetsOfThePapersTemplateAsPdf) {
    ASSERT_NO_FATAL_FAILURE(test::ChoosePaper(window_, test::kSamplePaper));
    Workspace& ws = window_.Tables();
    // Two roster numbers are set, counting up from 0, so the roster choice reads (2).
    ws.rosterCount = 0;
    for (const char* number : {"20250301", "20250302"}) {
        ++ws.rosterCount;
        ws.roster.SetCell(ws.rosterCount, kRosterNo, number);
    }
    window_.resize(1280, 800);
    window_.show();
    const struct {
        const char* name;
        bool fromRoster;
        int pages;
    } cases[] = {{"copies", false, 3}, {"roster", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path pdf = home_ / (std::string(c.name) + ".pdf");
        desktop_.opened.clear();
        driver_.On("frm打印答题卡", [&](QWidget& dialog) {
            auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("Text份数"));
            auto* roster = dialog.findChild<QRadioButton*>(QStringLiteral("Opt名册"));
            ASSERT_TRUE(copies && roster);
            EXPECT_TRUE(copies->isVisible() && copies->width() > 0);
            EXPECT_TRUE(roster->isEnabled());
            EXPECT_TRUE(roster->text().endsWith(QStringLiteral("(2)"))) << roster->text().toStdString();
            EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("OptPDF"))->isChecked());
            // Three copies give three pages. Choosing the roster instead disables copies and gives
            // one page per roster row, which makes 2.
            copies->setValue(3);
            if (c.fromRoster) roster->click();
            EXPECT_EQ(copies->isEnabled(), !c.fromRoster);
            test::ClickButton(dialog, QStringLiteral("Command1"));
        });
        driver_.On("SavePdf", [&](QWidget& dialog) {
            auto& chooser = *qobject_cast<QFileDialog*>(&dialog);
            // The proposed name comes from the paper. The folder is then changed to the temporary
            // home so that the PDF lands there.
            EXPECT_TRUE(chooser.selectedFiles().value(0).endsWith(QStringLiteral("XuanZe60_KaoHao8.pdf")));
            chooser.setDirectory(QString::fromStdString(home_.Path().string()));
            // The focused name field keeps what was typed, as a user would type the name.
            test::SetField(chooser, QStringLiteral("fileNameEdit"), QString::fromStdString(pdf.filename().string()));
            QMetaObject::invokeMethod(&chooser, "accept");
        });
        Print();
        // The desktop being asked to open the PDF shows that the file was written. If that never
        // happens, the names of the dialogs seen are printed.
        ASSERT_TRUE(test::WaitUntil([&] { return !desktop_.opened.isEmpty(); }, 60000)) << driver_.Seen().join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(RunEnds());
        EXPECT_EQ(desktop_.opened, QStringList{QString::fromStdString(pdf.string())});
        EXPECT_EQ(PdfPages(test::ReadBytes(pdf)), c.pages);
    }
}

// The dialog hands over to the spreadsheet form; without a roster only copies are offered.
TEST_F(Printing, DialogOffersTheSpreadsheetForm) {
    ASSERT_NO_FATAL_FAILURE(test::ChoosePaper(window_, test::kSamplePaper));
    // Without roster rows the roster option is disabled. CmdExcel样张 leads to the same question as
    // the no-template path, and Escape declines it, so nothing is opened.
    window_.Tables().rosterCount = 0;
    bool rosterOffered = true;
    driver_.On("frm打印答题卡", [&](QWidget& dialog) {
        rosterOffered = dialog.findChild<QRadioButton*>(QStringLiteral("Opt名册"))->isEnabled();
        test::ClickButton(dialog, QStringLiteral("CmdExcel样张"));
    });
    QStringList asked;
    driver_.On("QMessageBox", [&](QWidget& box) {
        asked << box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        test::PressKey(box, Qt::Key_Escape);
    });
    Print();
    ASSERT_TRUE(RunEnds());
    EXPECT_FALSE(rosterOffered);
    EXPECT_EQ(asked, QStringList{MainText(context_, "DAKAIEXCELDAYINDATIKADECAOZUO")});
    EXPECT_TRUE(desktop_.opened.isEmpty());
}

TEST_F(Printing, PrinterSetupShowsThePrintDialog) {
    driver_.On("QPrintDialog", [](QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->reject(); });
    // The menu action is found by its object name. Rejecting the print dialog must end the run,
    // with that dialog the only one seen.
    window_.findChild<QAction*>(QStringLiteral("Mnu_File_打印机设置"))->trigger();
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(driver_.Seen(), QStringList{QStringLiteral("QPrintDialog")});
}

}  // namespace
}  // namespace veltora

#include "print_commands_test.moc"
