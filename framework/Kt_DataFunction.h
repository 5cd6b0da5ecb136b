#pragma once
// The data-access routines every window calls instead of touching dataset
// fields directly: field access with defaults and edit-state handling,
// resetting a new record, (re)opening a query, single values by SQL, key
// generation and the KtConfig name/value table.
//
// Each routine has its own way of reporting failure, and callers rely on it:
//  - shows a message box (platform::dialogs()) and returns a default/false:
//      GetFieldValue, SetFieldValue, ReadSysConfig, ReadSysMIDASConfig,
//      WriteSysMIDASConfig;
//  - throws KtError("[Tag]sentence\r" + cause):
//      GetDefaultFieldValue, OpenQuery, GetSQLResult, WriteSysConfig;
//  - swallows errors: GetFieldNo, SetFieldProperty, GetSQLResultDef, IfNullDef,
//      VarInList;
//  - lets errors pass unchanged (platform::DbError, KtError): ClearRecord.
//  - BuildNewSID shows its message and then throws KtError (reported() true),
//    so a caller never goes on with an empty key.
//
// Variants follow platform/data/Variants.h: QVariant() is Empty, a valid
// QVariant with isNull() is Null.
#include "KtDefineTypes.h"

#include "Dataset.h"
#include "Field.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace framework {

// --- field access --------------------------------------------------------------

/// Ordinal of the first field named so (ignoring case); -1 when the dataset
/// is missing or closed, the name empty or unknown, or on any error.
int GetFieldNo(const platform::Dataset* dataset, const QString& fieldName);
/// Sets the label (when not empty), the width (when not -1), visible and
/// read-only of a field. False when the field is missing or on any error.
bool SetFieldProperty(platform::Dataset* dataset, const QString& fieldName,
                      const QString& displayLabel, int displayWidth, bool visible, bool readOnly);
/// The field's value of the current record; the default when there is no
/// current record, no such field, or the value is Null. An error shows
/// "[GetFieldValue]取值出错！\r..." and returns the default.
QVariant GetFieldValue(const platform::Dataset* dataset, const QString& fieldName,
                       const QVariant& defaultValue);
/// Writes a value into the current record, first putting a browsed record
/// into edit state when allowEdit (otherwise false). A memo field receiving
/// Null or "" stores "\r\n". False when there is no current record or no
/// such field; an error shows "[SetFieldValue]写字段值出错了！\r..." and gives false.
bool SetFieldValue(platform::Dataset* dataset, const QString& fieldName, const QVariant& value,
                   bool allowEdit = true);
/// Default for the field's kind: "" for texts and memos, the current moment
/// for date/time and time fields, 0 for numbers, false for Booleans, the
/// integer -700000 (no date) for date-only fields; Null for anything else.
QVariant GetDefaultFieldValue(const platform::Field& field);
/// Resets every field of the current record (put into edit state if
/// browsing) except those named in skipNames (ignoring case), auto-increment
/// fields when skipAutoInc, read-only fields when skipReadOnly: texts get
/// textDefault, memos "", numbers numberDefault, Booleans boolDefault, dates
/// dateDefault (an invalid QDateTime meaning the current moment).
/// False without a dataset or current record. Errors pass through.
bool ClearRecord(platform::Dataset* dataset, const QStringList& skipNames,
                 const QString& textDefault = QString(), int numberDefault = 0,
                 bool boolDefault = false, const QDateTime& dateDefault = QDateTime(),
                 bool skipAutoInc = true, bool skipReadOnly = true);

// --- queries ---------------------------------------------------------------------

/// Replaces the SQL when it differs from the current one (ignoring case and
/// surrounding blanks), then requeries an open query or opens a closed one.
/// Throws KtError("[OpenQuery]打开连接出错！\r" + cause + "\r\r" + sql).
bool OpenQuery(platform::Dataset* query, const QString& sql);
/// The named field (or, with an empty name, the first field) of the first
/// row; Null when the SQL is blank, there is no row or no such field.
/// Throws KtError("[GetSQLResult(1)]获取指令结果出错！\r" + sql + "\r" + cause).
QVariant GetSQLResult(platform::Dataset* query, const QString& sql,
                      const QString& fieldName = QString());
