#pragma once
// The only way data reaches the report engine: a forward cursor over named
// fields. A cursor may sit on somebody else's data (a window's dataset), so
// a pass is bracketed by open() and close(), and close() puts the source
// back where its owner left it.
#include <QStringList>
#include <QVariant>

namespace platform::report {

class ReportCursor {
public:
    virtual ~ReportCursor();

    /// Starts a pass; remembers the owner's position.
    virtual void open() = 0;
    /// Ends a pass; the owner's position is restored.
    virtual void close() = 0;
    /// Moves to the first record; false when there is none.
    virtual bool first() = 0;
    /// Moves on; false when the end was reached.
    virtual bool next() = 0;
    virtual bool eof() const = 0;
    /// Field names in order; value(int) takes an index into this list.
    virtual QStringList fieldNames() const = 0;
    /// Value of the current record; Null when there is none.
    virtual QVariant value(int field) const = 0;

    /// Index of a field, matched without regard to letter case; -1 when none.
    int fieldIndex(const QString& name) const;
    QVariant value(const QString& field) const;
};

}  // namespace platform::report
