/*
 * Builds the main window. A column of four area buttons plus Help sits on the left, and four area
 * frames are stacked in one grid cell, with only one shown. Each frame is driven by an area object
 * that shares the window's ws_, lists_, marking_ and host_. The constructor creates the widgets,
 * the areas and print_, then the menus, then runs Load. Load fills the lists and shows the paper
 * area. ShowArea is the one path for switching areas, and the marking area is refused until a
 * template and a valid standard are chosen. An application-wide filter turns single wheel notches
 * over this window's grids into Page Up and Page Down. Closing offers to save changed work, stops
 * marking, stores the list positions and quits.
 */
#include "ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
#include <QWheelEvent>
#include <array>
#include <memory>
#include <utility>

#include "app/app_context.h"
#include "app/program_folder.h"
#include "ui/about_window.h"
#include "ui/file_list_combo.h"
#include "ui/grid_setup.h"
#include "ui/help_window.h"
#include "ui/main_window_texts.h"
#include "ui/make_child.h"
#include "ui/marking_area.h"
#include "ui/marking_frame.h"
#include "ui/paper_area.h"
#include "ui/paper_frame.h"
#include "ui/password_window.h"
#include "ui/print_commands.h"
#include "ui/qt_text.h"
#include "ui/roster_area.h"
#include "ui/roster_frame.h"
#include "ui/scores_area.h"
#include "ui/scores_frame.h"
#include "workflow/marking_commands.h"
#include "workflow/marking_steps.h"
#include "workflow/paper_commands.h"
#include "workflow/rescue_setting.h"
#include "workflow/roster_commands.h"
#include "workflow/score_set_commands.h"

namespace veltora {

namespace {

// The window's first size is given in twips, converted at the screen's real resolution.
int TwipsToPixels(const QWidget& widget, int twips) { return twips * widget.logicalDpiX() / 1440; }

// Items are created with empty text; the object name is what identifies them.
QAction* MakeMenuItem(QMenu* menu, const char* name) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(QString::fromUtf8(name));
    return item;
}

// Menus are also identified by object name; HoldCommands spares the one named Mnu_Help.
QMenu* MakeMenu(QMenuBar* bar, const char* name) {
    QMenu* menu = bar->addMenu(QString());
    menu->setObjectName(QString::fromUtf8(name));
    return menu;
}

// The grid a wheel turn over `widget` scrolls: the widget itself or the view whose
// viewport it is.
QAbstractItemView* GridUnder(QWidget* widget) {
    // A wheel over a table's viewport arrives at the viewport, whose parent is the view. A null
    // widget gives null.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) return view;
    return widget ? qobject_cast<QAbstractItemView*>(widget->parentWidget()) : nullptr;
}

}  // namespace

