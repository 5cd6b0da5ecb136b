// The variables bill templates ask for, over a bill whose lines lie in two
// sections, read through the views the print queries use.
#include "BillInstallation.h"
#include "BillReportVariables.h"

#include "BillCodes.h"
#include "Dataset.h"
#include "Kt_Class.h"

#include <gtest/gtest.h>

using billwright::BillReportVariables;

namespace {

const QString kBill = QStringLiteral("XS_00001_0000000001");

// Four datasets share the installation's connection: the bill's lines, a scratch set, the
// per-section sums, and the lines of the current section. The last follows sections through
// setMaster.
struct VariablesFixture : ::testing::Test {
    BillInstallation inst;
    platform::Dataset lines{&inst.conn};
    platform::Dataset scratch{&inst.conn};
    platform::Dataset sections{&inst.conn};
    platform::Dataset sectionLines{&inst.conn};

    void SetUp() override
    {
        inst.addBaseData();
        inst.addDrug(QStringLiteral("YP0000000002"), QStringLiteral("维C"), 3, QStringLiteral("00001"));
        // A service item whose key is also a drug key of another category:
        // a service line must find its category among the services.
        inst.addDrug(QStringLiteral("FW0000000001"), QStringLiteral("同号药品"), 1, QStringLiteral("00001"));
        inst.addBill(kBill, billwright::kOutpatientBill);
        const QString drug = billwright::kDrugLine;
        // The first key is written in lower case, yet the category lookup still finds 西药 for it.
        inst.addLine(kBill, drug, QStringLiteral("yp0000000001"), QStringLiteral("阿莫西林"), 12.5, 1, 1,
                     QStringLiteral("BM00001"));
        inst.addLine(kBill, billwright::kServiceLine, QStringLiteral("FW0000000001"), QStringLiteral("血常规"), 10, 2,
                     0.9, QStringLiteral("BM00002"));
        inst.addLine(kBill, drug, QStringLiteral("YP0000000002"), QStringLiteral("维C"), 3, 1, 1,
                     QStringLiteral("BM00002"));
        // A line of another bill in BM00001, which none of kBill's views may show.
        inst.addLine(QStringLiteral("XS_00001_0000000002"), drug, QStringLiteral("YP0000000002"),
                     QStringLiteral("别的单据"), 3, 1, 1, QStringLiteral("BM00001"));

        // nID order lists the lines as written: 阿莫西林, 血常规, 维C.
        lines.setSql(QStringLiteral("Select * From CList Where sID=:sID Order By nID"));
        lines.setParam(QStringLiteral("sID"), kBill);
        lines.open();
        sections.setSql(QStringLiteral("Select * From vListSectionSum Where sID=:sID"));
        sections.setParam(QStringLiteral("sID"), kBill);
        sections.open();
        sectionLines.setSql(
            QStringLiteral("Select * From vListMedicalTypeFullCheck \nWhere sSection=:sBaseID And sID=:sID"));
        sectionLines.setMaster(&sections);
        sectionLines.open();
    }

    // The line sum is fixed at 33.5, the lines' own 12.5 + 18 + 3. Without sections, the section
    // variables go unanswered.
    BillReportVariables variables(bool withSections)
    {
        BillReportVariables::Sources sources;
        sources.lineSum = [] { return 33.5; };
        sources.lines = &lines;
        sources.scratch = &scratch;
        if (withSections) {
            sources.sections = &sections;
            sources.sectionLines = &sectionLines;
        }
        return BillReportVariables(sources);
    }
};

// One variable to ask for; an empty value means it must go unanswered.
struct Asked {
    const char* name;
    std::optional<QVariant> value;
};

}  // namespace

TEST_F(VariablesFixture, SectionAndLineVariablesCountFromOneInTheViewsOrder)
{
    const BillReportVariables v = variables(true);
    // Order matters here. Each _LIST variable counts within the section addressed most recently,
    // so moving an entry changes what it gets. A number below 1, or no number at all, falls back
    // to the first section, and case and surrounding spaces are ignored.
    const Asked asked[] = {
        {"_SECTIONNAME1", QStringLiteral("内科")},
        {"_SECTIONNAME2", QStringLiteral("检验科")},
        {"_SECTIONNAME3", std::nullopt},
        {"_SECTIONNAME0", QStringLiteral("内科")},
        {"_SECTIONNAMEX", QStringLiteral("内科")},
        {"_sectionname2", QStringLiteral("检验科")},
        {"_SECTIONNAME 2 ", QStringLiteral("检验科")},
        {"_SECTIONCHECKITEM2", QStringLiteral("血常规\r\n维C")},
        {"_SECTIONCHECKMONEY2", QStringLiteral("18.00\r\n3.00")},
        // A row that gathers from the n-th section on: the last one is itself,
        // an earlier one gathers it and every section after.
        {"_SECTIONRESTNAME2", QStringLiteral("检验科")},
        {"_SECTIONRESTITEM2", QStringLiteral("血常规\r\n维C")},
        {"_SECTIONRESTMONEY2", QStringLiteral("18.00\r\n3.00")},
        {"_SECTIONRESTNAME1", QStringLiteral("其他")},
        {"_SECTIONRESTITEM1", QStringLiteral("内科、检验科")},
        {"_SECTIONRESTMONEY1", QStringLiteral("33.50")},
        {"_SECTIONRESTNAME3", std::nullopt},
        // Lines count within the section addressed last.
        {"_LISTITEM2", QStringLiteral("维C")},
        {"_LISTMONEY1", 18.0},
        {"_LISTITEM3", std::nullopt},
        {"_SECTIONCHECKITEM1", QStringLiteral("阿莫西林")},
        {"_LISTITEM1", QStringLiteral("阿莫西林")},
        {"_LISTITEM2", std::nullopt},
        {"没有这个变量", std::nullopt},
        {"_SECTION", std::nullopt},
    };
    // All entries are asked of the same v, in array order.
    for (const Asked& a : asked) {
        const std::optional<QVariant> got = v.answer(QString::fromUtf8(a.name));
        ASSERT_EQ(got.has_value(), a.value.has_value()) << a.name;
        if (a.value) {
            // Values are compared as text, so the double 18.0 matches.
            EXPECT_EQ(got->toString(), a.value->toString()) << a.name;
        }
    }
}

