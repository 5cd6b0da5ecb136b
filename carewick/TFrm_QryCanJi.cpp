/*
 * Builds the disability-appraisal query window: a toolbar, a title, a read-only result grid over
 * Qry_Main, and a group of condition controls beneath it. The constructor fills the four condition
 * combos from Qry_R and leaves each at its leading “全部” item, so the first search starts with no
 * combo condition. On “&R查询”, currentFilter turns the controls into a CanJiFilter. BuildCanJiQuery
 * turns that filter and today's date into SQL with parameters, and Qry_Main is reopened with it
 * and its columns captioned by DrawResultGrid. Print and export refuse with a message until a
 * query has opened Qry_Main, and viewing does nothing until then.
 */
#include "TFrm_QryCanJi.h"

#include "CaseClock.h"
#include "CaseInput.h"
#include "GridFit.h"
#include "TFrm_Patient.h"
#include "WorkLookups.h"

#include "BusyGrid.h"
#include "ButtonEdit.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "Glyph.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "NarrowText.h"
#include "PlainMessage.h"
#include "ScreenFont.h"
#include "Variants.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace carewick {

namespace {

using platform::Glyph;

// ToolBar1.
const framework::MenuItem kTools[] = {
    {.name = "cmp_Find", .caption = "&R查询", .command = &TFrm_QryCanJi::cmp_FindClick, .glyph = Glyph::Find},
    {.name = "cmp_View", .caption = "调阅档案", .command = &TFrm_QryCanJi::cmp_ViewClick, .glyph = Glyph::Edit},
    {.name = "ToolButton4", .caption = "导出excel", .command = &TFrm_QryCanJi::ToolButton4Click, .glyph = Glyph::Save},
    {.name = "ToolButton3", .caption = "打印", .command = &TFrm_QryCanJi::ToolButton3Click, .glyph = Glyph::Print},
    {.name = "ToolButton6", .caption = "&Q退出", .command = &TFrm_QryCanJi::ToolButton6Click, .glyph = Glyph::Quit},
};

// The first item of every filter combo; chosen maps it to a null text, so it never reaches the
// filter as a value to match.
const QString kAll = QStringLiteral("全部");

// A caption and display width for one result column, keyed by field name.
struct Label {
    const char* field;
    const char* caption;
    int width;  ///< in characters, by what the column holds
};
// The names must match the columns the built query returns. Only the fields listed here get a
// caption; every other field keeps the blank caption DrawResultGrid gives first.
const Label kLabels[] = {
    {"sId", "病例号", 6},       {"age", "年龄", 4},        {"sName", "姓名", 8},
    {"lsex", "性别/男", 5},     {"dborn", "出生年月", 10}, {"lHospital", "住院", 4},
    {"sXianZhuZhi", "家庭住址", 16}, {"sDiagnose", "诊断", 8}, {"sCheck", "鉴定级别", 8},
    {"sState", "病情表现", 8},  {"sCity", "所在城市", 8},  {"lDie", "去逝", 4},
};

// Returns the current item's text, or a null QString while “全部” is current. For example, a city
// combo left at “全部” puts no city text into the filter.
QString chosen(const platform::DbComboBox* combo)
{
    const QString text = combo->currentText();
    return text == kAll ? QString() : text;
}

/// An age bound box as a bound (none when blank). A refused text throws
/// with the focus on its box, so the clerk corrects it there after the message.
std::optional<int> ageBound(QLineEdit* box, const QString& caption)
{
    try {
        // AgeBoundReader decides which text is accepted; a blank box gives no value and so no
        // bound.
        const std::optional<double> age = ReadTypedNumber(AgeBoundReader(caption), box->text());
        // int() drops any fraction of the read number, so 30.0 becomes 30.
        return age ? std::optional<int>(int(*age)) : std::nullopt;
    } catch (const CaseInputError&) {
        // The focus and selection are set before the rethrow, so when the command guard shows the
        // message the refused text is already selected for retyping.
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        throw;
    }
}

// Partially checked stands for "either" and gives no condition; checked gives true and unchecked
// gives false. Both three-state boxes start partially checked.
std::optional<bool> threeState(const QCheckBox* box)
{
    if (box->checkState() == Qt::PartiallyChecked)
        return std::nullopt;
    return box->isChecked();
}

}  // namespace