MainWindow::MainWindow(AppContext& context) : context_(context), host_(*this, context) {
    setObjectName(QStringLiteral("主窗体"));

    auto* central = MakeChild<QWidget>(this, QStringLiteral("centralWidget"));
    setCentralWidget(central);
    Cmd1 = MakeChild<QPushButton>(central, QStringLiteral("Cmd1"));
    Cmd2 = MakeChild<QPushButton>(central, QStringLiteral("Cmd2"));
    Cmd3 = MakeChild<QPushButton>(central, QStringLiteral("Cmd3"));
    Cmd4 = MakeChild<QPushButton>(central, QStringLiteral("Cmd4"));
    Cmd帮助 = MakeChild<QPushButton>(central, QStringLiteral("Cmd帮助"));
    Frame1 = MakeChild<PaperFrame>(central, QStringLiteral("Frame1"));
    Frame2 = MakeChild<RosterFrame>(central, QStringLiteral("Frame2"));
    Frame3 = MakeChild<MarkingFrame>(central, QStringLiteral("Frame3"));
    Frame4 = MakeChild<ScoresFrame>(central, QStringLiteral("Frame4"));

    auto* layout = MakeLayout<QHBoxLayout>(central);
    auto* areaButtons = MakeNestedLayout<QVBoxLayout>(layout);
    for (QPushButton* button : {Cmd1, Cmd2, Cmd3, Cmd4}) {
        button->setMinimumHeight(56);
        areaButtons->addWidget(button);
    }
    areaButtons->addSpacing(24);
    areaButtons->addWidget(Cmd帮助);
    areaButtons->addStretch(1);
    // The four areas occupy the same place; only one is visible at a time.
    auto* areas = MakeNestedLayout<QGridLayout>(layout);
    // Index 1 is the area grid, so extra width goes to the frames while the button column keeps
    // its size.
    layout->setStretch(1, 1);
    for (QFrame* frame : std::initializer_list<QFrame*>{Frame1, Frame2, Frame3, Frame4}) {
        areas->addWidget(frame, 0, 0);
    }

    const std::array<std::pair<QPushButton*, WorkArea>, 4> switches{{
        {Cmd1, WorkArea::Paper}, {Cmd2, WorkArea::Roster}, {Cmd3, WorkArea::Marking}, {Cmd4, WorkArea::Scores},
    }};
    for (const auto& [button, area] : switches) {
        connect(button, &QPushButton::clicked, this, [this, area = area] { ShowArea(area); });
    }
    connect(Cmd帮助, &QPushButton::clicked, this, &MainWindow::OpenHelp);

    // Batches decode the next images on the cores the window thread leaves free.
    marking_.decodeJobs = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
    marking_.rescue.enabled = RescueReadingEnabled(context_);
    // PaperArea must exist before Load, because FillLists calls it.
    paperArea_ = new PaperArea(*Frame1, ws_, lists_, context_, host_);
    markingArea_ = new MarkingArea(*Frame3, ws_, marking_, context_, host_);
    // A running marking loop disables the other commands through HoldCommands.
    connect(markingArea_, &MarkingArea::BusyChanged, this, &MainWindow::HoldCommands);
    rosterArea_ = new RosterArea(*Frame2, ws_, context_, lists_.rosters, host_);
    scoresArea_ = new ScoresArea(*Frame4, ws_, context_, lists_, host_);
    // Opening a score set switches the window to the scores area.
    connect(scoresArea_, &ScoresArea::SetOpened, this, [this] { ShowArea(WorkArea::Scores); });
    // print_ must exist before CreateMenus, which connects the printer-setup item to it.
    print_ = new PrintCommands(*this, context_, ws_, lists_.templates);
    connect(Frame1->Cmd打印答题卡, &QPushButton::clicked, print_, &PrintCommands::PrintAnswerSheets);

    CreateMenus();
    Load();
}

MainWindow::~MainWindow() {
    // Removes the application-wide filter installed in Load, so no event reaches a window being
    // destroyed.
    qApp->removeEventFilter(this);
    // The areas read the tables this window owns, even while they go (a focused editor
    // still hears that it lost the focus): they are destroyed first, while the tables live.
    const std::unique_ptr<QWidget> areas(takeCentralWidget());
}

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = MakeMenu(bar, "Mnu_File");
    // Device choice and printing are the same commands as their buttons in the areas.
    connect(MakeMenuItem(file, "Mnu_File_选择图像输入设备"), &QAction::triggered,
            Frame3->Cmd选择设备, &QPushButton::click);
    file->addSeparator();
    connect(MakeMenuItem(file, "Mnu_File_打印答题卡"), &QAction::triggered,
            Frame1->Cmd打印答题卡, &QPushButton::click);
    connect(MakeMenuItem(file, "Mnu_File_打印机设置"), &QAction::triggered, print_, &PrintCommands::PrinterSetup);
    file->addSeparator();
    connect(MakeMenuItem(file, "Mnu_File_设置管理员密码"), &QAction::triggered, this, [this] {
        PasswordWindow window(context_, this);
        window.exec();
    });
    file->addSeparator();
    // Closing goes through closeEvent and so through ConfirmClose.
    connect(MakeMenuItem(file, "Mnu_File_退出"), &QAction::triggered, this, &QWidget::close);

    QMenu* scan = MakeMenu(bar, "Mnu_Scan");
    const std::array<std::pair<const char*, QPushButton*>, 4> areaItems{{
        {"Mnu_Scan_选择试卷", Cmd1}, {"Mnu_Scan_选择名册", Cmd2}, {"Mnu_Scan_阅卷", Cmd3}, {"Mnu_Scan_成绩处理", Cmd4},
    }};
    for (const auto& [name, button] : areaItems) {
        connect(MakeMenuItem(scan, name), &QAction::triggered, button, &QPushButton::click);
    }

    QMenu* help = MakeMenu(bar, "Mnu_Help");
    QAction* contents = MakeMenuItem(help, "Mnu_Help_内容");
    contents->setShortcut(QKeySequence::HelpContents);
    // The help key works only while this window is active.
    contents->setShortcutContext(Qt::WindowShortcut);
    connect(contents, &QAction::triggered, this, &MainWindow::OpenHelp);
    connect(MakeMenuItem(help, "Mnu_Help_产品网站"), &QAction::triggered, this, [this] {
        const QString address = ToQString(context_.MakerWebAddress());
        // An empty address opens nothing.
        if (!address.isEmpty()) QDesktopServices::openUrl(QUrl(address));
    });
    help->addSeparator();
    connect(MakeMenuItem(help, "Mnu_Help_关于"), &QAction::triggered, this, [this] {
        AboutWindow window(context_, this);
        window.exec();
    });
}

