// The statistics query: which bills each filter lists, the sums per bill,
// and the shape of the condition the filter panel gives.
#include "MainTestSupport.h"

#include "Dataset.h"
#include "SaleCountQuery.h"

#include <memory>

using billwright::BuildSaleCountSql;
using billwright::kDischargeBill;
using billwright::kDrugLine;
using billwright::kOutpatientBill;
using billwright::kServiceLine;
using billwright::SaleCountFilter;

namespace {

// Builds a local time in the fixed test year, so each bill's place against a filter depends only
// on month, day and time of day.
QDateTime at(int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second));
}

/// Bills around March 2024: two inside on the range's edges, one discharge
/// bill, one just before and one just after the month.
struct SaleCountQueryTest : ::testing::Test {
    // Holds the database every bill below is written into; run() opens its Dataset on inst.db, so
    // each test sees only the bills this fixture adds.
    maintest::Installation inst;

    // The edge cases: an outpatient bill at 08:00 on the first day, one at 23:30 on the last day,
    // a discharge bill mid-month, one a second before midnight ending the day before, and one at
    // 00:00 on the day after. Only the first and third bills get lines, so the others must show
    // empty sums.
    SaleCountQueryTest()
    {
        inst.addBill(QStringLiteral("XS_00001_0000000001"), kOutpatientBill, at(3, 1, 8), QStringLiteral("王明"), 30);
        // The first bill's lines give a count of 2+1+1 = 4, money 10+15+5 = 30, drug money 10+15 =
        // 25 and service money 5, all read back by the sums test.
        inst.addLine(QStringLiteral("XS_00001_0000000001"), kDrugLine, 2, 10);
        inst.addLine(QStringLiteral("XS_00001_0000000001"), kDrugLine, 1, 15);
        inst.addLine(QStringLiteral("XS_00001_0000000001"), kServiceLine, 1, 5);
        inst.addBill(QStringLiteral("XS_00001_0000000002"), kOutpatientBill, at(3, 31, 23, 30), QStringLiteral("李华"));
        inst.addBill(QStringLiteral("JS_00001_0000000001"), kDischargeBill, at(3, 15, 10), QStringLiteral("王明"), 8);
        inst.addLine(QStringLiteral("JS_00001_0000000001"), kServiceLine, 1, 8);
        inst.addBill(QStringLiteral("XS_00001_0000000003"), kOutpatientBill, at(2, 29, 23, 59, 59), QStringLiteral("王明"));
        inst.addBill(QStringLiteral("XS_00001_0000000004"), kOutpatientBill, at(4, 1), QStringLiteral("王明"));
    }

    // Runs the statement as BuildSaleCountSql builds it, binding each value from query.params by
    // its key rather than joining it into the text; the Dataset comes back already open and owned
    // by the caller.
    std::unique_ptr<platform::Dataset> run(const SaleCountFilter& filter)
    {
        auto ds = std::make_unique<platform::Dataset>(&inst.db);
        const auto query = BuildSaleCountSql(filter);
        ds->setSql(query.sql);
        for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
            ds->setParam(it.key(), it.value());
        ds->open();
        return ds;
    }

    /// The bills listed, each as its kind prefix and the last digit of its number.
    QStringList ids(const SaleCountFilter& filter)
    {
        const auto ds = run(filter);
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next()) {
            const QString id = ds->value(QStringLiteral("sID")).toString();
            // Trims "XS_00001_0000000001" to "XS_0" + "1" = "XS_01"; this tells bills apart only
            // because each kind's test numbers differ in their last digit.
            out << id.left(4) + id.right(1);
        }
        return out;
    }
};

// One row of the table: begin and end map to the optional dates, user is UTF-8 text for sUser, and
// sale and pay are the two kind boxes.
struct FilterCase {
    const char* what;
    std::optional<QDate> begin;
    std::optional<QDate> end;
    const char* user;
    bool sale;
    bool pay;
    QStringList expected;  ///< kind prefix + last digit, in date order
};

