/*
 * Answers the variables of bill templates from the window's datasets. answer() first matches the
 * upper-cased name against fixed Chinese names, which need only the line sum or the current line.
 * It then tries prefixes, which need both section datasets. Each prefixed name positions a dataset
 * through NthRecord, then reads the current record or walks on with JoinField, JoinMoney or
 * gatheredSections. Answering therefore moves the datasets, and the walking helpers leave them at
 * their end.
 */
#include "BillReportVariables.h"

#include "AsciiText.h"
#include "BillCodes.h"
#include "Dataset.h"
#include "Kt_Class.h"
#include "Kt_DataFunction.h"
#include "Variants.h"

#include <QStringList>

namespace billwright {

namespace {

// No prefix here begins another, so the order of the startsWith tests in answer() cannot send a
// name to the wrong branch.
const QString kSectionName = QStringLiteral("_SECTIONNAME");
const QString kSectionCheckItem = QStringLiteral("_SECTIONCHECKITEM");
const QString kSectionCheckMoney = QStringLiteral("_SECTIONCHECKMONEY");
const QString kListItem = QStringLiteral("_LISTITEM");
const QString kListMoney = QStringLiteral("_LISTMONEY");
const QString kSectionRestName = QStringLiteral("_SECTIONRESTNAME");
const QString kSectionRestItem = QStringLiteral("_SECTIONRESTITEM");
const QString kSectionRestMoney = QStringLiteral("_SECTIONRESTMONEY");

}  // namespace

BillReportVariables::BillReportVariables(Sources sources) : m_sources(std::move(sources)) {}

QStringList BillReportVariables::names() const
{
    QStringList names{QStringLiteral("药品费用"), QStringLiteral("药品费用大写"), QStringLiteral("药品费用大写2"),
                      QStringLiteral("产品类别")};
    if (m_sources.sections) {
        // Only record number 1 of each prefix is offered, and the REST prefixes are not listed,
        // though answer() accepts them.
        for (const QString& prefix : {kSectionName, kSectionCheckItem, kSectionCheckMoney, kListItem, kListMoney})
            names << prefix + u'1';
    }
    return names;
}

std::optional<QVariant> BillReportVariables::answer(const QString& requested) const
{
    // Upper-casing only ASCII leaves the Chinese names as they are, so "_sectionname2" and
    // "_SECTIONNAME2" answer alike.
    const QString name = framework::AsciiUpper(requested);
    if (name == u"药品费用")
        return QVariant(m_sources.lineSum());
    if (name == u"药品费用大写")
        return QVariant(framework::MoneyToChinese(m_sources.lineSum()));
    if (name == u"药品费用大写2")
        return QVariant(framework::NumberToChineseDigits(true, true, m_sources.lineSum(), true));
    if (name == u"产品类别")
        return productCategory();

    platform::Dataset* sections = m_sources.sections;
    platform::Dataset* sectionLines = m_sources.sectionLines;
    // Every prefixed name stays unanswered unless both section datasets are given, even one that
    // reads only one of them.
    if (!sections || !sectionLines)
        return std::nullopt;
    if (name.startsWith(kSectionName)) {
        if (!NthRecord(sections, kSectionName, name))
            return std::nullopt;
        return sections->value(QStringLiteral("sName"));
    }
    if (name.startsWith(kSectionCheckItem)) {
        if (!NthRecord(sections, kSectionCheckItem, name))
            return std::nullopt;
        // JoinField walks sectionLines from its first record, whatever section it shows at that
        // moment.
        return QVariant(JoinField(sectionLines, QStringLiteral("sName")));
    }
    if (name.startsWith(kSectionCheckMoney)) {
        if (!NthRecord(sections, kSectionCheckMoney, name))
            return std::nullopt;
        return QVariant(JoinMoney(sectionLines, QStringLiteral("nMoney")));
    }
    for (const QString& prefix : {kSectionRestName, kSectionRestItem, kSectionRestMoney}) {
        if (!name.startsWith(prefix))
            continue;
        if (!NthRecord(sections, prefix, name))
            return std::nullopt;
        // The REST row hands over the section now current, so gatheredSections starts its walk at
        // the n-th section.
        return gatheredSections(prefix);
    }
    if (name.startsWith(kListItem)) {
        if (!NthRecord(sectionLines, kListItem, name))
            return std::nullopt;
        return sectionLines->value(QStringLiteral("sName"));
    }
    if (name.startsWith(kListMoney)) {
        if (!NthRecord(sectionLines, kListMoney, name))
            return std::nullopt;
        return sectionLines->value(QStringLiteral("nMoney"));
    }
    return std::nullopt;
}

std::optional<QVariant> BillReportVariables::productCategory() const
{
    platform::Dataset* lines = m_sources.lines;
    if (!lines || !lines->isOpen() || !lines->hasCurrent())
        return std::nullopt;
    // The item key is upper-cased before the look-up, and the line's sUseage chooses which table
    // is searched.
    const QString itemID = platform::var::toText(lines->value(QStringLiteral("sItemID"))).toUpper();
    const bool service = platform::var::toText(lines->value(QStringLiteral("sUseage"))) == kServiceLine;
    // Service lines take their category from the service items, drug lines
    // (and lines of no known kind) from the drugs.
    const QString itemTable = service ? QStringLiteral("ServItem") : QStringLiteral("Fittings");
    // The table name goes into the SQL text because it cannot be a parameter; the item key is
    // bound on the shared scratch dataset just before the query.
    m_sources.scratch->setParam(QStringLiteral("sItemID"), itemID);
    return framework::GetSQLResult(
        m_sources.scratch,
        QStringLiteral("Select sName From FitType Where sID=(Select sType From %1 Where sID=:sItemID) ").arg(itemTable));
}

std::optional<QVariant> BillReportVariables::gatheredSections(const QString& part) const
{
    platform::Dataset* sections = m_sources.sections;
    platform::Dataset* sectionLines = m_sources.sectionLines;
    // recNo counts from 0 here: with 4 sections, the fourth (recNo 3) is printed on its own.
    if (sections->recNo() == sections->recordCount() - 1) {  // the last section: a row of its own
        if (part == kSectionRestName)
            return sections->value(QStringLiteral("sName"));
        if (part == kSectionRestItem)
            return QVariant(JoinField(sectionLines, QStringLiteral("sName")));
        return QVariant(JoinMoney(sectionLines, QStringLiteral("nMoney")));
    }
    if (part == kSectionRestName)
        return QVariant(QStringLiteral("其他"));
    QStringList names;
    double money = 0;
    // Walks from the n-th section to the last, so with 5 sections and n = 3, sections 3, 4 and 5
    // are gathered. The amount sums the sections' own nMoney fields, not their lines.
    while (!sections->eof()) {
        names << platform::var::toText(sections->value(QStringLiteral("sName")));
        money += platform::var::toDouble(sections->value(QStringLiteral("nMoney")));
        sections->next();
    }
    if (part == kSectionRestItem)
        return QVariant(names.join(QStringLiteral("、")));
    return QVariant(MoneyText(money));
}

bool BillReportVariables::NthRecord(platform::Dataset* query, const QString& prefix, const QString& name)
{
    if (!query || !query->isOpen() || query->isEmpty())
        return false;
    bool ok = false;
    // For "_LISTMONEY 3" the text after the prefix is " 3", trimmed to 3. "_LISTMONEY" alone or
    // "_LISTMONEYX" give 0.
    int n = name.mid(prefix.size(), 100).trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    if (n > query->recordCount())
        return false;
    // n = 3 moves two records past the first, to the third; n of 1 or less stays on the first.
    query->first();
    if (n > 1)
        query->moveBy(n - 1);
    return true;
}

QString BillReportVariables::JoinField(platform::Dataset* query, const QString& field)
{
    QString result;
    if (!query || !query->isOpen() || query->isEmpty())
        return result;
    const int index = query->fieldIndex(field);
    query->first();
    while (!query->eof()) {
        // A missing field gives an empty text for each record rather than an error.
        const QString text = index >= 0 ? platform::var::toText(query->value(index)) : QString();
        // The separator goes in only once something is written, so leading empty values vanish
        // while later ones leave an empty text line.
        if (!result.isEmpty())
            result += QStringLiteral("\r\n");
        result += text;
        query->next();
    }
    return result;
}

QString BillReportVariables::JoinMoney(platform::Dataset* query, const QString& field)
{
    QStringList amounts;
    if (!query || !query->isOpen() || query->isEmpty())
        return QString();
    const int index = query->fieldIndex(field);
    query->first();
    while (!query->eof()) {
        const QVariant value = index >= 0 ? query->value(index) : QVariant();
        // Unlike JoinField, an empty amount keeps its own empty text line, so the n-th text line
        // always belongs to the n-th record.
        amounts << (platform::var::isNullOrEmpty(value) ? QString() : MoneyText(platform::var::toDouble(value)));
        query->next();
    }
    return amounts.join(QStringLiteral("\r\n"));
}

QString BillReportVariables::MoneyText(double money)
{
    return QString::number(money, 'f', 2);
}

}  // namespace billwright
