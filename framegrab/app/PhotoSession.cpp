#include "PhotoSession.h"

#include "Connection.h"
#include "Dataset.h"
#include "DecodePicture.h"
#include "FileWriter.h"
#include "KtError.h"
#include "Kt_DataFunction.h"

#include <QBuffer>

#include <optional>
#include <stdexcept>

namespace framegrab {

namespace {

const QString kRecordSql = QStringLiteral("select * from VidioBill where sID = :sID");

QString textOf(const platform::Dataset* record, const char* field)
{
    return framework::GetFieldValue(record, QString::fromLatin1(field), QString()).toString();
}

}  // namespace

PhotoSession::PhotoSession(platform::Connection& connection, PhotoFiles files, QObject* parent)
    : QObject(parent), m_connection(connection), m_files(std::move(files))
{
    m_record = new platform::Dataset(&connection, this);
    m_record->setObjectName(QStringLiteral("qry_main"));
    m_record->setUpdateTable(QStringLiteral("VidioBill"));
    m_record->setKeyFields({QStringLiteral("sID")});
}

QByteArray PhotoSession::BmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes;
}

QImage PhotoSession::DecodePhoto(const QByteArray& bytes, QString* why)
{
    if (bytes.size() > kMaxStoredPhotoBytes) {
        // Not even read: no photo of this desk comes near the bound.
        *why = QStringLiteral("图片太大（%1 MB），超过了允许的最大 %2 MB")
                   .arg(double(bytes.size()) / (1024 * 1024), 0, 'f', 1)
                   .arg(kMaxStoredPhotoBytes / (1024 * 1024));
        return QImage();
    }
    return platform::DecodePicture(bytes, nullptr, why);
}

void PhotoSession::openRecord(const QString& number)
{
    // An empty number finds no row, so the sheet comes up empty.
    m_record->close();
    m_record->setSql(number.isEmpty() ? kRecordSql + QStringLiteral(" and 1=0") : kRecordSql);
    m_record->setParam(QStringLiteral("sID"), number);
    m_record->open();
}

void PhotoSession::setSheet(PhotoEntry entry, QString storedNumber, QByteArray photo)
{
    m_entry = std::move(entry);
    m_storedNumber = std::move(storedNumber);
    m_photo = std::move(photo);
    m_problem.clear();
    m_image = m_photo.isEmpty() ? QImage() : DecodePhoto(m_photo, &m_problem);
    m_picture = m_photo.isEmpty() ? Picture::Live : Picture::SheetPhoto;
}

bool PhotoSession::hasUnsavedChanges(const PhotoEntry& onScreen) const
{
    return m_picture == Picture::Taken || onScreen != m_entry;
}

QString PhotoSession::photoOfAnotherNumber(const QString& number) const
{
    // Case numbers are found without regard to case: "a1" is A1's record.
    // A photo just taken belongs to no number until it is saved.
    if (m_picture != Picture::SheetPhoto || m_storedNumber.compare(number, Qt::CaseInsensitive) == 0)
        return QString();
    return m_storedNumber;
}

void PhotoSession::photoTaken() { m_picture = Picture::Taken; }

void PhotoSession::showLive() { m_picture = Picture::Live; }

void PhotoSession::load(const QString& number)
{
    openRecord(number);
    if (m_record->isEmpty()) {
        clear();
        return;
    }
    setSheet({textOf(m_record, "sID"), textOf(m_record, "shospital"), textOf(m_record, "sHandler")},
             textOf(m_record, "sID"),
             framework::GetFieldValue(m_record, QStringLiteral("opicture"), QByteArray()).toByteArray());
}

void PhotoSession::clear() { setSheet({}, QString(), QByteArray()); }

