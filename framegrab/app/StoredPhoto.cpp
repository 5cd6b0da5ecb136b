#include "StoredPhoto.h"

#include "Connection.h"

#include <sqlite3.h>

#include <memory>

namespace framegrab {

namespace {

const char* const kPhotoSql = "select oPicture from VidioBill where sID = :sID";

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

/// false when the statement could not run here; `image` stays null then.
bool decodeInPlace(sqlite3* db, const QString& caseNumber, QImage& image)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, kPhotoSql, -1, &raw, nullptr) != SQLITE_OK)
        return false;
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
    const QByteArray key = caseNumber.toUtf8();
    if (sqlite3_bind_text(raw, 1, key.constData(), static_cast<int>(key.size()), SQLITE_STATIC) != SQLITE_OK)
        return false;
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE)
        return true;
    if (rc != SQLITE_ROW)
        return false;
    const auto* bytes = static_cast<const uchar*>(sqlite3_column_blob(raw, 0));
    const int size = sqlite3_column_bytes(raw, 0);
    if (bytes && size > 0)
        image = QImage::fromData(bytes, size);
    return true;
}

}  // namespace

QImage ReadStoredPhoto(platform::Connection& connection, const QString& caseNumber)
{
    QImage image;
    if (sqlite3* db = connection.sqliteHandle(); db && decodeInPlace(db, caseNumber, image))
        return image;
    const QByteArray bytes =
        connection.scalar(QString::fromLatin1(kPhotoSql), {{QStringLiteral("sID"), caseNumber}}).toByteArray();
    return QImage::fromData(bytes);
}

}  // namespace framegrab