TFrm_QryCanJi::TFrm_QryCanJi(QWidget* parent) : TFrm_BaseWork(parent)
{
    setObjectName(QStringLiteral("Frm_QryCanJi"));
    setWindowTitle(QStringLiteral("评残报表"));

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("ToolBar1"));
    addTools(tools, kTools);

    auto* Label8 = new QLabel(QStringLiteral("评残报表"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setFont(platform::ScreenFont(QStringLiteral("宋体"), 27, true));

    // The grid shows Qry_Main from the base class. A double-click runs cmp_ViewClick for the row
    // under the cursor.
    Grid_MainDBTableView = new platform::DataGrid(this);
    Grid_MainDBTableView->setObjectName(QStringLiteral("Grid_MainDBTableView"));
    Grid_MainDBTableView->setDataset(Qry_Main);
    Grid_MainDBTableView->setReadOnly(true);
    framework::ConnectCommand(Grid_MainDBTableView, &QAbstractItemView::doubleClicked, this, [this] { cmp_ViewClick(); });

    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    // FirstControlArea returns this group, so the window opens in the conditions rather than in
    // the grid.
    GroupBox1 = group;
    // Each combo is created holding only “全部”; the Fill calls at the end of the constructor add
    // the real choices after it.
    cb_sCity = newFilterCombo(QStringLiteral("cb_sCity"));
    cb_sDiagnose = newFilterCombo(QStringLiteral("cb_sDiagnose"));
    cb_sCheck = newFilterCombo(QStringLiteral("cb_sCheck"));
    cb_sState = newFilterCombo(QStringLiteral("cb_sState"));
    be_sName = new platform::ButtonEdit(group);
    be_sName->setObjectName(QStringLiteral("be_sName"));
    ed_Min = new QLineEdit(group);
    ed_Min->setObjectName(QStringLiteral("ed_Min"));
    ed_Max = new QLineEdit(group);
    ed_Max->setObjectName(QStringLiteral("ed_Max"));
    for (QLineEdit* bound : {ed_Min, ed_Max}) {
        bound->setMaximumWidth(48);
        platform::narrowWhileTyping(bound);
    }
    cb_Man = new QCheckBox(QStringLiteral("男"), group);
    cb_Man->setObjectName(QStringLiteral("cb_Man"));
    cb_woman = new QCheckBox(QStringLiteral("女"), group);
    cb_woman->setObjectName(QStringLiteral("cb_woman"));
    // The two sex boxes exclude each other through their click handlers, but both may be left
    // unchecked.
    framework::ConnectCommand(cb_Man, &QCheckBox::clicked, this, [this] { cb_ManClick(); });
    framework::ConnectCommand(cb_woman, &QCheckBox::clicked, this, [this] { cb_womanClick(); });
    cb_Hospital = new QCheckBox(QStringLiteral("住院"), group);
    cb_Hospital->setObjectName(QStringLiteral("cb_Hospital"));
    cb_lDie = new QCheckBox(QStringLiteral("去世"), group);
    cb_lDie->setObjectName(QStringLiteral("cb_lDie"));
    // They start in the partial state so that the first query is not narrowed by hospital stay or
    // death.
    for (QCheckBox* box : {cb_Hospital, cb_lDie}) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }

    auto* grid = new QGridLayout(group);
    // place puts a caption in one column and its editor in the next. The first row therefore uses
    // the column pairs 0/1, 2/3, 4/5 and 6/7 for the four combos.
    const auto place = [grid, group](int row, int column, const char* label, QWidget* editor) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), group), row, column);
        grid->addWidget(editor, row, column + 1);
    };
    place(0, 0, "县市：", cb_sCity);
    place(0, 2, "诊断：", cb_sDiagnose);
    place(0, 4, "鉴定级别：", cb_sCheck);
    place(0, 6, "病情表现：", cb_sState);
    place(1, 0, "姓名：", be_sName);
    // The lower bound, "~" and the upper bound share grid cell (1,3) as a single range.
    auto* ages = new QHBoxLayout;
    ages->addWidget(ed_Min);
    ages->addWidget(new QLabel(QStringLiteral("~"), group));
    ages->addWidget(ed_Max);
    grid->addWidget(new QLabel(QStringLiteral("年龄："), group), 1, 2);
    grid->addLayout(ages, 1, 3);
    grid->addWidget(cb_Man, 1, 4);
    grid->addWidget(cb_woman, 1, 5);
    grid->addWidget(cb_Hospital, 1, 6);
    grid->addWidget(cb_lDie, 1, 7);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(Label8);
    // Stretch 1 gives the grid all spare height; the toolbar, the title and the conditions keep
    // their natural size.
    layout->addWidget(Grid_MainDBTableView, 1);
    layout->addWidget(group);
    resize(900, 600);

    // The name box's button picks a patient; the boxes start empty, the
    // combo boxes at "全部", and no query runs before "&R查询".
    SetLookupEdit(be_sName, QStringLiteral("Patient"), QString());
    FillCountyItems(*Qry_R, *cb_sCity);
    FillBaseInfoItems(*Qry_R, *cb_sDiagnose, QStringLiteral("ill"));
    FillBaseInfoItems(*Qry_R, *cb_sCheck, QStringLiteral("Check"));
    FillBaseInfoItems(*Qry_R, *cb_sState, QStringLiteral("state"));
    // Index 0 is the “全部” item that newFilterCombo added before the filling.
    for (platform::DbComboBox* combo : {cb_sCity, cb_sDiagnose, cb_sCheck, cb_sState})
        combo->setCurrentIndex(0);
}

