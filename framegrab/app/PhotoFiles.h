#pragma once
// The files of the photo desk, all placed from its program folder (where
// its SysData.MDB lies): the database, its restore copy backup/SysData.mdb,
// the picture file the sheets print, the templates and the backup folder.
//
// BuildNewData restores a missing database from the restore copy; backupData
// takes a consistent copy of the open database into SysData/Backup/ under
// the time stamp. Both write a temporary file first and rename it into
// place without replacing anything, so no file is ever half written or
// overwritten.
#include <QDateTime>
#include <QString>

#include <functional>
#include <stdexcept>

namespace platform {
class Connection;
}

namespace framegrab {

/// A failure with the message the user sees (without the routine's tag).
class PhotoFileError : public std::runtime_error {
public:
    explicit PhotoFileError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class PhotoFiles {
public:
    explicit PhotoFiles(QString programFolder);

    const QString& programFolder() const { return m_folder; }
    /// The database, spelled as on disk when it exists (else "SysData.MDB").
    QString database() const;
    QString pictureFile() const;
    QString reportFolder() const;
    QString backupFolder() const;
    /// SysConfig.ini found upwards from the program folder; when there is
    /// none, the one to create in the program folder.
    QString iniFile() const;

    /// Restores the database from backup/SysData.mdb when it is missing.
    /// Throws PhotoFileError "数据文件丢失", "备份数据库…已损坏…" (the
    /// template fails SQLite's check: nothing is copied) or "拷贝文件出错"
    /// with its cause as a second line.
    void BuildNewData() const;
    /// Copies the database (read through `live` when it is open on an SQLite
    /// file, so the copy is consistent while the program works on it; else
    /// from the file itself) to
    /// SysData/Backup/<yyyyMMddhhmmss>.mdb; returns the copy's path. Throws
    /// PhotoFileError "源数据库文件丢失" or "拷贝文件出错" with its cause as
    /// a second line (a copy of that second exists, the disk is full, no
    /// permission, the database is a folder).
    QString backupData(const platform::Connection* live, const QDateTime& now) const;

private:
    QString m_folder;
};

}  // namespace framegrab
