#include "TFrm_XianQu.h"

#include "GridFit.h"
#include "TFrm_DiShi.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "Kt_DataFunction.h"
#include "MainQuery.h"
#include "Variants.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace carewick {

namespace {

const CaseListLayout kXianQu{
    "Frm_XianQu", "县区资料", "XianQu", nullptr, "Qry_main", "Qry_R", "DBNavigator1", "DBGrid1", true, true,
    "edt_sID", "确认", CaseKeyKind::County,
    {QStringLiteral("第一条记录"), QStringLiteral("上一条"), QStringLiteral("下一条"), QStringLiteral("最后"),
     QStringLiteral("插入"), QStringLiteral("删除"), QStringLiteral("编辑"), QStringLiteral("提交"),
     QStringLiteral("取消"), QStringLiteral("重置")},
    {{"edt_sID", "系统编号", "sID", true},
     {"edt_OutID", "自定义号", "OutID"},
     {"edt_sName", "名    称", "sName"},
     {"edt_sShort", "拼音简码", "sShort"},
     {"edt_sComment", "备注信息", "sComment"},
     {"DBCheckBox1", "有效：", "lEnable", false, true}},
    // The columns as 地市资料 shows them; the key is the drawn system number, hidden.
    RegionFieldViews({QStringLiteral("sID"), QStringLiteral("系统编号"), 10, false})};

}  // namespace

TFrm_XianQu::TFrm_XianQu(QWidget* parent) : TFrm_CaseList(kXianQu, parent)
{
    Qry_Mast = masterdata::NewMainQuery(QStringLiteral("Qry_Mast"), this, QStringLiteral("select * from DiShi"));
    m_query->setSql(QStringLiteral("select * from xianqu where sParent=:sID"));
    m_query->setMaster(Qry_Mast);
    grd_Mast = new platform::DataGrid(this);
    grd_Mast->setObjectName(QStringLiteral("grd_Mast"));
    grd_Mast->setDataset(Qry_Mast);
    grd_Mast->setReadOnly(true);
    // The cities stand on the left of the counties.
    auto* row = new QHBoxLayout;
    bodyLayout()->removeWidget(grid());
    row->addWidget(grd_Mast);
    row->addWidget(grid(), 1);
    bodyLayout()->addLayout(row, 1);
    FormCreate();
}

void TFrm_XianQu::openQuery()
{
    if (!Qry_Mast->isOpen())
        Qry_Mast->open();
    // The city list is for choosing a city: its key and whole name, side by
    // side in a list as wide as they need; the cities are edited in 地市资料.
    QList<masterdata::FieldView> cityViews;
    for (int i = 0; i < Qry_Mast->fieldCount(); ++i)
        cityViews << masterdata::FieldView{Qry_Mast->field(i).name, QString(), 10, false};
    cityViews << masterdata::FieldView{QStringLiteral("sID"), QStringLiteral("编号"), 6}
              << masterdata::FieldView{QStringLiteral("sName"), QStringLiteral("名称"), 12};
    masterdata::SetFieldViews(Qry_Mast, cityViews);
    grd_Mast->drawColumns(false);
    grd_Mast->setFixedWidth(WidthForColumns(*grd_Mast));
    masterdata::OpenOrRequery(m_query);
}

void TFrm_XianQu::fillNewRow(platform::Dataset& DataSet)
{
    if (Qry_Mast->hasCurrent())
        framework::SetFieldValue(&DataSet, QStringLiteral("sParent"), Qry_Mast->value(QStringLiteral("sID")));
}

}  // namespace carewick
