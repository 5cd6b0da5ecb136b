#pragma once
// The photo stored with a case number, decoded for display.
#include <QImage>
#include <QString>

namespace platform {
class Connection;
}

namespace framegrab {

/// The photo of the `VidioBill` row with that case number; a null image when
/// the row has none or is not there. The photo is decoded from the bytes
/// where the connection holds them (in place on the desk's own SQLite file):
/// a copy of a 120 KB blob for every row the journal shows costs more than
/// the rest of the showing. Throws DbError when the database fails.
QImage ReadStoredPhoto(platform::Connection& connection, const QString& caseNumber);

}  // namespace framegrab
