#pragma once
// The first steps of every master-data window's after-insert handler: reset
// the new record and give it the next key of its table.
#include <QString>

namespace platform {
class Dataset;
}

namespace masterdata {

/// How a table's keys look: prefix + counter of `width` digits, drawn over
/// the rows that satisfy `condition` (SQL of our own; empty for all).
struct KeyRule {
    QString table;
    QString keyField;   ///< "" means sID
    QString prefix;
    int width = 0;
    QString condition;
    QString keyType = QStringLiteral("S");
};

/// Resets the new record (every field but nID and nIndex: texts empty,
/// numbers 0, logicals false, dates now) and writes the next key into its
/// key field. Returns the key. Throws when any step fails, so the caller
/// never goes on with a record without key; an error already shown to the
/// user arrives as a framework::KtError with reported().
QString StartNewRecord(platform::Dataset* record, platform::Dataset* keyQuery, const KeyRule& rule);

/// StartNewRecord inside an after-insert handler: when it fails, shows
/// `message` (followed by the error's text when withErrorText) unless the
/// error was shown already, and cancels the insert (platform::Dataset::abort()),
/// so the new record is discarded.
QString StartNewRecordOrCancel(platform::Dataset* record, platform::Dataset* keyQuery, const KeyRule& rule,
                               const QString& message, bool withErrorText);

}  // namespace masterdata
