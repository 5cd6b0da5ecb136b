#pragma once
#include <QString>
#include <QVariant>

namespace platform {

/// The field kinds the windows and the data routines distinguish.
enum class FieldKind {
    String,    ///< short text
    Memo,      ///< long text (declared LONGTEXT / NTEXT)
    Integer,
    AutoInc,   ///< auto-increment integer key
    Float,
    Currency,
    Boolean,
    DateTime,
    Date,
    Time,
    Blob,
    Unknown,
};

bool isTextKind(FieldKind k);      ///< String or Memo
bool isNumericKind(FieldKind k);   ///< Integer, AutoInc, Float, Currency
bool isDateKind(FieldKind k);      ///< DateTime, Date, Time

/// One column of a Dataset: what it is and how windows show it.
struct Field {
    QString name;
    FieldKind kind = FieldKind::String;
    QString displayLabel;   ///< caption in grids and exports; the name by default
    int displayWidth = 10;  ///< characters
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    QString baseTable;      ///< table the column comes from ("" for expressions)
    QString baseColumn;     ///< column name in that table
    bool isKey = false;     ///< part of the key used to write rows back

    bool isAutoIncrement() const { return kind == FieldKind::AutoInc; }
};

/// The kind for a declared column type, or the schema's name convention
/// (first letter s/n/d/l/o) when the declared type says nothing.
FieldKind fieldKindFor(const QString& declaredType, const QString& columnName);
/// A value stored by SQLite converted to the field's kind (ISO text to
/// QDateTime, 0/1 to bool ...). Nulls stay Null, typed for the kind.
QVariant fromStorage(FieldKind kind, const QVariant& stored);

}  // namespace platform
