/*
 * Builds the appraisal SQL over vPatient by appending one and-condition per set filter to a where
 * (1=1) head, binding each value by name rather than splicing it into the text.
 */
#include "CanJiQuery.h"

#include "Dialect.h"

namespace carewick {

CanJiStatement BuildCanJiQuery(platform::Dialect dialect, const CanJiFilter& filter, const QDate& today)
{
    // The dialect's age expression is built once and reused in the select list and in both age
    // bounds, all measured against the bound :today.
    const QString age = platform::dialect::yearsBetween(dialect, QStringLiteral("dborn"), QStringLiteral(":today"));
    CanJiStatement s;
    s.params.insert(QStringLiteral("today"), today);
    s.sql = QStringLiteral("select sid,sname,lsex,dborn,") + age + QStringLiteral(" as age,lHospital, \n"
            "      sXianZhuZhi,scity,sDiagnose,sCheck,sState, lDie \n"
            "  from vPatient as Patient where (1=1) ");
    const auto add = [&s](const QString& line) { s.sql += u'\n' + line; };
    const auto addText = [&](const QString& column, const QString& value) {
        if (value.isEmpty())
            return;
        // The column name doubles as the parameter name: a city gives and (sCity=:sCity) with
        // sCity bound; empty text adds nothing.
        add(QStringLiteral("and (%1=:%1)").arg(column));
        s.params.insert(column, value);
    };
    addText(QStringLiteral("sCity"), filter.city);
    addText(QStringLiteral("sDiagnose"), filter.diagnose);
    addText(QStringLiteral("sCheck"), filter.check);
    addText(QStringLiteral("sState"), filter.state);
    addText(QStringLiteral("sName"), filter.name);
    if (filter.minAge) {
        add(QStringLiteral("and ( ") + age + QStringLiteral(">=:minAge)"));
        s.params.insert(QStringLiteral("minAge"), *filter.minAge);
    }
    if (filter.maxAge) {
        add(QStringLiteral("and ( ") + age + QStringLiteral("<=:maxAge)"));
        s.params.insert(QStringLiteral("maxAge"), *filter.maxAge);
    }
    if (filter.man)
        add(QStringLiteral("and (lsex=1)"));
    if (filter.woman)
        add(QStringLiteral("and (lSex=0)"));
    // nullopt adds no condition, so either value passes; true and false each add their own test.
    if (filter.inHospital)
        add(*filter.inHospital ? QStringLiteral(" and lHospital=1 ") : QStringLiteral(" and lHospital=0 "));
    if (filter.deceased)
        add(*filter.deceased ? QStringLiteral("and lDie=1") : QStringLiteral(" And lDie=0 "));
    return s;
}

}  // namespace carewick
