/*
 * Builds and drives the patient file. A toolbar, four tabbed pages and a diagnosis group hold
 * editors bound by field name to Qry_Main, all laid out from the kEditors table. Record work is
 * handed to the PatientSession made from Qry_Main and Qry_R: opening, adding, saving, finding,
 * stepping, deleting and leaving. The window shows the results and refreshes the age box after
 * each command that can change the current record. The vital-sign boxes have two guards. A text
 * that stops reading whole restores the old value. Before every store, takeTypedFigures reads all
 * boxes and writes only the figures that changed.
 */
#include "TFrm_Patient.h"

#include "CaseClock.h"
#include "CaseInput.h"
#include "PatientSession.h"
#include "TFrm_ServList.h"
#include "VitalSigns.h"
#include "WorkLookups.h"

#include "ChildWindowHost.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "DbDateEdit.h"
#include "DbLineEdit.h"
#include "DbMemo.h"
#include "DialogService.h"
#include "Glyph.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "PlainMessage.h"
#include "LeaveSession.h"
#include "Variants.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace carewick {

namespace {

using platform::Glyph;

// ToolBar1.
const framework::MenuItem kTools[] = {
    {.name = "cmp_Add", .caption = "&I增加", .command = &TFrm_Patient::cmp_AddClick, .glyph = Glyph::New},
    {.name = "cmp_Save", .caption = "&S保存", .command = &TFrm_Patient::cmp_SaveClick, .glyph = Glyph::Save},
    {.name = "cmp_ServList", .caption = "&U用药指导", .command = &TFrm_Patient::cmp_ServListClick, .separatorBefore = true, .glyph = Glyph::Edit},
    {.name = "cmp_Find", .caption = "&F查找", .command = &TFrm_Patient::cmp_FindClick, .glyph = Glyph::Find},
    {.name = "cmp_Prior", .caption = "&<<前一位", .command = &TFrm_Patient::cmp_PriorClick, .glyph = Glyph::Prior},
    {.name = "cmp_next", .caption = "&>>后一位", .command = &TFrm_Patient::cmp_nextClick, .glyph = Glyph::Next},
    {.name = "cmp_Delete", .caption = "&D删除", .command = &TFrm_Patient::cmp_DeleteClick, .glyph = Glyph::Delete},
    {.name = "cmp_Quit", .caption = "&Q退出", .command = &TFrm_Patient::cmp_QuitClick, .separatorBefore = true, .glyph = Glyph::Quit},
};

// How buildEditors makes each row. Line becomes a DbLineEdit, Memo a height-limited DbMemo and
// Date a DbDateEdit. Choice becomes a combo filled from the row's own items; Lookup becomes a
// combo filled from Qry_R.
enum class Editor { Line, Memo, Date, Choice, Lookup };

// Where an editor stands: the four pages, then the diagnosis group.
enum Page { PatientInfo, TiGe, ShenJing, JingShen, Diagnosis };

// One row per editor. Within a page, rows are laid out in table order, so moving a row moves its
// editor on the form.
struct EditorRow {
    const char* name;     ///< component name; the field is the name from its fourth character
    const char* caption;
    Editor kind;
    Page page;
    // For Choice, an item without "=" stores its text as value. With "=", the value is a boolean,
    // true only for "t". So "男=t|女=f" gives 男→true and 女→false, and "已婚|未婚|离婚" stores each word
    // itself.
    const char* items = nullptr;  ///< Choice: "text=value|..." (value t/f: true/false); Lookup: the list kind
};

const EditorRow kEditors[] = {
    {"ed_sID", "系统编号：", Editor::Line, PatientInfo},
    {"ed_OutId", "自定义号：", Editor::Line, PatientInfo},
    {"ed_sName", "姓  名：", Editor::Line, PatientInfo},
    {"cb_lSex", "性别：", Editor::Choice, PatientInfo, "男=t|女=f"},
    {"de_dBorn", "出生日期：", Editor::Date, PatientInfo},
    {"ed_sMinZU", "民  族：", Editor::Line, PatientInfo},
    {"cb_sHunYin", "婚  姻：", Editor::Choice, PatientInfo, "已婚|未婚|离婚"},
    {"ed_sChuShengDi", "出生地：", Editor::Line, PatientInfo},
    {"cb_sCity", "所在城市：", Editor::Lookup, PatientInfo, "XianQu"},
    {"ed_sZhiYe", "职 业：", Editor::Line, PatientInfo},
    {"cb_lDie", "是否去世：", Editor::Choice, PatientInfo, "是=t|否=f"},
    {"de_dDieTime", "去世时间：", Editor::Date, PatientInfo},
    {"ed_sXianZhuZhi", "现住址：", Editor::Line, PatientInfo},
    {"ed_sLianXiDianHua", "联系电话：", Editor::Line, PatientInfo},
    {"ed_sJianHuRen", "监护人：", Editor::Line, PatientInfo},
    {"ed_sJianHuDianHua", "监护人电话:", Editor::Line, PatientInfo},
    {"de_dShouZhi", "收治时间：", Editor::Date, PatientInfo},
    {"cb_lHospital", "是否住院:", Editor::Choice, PatientInfo, "是=t|否=f"},
    {"de_dBingShiJiLu", "病史记录时间：", Editor::Date, PatientInfo},
    {"ed_sChenShuRen", "病史陈述人：", Editor::Line, PatientInfo},
    {"ed_sGuanXi", "与病人关系：", Editor::Line, PatientInfo},
    {"ed_sKeKaoXing", "可靠性：", Editor::Line, PatientInfo},
    {"mm_sZhuSu", "主诉：", Editor::Memo, PatientInfo},
    {"mm_sBingShi", "现病史：", Editor::Memo, PatientInfo},
    {"mm_sJiWangShi", "既往史：", Editor::Memo, PatientInfo},
    {"mm_sGeRenShi", "个人史：", Editor::Memo, PatientInfo},
    {"mm_sJiaZuShi", "家族史：", Editor::Memo, PatientInfo},
    {"ed_nTiWen", "T(°C):", Editor::Line, TiGe},
    {"ed_nXinTiao", "P(次/分):", Editor::Line, TiGe},
    {"ed_nHuXi", "R(次/分):", Editor::Line, TiGe},
    {"ed_nXueYa1", "BP: 收缩压", Editor::Line, TiGe},
    {"ed_nXueYa2", "舒张压(mmHg)", Editor::Line, TiGe},
    {"ed_sYiBanQingKuang", "一般情况：", Editor::Line, TiGe},
    {"ed_sPiFuNianMo", "皮肤粘膜：", Editor::Line, TiGe},
    {"ed_sQianBiaoLinBa", "全身浅表淋巴结：", Editor::Line, TiGe},
    {"ed_sTouBuQiGuan", "头部及器官:", Editor::Line, TiGe},
    {"ed_sJingBu", "颈部：", Editor::Line, TiGe},
    {"ed_sXiongBu", "胸部：", Editor::Line, TiGe},
    {"ed_sXiongKuo", "胸廓:", Editor::Line, TiGe},
    {"ed_sFeiZang", "肺脏：", Editor::Line, TiGe},
    {"ed_sXinZang", "心脏：", Editor::Line, TiGe},
    {"ed_sXueGuan", "血管：", Editor::Line, TiGe},
    {"ed_sFuBu", "腹部:", Editor::Line, TiGe},
    {"ed_sGangMen", "肛门：", Editor::Line, TiGe},
    {"ed_sShengZhi", "外生殖器：", Editor::Line, TiGe},
    {"ed_sJiZhuSiZhi", "脊柱四肢：", Editor::Line, TiGe},
    {"mm_sLuShenJing", "颅神经：", Editor::Memo, ShenJing},
    {"mm_sYunDongGongJi", "运动与共济：", Editor::Memo, ShenJing},
    {"mm_sFanShe", "反射：", Editor::Memo, ShenJing},
    {"mm_sGanJue", "感觉：", Editor::Memo, ShenJing},
    {"mm_sYiTaiBiaoXian", "仪态及一般表现：", Editor::Memo, JingShen},
    {"mm_sYiShiXingTai", "意识状态：", Editor::Memo, JingShen},
    {"mm_sGanZhiZhangAi", "感知障碍：", Editor::Memo, JingShen},
    {"mm_sSiWeiZhangAi", "思维障碍：", Editor::Memo, JingShen},
    {"mm_sZhuYiLi", "注意力、记忆力及智能：", Editor::Memo, JingShen},
    {"mm_sQingGanHuoDong", "情感活动：", Editor::Memo, JingShen},
    {"mm_sYiZhiLi", "意志活动和行为、自知力：", Editor::Memo, JingShen},
    {"mm_sChuBuZhenDuan", "初步诊断结果：", Editor::Memo, Diagnosis},
    {"ed_sDoctor", "主治医师：", Editor::Line, Diagnosis},
    {"de_dDate", "诊断时间：", Editor::Date, Diagnosis},
    {"cb_sDiagnose", "诊断：", Editor::Lookup, Diagnosis, "ill"},
    {"cb_sCheck", "鉴定级别：", Editor::Lookup, Diagnosis, "Check"},
    {"ce_sState", "病情表现级别：", Editor::Lookup, Diagnosis, "state"},
};

// Drops the first three characters, so every editor name needs a two-letter prefix and an
// underscore. For example, "ed_sName" gives "sName", "mm_sZhuSu" gives "sZhuSu" and "ce_sState"
// gives "sState".
QString fieldOf(const char* editorName)
{
    return QString::fromLatin1(editorName).mid(3);
}

}  // namespace

