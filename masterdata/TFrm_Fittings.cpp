/*
 * Keeps the drug and item rows of the whole Fittings table on TFrm_BaseMaster. The catalogue entry
 * of usage 1201003 describes the table, with the key prefix forced to "YP". The find button sits
 * at the top of the window's column layout. InitData opens the rows together with the category
 * list that the category editor uses. New rows get category "00001", an empty company and the
 * window's usage code.
 */
#include "TFrm_Fittings.h"

#include "BaseRecordFinder.h"
#include "EditorPanel.h"
#include "GuardedCommand.h"
#include "MasterMessages.h"

#include "Dataset.h"
#include "DbLineEdit.h"
#include "Kt_DataFunction.h"

#include <QBoxLayout>
#include <QToolButton>

namespace masterdata {

// Ten-digit key counters: a key is "YP" followed by ten digits.
TFrm_Fittings::TFrm_Fittings(QWidget* parent) : TFrm_BaseMaster(QStringLiteral("Qry_Base"), 10, QStringLiteral("药品"), parent)
{
    setObjectName(QStringLiteral("Frm_Fittings"));
    setWindowTitle(QStringLiteral("药品资料"));
    Pnl_Edit->addLines({
        {"sID", "编 　号："},     {"OutID", "自定义码："},  {"sName", "物品名称："}, {"sShort", "查询简称："},
        {"sName2", "物品别名："}, {"sShort2", "别名简码："}, {"sModel", "产品规格："}, {"sUnit", "物品单位："},
        {"nPrice", "标准售价："},
    });
    AddCategoryEditor(QStringLiteral("产品类别："));
    AddEnableAndComment();

    cmd_Find = new QToolButton(this);
    cmd_Find->setObjectName(QStringLiteral("cmd_Find"));
    cmd_Find->setText(QStringLiteral("查找"));
    cmd_Find->setToolTip(QStringLiteral("查找。"));
    cmd_Find->setAutoRaise(true);
    framework::ConnectCommand(cmd_Find, &QToolButton::clicked, this, &TFrm_Fittings::cmd_FindClick);
    // The button is placed only when the window's layout is a box layout; otherwise it is not
    // placed in the layout.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        column->insertWidget(0, cmd_Find, 0, Qt::AlignLeft);

    // No usage filter: every row of Fittings is shown.
    Qry_Base->setSql(QStringLiteral("Select * From [Fittings]"));
    SetsUseage(QStringLiteral("1201003"));
}

void TFrm_Fittings::SetsUseage(const QString& Value)
{
    // The prefix is overridden only after a successful catalogue fill; an unknown code changes
    // neither BaseDefine nor the prefix.
    if (DefineFromCatalogue(Value))
        BaseDefine.sIDPrefix = QStringLiteral("YP");
}

void TFrm_Fittings::InitData()
{
    TFrm_BaseMaster::InitData();
    // Qry_FitType is passed as the list, so the categories are requeried or opened along with the
    // items.
    OpenBaseData(
        {
            {QStringLiteral("sID"), QStringLiteral("编号"), 10, false},
            {QStringLiteral("OutID"), QStringLiteral("自定义号")},
            {QStringLiteral("sName"), QStringLiteral("名称")},
            {QStringLiteral("sShort"), QStringLiteral("简码")},
            {QStringLiteral("sName2"), QStringLiteral("别名")},
            {QStringLiteral("sShort2"), QStringLiteral("别名简码")},
            {QStringLiteral("nPrice"), QStringLiteral("售价")},
            {QStringLiteral("lEnable"), QStringLiteral("有效否")},
            {QStringLiteral("sComment"), QStringLiteral("备注")},
        },
        Qry_FitType);
}

void TFrm_Fittings::SetNewRecordDefaults(const QString&)
{
    framework::SetFieldValue(Qry_Base, QStringLiteral("sType"), QStringLiteral("00001"));
    // An empty branch company, the same value the section window's "清理分店" writes.
    framework::SetFieldValue(Qry_Base, QStringLiteral("sCompID"), QString());
    framework::SetFieldValue(Qry_Base, QStringLiteral("sUseage"), sUseage());
    if (auto* key = findChild<platform::DbLineEdit*>(QStringLiteral("txt_sID")); key && key->isVisible())
        key->setFocus();
}

void TFrm_Fittings::cmd_FindClick()
{
    try {
        // A closed or empty query makes the button do nothing, without a message.
        if (!Qry_Base->isOpen() || Qry_Base->isEmpty())
            return;
        // Only a Missing result is reported; any other result leaves the grid where the picker
        // moved it.
        if (framework::FindBaseRecord(Qry_Base, QStringLiteral("Fittings")) == framework::FindResult::Missing)
            ShowMessage(QStringLiteral("无此药品"));
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("查询出错！\r"), e);
    }
}

}  // namespace masterdata
