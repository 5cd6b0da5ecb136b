/*
 * Builds the two ListDefinitions that MedicalListWindow's refresh runs, and the field labelling
 * that refresh applies after opening the query.
 */
#include "MedicalLists.h"

#include "Dataset.h"
#include "Kt_DataFunction.h"

namespace medicines {

namespace {

// Every labelled field gets this display width, whatever its type.
constexpr int kLabelWidth = 10;
constexpr int kSum = 1;    // footer summary kinds of SetColumnSummary
constexpr int kCount = 4;

}  // namespace

ListDefinition FindMedicalList()
{
    // The inner join drops medicines whose sType has no FitType row. The only summary counts sID,
    // one per listed medicine.
    return {QStringLiteral("Select FitType.sName as sFitTypeName, Fittings.* \n"
                           "From Fittings Inner Join FitType On Fittings.sType=FitType.sID \n"),
            {
                {QStringLiteral("sID"), QStringLiteral("编号")},
                {QStringLiteral("sName"), QStringLiteral("名称")},
                {QStringLiteral("OutID"), QStringLiteral("自定义码")},
                {QStringLiteral("sShort"), QStringLiteral("简码")},
                {QStringLiteral("sModel"), QStringLiteral("规格")},
                {QStringLiteral("sUnit"), QStringLiteral("单位")},
                {QStringLiteral("sName2"), QStringLiteral("别名")},
                {QStringLiteral("sShort2"), QStringLiteral("别名简码")},
                {QStringLiteral("sFitTypeName"), QStringLiteral("物品类别")},
                {QStringLiteral("sType"), QStringLiteral("类别码")},
                {QStringLiteral("nID"), QStringLiteral("序号")},
            },
            {{QStringLiteral("sID"), kCount}}};
}

// The inner query counts sID per sType with no filter. Categories with no medicines form no group
// and so have no row. For two categories with 3 and 5 medicines, the footer shows 8 for nCount and
// 2 for sBaseID.
ListDefinition TypeCountList()
{
    return {QStringLiteral("Select TP.sName as sBaseName, SumX.nCount, SumX.sBaseID \n"
                           "From (Select sType as sBaseID,Count(sID) As nCount From Fittings Group By sType) As SumX \n"
                           "  Inner Join FitType As TP On TP.sID=SumX.sBaseID"),
            {
                {QStringLiteral("sBaseID"), QStringLiteral("编号")},
                {QStringLiteral("sBaseName"), QStringLiteral("类别名称")},
                {QStringLiteral("nCount"), QStringLiteral("数量")},
            },
            {{QStringLiteral("nCount"), kSum}, {QStringLiteral("sBaseID"), kCount}}};
}

void ApplyFieldLabels(platform::Dataset* dataset, const QList<FieldLabel>& labels)
{
    // All fields are hidden first, so after the loop only the listed ones are visible.
    for (int i = 0; i < dataset->fieldCount(); ++i)
        dataset->field(i).visible = false;
    for (const FieldLabel& entry : labels)
        framework::SetFieldProperty(dataset, entry.field, entry.label, kLabelWidth, true, false);
}

}  // namespace medicines