// The base is constructed before m_session, so the Qry_Main and Qry_R handed to the session
// already exist.
TFrm_Patient::TFrm_Patient(QWidget* parent, const QString& patientKey)
    : TFrm_BaseWork(parent), m_session(std::make_unique<PatientSession>(Qry_Main, Qry_R))
{
    setObjectName(QStringLiteral("Frm_Patient"));
    setWindowTitle(QStringLiteral("病例登记"));
    FormCreate(patientKey);
}

// The session is released first, while Qry_Main still exists. Then the dataset's event handlers
// are emptied and the children disconnected, so no callback of this window runs during teardown.
TFrm_Patient::~TFrm_Patient()
{
    m_session.reset();
    Qry_Main->events() = {};
    DisconnectChildren(this);
}

void TFrm_Patient::ShowFor(QWidget* owner, const QString& patientKey)
{
    // An empty key would make the form show every patient. This entry point is only for one
    // patient, so it opens nothing.
    if (patientKey.isEmpty())
        return;
    platform::ChildWindowHost::execModal(new TFrm_Patient(owner, patientKey), owner);
}

void TFrm_Patient::FormCreate(const QString& patientKey)
{
    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    addTools(tools, kTools);
    // The find button is found by name in the tool bar. cmp_FindClick and pop_lEnableClick later
    // attach and remove the popup menu on it.
    cmp_Find = tools->findChild<QToolButton*>(QStringLiteral("cmp_Find"));

    // The menu is built now but stays detached until a find succeeds in running. Its one checkable
    // action clears the find.
    Pop_Main = new QMenu(this);
    Pop_Main->setObjectName(QStringLiteral("Pop_Main"));
    pop_lEnable = Pop_Main->addAction(QStringLiteral(" 过滤有效"));
    pop_lEnable->setObjectName(QStringLiteral("pop_lEnable"));
    pop_lEnable->setCheckable(true);
    framework::ConnectCommand(pop_lEnable, &QAction::triggered, this, [this] { pop_lEnableClick(); });

    // One patient: the key is bound before the first read.
    m_session->open(patientKey);

    // buildEditors must come first, because guardVitalSigns finds its figure boxes by object name
    // among the editors made there.
    buildEditors();
    guardVitalSigns();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(tools);
    layout->addWidget(pc_Main, 1);
    // The diagnosis group sits below the tabs, outside pc_Main. It stays visible whichever page is
    // shown.
    layout->addWidget(findChild<QGroupBox*>(QStringLiteral("GroupBox1")));
    layout->addWidget(newStatusBar(QStringLiteral("病例登记")));
    // The file is a fixed form that fits a 1366×768 screen with its status
    // bar: every editor has its place inside it.
    setFixedSize(kClientSize);
}

