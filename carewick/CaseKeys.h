#pragma once
// Keys the case-record program draws: a patient gets six digits (000001 ...),
// a county and a coded-list row five (00001 ...). The next key is the
// highest all-digit key of that width plus one, so a key typed by hand in
// another shape (2008A1, 12345 for a patient) neither blocks drawing nor counts.
#include <QString>

namespace platform {
class Dataset;
}

namespace carewick {

constexpr int kPatientKeyWidth = 6;
constexpr int kListKeyWidth = 5;

/// The next key of the table; query runs the search. Throws (after the
/// key routine has shown its message) when no key can be drawn.
QString NextCaseKey(platform::Dataset* query, const QString& table, int width);

}  // namespace carewick
