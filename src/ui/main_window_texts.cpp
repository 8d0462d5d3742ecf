/*
 * Labels the main window from the language file. A table pairs each control's object name with the
 * section and key of its caption and of its tool-tip, and LabelMainWindow walks it: it finds each
 * control among the window's children by name and sets its caption, tip and accessible name by Qt
 * type. After the table it names unnamed buddy controls from their labels, fills the
 * marking-progress label and the help menu's web entry, and sets one font family on every push
 * button. The title and font-family helpers are also exported for use on their own.
 */
#include "ui/main_window_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <array>

#include "app/app_context.h"
#include "ui/qt_text.h"
#include "ui/version.h"
#include "workflow/marking_commands.h"

namespace veltora {

namespace {

// Section names used by the table's entries. Each entry names its caption section and its tip
// section separately, so one control can take its caption from one section and its tip from
// another, as most buttons do here.
constexpr const char* M = "main";
constexpr const char* T = "TOOLTIP";
constexpr const char* B = "BiaoZhunDaAn";
constexpr const char* G = "GaoSuSaoMiaoYi";

// Each entry gives the object name, the caption's section and key, then the tip's section and key.
// A null key leaves that text untouched. One key may label several controls, as with Mnu_Scan_选择试卷
// and Cmd1. Entries whose control the window lacks are skipped, so the table can name controls of
// every work area.
constexpr std::array kTexts{
    ControlText{"Mnu_File", M, "WENJIAN", nullptr, nullptr},
    ControlText{"Mnu_File_选择图像输入设备", M, "XUANZETUXIANGSHURUSHEBEI", nullptr, nullptr},
    ControlText{"Mnu_File_打印答题卡", M, "DAYINDATIKA", nullptr, nullptr},
    ControlText{"Mnu_File_打印机设置", M, "DAYINJISHEZHI", nullptr, nullptr},
    ControlText{"Mnu_File_设置管理员密码", M, "SHEZHIGUANLIYUANMIMA", nullptr, nullptr},
    ControlText{"Mnu_File_退出", M, "tuichu", nullptr, nullptr},
    ControlText{"Mnu_Scan", M, "XITONGGONGNENG", nullptr, nullptr},
    ControlText{"Mnu_Scan_选择试卷", M, "XUANZESHIJUAN", nullptr, nullptr},
    ControlText{"Mnu_Scan_选择名册", M, "XUANZEMINGCE", nullptr, nullptr},
    ControlText{"Mnu_Scan_阅卷", M, "YUEJUAN", nullptr, nullptr},
    ControlText{"Mnu_Scan_成绩处理", M, "CHENGJIGUANLI", nullptr, nullptr},
    ControlText{"Mnu_Help", M, "bangzhu", nullptr, nullptr},
    ControlText{"Mnu_Help_内容", M, "NEIRONG", nullptr, nullptr},
    ControlText{"Mnu_Help_关于", M, "GUANYU", nullptr, nullptr},
    ControlText{"MNU单张阅卷", M, "DANZHANGYUEJUAN", nullptr, nullptr},
    ControlText{"MNU删除图像", M, "SHANCHUTUXIANG", nullptr, nullptr},
    ControlText{"MNU修改图像", M, "XIUGAITUXIANG", nullptr, nullptr},
    ControlText{"MNU放大缩小", M, "FANGDASUOXIAO", nullptr, nullptr},
    ControlText{"MNU显示识别结果", M, "XIANSHISHIBIEJIEGUO", T, "XIANSHISHIBIEJIEGUO"},
    ControlText{"Cmd导出批注答题卡", M, "BIAOZHUDATIKA", T, "BIAOZHUDATIKA"},
    ControlText{"Cmd打印答题卡", M, "DAYINDATIKA", T, "DAYINDATIKA"},
    ControlText{"Cmd选择设备", M, "XUANZETUXIANGSHURUSHEBEI", T, "XUANZETUXIANGSHURUSHEBEI"},
    ControlText{"Cmd1", M, "XUANZESHIJUAN", T, "XUANZESHIJUAN"},
    ControlText{"Cmd2", M, "XUANZEMINGCE", T, "XUANZEMINGCE"},
    ControlText{"Cmd3", M, "YUEJUAN", T, "YUEJUAN"},
    ControlText{"Cmd4", M, "CHENGJIGUANLI", T, "CHENGJIGUANLI"},
    ControlText{"Cmd帮助", M, "bangzhu", T, "BANGZHU"},
    ControlText{"Comb试卷", nullptr, nullptr, T, "SHIJUANCOMB"},
    ControlText{"Cmd保存试卷", M, "BAOCUN", T, "SHIJUANSAVE"},
    ControlText{"Cmd试卷另存为", M, "LINGCUNWEI", T, "SHIJUANSAVEAS"},
    ControlText{"Cmd删除试卷", M, "SHANCHU", T, "SHIJUANSANCHU"},
    ControlText{"cmd试题上移", M, "SHANGYI", T, "SHIJUANMOVEUP"},
    ControlText{"cmd试题下移", M, "XIAYI", T, "SHIJUANMOVEDOWN"},
    ControlText{"Cmd插入试题", M, "CHARU", T, "SHIJUANINSERT"},
    ControlText{"Cmd删除试题", M, "SHANCHU", T, "SHIJUANDELETE"},
    ControlText{"Grid试卷", nullptr, nullptr, T, "SHIJUANGRID"},
    ControlText{"Grid试卷信息", nullptr, nullptr, T, "SHIJUANGRID2"},
    ControlText{"Text试卷", nullptr, nullptr, T, "SHIJUANGRID"},
    ControlText{"Comb各题评分标准", B, "PINGFENBIAOZHUN", nullptr, nullptr},
    ControlText{"Text试卷信息", nullptr, nullptr, T, "SHIJUANGRID2"},
    ControlText{"Cmd从excel粘贴答案", B, "CongMSExcelZhanTie", B, "CongMSExcelZhanTieTiShi"},
    ControlText{"Label成批设定", B, "ChenPiSheDing", nullptr, nullptr},
    ControlText{"Label起始题号", B, "TiHaoCong", nullptr, nullptr},
    ControlText{"Label终止题号", B, "Dao", nullptr, nullptr},
    ControlText{"Label分值", B, "FenZhi", nullptr, nullptr},
    ControlText{"Label成批设评分标准", B, "BIAOZHUN", nullptr, nullptr},
    ControlText{"Label答题卡类型", B, "QingXuanZeDaTiKaLeiXing", nullptr, nullptr},
    ControlText{"Label请选择评分标准", B, "QingXuanZePingFenBiaoZhun", nullptr, nullptr},
    ControlText{"Image成批设定分值", nullptr, nullptr, B, "ZhiXingChengPiSheDingFenZhi"},
    ControlText{"Image成批设定评分标准", nullptr, nullptr, B, "ZhiXingChengPiSheDingBiaoZhun"},
    ControlText{"Comb名册", nullptr, nullptr, T, "MINGCECOMB"},
    ControlText{"Cmd保存名册", M, "BAOCUN", T, "MINGCESAVE"},
    ControlText{"Cmd名册另存为", M, "LINGCUNWEI", T, "MINGCESAVEAS"},
    ControlText{"Cmd删除名册", M, "SHANCHU", T, "MINGCESANCHU"},
    ControlText{"Cmd考生上移", M, "SHANGYI", T, "MINGCEMOVEUP"},
    ControlText{"Cmd考生下移", M, "XIAYI", T, "MINGCEMOVEDOWN"},
    ControlText{"Cmd插入考生", M, "CHARU", T, "MINGCEINSERT"},
    ControlText{"Cmd删除考生", M, "SHANCHU", T, "MINGCEDELETE"},
    ControlText{"Cmd粘贴名册", M, "CONGEXCELZHANTIE", T, "MINGCEEXCEL"},
    ControlText{"Chk自动添加考号", M, "ZIDONGTIANJIAKAOHAO", T, "MINGCEZIDONG"},
    ControlText{"Grid名册", nullptr, nullptr, T, "MINGCEGRID"},
    ControlText{"Text名册", nullptr, nullptr, T, "MINGCEGRID"},
    ControlText{"Cmd摄像头阅卷", M, "QIDOGNSHEXIANGTOU", T, "YUEJUANQIDONG"},
    ControlText{"Cmd自动阅卷", M, "QIDONGSAOMIAOYI", T, "YUEJUANTWAIN"},
    ControlText{"Command启动高速扫描仪", G, "QiDongWenJianJiaJianKong", G, "QiDongWenJianJiaJianKongShuoMing"},
    ControlText{"Cmd打开答题卡图像文件阅卷", M, "DAKAIDANGEDATIKATUXIANGWENJIANYUEJUAN", T, "YUEJUANDANGE"},
    ControlText{"Cmd打开答题卡文件夹成批阅卷", M, "DAKAIDATIKAWENJIANJIACHENGPIYUEJUAN", T, "YUEJUANDUOGE"},
    ControlText{"Cmd终止阅卷", M, "ZHONGZHIYUEJIAN", T, "YUEJUANZHONGZHI"},
    ControlText{"Cmd继续阅卷", M, "JIXUYUEJUAN", T, "YUEJUANJIXU"},
    ControlText{"Cmd删除全部图像", M, "SHANCHUQUANBUTUXIANG", T, "YUEJUANQINGKONG"},
    ControlText{"Cmd存疑复核", M, "CUNYIFUHE", T, "CUNYIFUHE"},
    ControlText{"Frame对选定图像操作", M, "DUIXUANDINGTUXIANGCAOZUO", nullptr, nullptr},
    ControlText{"Cmd单张阅卷", M, "DANZHANGYUEJUAN", T, "YUEJUANDANZHANG"},
    ControlText{"Cmd删除图像文件", M, "SHANCHUTUXIANG", T, "YUEJUANSHANCHU"},
    ControlText{"Cmd修改图像文件", M, "XIUGAITUXIANG", T, "YUEJUANXIUGAI"},
    ControlText{"Picture2", nullptr, nullptr, T, "YUEJUANTU"},
    ControlText{"Grid考生答案", nullptr, nullptr, T, "YUEJUANGRIDDAAN"},
    ControlText{"Grid阅卷情况", nullptr, nullptr, T, "YUEJUANGRIDWENJIAN"},
    ControlText{"Text阅卷情况", nullptr, nullptr, T, "YUEJUANGRIDWENJIAN"},
    ControlText{"Lab按考号查找", M, "ANKAOHAOCHAZHAO", nullptr, nullptr},
    ControlText{"Text按考号查找", nullptr, nullptr, T, "QINGSHURUKAOHAO"},
    ControlText{"Cmd按考号查找", nullptr, nullptr, T, "KAISHICHAZHAO"},
    ControlText{"Lab考生答案", M, "KAOSHENGDAAN", nullptr, nullptr},
    ControlText{"Cmb选择打开成绩", nullptr, nullptr, T, "CHENGJICOMB"},
    ControlText{"Cmd成绩保存", M, "BAOCUN", T, "CHENGJISAVE"},
    ControlText{"Cmd成绩另保存为", M, "LINGCUNWEI", T, "CHENGJISAVEAS"},
    ControlText{"Cmd删除成绩", M, "SHANCHU", T, "CHENGJIDELETE"},
    ControlText{"Cmd输出到EXCEL文件", M, "SHUCHUDAOEXCEL", T, "CHENGJITOEXCEL"},
    ControlText{"Cmd输出到WORD", M, "SHUCHUDAOWORD", T, "CHENGJITOWORD"},
    ControlText{"Grid考生成绩", nullptr, nullptr, T, "CHENGJIGRID1"},
    ControlText{"Grid考试成绩", nullptr, nullptr, T, "CHENGJIGRID2"},
    ControlText{"Grid考试成绩统计", nullptr, nullptr, T, "CHENGJIGRID3"},
};

// The type checks run in this order, so a class derived from QAbstractButton takes the button
// branch. An object of none of the five types is left unchanged.
void SetCaption(QObject& control, const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(caption);
    } else if (auto* menu = qobject_cast<QMenu*>(&control)) {
        menu->setTitle(caption);
    } else if (auto* item = qobject_cast<QAction*>(&control)) {
        item->setText(caption);
    }
}

// Only widgets and actions take a tip. A QMenu is a QWidget, so it takes the widget branch.
void SetToolTip(QObject& control, const QString& tip) {
    if (auto* widget = qobject_cast<QWidget*>(&control)) {
        widget->setToolTip(tip);
    } else if (auto* item = qobject_cast<QAction*>(&control)) {
        item->setToolTip(tip);
    }
}

// Looks up one text in the context's language file and converts it for Qt.
QString Text(const AppContext& context, const char* section, const char* key) {
    return ToQString(context.LangText(section, key));
}

}  // namespace