/// GetSQLResult with the default for Null and for any error.
QVariant GetSQLResultDef(platform::Dataset* query, const QString& sql, const QString& fieldName,
                         const QVariant& defaultValue);

// --- Variant helpers ---------------------------------------------------------------

/// True when a list element equals the value (platform::var::equals).
bool VarInList(const QVariant& value, const QVariantList& list);
/// The default when the value is Null, else the value.
QVariant IfNullDef(const QVariant& value, const QVariant& defaultValue);

// --- keys ----------------------------------------------------------------------------

/// A new key for `table`: the highest existing key of the same prefix and
/// width plus one (key type "S": prefix + counter padded with padText to
/// `width`), or the highest numeric key plus one (key type "N", returned as
/// a qlonglong). keyField "" means "sID", keyType "" means "S" (compared
/// upper-cased). extraCondition is SQL written by the program (never user
/// input) and is added as "And (...)". The query is left open on its result.
///
/// Never returns an empty key: on any failure (missing query, table or key
/// name not [A-Za-z0-9_], key type other than S/N, SQL error, a highest key
/// whose counter is not a number, a counter that no longer fits the width)
/// it shows "[BuildNewSID]取新编号出错！\r" + cause and throws
/// KtError with reported() true.
QVariant BuildNewSID(platform::Dataset* query, const QString& table, const QString& keyField,
                     const QString& prefix, int width, const QString& extraCondition = QString(),
                     const QString& keyType = QStringLiteral("S"),
                     const QString& padText = QStringLiteral("0"));
/// The SELECT BuildNewSID runs (lines joined by '\n'); the prefix is bound
/// as :prefix (the trimmed prefix). Throws KtError on a bad table or key
/// name or key type. For tests and diagnostics.
QString BuildNewSIDSql(platform::Dialect dialect, const QString& table, const QString& keyField,
                       const QString& prefix, int width, const QString& extraCondition,
                       const QString& keyType);

// --- KtConfig ------------------------------------------------------------------------

/// The value of row `name` (matched ignoring case) from a query on KtConfig
/// ("Select * From KtConfig"; opened when closed): the column typeLetter +
/// "Value" (S, N or L; "" means S). A missing row gives the default and,
/// with createMissing, is appended (sName, sType upper-cased, lEnable true,
/// the value column = the default). A Null value gives the default. Errors
/// show "[ReadSysConfig]读取配置出错了！" + query name + "\r" + cause, cancel
/// a half-written row and give the default.
QVariant ReadSysConfig(platform::Dataset* query, const QString& name, const QString& typeLetter,
                       const QVariant& defaultValue, bool createMissing = false);
/// Writes row `name` (matched ignoring case, appended and cleared when
/// missing): sName, sType upper-cased, the value column, lEnable true and
/// nSysFlag. With useTransaction the write runs in a transaction. On failure
/// the pending row is cancelled, a transaction rolled back and the dataset
/// reread, and KtError("[WriteSysConfig]写入系统配置出错\r" + cause) is thrown.
bool WriteSysConfig(platform::Dataset* dataset, const QString& name, const QString& typeLetter,
                    const QVariant& value, int sysFlag, bool useTransaction);
/// Reads the ten application-server rows (name + suffix) into the record
/// (defaults: type 1, port 211, empty texts). On failure shows
/// "[ReadSysMIDASConfig]读取系统配置中远程网络访问设置出错！\r..." and leaves the
/// record unchanged; false.
bool ReadSysMIDASConfig(platform::Dataset* query, _MIDASConnectConfig& config,
                        const QString& nameSuffix = QString());
/// Writes the ten application-server rows (system flag 1) in one
/// transaction: all or none. On failure shows
/// "[WriteSysMIDASConfig]保存系统配置中远程网络访问设置出错！\r..."; false.
bool WriteSysMIDASConfig(platform::Dataset* query, const _MIDASConnectConfig& config,
                         const QString& nameSuffix = QString());

}  // namespace framework