TEST_F(VariablesFixture, MoneyVariablesSpellTheLineSum)
{
    const BillReportVariables v = variables(false);
    // 药品费用 is the line sum itself; the spelled forms are the framework's two conversions of it.
    EXPECT_DOUBLE_EQ(v.answer(QStringLiteral("药品费用"))->toDouble(), 33.5);
    EXPECT_EQ(v.answer(QStringLiteral("药品费用大写"))->toString(), framework::MoneyToChinese(33.5));
    EXPECT_EQ(v.answer(QStringLiteral("药品费用大写2"))->toString(),
              framework::NumberToChineseDigits(true, true, 33.5, true));
    EXPECT_EQ(v.answer(QStringLiteral("药品费用大写"))->toString(), QStringLiteral("叁拾叁元伍角整"));
    // The section variables belong to the outpatient window only.
    EXPECT_FALSE(v.answer(QStringLiteral("_SECTIONNAME1")).has_value());
}

TEST_F(VariablesFixture, ProductCategoryFollowsTheCurrentLineFromTheFirstOnAndItsKind)
{
    const BillReportVariables v = variables(false);
    // The category follows the current row of lines. The first is a drug line; the second is the
    // service line, whose key is also a drug's but whose category comes from the services.
    lines.first();
    EXPECT_EQ(v.answer(QStringLiteral("产品类别"))->toString(), QStringLiteral("西药"));
    lines.next();
    EXPECT_EQ(v.answer(QStringLiteral("产品类别"))->toString(), QStringLiteral("检查"));

    // An item no table knows: answered, but empty.
    lines.edit();
    // An item with quotes in its key finds nothing: the variable is answered, but null.
    lines.setValue(QStringLiteral("sItemID"), QStringLiteral("YP9' Or '1'='1"));
    lines.post();
    const std::optional<QVariant> unknown = v.answer(QStringLiteral("产品类别"));
    ASSERT_TRUE(unknown.has_value());
    EXPECT_TRUE(unknown->isNull());

    // A bill with no lines has no current line, so the variable goes unanswered rather than null.
    lines.setParam(QStringLiteral("sID"), QStringLiteral("XS_00001_0000000099"));
    lines.requery();
    EXPECT_FALSE(v.answer(QStringLiteral("产品类别")).has_value());
}

TEST_F(VariablesFixture, JoinFieldSkipsLeadingEmptyValuesAndNthRecordRefusesBeyondTheEnd)
{
    // All of kBill's comments are emptied, then only 维C gets one.
    inst.exec(QStringLiteral("Update CList Set sComment='' Where sID=:sID"), {{QStringLiteral("sID"), kBill}});
    inst.exec(QStringLiteral("Update CList Set sComment='注' Where sName='维C'"));
    lines.requery();
    // Leading empty values are skipped, and the walk leaves lines at eof.
    EXPECT_EQ(BillReportVariables::JoinField(&lines, QStringLiteral("sComment")), QStringLiteral("注"));
    EXPECT_TRUE(lines.eof());
    // Values are joined with CRLF in row order.
    EXPECT_EQ(BillReportVariables::JoinField(&lines, QStringLiteral("sName")),
              QStringLiteral("阿莫西林\r\n血常规\r\n维C"));

    // _X3 moves to the third row and returns true. _X4 is past the end, so it returns false and
    // leaves the row where it was.
    EXPECT_TRUE(BillReportVariables::NthRecord(&lines, QStringLiteral("_X"), QStringLiteral("_X3")));
    EXPECT_EQ(lines.value(QStringLiteral("sName")).toString(), QStringLiteral("维C"));
    EXPECT_FALSE(BillReportVariables::NthRecord(&lines, QStringLiteral("_X"), QStringLiteral("_X4")));
    EXPECT_EQ(lines.value(QStringLiteral("sName")).toString(), QStringLiteral("维C"));
    // A negative number is accepted and leaves recNo at 0.
    EXPECT_TRUE(BillReportVariables::NthRecord(&lines, QStringLiteral("_X"), QStringLiteral("_X-5")));
    EXPECT_EQ(lines.recNo(), 0);
}
