/*
 * Keeps the diagnosis and treatment services on TFrm_BaseMaster. Unlike the other windows it fills
 * BaseDefine by hand after construction, so its SetsUseage only stores the code. The category list
 * is opened once in the constructor for the category editor. New rows get category "00001", an
 * empty company and the stored usage code.
 */
#include "TFrm_ServItem.h"

#include "EditorPanel.h"
#include "MasterMessages.h"

#include "Dataset.h"
#include "Kt_DataFunction.h"
#include "TFrm_BaseMDI.h"

namespace masterdata {

// Ten-digit key counters after the "FW" prefix.
TFrm_ServItem::TFrm_ServItem(QWidget* parent) : TFrm_BaseMaster(QStringLiteral("Qry_Base"), 10, QStringLiteral("服务项目"), parent)
{
    setObjectName(QStringLiteral("Frm_ServItem"));
    setWindowTitle(QStringLiteral("诊断服务项目资料"));
    Pnl_Edit->addLines({
        {"sID", "编 　号："}, {"OutID", "自定义码："}, {"sName", "物品名称："}, {"sShort", "查询简称："},
    });
    AddCategoryEditor(QStringLiteral("产品类别："));
    AddEnableAndComment();

    Qry_Base->setSql(QStringLiteral("Select * From [ServItem] Order By sID"));
    // Reaches only TFrm_Base::SetsUseage through the override below, so it stores the code and
    // leaves BaseDefine untouched.
    SetsUseage(QStringLiteral("1201003"));

    if (framework::Frm_MDI)
        BaseDefine.Env = framework::Frm_MDI->AppEnvironment;
    // These fields fully describe the table; an empty filter makes the key counter run over every
    // row.
    BaseDefine.sTable = QStringLiteral("ServItem");
    BaseDefine.sKeyField = QStringLiteral("sID");
    BaseDefine.sKeyType = QStringLiteral("S");
    BaseDefine.sIDPrefix = QStringLiteral("FW");
    BaseDefine.sFilter.clear();
    BaseDefine.sCaption = QStringLiteral("诊断服务项目");

    try {
        // A failure is shown once here; the window still opens.
        if (!Qry_FitType->isOpen())
            Qry_FitType->open();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("打开数据库出错了！\r"), e);
    }
}

void TFrm_ServItem::SetsUseage(const QString& Value)
{
    // Skips the catalogue look-up of TFrm_BaseMaster on purpose, so a code set later cannot
    // overwrite the description made in the constructor.
    framework::TFrm_Base::SetsUseage(Value);
}

void TFrm_ServItem::InitData()
{
    TFrm_BaseMaster::InitData();
    OpenBaseData(StandardGridFields());
}

void TFrm_ServItem::SetNewRecordDefaults(const QString&)
{
    framework::SetFieldValue(Qry_Base, QStringLiteral("sType"), QStringLiteral("00001"));
    framework::SetFieldValue(Qry_Base, QStringLiteral("sCompID"), QString());
    // The usage stored by SetsUseage, "1201003" unless it was set again.
    framework::SetFieldValue(Qry_Base, QStringLiteral("sUseage"), sUseage());
}

}  // namespace masterdata