void TFrm_Patient::buildEditors()
{
    pc_Main = new QTabWidget(this);
    pc_Main->setObjectName(QStringLiteral("pc_Main"));
    // The tabs are added in the order of the Page enum. So pc_Main->widget(page) and places[page]
    // both match a row's page, and the diagnosis group becomes the fifth place.
    const std::pair<const char*, const char*> pages[] = {
        {"Ts_PatientInfo", "病人信息"}, {"Ts_TiGe", "体格检查"}, {"ts_ShenJing", "神经系统检查"}, {"ts_JingShen", "精神检查"}};
    // Each place holds a grid of short editors, three to a row, and below
    // it the memos, as many to a row as the place gives them.
    struct Place {
        QGridLayout* fields;
        QGridLayout* notes;
        int notesPerRow;
        int fieldCount = 0;
        int noteCount = 0;
    };
    QList<Place> places;
    // Each place stacks its field grid above its memo grid. A stretch below the two grids keeps
    // them at the top of a tall page.
    const auto addPlace = [&places](QWidget* holder, int notesPerRow) {
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(6, 4, 6, 4);
        column->setSpacing(3);
        Place place{new QGridLayout, new QGridLayout, notesPerRow};
        for (QGridLayout* grid : {place.fields, place.notes}) {
            grid->setVerticalSpacing(3);
            column->addLayout(grid);
        }
        column->addStretch(1);
        places << place;
    };
    for (const auto& [name, caption] : pages) {
        auto* page = new QWidget(pc_Main);
        page->setObjectName(QString::fromLatin1(name));
        pc_Main->addTab(page, QString::fromUtf8(caption));
        // Only the first page, 病人信息, puts two memos to a row. Every later page, and the diagnosis
        // group, puts one.
        addPlace(page, places.isEmpty() ? 2 : 1);
    }
    auto* group = new QGroupBox(QStringLiteral("诊断信息"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    addPlace(group, 1);

    for (const EditorRow& editorRow : kEditors) {
        // Indexing by the enum works because places was filled in Page order. PatientInfo is 0 and
        // Diagnosis is 4.
        Place& place = places[editorRow.page];
        QWidget* parent =
            editorRow.page == Diagnosis ? static_cast<QWidget*>(group) : pc_Main->widget(editorRow.page);
        const QString name = QString::fromLatin1(editorRow.name);
        const QString field = fieldOf(editorRow.name);
        QWidget* editor = nullptr;
        switch (editorRow.kind) {
        case Editor::Line: {
            auto* line = new platform::DbLineEdit(parent);
            line->bind(Qry_Main, field);
            editor = line;
            break;
        }
        case Editor::Memo: {
            auto* memo = new platform::DbMemo(parent);
            memo->bind(Qry_Main, field);
            memo->setMinimumHeight(editorRow.page == JingShen ? 30 : 36);
            // JingShen memos are 30 to 90 pixels high and ShenJing memos 36 to 90. Memos on the
            // patient page or in the diagnosis group are held to 36 to 40.
            memo->setMaximumHeight(editorRow.page == PatientInfo || editorRow.page == Diagnosis ? 40 : 90);
            editor = memo;
            break;
        }
        case Editor::Date: {
            auto* date = new platform::DbDateEdit(parent);
            date->bind(Qry_Main, field);
            editor = date;
            break;
        }
        case Editor::Choice: {
            auto* combo = new platform::DbComboBox(parent);
            for (const QString& item : QString::fromUtf8(editorRow.items).split(u'|')) {
                const QStringList parts = item.split(u'=');
                // If an item has no "=", its text is its value. Otherwise the value is true only
                // when the part after "=" is exactly "t".
                combo->addValueItem(parts[0], parts.size() < 2 ? QVariant(parts[0]) : QVariant(parts[1] == u"t"));
            }
            combo->bind(Qry_Main, field);
            editor = combo;
            break;
        }
        case Editor::Lookup: {
            auto* combo = new platform::DbComboBox(parent);
            const QString kind = QString::fromLatin1(editorRow.items);
            // Only XianQu lists counties. Every other kind ("ill", "Check", "state") is passed as
            // written to FillBaseInfoItems.
            if (kind == u"XianQu")
                FillCountyItems(*Qry_R, *combo);
            else
                FillBaseInfoItems(*Qry_R, *combo, kind);
            combo->bind(Qry_Main, field);
            editor = combo;
            break;
        }
        }
        editor->setObjectName(name);
        QWidget* cell = editor;
        // de_dBorn is kept as a member and may not be set in the future. The cell placed in the
        // grid is a row of date, age label and age box, so the field grid still counts it as one
        // cell.
        if (name == u"de_dBorn") {
            // The age stands beside the birth date; it is bound to no field.
            de_dBorn = static_cast<platform::DbDateEdit*>(editor);
            de_dBorn->setNotAfterToday(&CaseClock::today);
            cell = new QWidget(parent);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            ed_dBorn = new QLineEdit(cell);
            ed_dBorn->setObjectName(QStringLiteral("ed_dBorn"));
            ed_dBorn->setReadOnly(true);
            ed_dBorn->setEnabled(false);
            ed_dBorn->setMaximumWidth(48);
            row->addWidget(de_dBorn, 1);
            row->addWidget(new QLabel(QStringLiteral("年龄："), cell));
            row->addWidget(ed_dBorn);
        }
        auto* label = new QLabel(QString::fromUtf8(editorRow.caption), parent);
        label->setBuddy(editor);
        if (editorRow.kind == Editor::Memo) {
            // Memos fill notesPerRow pairs of label and editor per row. On the first page, with
            // two to a row, the fourth memo (noteCount 3) lands in row 1 at columns 2–3.
            const int row = place.noteCount / place.notesPerRow;
            const int column = (place.noteCount % place.notesPerRow) * 2;
            place.notes->addWidget(label, row, column, Qt::AlignTop);
            place.notes->addWidget(cell, row, column + 1);
            place.notes->setColumnStretch(column + 1, 1);
            ++place.noteCount;
        } else {
            // Short editors go three to a row. The fifth one (fieldCount 4) lands in row 1, with
            // its label in column 2 and the editor in column 3.
            const int row = place.fieldCount / 3;
            const int column = (place.fieldCount % 3) * 2;
            place.fields->addWidget(label, row, column);
            place.fields->addWidget(cell, row, column + 1);
            place.fields->setColumnStretch(column + 1, 1);
            ++place.fieldCount;
        }
    }
    // This is connected after the loop, because de_dBorn is only assigned while the rows are
    // built.
    framework::ConnectCommand(de_dBorn, &QDateTimeEdit::dateTimeChanged, this, [this] { de_dBornPropertiesChange(); });
}

void TFrm_Patient::guardVitalSigns()
{
    for (const VitalSign& sign : PatientVitalSigns()) {
        const QString field = QString::fromLatin1(sign.field);
        // Each figure box is found by its field name, so every field listed by PatientVitalSigns
        // needs an ed_ editor in kEditors.
        auto* box = findChild<platform::DbLineEdit*>(QStringLiteral("ed_") + field);
        // A box that cannot take its text says so under the caption the user sees.
        for (int i = 0; i < Qry_Main->fieldCount(); ++i) {
            if (Qry_Main->field(i).name.compare(field, Qt::CaseInsensitive) == 0)
                Qry_Main->field(i).displayLabel = sign.captionText();
        }
        // The box writes each number the text begins as ("1" of "1O5"); once
        // the text no longer reads whole, the record goes back to what it
        // held before, so no command stores a shortened figure.
        framework::ConnectCommand(box, &QLineEdit::textEdited, this, [this, box, field, &sign](const QString& text) {
            if (!FigureReader(sign).read(text).ok() && Qry_Main->isEditing())
                box->link()->write(Qry_Main->oldValue(field));
        });
    }
    // The session runs this check before it stores. An exception thrown from takeTypedFigures
    // stops the store.
    m_session->setTypedInputCheck([this] { takeTypedFigures(); });
}

void TFrm_Patient::takeTypedFigures()
{
    // Every box is read before any value is written: a write makes each
    // editor show the record again, which would wipe a text not read yet.
    QList<std::pair<QString, QVariant>> figures;
    for (const VitalSign& sign : PatientVitalSigns()) {
        const QString field = QString::fromLatin1(sign.field);
        auto* box = findChild<platform::DbLineEdit*>(QStringLiteral("ed_") + field);
        // If any box fails to read, its page is brought forward and it is focused. The error is
        // then rethrown, so nothing from this pass has been written.
        try {
            figures.append({field, ReadVitalSign(sign, box->text())});
        } catch (const CaseInputError&) {
            showEditor(box);
            throw;
        }
    }
    for (const auto& [field, value] : figures) {
        const QVariant held = Qry_Main->value(field);
        // Two empty values count as equal. An empty value and a filled one differ. Otherwise the
        // numbers are compared, so a held 36.5 and a typed "36.50" count as the same and nothing
        // is written.
        const bool same = platform::var::isNullOrEmpty(held) || platform::var::isNullOrEmpty(value)
                              ? platform::var::isNullOrEmpty(held) == platform::var::isNullOrEmpty(value)
                              : held.toDouble() == value.toDouble();
        if (!same)
            Qry_Main->setValue(field, value);
    }
}

void TFrm_Patient::showEditor(QWidget* editor)
{
    // A box in the diagnosis group lies on no page, so the current tab stays as it is and the box
    // is only focused.
    for (int page = 0; page < pc_Main->count(); ++page) {
        if (pc_Main->widget(page)->isAncestorOf(editor))
            pc_Main->setCurrentIndex(page);
    }
    editor->setFocus();
}

QString TFrm_Patient::FileAge(const QVariant& born, const QDate& today)
{
    const QDate date = born.toDate();
    // A birth date after today is refused when stored; meanwhile no age is shown for it.
    if (platform::var::isNullOrEmpty(born) || !date.isValid() || date > today)
        return QString();
    // This counts whole calendar years plus one, ignoring months. A birth year 30 years before
    // this year gives "31", whether or not the birthday has passed.
    return QString::number(today.year() - date.year() + 1);
}

void TFrm_Patient::showAge()
{
    // With no current record the age box is cleared, rather than showing a stale age.
    ed_dBorn->setText(FileAge(Qry_Main->hasCurrent() ? Qry_Main->value(QStringLiteral("dBorn")) : QVariant(),
                              CaseClock::today()));
}

void TFrm_Patient::cmp_AddClick()
{
    // If startNew throws, RunCommand shows "增加出错！" and returns false. The page and focus are then
    // left as they were.
    const bool started = framework::RunCommand([this] {
        m_session->startNew();
        showAge();
    }, QStringLiteral("增加出错！"));
    if (!started)
        return;
    // The new record is typed from its first box, not from the box used last.
    pc_Main->setCurrentIndex(0);
    platform::ChildWindowHost::focusFirstInput(pc_Main->currentWidget());
}

void TFrm_Patient::cmp_SaveClick()
{
    // Nothing being edited: nothing happens and nothing is said.
    bool saved = false;
    // The message is shown only when the command ran without error and save reported that it
    // stored something.
    if (framework::RunCommand([this, &saved] { saved = m_session->save(); }, QStringLiteral("保存出错！")) && saved)
        framework::ShowPlainMessage(QStringLiteral("保存成功！"));
}

void TFrm_Patient::cmp_ServListClick()
{
    // The guidance header takes the texts shown in the editors, including the unsaved ones. For
    // the diagnosis it takes the combo's visible text, not its stored value.
    const auto text = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name))->text(); };
    auto* guidance = new TFrm_ServList(this);
    guidance->SetPatientHeader(text("ed_sID"), text("ed_sName"), text("ed_sJianHuRen"), text("ed_sJianHuDianHua"),
                               findChild<QComboBox*>(QStringLiteral("cb_sDiagnose"))->currentText());
    platform::ChildWindowHost::execModal(guidance, this);
}