void MainWindow::Load() {
    // Wheel turns over the grids become Page Up / Page Down, which the grids scroll by.
    qApp->installEventFilter(this);
    // At 96 dpi, 11900 * 96 / 1440 gives 793 and 8500 * 96 / 1440 gives 566 after integer
    // division.
    resize(TwipsToPixels(*this, 11900), TwipsToPixels(*this, 8500));
    // A folder that cannot be counted gives 0, so no clean-up question is asked.
    imageFolderCount_ = CountFolderEntries(context_.Path("Bmp")).value_or(0);
    FillLists();
    SetUpGrids(*this, context_);
    ShowArea(WorkArea::Paper);

    // Runs last, after the lists are filled and the paper area is shown.
    if (const auto handOff = HandOffFile(); handOff && TakeHandOffPaper(ws_, lists_.papers, *handOff))
        paperArea_->ChoosePaper(-1);
}

void MainWindow::FillLists() {
    // lists_ is replaced as a whole, and each area then redisplays from it.
    lists_ = FillFileLists(context_);
    paperArea_->ShowLists();
    rosterArea_->ShowList();
    ShowFileList(Frame4->Cmb选择打开成绩, lists_.scoreSets);
    if (lists_.papers.HasSelection()) ChoosePaperEntry(lists_.papers.selected);
    if (lists_.rosters.HasSelection()) rosterArea_->Choose(lists_.rosters.selected, true);
}

void MainWindow::ChoosePaperEntry(int position) { paperArea_->ChoosePaper(position); }

void MainWindow::ApplyLanguage() {
    LabelMainWindow(*this, context_, ws_.MarkCount());
}

void MainWindow::ShowFrame(WorkArea area) {
    const std::array<std::pair<QPushButton*, QFrame*>, 4> areas{{
        {Cmd1, Frame1}, {Cmd2, Frame2}, {Cmd3, Frame3}, {Cmd4, Frame4},
    }};
    // The enum value minus one indexes the table, so Paper must be 1 to select Cmd1 and Frame1.
    const auto chosen = static_cast<std::size_t>(area) - 1;
    for (std::size_t index = 0; index < areas.size(); ++index) {
        const auto& [button, frame] = areas[index];
        frame->setVisible(index == chosen);
        QFont font = button->font();
        // The underline marks the button of the visible area.
        font.setUnderline(index == chosen);
        button->setFont(font);
    }
    currentArea_ = area;
}

void MainWindow::ShowArea(WorkArea area) {
    switch (area) {
    case WorkArea::Paper:
        ShowFrame(area);
        paperArea_->ShowPaper();
        break;
    case WorkArea::Roster:
        ShowFrame(area);
        rosterArea_->Open();
        break;
    case WorkArea::Marking:
        // On refusal the paper area is shown, and AreaShown reports Paper rather than Marking.
        if (!MarkingAreaMayOpen()) {
            area = WorkArea::Paper;
            ShowFrame(area);
            break;
        }
        ShowFrame(area);
        markingArea_->Open();
        break;
    case WorkArea::Scores:
        ShowFrame(area);
        scoresArea_->Process();
        break;
    }
    // Emitted with the area actually shown.
    emit AreaShown(area);
}

bool MainWindow::MarkingAreaMayOpen() {
    const char* refusal = nullptr;
    // The template is checked first, so only one refusal message appears.
    if (!paperArea_->TemplateChosen()) refusal = "QingXuanZeDaTiKaLeiXing";
    else if (ws_.paper.standardScoreForAll < 1 || ws_.paper.standardScoreForAll > kMaxStandard)
        refusal = "QingXianXuanZePingFenBiaoZhun";
    if (refusal) host_.ShowMessage(context_.LangText("BiaoZhunDaAn", refusal));
    return refusal == nullptr;
}