QString PhotoSession::save(PhotoEntry entry, const QImage& crop, platform::DialogButton answer)
{
    if (entry.sID.isEmpty())
        throw std::invalid_argument("PhotoSession::save: no case number");
    // nullopt: the record keeps the photo it has stored (none for a new one).
    std::optional<QByteArray> photo;
    if (m_picture == Picture::Taken && !crop.isNull()) {
        photo = BmpBytes(crop);
    } else if (!photoOfAnotherNumber(entry.sID).isEmpty()) {
        if (answer == platform::DialogButton::Cancel)
            return QString();
        if (answer == platform::DialogButton::Yes)
            photo = m_photo;
    }
    QVariantMap values{{QStringLiteral("sID"), entry.sID},
                       {QStringLiteral("shospital"), entry.shospital},
                       {QStringLiteral("sHandler"), entry.sHandler}};
    if (photo)
        values.insert(QStringLiteral("oPicture"), *photo);
    {
        platform::Transaction transaction(m_connection);
        const bool stored = m_connection.scalar(QStringLiteral("select count(*) from VidioBill where sID = :sID"),
                                                {{QStringLiteral("sID"), entry.sID}})
                                .toInt()
                            > 0;
        // The number is written too: it is found without regard to case, and
        // the record takes the spelling on screen. Without a photo to store
        // the stored one is left as it is.
        if (stored) {
            m_connection.exec(QStringLiteral("update VidioBill set sID = :sID, shospital = :shospital, "
                                             "sHandler = :sHandler%1 where sID = :sID")
                                  .arg(photo ? QStringLiteral(", oPicture = :oPicture") : QString()),
                              values);
        } else {
            values.insert(QStringLiteral("oPicture"), photo.value_or(QByteArray()));
            m_connection.exec(QStringLiteral("insert into VidioBill (sID, shospital, sHandler, oPicture) "
                                             "values (:sID, :shospital, :sHandler, :oPicture)"),
                              values);
        }
        transaction.commit();
    }
    const QString number = entry.sID;
    openRecord(number);
    setSheet(std::move(entry), number,
             framework::GetFieldValue(m_record, QStringLiteral("opicture"), QByteArray()).toByteArray());
    // Only a picture the templates can read goes into the picture file.
    if (!m_image.isNull())
        writePictureFile(m_photo);
    return number;
}

void PhotoSession::remove(const QString& number)
{
    m_record->close();
    const int removed =
        m_connection.exec(QStringLiteral("delete from VidioBill where sID = :sID"), {{QStringLiteral("sID"), number}})
            .numRowsAffected();
    if (removed <= 0)
        throw framework::KtError(QStringLiteral("没有病例编号为“%1”的记录，没有删除任何数据。").arg(number));
    clear();
}

void PhotoSession::removeAll()
{
    m_record->close();
    platform::Transaction transaction(m_connection);
    m_connection.exec(QStringLiteral("delete from VidioBill"));
    transaction.commit();
    clear();
}

bool PhotoSession::preparePrint(const QString& number)
{
    m_printHasPhoto = false;
    openRecord(number);
    if (m_record->isEmpty())
        return false;
    const QByteArray photo = framework::GetFieldValue(m_record, QStringLiteral("opicture"), QByteArray()).toByteArray();
    if (!photo.isEmpty()) {
        // Checked before it is written: the templates could not read a
        // picture beyond the bounds, and 拍照.bmp would keep the waste.
        // Only a picture too large is held back: an object the picture
        // reader does not know (a stored OLE object) goes to the templates
        // as before, which draw its cached bitmap.
        QString why;
        if (DecodePhoto(photo, &why).isNull() && why.contains(QStringLiteral("太大")))
            throw PhotoFileError(QStringLiteral("病例编号“%1”保存的图片不能打印：%2。").arg(number, why));
        writePictureFile(photo);
        m_printHasPhoto = true;
    }
    return true;
}

QString PhotoSession::pictureForTemplates() const { return m_printHasPhoto ? m_files.pictureFile() : QString(); }

void PhotoSession::writePictureFile(const QByteArray& picture) const
{
    // Written beside and renamed over: the templates never read half a picture.
    platform::FileWriter::write<PhotoFileError>(m_files.pictureFile(), picture);
}

}  // namespace framegrab
