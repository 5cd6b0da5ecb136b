/*
 * Runs the look-up queries of the work windows on a caller's scratch Dataset and fills coded-list
 * combo boxes from their rows. Each query function closes the dataset, sets a new statement, binds
 * the key as a parameter, opens it and reads only its first record, so whatever the dataset held
 * before is lost on every call. Table and field names pass through platform::safeIdentifier before
 * they are spliced into SQL, while a filter or a whole statement is spliced as given.
 * FillValueItems copies every row into the combo, closes the query, then sets the size policies
 * and hooks a width update to index changes.
 */
#include "WorkLookups.h"

#include "Dataset.h"
#include "DbComboBox.h"
#include "SqlParams.h"
#include "Variants.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace carewick {

namespace {

/// The room, in characters, a box of names asks for whatever its names.
constexpr int kListedNameLength = 8;

using platform::var::toText;

/// The box is as wide as its chosen name needs (its window widens with it),
/// never as wide as its longest name.
void holdChosenText(QComboBox& combo)
{
    // The option takes the combo's state, palette and font, so sizeFromContents measures the frame
    // that this style draws.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // The content size is the pixel width of the chosen text alone, at the combo's hinted height.
    // For example, a 60-pixel name gives (60, h), which the style then pads with room for the
    // frame and arrow.
    const QSize text(combo.fontMetrics().horizontalAdvance(combo.currentText()), combo.sizeHint().height());
    // The larger of the minimum hint (set by setMinimumContentsLength) and the padded text width
    // becomes the floor. A short choice never shrinks the box below that room, and a long one
    // widens it.
    combo.setMinimumWidth(std::max(combo.minimumSizeHint().width(),
                                   combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &combo).width()));
}

QString tableName(const QString& table)
{
    // The second argument is the label passed along with the name being checked.
    return platform::safeIdentifier(table, QStringLiteral("表名"));
}

}  // namespace

QVariant CurrentFieldValue(const platform::Dataset* query, const QString& field)
{
    // A missing or closed query, or one with no current record, gives Null, so callers can read a
    // field without checking first.
    if (!query || !query->isOpen() || !query->hasCurrent())
        return platform::var::null();
    const int index = query->fieldIndex(field);
    // A negative index means the field is unknown, which also gives Null instead of reading some
    // other column.
    return index < 0 ? platform::var::null() : query->value(index);
}

bool HasNoRows(const platform::Dataset* query)
{
    // A null pointer counts as empty, so a query that was never created can be passed.
    return !query || !query->isOpen() || query->isEmpty();
}

QVariant LookUpName(platform::Dataset& query, const QString& table, const QString& keyField, const QVariant& key)
{
    // An empty key field falls back to sID.
    const QString keyName = keyField.isEmpty() ? QStringLiteral("sID") : keyField;
    // Closing first makes the reused query drop its previous statement and rows before the new
    // statement is set.
    query.close();
    query.setSql(QStringLiteral("Select sName From ") + tableName(table) + QStringLiteral(" Where ")
                 + platform::safeIdentifier(keyName, QStringLiteral("字段名")) + QStringLiteral("=:vKey"));
    // The key is bound as a parameter in its text form and is never spliced, so a quote inside it
    // (the tests use O'1) cannot change the statement.
    query.setParam(QStringLiteral("vKey"), toText(key));
    query.open();
    // Only the first row's first column, sName, is returned. Any further matches are ignored.
    return query.isEmpty() ? platform::var::null() : query.value(0);
}

std::optional<QVariant> NameOfKey(platform::Dataset& query, const QString& table, const QVariant& key)
{
    query.close();
    // Unlike LookUpName, the key column is fixed to sID and every column is selected, so sName is
    // then found by its name.
    query.setSql(QStringLiteral("Select * From ") + tableName(table) + QStringLiteral(" Where sID=:vKey"));
    // The key is bound as the QVariant it arrives as, not converted to text.
    query.setParam(QStringLiteral("vKey"), key);
    query.open();
    // No row gives nullopt. A row whose sName is absent or Null gives a Null inside the optional,
    // so callers can tell "no row" apart from "row without a name".
    if (query.isEmpty())
        return std::nullopt;
    return CurrentFieldValue(&query, QStringLiteral("sName"));
}

std::optional<LookupRow> DefaultLookupRow(platform::Dataset& query, const QString& table, const QString& filter)
{
    QString sql = QStringLiteral("Select * From ") + tableName(table);
    // The filter is appended as written, on a new line. An empty filter selects the whole table.
    if (!filter.isEmpty())
        sql += QStringLiteral("\nWhere ") + filter;
    query.close();
    query.setSql(sql);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    // Only the first record is read. With no ORDER BY, which row that is depends on the order the
    // database returns.
    return LookupRow{CurrentFieldValue(&query, QStringLiteral("sID")), CurrentFieldValue(&query, QStringLiteral("sName"))};
}

void FillValueItems(platform::Dataset& query, platform::DbComboBox& combo, const QString& sql,
                    const QVariantMap& params)
{
    query.close();
    query.setSql(sql);
    // Parameters are bound after setSql and before open. For example, FillBaseInfoItems binds kind
    // here for :kind.
    for (auto it = params.begin(); it != params.end(); ++it)
        query.setParam(it.key(), it.value());
    query.open();
    // The two indexes are looked up once, and every row is then read by position.
    const int id = query.fieldIndex(QStringLiteral("sID"));
    const int name = query.fieldIndex(QStringLiteral("sName"));
    for (int row = 0; row < query.recordCount(); ++row)
        combo.addValueItem(toText(query.valueAt(row, name)), query.valueAt(row, id));
    // The rows are already in the combo, so the query can be closed for its next use.
    query.close();
    // A clerk's long name must not widen the box and squeeze its neighbours:
    // the box asks for a few names' room, the layout gives it its share, and
    // the open list is as wide as its longest name.
    combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo.setMinimumContentsLength(kListedNameLength);
    // The open list is made at least as wide as its widest row plus both frame edges and a scroll
    // bar. Long names therefore show in full while the closed box stays narrow.
    combo.view()->setMinimumWidth(combo.view()->sizeHintForColumn(0) + combo.view()->frameWidth() * 2
                                     + combo.view()->verticalScrollBar()->sizeHint().width());
    // Each index change recomputes the box's minimum width from the new choice. The combo is also
    // the connection's context, so the connection ends with the combo and the captured reference
    // never outlives it.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, [&combo] { holdChosenText(combo); });
}

void FillBaseInfoItems(platform::Dataset& query, platform::DbComboBox& combo, const QString& kind)
{
    // The kind is bound as :kind, and rows come back in sID order.
    FillValueItems(query, combo, QStringLiteral("select distinct * from BaseInfo where sUseage=:kind order by sID"),
                   {{QStringLiteral("kind"), kind}});
}

void FillCountyItems(platform::Dataset& query, platform::DbComboBox& combo)
{
    // No parameters: the default empty map binds nothing.
    FillValueItems(query, combo, QStringLiteral("select distinct * from XianQu order by sID"));
}

}  // namespace carewick
