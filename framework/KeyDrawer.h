#pragma once
// New record keys that stay unique when several stations add records at
// once. A key is drawn when a record is started, so the user sees it while
// filling the record in; another station may store the same key before this
// one saves, so the key is checked once more just before the save and, when
// it is taken, drawn again.
//
//     KeyDrawer keys(scratch, {{"CBill", "CList"}, "sID", "XS_00001_", 10});
//     record.setValue("sID", keys.draw());                  // on starting the record
//     ...
//     const QString stored = keys.drawAgainIfTaken(shown);  // just before the save
//
// What is drawn: prefix + a counter of `width` digits (key type "S"), or a
// plain number (key type "N"), one above the highest key of that prefix and
// width over every table of the source (BuildNewSID); a table other than the
// first may hold keys of records not stored yet (lines written ahead of their
// bill), and those count as used.
// When it is drawn again: only when the first table, where finished records
// are stored, already holds the key (compared as the database compares it).
// What a failure leaves: nothing is written anywhere; drawing shows why
// ("取新编号出错！…", e.g. a counter that no longer
// fits its width) and throws KtError with reported() true; a failed check
// throws the engine's error, not yet shown. The caller keeps its old key.
#include <QString>
#include <QStringList>

namespace platform {
class Dataset;
}

namespace framework {

/// Where a table's new keys come from.
struct KeySource {
    QStringList tables;                         ///< first: where records are stored
    QString keyField = QStringLiteral("sID");
    QString prefix;
    int width = 0;
    QString condition;                          ///< SQL of our own, added to every table's search
    QString keyType = QStringLiteral("S");
};

class KeyDrawer {
public:
    /// Draws through `scratch` (left open on its last result); the source's
    /// tables and key field are checked as SQL names when used.
    KeyDrawer(platform::Dataset* scratch, KeySource source);

    /// The next free key of the source.
    QString draw() const;

    /// True when a record of the first table is stored under `key`.
    bool isTaken(const QString& key) const;

    /// `key` when it is still free, else a newly drawn one.
    QString drawAgainIfTaken(const QString& key) const;

    const KeySource& source() const { return m_source; }

private:
    platform::Dataset* m_scratch;
    KeySource m_source;
};

}  // namespace framework
