#pragma once
// The one way the suite writes a file outside its databases: SysConfig.ini,
// report templates and their .bak, saved reports (.rpd), PDF, CSV and xlsx
// exports, the photo desk's 拍照.bmp. Afterwards the file holds the bytes
// given, whole, or it is exactly as it was.
//
//  - The bytes go to a new file beside the target through write(2), every
//    call checked and a short write continued, then fsync(2) and close(2),
//    both checked, and only then rename(2) over the target. Any failure
//    removes the new file and leaves the target untouched. (QSaveFile is not
//    used: on Qt 6.4 its commit() can report success after a write that
//    failed on a full disk, and the target became empty.)
//  - A target that already holds exactly these bytes is not touched: no
//    rewrite, no new modification time, nothing that can fail on a full disk.
//  - A replaced file keeps its permissions; a new one gets the usual ones
//    (0666 less the umask), or its owner's alone with NewFile::OwnerOnly.
//    A symbolic link is followed: the file it names is replaced.
//  - A failure is a Chinese sentence that names the file and its cause
//    (磁盘已满, 没有写入权限, 文件夹不存在, …), the system's own text on a
//    line of its own behind it (a detail when shown). It is thrown as the
//    caller's own error type, so the one box the caller already shows for
//    its failures shows this one too; the writer shows nothing itself.
//
//     FileWriter::write<ReportError>(fileName, bytes);
#include <QByteArray>
#include <QString>

namespace platform {

class FileWriter {
public:
    /// The permissions of a file that does not exist yet.
    enum class NewFile { Shared, OwnerOnly };

    /// Writes the file as above; throws Error(text) when it could not.
    template <typename Error>
    static void write(const QString& path, const QByteArray& bytes, NewFile newFile = NewFile::Shared)
    {
        const QString failure = replace(path, bytes, newFile);
        if (!failure.isEmpty())
            throw Error(failure);
    }

    /// Writes the file as above; the failure text, empty when the file now
    /// holds the bytes.
    static QString replace(const QString& path, const QByteArray& bytes, NewFile newFile = NewFile::Shared);

    /// The failure text for the file and a system error number.
    static QString failureText(const QString& path, int error);
};

}  // namespace platform