void MainWindow::OpenHelp() { ShowHelp(context_, HelpContext(), this); }

void MainWindow::HoldCommands(bool busy) {
    // While a marking loop runs only the marking list, the sheet view and the stop
    // button act; every other command would change the tables under the loop.
    for (QWidget* control : std::initializer_list<QWidget*>{Cmd1, Cmd2, Cmd3, Cmd4, Frame1, Frame2, Frame4})
        control->setEnabled(!busy);
    for (QAction* menu : menuBar()->actions()) {
        // The Help menu stays usable while marking runs.
        if (menu->objectName() != QLatin1String("Mnu_Help")) menu->setEnabled(!busy);
    }
}

void MainWindow::AskAboutTemporaryImages() {
    // Resetting the count to 0 means the question is asked at most once per start, although
    // activation happens repeatedly. Counts up to 8000 ask nothing.
    const int count = std::exchange(imageFolderCount_, 0);
    if (count <= 8000) return;
    if (!host_.AskYesNo("  " + MainText(context_, "SHIFOUYAOQINGCHULINSHIWENJIAN"), "")) return;
    std::error_code error;
    // An unreadable folder ends the loop silently, and a failed removal is skipped. Only regular
    // files are removed; subfolders stay.
    for (const auto& item : std::filesystem::directory_iterator(context_.Path("Bmp"), error)) {
        std::error_code removeError;
        if (item.is_regular_file(removeError)) std::filesystem::remove(item.path(), removeError);
    }
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && imageFolderCount_ > 0) {
        // Asked after the activation is handled, so the question has a shown window.
        QMetaObject::invokeMethod(this, &MainWindow::AskAboutTemporaryImages, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Events other than wheel turns pass through untouched.
    if (event->type() != QEvent::Wheel) return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint notch = wheel->angleDelta();
    QAbstractItemView* grid = GridUnder(widget);
    // Exactly one notch with no key held; every other wheel turn is the widget's own.
    if (!grid || grid->window() != this || wheel->modifiers() != Qt::NoModifier || notch.x() != 0 ||
        (notch.y() != 120 && notch.y() != -120)) {
        return QMainWindow::eventFilter(watched, event);
    }
    // A negative y, turning the wheel toward the user, pages down.
    const Qt::Key key = notch.y() < 0 ? Qt::Key_PageDown : Qt::Key_PageUp;
    // The marking list pages through its editor, which knows how far a page goes.
    QObject* target = grid == Frame3->Grid阅卷情况 ? static_cast<QObject*>(Frame3->Text阅卷情况) : grid;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // Consuming the wheel stops the grid from also scrolling by its own amount.
    return true;
}

bool MainWindow::ConfirmClose() {
    QMessageBox exit(QMessageBox::Question, ToQString(context_.ApplicationTitle()),
                     ToQString(MainText(context_, "SHIFOUEXIT")), QMessageBox::Yes | QMessageBox::No, this);
    // No is the default, so pressing Enter does not quit.
    exit.setDefaultButton(QMessageBox::No);
    if (exit.exec() != QMessageBox::Yes) return false;

    // An empty message key shows nothing.
    const auto showResult = [this](const std::string& messageKey) {
        if (!messageKey.empty()) host_.ShowMessage(MainText(context_, messageKey));
    };
    // Each changed store is asked about separately: paper, then roster, then scores. Declining any
    // of them still lets the window close.
    if (ws_.paperChanged && host_.AskYesNo(MainText(context_, "SHIFOUBAOCUNDAAN"), ""))
        showResult(SavePaper(ws_, context_, lists_.papers, host_));
    if (ws_.rosterChanged && host_.AskYesNo(MainText(context_, "SHIFOUBAOCUNMINGCE"), ""))
        showResult(SaveRoster(ws_, context_, lists_.rosters, host_));
    if (ws_.scoresChanged && host_.AskYesNo(MainText(context_, "SHIFOUBAOCUNCHENGJI"), ""))
        showResult(SaveScoreSet(ws_, context_, lists_.scoreSets, host_).messageKey);
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    // A running marking loop ends after its sheet; the remembered selections are kept.
    StopMarking(marking_);
    SaveListPositions(context_, lists_);
    event->accept();
    // The program lives as long as this window; its other windows close with it.
    QApplication::quit();
}

}  // namespace veltora