void TFrm_Patient::cmp_FindClick()
{
    const std::optional<QString> answer =
        platform::dialogs().inputText(QStringLiteral("查找病人"), QStringLiteral("请输入要查找病人姓名："), QString());
    // A cancelled dialog passes an empty name to find.
    m_session->find(answer.value_or(QString()));
    cmp_Find->setMenu(Pop_Main);
    cmp_Find->setPopupMode(QToolButton::MenuButtonPopup);
    // After any find, the find button turns into a split button. Its checked 过滤有效 entry is the way
    // back to the unfiltered list.
    pop_lEnable->setChecked(true);
    showAge();
}

void TFrm_Patient::pop_lEnableClick()
{
    m_session->clearFind();
    pop_lEnable->setChecked(false);
    cmp_Find->setMenu(nullptr);
    // The split button goes with its menu: its arrow would offer nothing.
    cmp_Find->setPopupMode(QToolButton::DelayedPopup);
    showAge();
}

void TFrm_Patient::cmp_PriorClick()
{
    // The age is refreshed even when nothing moved, so it always matches the current record.
    if (m_session->prior() == PatientSession::Step::AtStart)
        framework::ShowPlainMessage(QStringLiteral("已到记录头!"));
    showAge();
}

void TFrm_Patient::cmp_nextClick()
{
    if (m_session->next() == PatientSession::Step::AtEnd)
        framework::ShowPlainMessage(QStringLiteral("已到记录尾!"));
    showAge();
}

void TFrm_Patient::cmp_DeleteClick()
{
    // With no record shown, delete returns without asking.
    if (m_session->state() == PatientSession::State::Nothing)
        return;
    if (platform::dialogs().confirmDelete(QStringLiteral("此删除不可恢复，确实要删除吗？"), QStringLiteral("确认")))
        m_session->remove();
    showAge();
}

void TFrm_Patient::cmp_QuitClick()
{
    close();
}

void TFrm_Patient::closeEvent(QCloseEvent* event)
{
    // When LeaveSession answers false, the close is ignored and the window stays open with its
    // edits.
    if (!framework::LeaveSession(*m_session, QStringLiteral("数据"), QStringLiteral("关闭"), QStringLiteral("保存出错！"))) {
        event->ignore();
        return;
    }
    TFrm_BaseWork::closeEvent(event);
}

void TFrm_Patient::de_dBornPropertiesChange()
{
    // Date changes made outside editing (for example while a record is loading) do not update the
    // age here. The commands call showAge themselves after they move.
    if (Qry_Main->isEditing())
        showAge();
}

}  // namespace carewick
