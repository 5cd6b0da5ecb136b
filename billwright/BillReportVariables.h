#pragma once
// The variables bill templates ask the bill windows for, answered from the
// window's queries:
//   "药品费用"        the sum of the line money on screen (a number)
//   "药品费用大写"    that sum in capital numerals (MoneyToChinese)
//   "药品费用大写2"   that sum digit by digit with money and place units
//   "产品类别"        the category name of the current line's item: drug
//                     lines look in Fittings, service lines in ServItem
// and, when section queries are given (the outpatient window), names that
// begin with a prefix and end with a record number counted from 1:
//   "_SECTIONNAME<n>"       name of the n-th section of the bill
//   "_SECTIONCHECKITEM<n>"  item names of the n-th section's lines, one per text line
//   "_SECTIONCHECKMONEY<n>" their amounts, one per text line, with two decimals
//   "_LISTITEM<n>"          item name of the n-th line of the section addressed last
//   "_LISTMONEY<n>"         money of that line
// and, for the last section row of a template with fewer rows than a bill
// may have sections, the same row gathering the n-th section and all after:
//   "_SECTIONRESTNAME<n>"   the n-th section's name when it is the last one,
//                           else "其他"
//   "_SECTIONRESTITEM<n>"   its items when it is the last one, else the names
//                           of the sections gathered, joined by "、"
//   "_SECTIONRESTMONEY<n>"  its amounts when it is the last one, else the
//                           sum of the sections gathered
// so that the amounts printed always add up to the bill's total.
// Names are matched with their ASCII letters upper-cased. A name that
// matches nothing, or whose record does not exist, stays unanswered.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {
class Dataset;
}

namespace billwright {

class BillReportVariables {
public:
    struct Sources {
        /// The sum of the line money on screen (the window's CalcListMoney).
        std::function<double()> lineSum;
        platform::Dataset* lines = nullptr;         ///< the bill's lines (Qry_List)
        platform::Dataset* scratch = nullptr;       ///< scratch query for look-ups (Qry_R)
        platform::Dataset* sections = nullptr;      ///< sections of the bill (Qry_PrintServ), or none
        platform::Dataset* sectionLines = nullptr;  ///< lines of the current section (Qry_PrintServList)
    };

    explicit BillReportVariables(Sources sources);

    /// The names a template may use, for the report designer's list: the
    /// section names with record number 1 when the sources have sections.
    QStringList names() const;

    /// The value of a variable, or nullopt when it stays unanswered.
    /// Errors of the look-ups pass on to the caller.
    std::optional<QVariant> answer(const QString& name) const;

    /// Moves the query to the record whose number (from 1) follows the prefix
    /// in the name: the text after the prefix (at most 100 characters),
    /// trimmed; text that is no number, 0 or less selects the first record.
    /// False, moving nothing, when the number exceeds the record count.
    static bool NthRecord(platform::Dataset* query, const QString& prefix, const QString& name);
    /// Every record's value of the field as text, from the first record to the
    /// last, joined by "\r\n"; values before the first non-empty one leave no
    /// trace. The query is left at its end.
    static QString JoinField(platform::Dataset* query, const QString& field);
    /// JoinField for amounts: each value with two decimals ("12.50").
    static QString JoinMoney(platform::Dataset* query, const QString& field);
    /// An amount as the receipts print it: two decimals, no grouping.
    static QString MoneyText(double money);

private:
    std::optional<QVariant> productCategory() const;
    /// The gathering row (see above); the section query stands on the n-th record.
    std::optional<QVariant> gatheredSections(const QString& part) const;

    Sources m_sources;
};

}  // namespace billwright
