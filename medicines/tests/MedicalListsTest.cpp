// The two lists as plain queries: which rows each reads, and how their
// fields are labelled.
#include "MedicinesTestSupport.h"

#include "Dataset.h"
#include "MedicalLists.h"

#include <QMap>

using namespace medicines;

namespace {

// Each test runs its query on the installation's database, with the register added before the test
// starts.
struct MedicalLists : ::testing::Test {
    medtest::Installation inst;
    platform::Dataset query{&inst.db};

    void SetUp() override { inst.addRegister(); }

    /// key field -> other field, for every row.
    QMap<QString, QString> rows(const QString& sql, const QString& key, const QString& other)
    {
        query.setSql(sql);
        query.open();
        QMap<QString, QString> result;
        // Rows are gathered into a map keyed by one field, so the comparison ignores row order; a
        // repeated key keeps the last row's value.
        for (query.first(); !query.eof(); query.next())
            result.insert(query.value(key).toString(), query.value(other).toString());
        return result;
    }
};

}  // namespace

TEST_F(MedicalLists, MedicineListHoldsEveryMedicineOfAnExistingCategoryWithItsName)
{
    // A medicine with an empty category code must not appear in the list.
    inst.addMedicine(QStringLiteral("YP0000000013"), QStringLiteral("无类别码"), QString(), QStringLiteral("WLBM"));
    const QMap<QString, QString> listed = rows(FindMedicalList().sql, QStringLiteral("sID"), QStringLiteral("sFitTypeName"));
    // Twelve listed: the invalid medicine counts, while the medicine with no category code and
    // YP0000000099 are both left out.
    EXPECT_EQ(listed.size(), 12);  // the invalid one too; neither orphan
    EXPECT_EQ(listed.value(QStringLiteral("YP0000000008")), QStringLiteral("西药"));
    EXPECT_EQ(listed.value(QStringLiteral("YP0000000012")), QStringLiteral("中成药"));
    EXPECT_FALSE(listed.contains(QStringLiteral("YP0000000099")));
    EXPECT_FALSE(listed.contains(QStringLiteral("YP0000000013")));
    // The category name comes first, then every column of Fittings.
    EXPECT_EQ(query.field(0).name, QStringLiteral("sFitTypeName"));
    EXPECT_TRUE(query.hasField(QStringLiteral("nPrice")));
}

TEST_F(MedicalLists, CountHasOneRowPerCategoryWithMedicines)
{
    // Counts are compared as text: 西药 has 8 and 中成药 has 4.
    const QMap<QString, QString> counts = rows(TypeCountList().sql, QStringLiteral("sBaseName"), QStringLiteral("nCount"));
    const QMap<QString, QString> expected = {{QStringLiteral("西药"), QStringLiteral("8")},
                                             {QStringLiteral("中成药"), QStringLiteral("4")}};
    EXPECT_EQ(counts, expected);
    ASSERT_EQ(query.fieldCount(), 3);
    EXPECT_EQ(query.field(0).name, QStringLiteral("sBaseName"));
    EXPECT_EQ(query.field(1).name, QStringLiteral("nCount"));
    EXPECT_EQ(query.field(2).name, QStringLiteral("sBaseID"));
}

TEST_F(MedicalLists, LabelsShowOnlyTheListedFields)
{
    query.setSql(FindMedicalList().sql);
    query.open();
    // The name field is made read-only before labels are applied, so the check on the last line
    // shows that applying labels clears read-only.
    query.field(query.fieldIndex(QStringLiteral("sName"))).readOnly = true;
    ApplyFieldLabels(&query, FindMedicalList().labels);

    QStringList shown;
    for (const platform::Field& field : query.fields()) {
        if (field.visible)
            shown << field.name + u'=' + field.displayLabel + u'/' + QString::number(field.displayWidth);
    }
    // Fittings' own order with the category name first.
    const QStringList expected = {
        QStringLiteral("sFitTypeName=物品类别/10"), QStringLiteral("nID=序号/10"),    QStringLiteral("sID=编号/10"),
        QStringLiteral("OutID=自定义码/10"),        QStringLiteral("sName=名称/10"),  QStringLiteral("sShort=简码/10"),
        QStringLiteral("sName2=别名/10"),           QStringLiteral("sShort2=别名简码/10"),
        QStringLiteral("sModel=规格/10"),           QStringLiteral("sUnit=单位/10"),  QStringLiteral("sType=类别码/10"),
    };
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(query.field(query.fieldIndex(QStringLiteral("sName"))).readOnly);
    // nPrice is in the query but, having no label, it stays hidden.
    EXPECT_FALSE(query.field(query.fieldIndex(QStringLiteral("nPrice"))).visible);
}