platform::DbComboBox* TFrm_QryCanJi::newFilterCombo(const QString& name)
{
    auto* combo = new platform::DbComboBox(this);
    combo->setObjectName(name);
    // The “全部” item carries a null value and is always at index 0.
    combo->addValueItem(kAll, QVariant());
    combo->setCurrentIndex(0);
    combo->setMinimumWidth(110);
    return combo;
}

// Checking 男 clears 女; unchecking 男 changes nothing, so both may end unchecked, and then
// filter.man and filter.woman are both false.
void TFrm_QryCanJi::cb_ManClick()
{
    if (cb_Man->isChecked())
        cb_woman->setChecked(false);
}

void TFrm_QryCanJi::cb_womanClick()
{
    if (cb_woman->isChecked())
        cb_Man->setChecked(false);
}

// ed_Min is read before ed_Max, so when both bounds are refused, the lower bound's error is the
// one thrown and focused.
CanJiFilter TFrm_QryCanJi::currentFilter() const
{
    CanJiFilter filter;
    filter.city = chosen(cb_sCity);
    filter.diagnose = chosen(cb_sDiagnose);
    filter.check = chosen(cb_sCheck);
    filter.state = chosen(cb_sState);
    filter.name = be_sName->text();
    filter.minAge = ageBound(ed_Min, QStringLiteral("年龄下限"));
    filter.maxAge = ageBound(ed_Max, QStringLiteral("年龄上限"));
    filter.man = cb_Man->isChecked();
    filter.woman = cb_woman->isChecked();
    filter.inHospital = threeState(cb_Hospital);
    filter.deceased = threeState(cb_lDie);
    return filter;
}

QWidget* TFrm_QryCanJi::FirstControlArea()
{
    return GroupBox1;
}

void TFrm_QryCanJi::cmp_FindClick()
{
    // A bad bound throws CaseInputError naming it; the command's guard shows it.
    const CanJiFilter filter = currentFilter();
    // The grid holds its painting and the wait cursor shows while the rows come in.
    const platform::BusyGrid busy(Grid_MainDBTableView);
    // Any failure while building, binding or opening leaves Qry_Main closed. Print and export then
    // keep refusing, and view does nothing, rather than working on a half-set query.
    try {
        Qry_Main->close();
        const CanJiStatement statement =
            BuildCanJiQuery(Qry_Main->connection()->dialect(), filter, CaseClock::today());
        Qry_Main->setSql(statement.sql);
        // Every named parameter of the statement is bound before open.
        for (auto it = statement.params.begin(); it != statement.params.end(); ++it)
            Qry_Main->setParam(it.key(), it.value());
        Qry_Main->setReadOnly(true);
        Qry_Main->open();
        DrawResultGrid(Grid_MainDBTableView, Qry_Main);
    } catch (const std::exception& e) {
        Qry_Main->close();
        framework::ShowPlainMessage(QStringLiteral("查询出错：") + framework::ErrorText(e));
    }
}

// Every result field is first given a blank caption, width 10 and the false flag. The fields in
// kLabels then get their caption, their width and the true flag. After that the columns are drawn
// and the window is widened to fit them.
void TFrm_QryCanJi::DrawResultGrid(platform::DataGrid* view, platform::Dataset* query)
{
    for (int i = 0; i < query->fieldCount(); ++i)
        framework::SetFieldProperty(query, query->field(i).name, QString(), 10, false, true);
    for (const Label& label : kLabels)
        framework::SetFieldProperty(query, QString::fromLatin1(label.field), QString::fromUtf8(label.caption),
                                    label.width, true, true);
    DrawFittedColumns(*view);
    WidenToColumns(*this, *view);
}

void TFrm_QryCanJi::cmp_ViewClick()
{
    // Nothing happens without an open result and a current row.
    if (!Qry_Main->isOpen() || !Qry_Main->hasCurrent())
        return;
    // Opens the patient file for the current row's sID, passed as text.
    TFrm_Patient::ShowFor(this, platform::var::toText(Qry_Main->value(QStringLiteral("sID"))));
}

void TFrm_QryCanJi::requireResult() const
{
    // The template and the sheet read the result's columns: before a query
    // there are none, and the engine's words would not tell the user why.
    if (!Qry_Main->isOpen())
        throw framework::KtError(QStringLiteral("请先点击“查询”查出结果！"));
}

void TFrm_QryCanJi::ToolButton3Click()
{
    // Print and export both check for a result first, so either of them says why it stopped before
    // a query has run.
    requireResult();
    PrintReport(true, QStringLiteral("残疾鉴定情况表"));
}

void TFrm_QryCanJi::ToolButton4Click()
{
    requireResult();
    exportMainQuery();
}

void TFrm_QryCanJi::ToolButton6Click()
{
    close();
}

}  // namespace carewick
