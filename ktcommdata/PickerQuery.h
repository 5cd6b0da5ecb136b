#pragma once
// What the base-data picker reads, worked out from a request and checked
// against the table it names: every table and column name of the request must
// be a plain identifier ([A-Za-z0-9_]) and a real column of that table
// (spliced in the spelling the database gives). Empty key, name and key-type
// fields mean "sID", "sName" and "S". The request's filter is SQL written by
// the programs themselves (the selection catalogue) and is spliced in
// parentheses as given; the text the user types only ever reaches SQL as a
// bound parameter.
//
// Searching: by prefix, on the key, the name and the short code "sShort"
// (when the table has one); with search mode 2 on sSearchField alone (an
// empty sSearchField searches as mode 0). The user's %, _ and escape
// characters match themselves.
#include "KtDefineTypes.h"

#include <QStringList>
#include <QVariantMap>

#include <array>

namespace platform {
class Connection;
}

namespace ktcommdata {

class PickerQuery {
public:
    /// Checks the request; throws std::runtime_error with a message for the
    /// user when it names no table, a bad name, or a column the table lacks.
    PickerQuery(platform::Connection& connection, const framework::_SelectBase& request);

    /// The picker's title (PickerTitle: the request's or the catalogue's caption).
    const QString& caption() const { return m_caption; }
    /// The SELECT over the table; take its parameters from params().
    const QString& sql() const { return m_sql; }
    /// Parameters of sql() for a search text; an empty text selects every row.
    QVariantMap params(const QString& searchText) const;

    /// Columns of the select list, key first, then the name.
    const QStringList& columns() const { return m_columns; }
    /// True for a numeric key (key type "N"), false for a text key ("S").
    bool numericKey() const { return m_numericKey; }
    /// Position in columns() of sExtraField1..10; -1 for an empty extra field.
    const std::array<int, 10>& extraColumns() const { return m_extraColumns; }

private:
    QString m_caption;
    QString m_sql;
    QStringList m_columns;
    bool m_numericKey = false;
    bool m_escapeBracket = false;   // T-SQL reads [ ] in a Like pattern
    std::array<int, 10> m_extraColumns{};
};

}  // namespace ktcommdata
