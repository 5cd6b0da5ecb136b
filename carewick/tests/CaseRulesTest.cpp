// Rules of the case-record program that need no window: ages, typed numbers,
// the appraisal query's statement, the neighbour-bill statement and the
// batch print statement.
#include "CanJiQuery.h"
#include "CaseBatch.h"
#include "CaseInput.h"
#include "NearBillSql.h"
#include "TFrm_BaseWork.h"
#include "TFrm_Patient.h"
#include "VitalSigns.h"

#include "Connection.h"
#include "DbError.h"
#include "Dialect.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace carewick {
namespace {

using platform::Dialect;

// The age is the year difference plus one, ignoring month and day: 2008 - 1950 + 1 = 59 and 2008 -
// 2008 + 1 = 1. A null date or a birth year after today gives an empty text.
TEST(CaseRules, PatientFileAgeCountsTheBirthYearAsOne)
{
    const QDate today(2008, 6, 1);
    EXPECT_EQ(TFrm_Patient::FileAge(QDate(1950, 12, 31), today), QStringLiteral("59"));
    EXPECT_EQ(TFrm_Patient::FileAge(QDate(2008, 3, 1), today), QStringLiteral("1"));
    EXPECT_EQ(TFrm_Patient::FileAge(QVariant(QMetaType::fromType<QDate>()), today), QString())
        << "no birth date: no age, no failure";
    EXPECT_EQ(TFrm_Patient::FileAge(QDate(2030, 1, 1), today), QString()) << "a birth date to come has no age";
}

// The dose and age rules are the number reader's with the program's bounds;
// its table covers the texts, this the bounds and names the program gives.
TEST(CaseRules, DosesAreNumbersOfZeroOrMoreAndAgesWholeUpTo150)
{
    // A blank text reads as no value, and full-width digits and point read as 2.5.
    EXPECT_EQ(ReadTypedNumber(DoseReader(1), QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(ReadTypedNumber(DoseReader(1), QStringLiteral("２．５")), 2.5);
    // Commas, exponents, doubled signs, negatives and infinity are each refused. The row number
    // passed to DoseReader, 3, appears at the start of the message.
    for (const char* bad : {"abc", "1,5", "1e3", "--1", "-5", "inf"}) {
        try {
            ReadTypedNumber(DoseReader(3), QString::fromLatin1(bad));
            ADD_FAILURE() << bad << " accepted";
        } catch (const CaseInputError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("第3行的剂量“"))) << e.message().toStdString();
        }
    }
    // The bound's caption is passed to the reader. Whole numbers from 0 to 150 are read after
    // trimming, including full-width digits; 151, decimals, exponents and the injected text throw.
    const auto age = [](const char* text) {
        return ReadTypedNumber(AgeBoundReader(QStringLiteral("年龄上限")), QString::fromUtf8(text));
    };
    EXPECT_EQ(age(""), std::nullopt);
    EXPECT_EQ(age(" 60 "), 60);
    EXPECT_EQ(age("８０"), 80);
    EXPECT_EQ(age("150"), 150);
    for (const char* bad : {"60) or (1=1", "-1", "abc", "151", "6.5", "1e2"})
        EXPECT_THROW(age(bad), CaseInputError) << bad;
}

// Each figure's bounds at their edges, for every figure of the file.
TEST(CaseRules, FiguresAreReadWholeAndWithinTheirBounds)
{
    // Each sign accepts its exact low and high, with surrounding spaces trimmed. It also accepts 0
    // as not measured and reads empty as null. Values 0.1 outside either bound, a letter O,
    // exponents, infinity and two points all throw with the sign's caption in the message.
    for (const VitalSign& sign : PatientVitalSigns()) {
        SCOPED_TRACE(sign.field);
        const auto text = [](double v) { return QString::number(v); };
        EXPECT_EQ(ReadVitalSign(sign, text(sign.low)).toDouble(), sign.low);
        EXPECT_EQ(ReadVitalSign(sign, QStringLiteral(" ") + text(sign.high) + QStringLiteral(" ")).toDouble(), sign.high);
        EXPECT_EQ(ReadVitalSign(sign, QStringLiteral("0")).toDouble(), 0) << "0 is not measured";
        EXPECT_TRUE(ReadVitalSign(sign, QString()).isNull());
        for (const QString& bad : {text(sign.low - 0.1), text(sign.high + 0.1), QStringLiteral("1O5"),
                                   QStringLiteral("1e2"), QStringLiteral("inf"), QStringLiteral("1.2.3")}) {
            try {
                ReadVitalSign(sign, bad);
                ADD_FAILURE() << bad.toStdString() << " accepted";
            } catch (const CaseInputError& e) {
                EXPECT_TRUE(e.message().contains(sign.captionText())) << e.message().toStdString();
            }
        }
    }
    // The second sign reads a full-width plus sign and digits as 72.0.
    EXPECT_EQ(ReadVitalSign(PatientVitalSigns()[1], QStringLiteral("＋７２")), QVariant(72.0));
}

TEST(CaseRules, AppraisalQueryAddsOneBoundLinePerFilter)
{
    const QDate today(2008, 6, 1);
    // With no filter the statement ends in where (1=1), so each filter can append its own line.
    // The only parameter is today.
    const CanJiStatement open = BuildCanJiQuery(Dialect::TSql, {}, today);
    EXPECT_EQ(open.sql, QStringLiteral("select sid,sname,lsex,dborn,datediff(year,dborn,:today) as age,lHospital, \n"
                                       "      sXianZhuZhi,scity,sDiagnose,sCheck,sState, lDie \n"
                                       "  from vPatient as Patient where (1=1) "));
    EXPECT_EQ(open.params.size(), 1);

    // Each case sets one filter field and gives the line it must add, plus the parameter it binds,
    // or null when the line is literal.
    struct Case {
        std::function<void(CanJiFilter&)> set;
        const char* line;
        const char* param;
        QVariant value;
    };
    // The apostrophe in the city name is bound as the sCity value and never appears in the
    // statement text.
    const Case cases[] = {
        {[](CanJiFilter& f) { f.city = QStringLiteral("O'Brien县"); }, "and (sCity=:sCity)", "sCity",
         QStringLiteral("O'Brien县")},
        {[](CanJiFilter& f) { f.diagnose = QStringLiteral("甲"); }, "and (sDiagnose=:sDiagnose)", "sDiagnose",
         QStringLiteral("甲")},
        {[](CanJiFilter& f) { f.check = QStringLiteral("一级"); }, "and (sCheck=:sCheck)", "sCheck",
         QStringLiteral("一级")},
        {[](CanJiFilter& f) { f.state = QStringLiteral("稳定"); }, "and (sState=:sState)", "sState",
         QStringLiteral("稳定")},
        {[](CanJiFilter& f) { f.name = QStringLiteral("张三"); }, "and (sName=:sName)", "sName", QStringLiteral("张三")},
        {[](CanJiFilter& f) { f.minAge = 60; }, "and ( datediff(year,dborn,:today)>=:minAge)", "minAge", 60},
        {[](CanJiFilter& f) { f.maxAge = 70; }, "and ( datediff(year,dborn,:today)<=:maxAge)", "maxAge", 70},
        {[](CanJiFilter& f) { f.man = true; }, "and (lsex=1)", nullptr, {}},
        {[](CanJiFilter& f) { f.woman = true; }, "and (lSex=0)", nullptr, {}},
        {[](CanJiFilter& f) { f.inHospital = true; }, " and lHospital=1 ", nullptr, {}},
        {[](CanJiFilter& f) { f.inHospital = false; }, " and lHospital=0 ", nullptr, {}},
        {[](CanJiFilter& f) { f.deceased = true; }, "and lDie=1", nullptr, {}},
        {[](CanJiFilter& f) { f.deceased = false; }, " And lDie=0 ", nullptr, {}},
    };
    for (const Case& c : cases) {
        CanJiFilter filter;
        c.set(filter);
        const CanJiStatement s = BuildCanJiQuery(Dialect::TSql, filter, today);
        // Exactly one line is added, after a newline, for each single filter.
        EXPECT_EQ(s.sql, open.sql + u'\n' + QString::fromLatin1(c.line)) << c.line;
        if (c.param)
            EXPECT_EQ(s.params.value(QString::fromLatin1(c.param)), c.value) << c.line;
        else
            EXPECT_EQ(s.params.size(), 1) << c.line;
    }
    // SQLite has no datediff, so the age is the difference of the two years taken with strftime.
    EXPECT_TRUE(BuildCanJiQuery(Dialect::SQLite, {}, today)
                    .sql.contains(QStringLiteral("(cast(strftime('%Y',:today) as integer)-cast(strftime('%Y',dborn) as "
                                                 "integer)) as age")));
}

TEST(CaseRules, NeighbourBillStatementInBothDialects)
{
    // T-SQL limits with Top 1. With the '<' operator the order is descending, so the one row
    // returned is the nearest lower number. The prefix match escapes with a backslash.
    EXPECT_EQ(FindNearBillIDSql(Dialect::TSql, QStringLiteral("MattBill"), QStringLiteral("Mattist"),
                                QStringLiteral("<"), true, true, QString(), true),
              QStringLiteral("Select Top 1 Bill.sID From MattBill As Bill Inner Join Mattist As List on "
                             "Bill.sID=List.sID  Where 1=1  And Bill.sUseage=:useage And Bill.sID Like :prefix ESCAPE '\\'  And "
                             "Bill.sID<:current  Order By Bill.sID  Desc "));
    // SQLite limits with Limit 1, and the extra condition is wrapped in parentheses.
    EXPECT_EQ(FindNearBillIDSql(Dialect::SQLite, QStringLiteral("MattBill"), QStringLiteral("Mattist"),
                                QStringLiteral(">"), false, false, QStringLiteral("Bill.lPassed=1"), false),
              QStringLiteral("Select Bill.sID From MattBill As Bill  Where 1=1  And Bill.sUseage=:useage And "
                             "(Bill.lPassed=1) Order By Bill.sID Limit 1"))
        << "no current number: the operator is left out";
    // A table name holding a semicolon is refused with DbError, and an operator that is not a
    // plain comparison is refused with KtError, before any statement is returned.
    EXPECT_THROW(FindNearBillIDSql(Dialect::SQLite, QStringLiteral("Bill; drop"), QString(), QStringLiteral("<"),
                                   true, false, QString(), false),
                 platform::DbError);
    EXPECT_THROW(FindNearBillIDSql(Dialect::SQLite, QStringLiteral("MattBill"), QString(), QStringLiteral("<'x'--"),
                                   true, false, QString(), false),
                 framework::KtError);
}

TEST(CaseRules, BatchPrintBindsTheSavedIdsAndThePatient)
{
    QVariantMap params;
    // An empty id list yields a statement that matches no row and binds nothing.
    EXPECT_EQ(CaseBatch::BatchSql(BatchKind::ServList, {}, QStringLiteral("000001"), params),
              QStringLiteral("select * from ServList where 1=0"));
    EXPECT_TRUE(params.isEmpty());
    // Each id gets its own placeholder, id0 to id2, and the patient key is bound as sid; 8 lands
    // in id2 as a qlonglong.
    EXPECT_EQ(CaseBatch::BatchSql(BatchKind::CheckList, {6, 7, 8}, QStringLiteral("000001"), params),
              QStringLiteral("select * from CheckList where sID=:sid and nID in (:id0,:id1,:id2) order by nID"));
    EXPECT_EQ(params.value(QStringLiteral("id2")), QVariant(qlonglong(8)));
    EXPECT_EQ(params.value(QStringLiteral("sid")), QVariant(QStringLiteral("000001")));
}

TEST(CaseRules, GuidanceAndChecksAreStoredOnlyUnderAPatient)
{
    // The same default connection serves every call, since the blank-key check throws first.
    platform::Connection none;  // never reached: the rule comes before any write
    // Both the empty and the all-space key are refused, so the key is trimmed before the check.
    for (const char* key : {"", "  "}) {
        const QString patient = QString::fromLatin1(key);
        const QList<ServRow> rows{ServRow{QStringLiteral("阿司匹林"), QStringLiteral("1"), QStringLiteral("片"),
                                          QStringLiteral("口服"), QString()}};
        EXPECT_THROW(CaseBatch::SaveServList(none, patient, rows, QStringLiteral("王"), QDate(2026, 1, 5), std::nullopt),
                     CaseInputError) << '"' << key << '"';
        EXPECT_THROW(CaseBatch::SaveCheckList(none, patient, {QStringLiteral("复查")}, QStringLiteral("王"),
                                              QDate(2026, 1, 5)),
                     CaseInputError) << '"' << key << '"';
    }
}

TEST(CaseRules, TypeDefaults)
{
    // Boolean and Currency get false and 0, while String and any unknown type name get an empty
    // string.
    EXPECT_EQ(TFrm_BaseWork::DefaultByValueType(QStringLiteral("boolean")), QVariant(false));
    EXPECT_EQ(TFrm_BaseWork::DefaultByValueType(QStringLiteral("Currency")), QVariant(0));
    EXPECT_EQ(TFrm_BaseWork::DefaultByValueType(QStringLiteral("String")), QVariant(QString()));
    EXPECT_EQ(TFrm_BaseWork::DefaultByValueType(QStringLiteral("Whatever")), QVariant(QString()));
}

}  // namespace
}  // namespace carewick
