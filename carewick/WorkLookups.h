#pragma once
// The look-ups of the work windows: a key's name in a base-data table, the
// default row a look-up editor offers, the items of a coded-list combo box,
// and the value of a field of a query's current record. Each runs on the
// query it is given (a window's scratch query), which it closes and reuses.
// Keys are bound; table and field names are checked before they are spliced.
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform {
class Dataset;
class DbComboBox;
}  // namespace platform

namespace carewick {

/// A row of a base-data table as a look-up editor keeps it.
struct LookupRow {
    QVariant sID;
    QVariant sName;
};

/// The value of the field in the query's current record; Null without an
/// open query, a record or the field.
QVariant CurrentFieldValue(const platform::Dataset* query, const QString& field);
/// True without a query, when it is closed or has no rows.
bool HasNoRows(const platform::Dataset* query);

/// sName of the row whose KeyField (sID when empty) is the key; Null when
/// no row has it.
QVariant LookUpName(platform::Dataset& query, const QString& table, const QString& keyField, const QVariant& key);
/// sName of the row whose sID is the key; none when no row has it.
std::optional<QVariant> NameOfKey(platform::Dataset& query, const QString& table, const QVariant& key);
/// The first row the table returns under the filter (the window's own
/// condition, may be empty): the default row of a look-up editor.
std::optional<LookupRow> DefaultLookupRow(platform::Dataset& query, const QString& table, const QString& filter);

/// Appends one item per row of the statement's result (text sName, value sID).
void FillValueItems(platform::Dataset& query, platform::DbComboBox& combo, const QString& sql,
                    const QVariantMap& params = {});
/// Items of the coded list of that kind ("ill", "Check", "state").
void FillBaseInfoItems(platform::Dataset& query, platform::DbComboBox& combo, const QString& kind);
/// Items of the counties (XianQu).
void FillCountyItems(platform::Dataset& query, platform::DbComboBox& combo);

}  // namespace carewick
