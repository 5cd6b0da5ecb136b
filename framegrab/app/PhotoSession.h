#pragma once
// The photo record of the capture window as plain rules, without any widget:
// the sheet (the case data and the photo the window shows), the record it
// was loaded from or last stored as, and what loading, saving, removing and
// clearing does to the table VidioBill (so spelt in every stored photo
// database and report template: the name cannot change) and to the sheet's picture file
// (拍照.bmp). The window adds the camera, the crop frame, editors, commands
// and messages; it asks the session and shows its answer.
//
// The promises kept here:
//  - a photo stays with the number it was stored under. A save stores what
//    the window shows: a photo just taken goes with the number it is saved
//    under; the sheet's stored photo goes to another number only when the
//    user answered Yes to the question the window asks first
//    (photoOfAnotherNumber()), and the default answer stores none for the
//    new number; from the live picture (nothing taken) the record keeps the
//    photo it has stored, and a new record has none. A save never empties a
//    stored photo: removing a record is remove()'s job;
//  - a save is one transaction. The picture file and the sheet change only
//    after it was committed: a failed save leaves the database, the picture
//    file and the sheet as they were (the window keeps the still and its
//    crop frame, so the user can save again);
//  - a record without a photo loads and prints as one: the templates get no
//    picture file (pictureForTemplates() is empty), never another record's;
//  - a stored photo that cannot be decoded loads as none on screen
//    (photoUnreadable(), photoProblem() says why: too large or not a
//    picture), and a save of that record keeps the stored bytes;
//  - the picture file only ever holds a picture the templates can read: a
//    stored photo beyond the picture bounds is refused before anything is
//    written.
//
//     PhotoSession session(con_main, files);
//     session.load(QString());                  // an empty sheet
//     session.photoTaken();                     // 拍照
//     session.save({"C1", "H1", "王"}, crop);    // 拍照.bmp rewritten
//     session.preparePrint(session.storedNumber());
#include "PhotoFiles.h"

#include "DialogService.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

namespace platform {
class Connection;
class Dataset;
}  // namespace platform

namespace framegrab {

/// The case data of a sheet, as the three editors show it.
struct PhotoEntry {
    QString sID;        ///< 病例编号
    QString shospital;  ///< 住院编号
    QString sHandler;   ///< 检验医师
    bool operator==(const PhotoEntry&) const = default;
};

/// Stored photo bytes beyond this are refused unread: a BMP of the largest
/// picture that can be decoded (platform::kMaxPicturePixels at 32 bits) and its headers.
inline constexpr qint64 kMaxStoredPhotoBytes = qint64(4096) * 4096 * 4 + 64 * 1024;

class PhotoSession : public QObject {
    Q_OBJECT
public:
    PhotoSession(platform::Connection& connection, PhotoFiles files, QObject* parent = nullptr);

    /// The stored record of the sheet (or of the number printed last), the
    /// templates' current record.
    platform::Dataset* record() const { return m_record; }

    // --- the sheet -------------------------------------------------------------------
    const PhotoEntry& entry() const { return m_entry; }
    /// The number the sheet is stored under; "" for a sheet never stored.
    const QString& storedNumber() const { return m_storedNumber; }
    /// The sheet's photo as BMP file bytes (as stored); empty when it has none.
    const QByteArray& photo() const { return m_photo; }
    bool hasPhoto() const { return !m_photo.isEmpty(); }
    /// The photo decoded; null when there is none or it cannot be decoded.
    const QImage& photoImage() const { return m_image; }
    /// The sheet holds stored photo bytes that do not decode as a picture.
    bool photoUnreadable() const { return hasPhoto() && m_image.isNull(); }
    /// Why the sheet's photo cannot be shown (in Chinese, naming the limit
    /// when it is too large); "" when it can or there is none.
    const QString& photoProblem() const { return m_problem; }

    /// What the picture area shows: what a save stores depends on it.
    enum class Picture {
        Live,        ///< the live picture: no new photo
        Taken,       ///< a still just taken, with its crop frame, not saved yet
        SheetPhoto,  ///< the sheet's stored photo
    };
    Picture picture() const { return m_picture; }
    /// The editors differ from the sheet, or a photo taken is not saved yet:
    /// leaving the sheet (closing, 新单) asks first.
    bool hasUnsavedChanges(const PhotoEntry& onScreen) const;
    /// The number the photo on screen is stored under when a save under
    /// `number` would file it under that other number: the save's question
    /// (answered in save()). "" when the save asks nothing.
    QString photoOfAnotherNumber(const QString& number) const;

    // --- commands --------------------------------------------------------------------
    /// 拍照: a still is on screen, to be cropped by the next save.
    void photoTaken();
    /// 重拍: the live picture again; a still taken is dropped, the sheet's
    /// stored photo stays with its record.
    void showLive();
    /// The record of that number on the sheet; an empty sheet when the
    /// number is "" or has no row. Throws DbError; the sheet is unchanged then.
    void load(const QString& number);
    /// An empty sheet; nothing stored changes.
    void clear();
    /// Stores the sheet under entry.sID (never empty: the window draws a GUID
    /// text for a sheet without a number) with entry's data and the photo on
    /// screen: the crop of a photo taken (Taken); the sheet's photo (under
    /// another number only with Yes to photoOfAnotherNumber()'s question:
    /// No or None keeps the record's own stored photo, none for a new one);
    /// nothing new from the live picture. Cancel stores nothing and returns
    /// "". Returns the number stored; the sheet is the record as stored.
    /// One transaction; then the picture file holds the photo (it is left
    /// alone without one). Throws DbError, or PhotoFileError when the stored
    /// photo could not be written into the picture file (the record is
    /// stored then).
    QString save(PhotoEntry entry, const QImage& crop = QImage(),
                 platform::DialogButton answer = platform::DialogButton::None);
    /// Deletes the record of that number; the sheet becomes empty. Throws
    /// framework::KtError (nothing deleted) when there is no such record.
    void remove(const QString& number);
    /// Deletes every record; the sheet becomes empty.
    void removeAll();
    /// Makes the stored record of that number the templates' record and puts
    /// its photo into the picture file; false when no record has that number.
    /// Throws PhotoFileError, writing nothing, when the stored photo is too
    /// large or not a picture (the message names the number and says why).
    bool preparePrint(const QString& number);
    /// The picture file when the record prepared for printing has a photo, else "".
    QString pictureForTemplates() const;

    /// The BMP file bytes of a picture, as a photo is stored.
    static QByteArray BmpBytes(const QImage& image);
    /// A stored photo decoded within the picture bounds; a null image with
    /// why set when it is too large (naming the limit) or not a picture.
    static QImage DecodePhoto(const QByteArray& bytes, QString* why);

private:
    void openRecord(const QString& number);
    void writePictureFile(const QByteArray& picture) const;
    void setSheet(PhotoEntry entry, QString storedNumber, QByteArray photo);

    platform::Connection& m_connection;
    PhotoFiles m_files;
    platform::Dataset* m_record = nullptr;
    PhotoEntry m_entry;
    QString m_storedNumber;
    QByteArray m_photo;
    QImage m_image;
    QString m_problem;
    Picture m_picture = Picture::Live;
    bool m_printHasPhoto = false;
};

}  // namespace framegrab
