#pragma once
// The photo stored with a case number, decoded for display.
#include <QImage>
#include <QString>

namespace platform {
class Connection;
}

namespace framegrab {

/// The photo of the `VidioBill` row with that case number; a null image when
/// the row has none or is not there. On the desk's own SQLite file the photo
/// is decoded straight from the database's buffer: a copy of a 120 KB blob
/// for every row the journal shows costs more than the rest of the showing.
/// Otherwise, and for any failure, the connection reads it (and reports).
QImage ReadStoredPhoto(platform::Connection& connection, const QString& caseNumber);

}  // namespace framegrab
