/*
 * Writes guidance and check batches for one patient and remembers the inserted ids per kind for
 * printing. A save checks the patient, prepares its values, then runs every write inside one
 * platform::Transaction and commits only after the last insert. SetLastBatch runs after the
 * commit, so a save that throws leaves the remembered batch as it was. BatchSql turns those ids
 * back into a query limited to the patient.
 */
#include "CaseBatch.h"

#include "CaseClock.h"
#include "CaseInput.h"

#include "Connection.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "Variants.h"

#include <QStringList>

#include <span>

namespace carewick {

namespace {

// Function-local statics give one list per kind for the whole run; every caller gets the same
// list, so a save in one window changes what another prints.
QList<qlonglong>& lastBatch(BatchKind kind)
{
    static QList<qlonglong> servList;
    static QList<qlonglong> checkList;
    return kind == BatchKind::ServList ? servList : checkList;
}

QString text(const QVariant& cell)
{
    return platform::var::toText(cell);
}

// Runs the insert, then asks the same connection for the dialect's last-insert-id statement, so
// the key returned is that of the row just written; no other insert may come between.
qlonglong insertRow(platform::Connection& connection, const QString& sql, const QVariantMap& params)
{
    connection.exec(sql, params);
    return connection.scalar(platform::dialect::lastInsertId(connection.dialect())).toLongLong();
}

}  // namespace

QList<qlonglong> CaseBatch::SaveServList(platform::Connection& connection, const QString& patientKey,
                                         const QList<ServRow>& rows, const QString& doctor, const QDate& date,
                                         const std::optional<GuardianChange>& guardian)
{
    // Guidance nobody can find again is no record: it needs its patient.
    if (patientKey.trimmed().isEmpty())
        throw CaseInputError(kChoosePatient);
    // Every dose is read before the transaction opens: a bad one throws CaseInputError naming its
    // row (counted from 1) and nothing is written; blank reads as 0. doses[i] belongs to rows[i].
    QList<double> doses;
    for (int i = 0; i < rows.size(); ++i)
        doses << ReadTypedNumber(DoseReader(i + 1), platform::var::toText(rows[i].nCount)).value_or(0);
    const QString sql = QStringLiteral(
        "insert into ServList (sid,sName,nCount,sUnit,sUse,scomment,sDoctor,dCreate) "
        "values (:sid,:sName,:nCount,:sUnit,:sUse,:sComment,:sDoctor,:dCreate)");
    QList<qlonglong> ids;
    platform::Transaction transaction(connection);
    // The guardian update runs in the same transaction before any row, and its failure is rethrown
    // as KtError with its own tag, leaving before commit.
    if (guardian) {
        try {
            connection.exec(QStringLiteral("Update patient set sJianHuRen =:name, sJianHuDianHua =:phone\n"
                                           "where sid=:sid"),
                            {{QStringLiteral("name"), guardian->name},
                             {QStringLiteral("phone"), guardian->phone},
                             {QStringLiteral("sid"), patientKey}});
        } catch (const std::exception& e) {
            throw framework::KtError(QStringLiteral("[UpdateJianHuren]更新监护人出错!\r") + framework::ErrorText(e));
        }
    }
    try {
        for (int i = 0; i < rows.size(); ++i) {
            const ServRow& row = rows[i];
            ids << insertRow(connection, sql,
                             {{QStringLiteral("sid"), patientKey},
                              {QStringLiteral("sName"), text(row.sName)},
                              {QStringLiteral("nCount"), doses[i]},
                              {QStringLiteral("sUnit"), text(row.sUnit)},
                              {QStringLiteral("sUse"), text(row.sUse)},
                              {QStringLiteral("sComment"), text(row.sComment)},
                              {QStringLiteral("sDoctor"), doctor},
                              {QStringLiteral("dCreate"), date}});
        }
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[SaveServList]保存用药指导出错!\r") + framework::ErrorText(e));
    }
    transaction.commit();
    // An empty row list keeps the previous ServList batch remembered, though a guardian change is
    // still committed.
    if (!ids.isEmpty())
        SetLastBatch(BatchKind::ServList, ids);
    return ids;
}

QList<qlonglong> CaseBatch::SaveCheckList(platform::Connection& connection, const QString& patientKey,
                                          const QStringList& notes, const QString& doctor, const QDate& date)
{
    // A note nobody can find again is no record: it needs its patient. The
    // doctor may be left empty (a note of the clerk's own); a batch without
    // a date is dated today.
    if (patientKey.trimmed().isEmpty())
        throw CaseInputError(kChoosePatient);
    // An invalid date, including a default-constructed QDate, becomes CaseClock::today(), which
    // tests can fix.
    const QDate dated = date.isValid() ? date : CaseClock::today();
    const QString sql = QStringLiteral("insert into CheckList (sid,scomment,sDoctor,dCreate) "
                                       "values (:sid,:sComment,:sDoctor,:dCreate)");
    QList<qlonglong> ids;
    platform::Transaction transaction(connection);
    for (const QString& note : notes) {
        ids << insertRow(connection, sql,
                         {{QStringLiteral("sid"), patientKey},
                          {QStringLiteral("sComment"), note},
                          {QStringLiteral("sDoctor"), doctor},
                          {QStringLiteral("dCreate"), dated}});
    }
    transaction.commit();
    // Unlike SaveServList this replaces the remembered batch even with an empty list, so printing
    // afterwards finds no check rows.
    SetLastBatch(BatchKind::CheckList, ids);
    return ids;
}

void CaseBatch::CaptionColumns(platform::Dataset& query, BatchKind kind)
{
    struct Caption {
        const char* field;
        const char* caption;
        int width;
    };
    static const Caption serv[] = {{"sID", "病人编号", 8},       {"sName", "药品名称", 16}, {"nCount", "剂量", 6},
                                   {"sUnit", "单位", 6},          {"sUse", "使用方法", 12},  {"sComment", "注意情况", 20},
                                   {"sDoctor", "医生", 8},        {"dCreate", "时间", 10}};
    static const Caption check[] = {{"sID", "病人编号", 8},
                                    {"sComment", "查治情况", 40},
                                    {"sDoctor", "医生", 8},
                                    {"dCreate", "查治日期", 10}};
    // nID is set apart from the caption loop, with no caption and width -1; every other column
    // takes its caption and width from the table chosen by kind.
    framework::SetFieldProperty(&query, QStringLiteral("nID"), QString(), -1, false, true);
    const std::span<const Caption> captions =
        kind == BatchKind::ServList ? std::span<const Caption>(serv) : std::span<const Caption>(check);
    for (const Caption& c : captions)
        framework::SetFieldProperty(&query, QString::fromLatin1(c.field), QString::fromUtf8(c.caption), c.width, true,
                                    true);
}

QList<qlonglong> CaseBatch::LastBatch(BatchKind kind)
{
    return lastBatch(kind);
}

void CaseBatch::SetLastBatch(BatchKind kind, const QList<qlonglong>& ids)
{
    lastBatch(kind) = ids;
}

QString CaseBatch::BatchSql(BatchKind kind, const QList<qlonglong>& ids, const QString& patientKey,
                           QVariantMap& params)
{
    const QString table = kind == BatchKind::ServList ? QStringLiteral("ServList") : QStringLiteral("CheckList");
    // params is cleared first so bindings from an earlier call never reach this statement; with no
    // ids the where 1=0 form still names the table.
    params.clear();
    if (ids.isEmpty())
        return QStringLiteral("select * from %1 where 1=0").arg(table);
    // Each id gets its own placeholder: ids 7 and 9 give nID in (:id0,:id1) with id0=7 and id1=9,
    // and sid binds the patient so another patient's rows with those ids are left out.
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = QStringLiteral("id%1").arg(i);
        names << u':' + name;
        params.insert(name, ids[i]);
    }
    params.insert(QStringLiteral("sid"), patientKey);
    return QStringLiteral("select * from %1 where sID=:sid and nID in (%2) order by nID").arg(table, names.join(u','));
}

}  // namespace carewick
