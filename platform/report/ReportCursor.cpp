/*
 * Adds name-based lookup on top of a cursor's index access. fieldIndex scans fieldNames() without
 * regard to letter case, and value(name) goes through it.
 */
#include "ReportCursor.h"

namespace platform::report {

ReportCursor::~ReportCursor() = default;

int ReportCursor::fieldIndex(const QString& name) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportCursor::value(const QString& field) const
{
    const int index = fieldIndex(field);
    // An unknown name gives an invalid QVariant without calling value(int).
    return index < 0 ? QVariant() : value(index);
}

}  // namespace platform::report
