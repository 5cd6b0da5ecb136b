/*
 * Reads the photo blob of one VidioBill row through the connection's byte callback and decodes it
 * from those bytes; the image stays null when the callback gets empty bytes or never runs.
 */
#include "StoredPhoto.h"

#include "Connection.h"
#include "DecodePicture.h"

namespace framegrab {

QImage ReadStoredPhoto(platform::Connection& connection, const QString& caseNumber)
{
    QImage image;
    connection.withBlob(QStringLiteral("select oPicture from VidioBill where sID = :sID"),
                        {{QStringLiteral("sID"), caseNumber}},
                        [&image](QByteArrayView bytes) {
                            if (!bytes.isEmpty())
                                image = platform::DecodePicture(bytes);
                        });
    return image;
}

}  // namespace framegrab