// Exposes the same entries LabelMainWindow walks, as a read-only view.
std::span<const ControlText> MainWindowTexts() { return kTexts; }

// Appends the major and minor version without padding. With major 2 and minor 5, the result is the
// title followed by " v2.5".
QString MainWindowTitle(const AppContext& context) {
    return ToQString(context.ApplicationTitle()) +
           QStringLiteral(" v%1.%2").arg(kVersionMajor).arg(kVersionMinor);
}

// True only when the language is Chinese and the territory is China. A Chinese locale of any other
// territory gets the second family.
QString CommandButtonFontFamily(const QLocale& systemLocale) {
    const bool prc = systemLocale.language() == QLocale::Chinese &&
                     systemLocale.territory() == QLocale::China;
    return prc ? QStringLiteral("宋体") : QStringLiteral("MS Sans Serif");
}

// Must run after every control exists and carries its object name, because each control is found
// by name at call time. Controls created later stay unlabelled.
void LabelMainWindow(QWidget& window, const AppContext& context, int sheetEntryCount) {
    window.setWindowTitle(MainWindowTitle(context));
    for (const ControlText& text : kTexts) {
        // findChild searches the whole tree and returns one match, so a name used twice in the
        // window labels only one of those controls.
        QObject* control = window.findChild<QObject*>(QString::fromUtf8(text.control));
        if (!control) continue;
        // Both texts are fetched before either is set. This lets the accessible name fall back to
        // the tip when the caption key is absent or its text is empty.
        const QString caption = text.captionKey ? Text(context, text.captionSection, text.captionKey) : QString();
        const QString tip = text.tipKey ? Text(context, text.tipSection, text.tipKey) : QString();
        if (text.captionKey) SetCaption(*control, caption);
        if (text.tipKey) SetToolTip(*control, tip);
        // What a screen reader says: the caption, else the tool-tip.
        if (auto* widget = qobject_cast<QWidget*>(control)) widget->setAccessibleName(caption.isEmpty() ? tip : caption);
    }
    // A control without a caption or tip of its own is named by the label beside it.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Runs after the table loop, so a name set there is kept. For example, a line edit whose
        // only entry is a tip keeps that tip rather than taking its label's text.
        if (label->buddy() && label->buddy()->accessibleName().isEmpty()) label->buddy()->setAccessibleName(label->text());
    }
    // Handled apart from the table because its text is a count built from sheetEntryCount rather
    // than a fixed key.
    if (auto* progress = window.findChild<QLabel*>(QStringLiteral("Lab阅卷进度数字化指示"))) {
        progress->setText(ToQString(SheetCountText(sheetEntryCount, context)));
    }
    // This item's caption comes from the context's maker address, not from a language-file key.
    if (auto* site = window.findChild<QAction*>(QStringLiteral("Mnu_Help_产品网站"))) {
        site->setText(ToQString(context.MakerWebAddress()));
    }
    // Computed once for the loop. Every push button in the window gets this family, whether or not
    // it is in the table, and keeps its other font settings such as size.
    const QString family = CommandButtonFontFamily(QLocale::system());
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        QFont font = button->font();
        font.setFamilies({family});
        button->setFont(font);
    }
}

}  // namespace veltora
