/*
 * Shows the outpatient bill window on top of the shared bill base and adds what that kind of bill
 * needs. It adds a section lookup for the line grid, a cashier picker that also fills the maker,
 * and check items for the menu and the print menu. For printing it sets up two linked queries, the
 * bill's sections and the lines of the current section, and hands them to the report as extra
 * variable sources. The constructor creates these datasets and sets paging before FormCreate runs.
 */
#include "TFrm_CBill.h"

#include "ProgramTitle.h"
#include "BillFields.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DbButtonEdit.h"
#include "DbDateEdit.h"
#include "DbMemo.h"
#include "GridColumn.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "PlainMessage.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMenu>

namespace billwright {

namespace {

constexpr int kBillPageRows = 100;

}  // namespace

TFrm_CBill::TFrm_CBill(QWidget* parent) : TFrm_Bill(BillKind::Outpatient(), BillContext::FromProgram(), parent)
{
    // Each helper dataset uses Qry_Bill's connection, so it reads the same database as the bill.
    // It is parented to the window and named after its field, which lets it be found by object
    // name.
    const auto make = [this](const char* name) {
        auto* ds = new platform::Dataset(Qry_Bill->connection(), this);
        ds->setObjectName(QString::fromLatin1(name));
        return ds;
    };
    // Qry_Section only gets its SQL here. It is opened, or re-read, in OpenExtraData.
    Qry_Section = make("Qry_Section");
    Qry_Section->setSql(QStringLiteral("Select * From [Section]"));
    Qry_PrintServ = make("Qry_PrintServ");
    Qry_PrintServList = make("Qry_PrintServList");
    // A clinic keeps hundreds of thousands of receipts and the window opens
    // on the last: read the bills a few screens at a time, as they are shown.
    Qry_Bill->setPageRows(kBillPageRows);
    // FormCreate runs last, after the three datasets exist and the page size is set, so whatever
    // it builds or opens finds them in place.
    FormCreate();
}

void TFrm_CBill::BuildHeader(QGridLayout* layout)
{
    PlaceEditor(layout, 0, 0, QStringLiteral("单据编号："), MakeLineEdit("txt_sID", fields::sID, true));
    PlaceEditor(layout, 0, 1, QStringLiteral("业务日期："), MakeDateEdit("dtp_dDate", fields::dDate, false));
    PlaceEditor(layout, 0, 2, QStringLiteral("顾客姓名："), MakeLineEdit("txt_sCustName", QStringLiteral("sCustName")));
    PlaceEditor(layout, 1, 0, QStringLiteral("总计金额："), MakeLineEdit("txt_nMoney", fields::nMoney));
    txt_sCasher = MakePickEdit("txt_sCasher", fields::sCasher, QStringLiteral("Employee"),
                               [this](platform::ButtonEdit&, int) { txt_sCasherPropertiesButtonClick(); });
    PlaceEditor(layout, 1, 1, QStringLiteral("收 款 人："), txt_sCasher);
    PlaceEditor(layout, 1, 2, QStringLiteral("制 单 人："),
                MakePickEdit("txt_sUser", fields::sUser, QStringLiteral("Employee")));
    PlaceEditor(layout, 2, 0, QStringLiteral("备注信息："), MakeMemo("txt_sComment", fields::sComment), 3);
}

QList<platform::GridColumn> TFrm_CBill::ListColumns() const
{
    const auto column = &TFrm_Bill::ListColumn;
    // Each pair gives the grid column name and the field it shows. The sItemID column shows the
    // item's sName, and the sSection column gets its section-name lookup in OpenExtraData.
    return {column("sSection", "sSection"), column("sItemID", "sName"), column("sUnit", "sUnit"),
            column("sStand", "sStand"),     column("sModel", "sModel"), column("nPrice", "nPrice"),
            column("nCount", "nCount"),     column("nMoney", "nMoney"), column("nRate", "nRate"),
            column("sComment", "sComment")};
}

void TFrm_CBill::OpenExtraData()
{
    // A second call re-reads the open query instead of opening it again, so sections edited since
    // the first call show up in the lookup.
    if (Qry_Section->isOpen())
        Qry_Section->requery();
    else
        Qry_Section->open();
    // Gives the section name field the caption shown and a width of 14 before it is used as the
    // lookup's display field.
    framework::SetFieldProperty(Qry_Section, QStringLiteral("sName"), QStringLiteral("科室"), 14, true, false);
    // For each line, the grid looks up the line's sSection value among Qry_Section's sID values
    // and shows that row's sName in its place.
    GridView->setColumnLookup(QStringLiteral("sSection"), Qry_Section, QStringLiteral("sID"), QStringLiteral("sName"));
}

void TFrm_CBill::txt_sCasherPropertiesButtonClick()
{
    // The picker does nothing unless the bill is open and being edited, so a browsed bill's
    // cashier and maker cannot change.
    if (!Qry_Bill->isOpen() || !Qry_Bill->isEditing())
        return;
    // What is copied to sUser is the editor's text, the name shown after picking, and not the
    // employee key.
    if (SelectClick(*txt_sCasher))
        framework::SetFieldValue(Qry_Bill, fields::sUser, txt_sCasher->text());
}

void TFrm_CBill::AddMenuOptions(QMenu* menu)
{
    // Unchecked by default. When it is checked, PrepareServPrint puts the section-line SQL on the
    // clipboard.
    Mnu_CBill_SQLClip = AddCheckItem(menu, "Mnu_CBill_SQLClip", QStringLiteral("脚本剪贴板"), false);
}

void TFrm_CBill::AddPrintOptions(QMenu* menu)
{
    menu->addSeparator();
    // Preview starts off and the print dialog starts on. PreviewFirst and PrintDialogFirst just
    // read these two check states back.
    Pm_Print_Preview = AddCheckItem(menu, "Pm_Print_Preview", QStringLiteral("打印先预览"), false);
    Pm_Print_PreConfig = AddCheckItem(menu, "Pm_Print_PreConfig", QStringLiteral("打印先设置"), true);
}

bool TFrm_CBill::PreviewFirst() const
{
    return Pm_Print_Preview->isChecked();
}

bool TFrm_CBill::PrintDialogFirst() const
{
    return Pm_Print_PreConfig->isChecked();
}

bool TFrm_CBill::PreparePrint(const QString& number)
{
    return PrepareServPrint(number);
}

bool TFrm_CBill::PrepareServPrint(const QString& number)
{
    try {
        // The query is closed before its SQL and sID are set again, so every print rebinds it to
        // the number passed in.
        Qry_PrintServ->close();
        Qry_PrintServ->setSql(QStringLiteral("Select * From vListSectionSum Where sID=:sID "));
        Qry_PrintServ->setParam(QStringLiteral("sID"), number);
        Qry_PrintServ->open();
        Qry_PrintServList->close();
        Qry_PrintServList->setSql(
            QStringLiteral("Select * From vListMedicalTypeFullCheck \nWhere sSection=:sBaseID And sID=:sID"));
        // The SQL goes to the clipboard before the open, so it is captured even when opening then
        // throws.
        if (Mnu_CBill_SQLClip->isChecked())
            QGuiApplication::clipboard()->setText(Qry_PrintServList->sql());
        Qry_PrintServList->setMaster(Qry_PrintServ);
        Qry_PrintServList->open();
        return true;
    } catch (const std::exception& e) {
        // Any std::exception from the steps above ends up here: the message goes out under the
        // program title, and false tells the caller not to print.
        framework::ShowPlainMessage(QStringLiteral("[PrepareServPrint]查询科室服务项目出错！\r") + framework::ErrorText(e),
                                    platform::ProgramTitle());
        return false;
    }
}

BillReportVariables::Sources TFrm_CBill::VariableSources()
{
    // Keeps every source the base bill supplies and adds the two print queries for the section and
    // section-line variables.
    BillReportVariables::Sources sources = TFrm_Bill::VariableSources();
    sources.sections = Qry_PrintServ;
    sources.sectionLines = Qry_PrintServList;
    return sources;
}

}  // namespace billwright