TEST_F(SaleCountQueryTest, FiltersListTheBillsOfWholeDaysMakerAndKind)
{
    const QDate march1(2024, 3, 1), march31(2024, 3, 31);
    // The end day counts whole: the 23:30 bill on the end day is listed, while the bill at 00:00
    // the next day and the one a second before the begin day are not. No kind ticked drops the
    // kind condition instead of matching nothing, and a missing date drops only that bound.
    const FilterCase cases[] = {
        {"March, outpatient: the end day counts whole", march1, march31, "", true, false, {"XS_01", "XS_02"}},
        {"both kinds", march1, march31, "", true, true, {"XS_01", "JS_01", "XS_02"}},
        {"no kind ticked lists every kind", march1, march31, "", false, false, {"XS_01", "JS_01", "XS_02"}},
        {"discharge only", march1, march31, "", false, true, {"JS_01"}},
        {"bill maker by the name bills store", march1, march31, "王明", true, true, {"XS_01", "JS_01"}},
        {"a name with a quote is a value, not SQL", march1, march31, "O'Brien", true, true, {}},
        {"one day", march1, march1, "", true, true, {"XS_01"}},
        {"no dates, no kind: everything", {}, {}, "", false, false,
         {"XS_03", "XS_01", "JS_01", "XS_02", "XS_04"}},
        {"only an end date", {}, march31, "", true, false, {"XS_03", "XS_01", "XS_02"}},
        {"only a begin date", march1, {}, "", true, false, {"XS_01", "XS_02", "XS_04"}},
        {"begin after end lists nothing", march31, march1, "", true, true, {}},
    };
    for (const FilterCase& c : cases) {
        SaleCountFilter filter;
        filter.dBegin = c.begin;
        filter.dEnd = c.end;
        filter.sUser = QString::fromUtf8(c.user);
        filter.lSale = c.sale;
        filter.lPay = c.pay;
        // The order of the listed rows is compared too, and c.what names the failing row in the
        // message.
        EXPECT_EQ(ids(filter), c.expected) << c.what;
    }
}

TEST_F(SaleCountQueryTest, SumsPerBillAreNullWhereABillHasNoLinesOfAKind)
{
    // lSale keeps its default of true, so with lPay also set both kinds are listed, and with no
    // dates every bill is a candidate.
    SaleCountFilter filter;
    filter.lPay = true;
    const auto rows = run(filter);
    platform::Dataset& ds = *rows;
    ASSERT_TRUE(ds.locate(QStringLiteral("sID"), QStringLiteral("XS_00001_0000000001")));
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("nAllMoney")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("nMoney")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("nListCount")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("nListMoney")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("nListMedicinMoney")).toDouble(), 25);
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("nListCheckMoney")).toDouble(), 5);

    ASSERT_TRUE(ds.locate(QStringLiteral("sID"), QStringLiteral("JS_00001_0000000001")));
    // The discharge bill has only a service line, so its drug sum is NULL instead of 0 while its
    // service sum is 8.
    EXPECT_TRUE(ds.value(QStringLiteral("nListMedicinMoney")).isNull());
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("nListCheckMoney")).toDouble(), 8);
    EXPECT_EQ(ds.value(QStringLiteral("sUseage")).toString(), kDischargeBill);

    // This bill has no lines at all, so each of its four line sums is NULL.
    ASSERT_TRUE(ds.locate(QStringLiteral("sID"), QStringLiteral("XS_00001_0000000002")));
    for (const char* sum : {"nListCount", "nListMoney", "nListMedicinMoney", "nListCheckMoney"})
        EXPECT_TRUE(ds.value(QString::fromLatin1(sum)).isNull()) << sum;
}

// Checks the statement text and parameters alone, with no database.
TEST(SaleCountSql, ConditionTextFollowsThePanel)
{
    SaleCountFilter none;
    none.lSale = false;
    const QString unfiltered = BuildSaleCountSql(none).sql;
    // Only the text after the main From clause is searched, so with no dates, no maker and no kind
    // ticked the bill query carries no Where at all.
    EXPECT_FALSE(unfiltered.section(QStringLiteral("From CBill as Bill"), 1).contains(QStringLiteral("Where")))
        << unfiltered.toStdString();

    SaleCountFilter both;
    both.lPay = true;
    const auto query = BuildSaleCountSql(both);
    EXPECT_TRUE(query.sql.contains(QStringLiteral(" Where Bill.sUseage In (:sSale,:sPay)")));
    EXPECT_EQ(query.params.value(QStringLiteral("sSale")).toString(), QStringLiteral("1102001"));
    EXPECT_EQ(query.params.value(QStringLiteral("sPay")).toString(), QStringLiteral("1105003"));

    SaleCountFilter dated;
    dated.dBegin = QDate(2024, 3, 1);
    dated.dEnd = QDate(2024, 3, 31);
    dated.sUser = QStringLiteral("王明");
    const auto datedQuery = BuildSaleCountSql(dated);
    EXPECT_EQ(datedQuery.params.value(QStringLiteral("dBegin")), QVariant(QDate(2024, 3, 1)));
    // The end date becomes an exclusive bound one day later: an end on the 31st yields dEndNext on
    // the 1st of the next month, which keeps the whole end day.
    EXPECT_EQ(datedQuery.params.value(QStringLiteral("dEndNext")), QVariant(QDate(2024, 4, 1)));
    // The maker's name reaches the database only as a bound value, never as part of the statement.
    EXPECT_FALSE(datedQuery.sql.contains(QStringLiteral("王明")));
    // DescribeSaleCountSql appends each parameter as a "-- :name = value" line, with dates in ISO
    // form.
    EXPECT_TRUE(billwright::DescribeSaleCountSql(datedQuery).contains(QStringLiteral("-- :dEndNext = 2024-04-01")));
}

}  // namespace
