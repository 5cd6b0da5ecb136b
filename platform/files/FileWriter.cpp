#include "FileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString causeText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘已满");
    case EFBIG: return QStringLiteral("文件超出了系统允许的大小");
    case EACCES:
    case EPERM: return QStringLiteral("没有写入权限");
    case EROFS: return QStringLiteral("磁盘是只读的");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("文件夹不存在");
    case EISDIR: return QStringLiteral("同名的文件夹已经存在");
    case ENAMETOOLONG: return QStringLiteral("文件名太长");
    case EMFILE:
    case ENFILE: return QStringLiteral("打开的文件太多");
    case EIO: return QStringLiteral("磁盘读写出错");
    default: return QStringLiteral("系统出错");
    }
}

/// True when the file already holds exactly these bytes.
bool holds(const QString& path, const struct stat& status, const QByteArray& bytes)
{
    if (!S_ISREG(status.st_mode) || status.st_size != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

/// Every byte to the descriptor; false with errno set when one write fails.
bool writeAll(int fd, const QByteArray& bytes)
{
    // In pieces: no single call is asked for more than the system takes at once.
    constexpr qsizetype kPiece = 1024 * 1024;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(std::min(kPiece, bytes.size() - done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

/// A new file beside the target, not there before: its descriptor, or -1
/// with errno set.
int createBeside(const QString& target, mode_t mode, QByteArray& name)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.part").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                    QLatin1Char('0'))));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

/// The folder's entry of a renamed file reaches the disk too (best effort:
/// some file systems refuse to sync a folder, and the file itself is whole).
void syncFolder(const QString& target)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

QString FileWriter::failureText(const QString& path, int error)
{
    return QStringLiteral("无法写入文件“%1”：%2。\r%3")
        .arg(QDir::toNativeSeparators(path), causeText(error), QString::fromUtf8(strerrordesc_np(error)));
}

QString FileWriter::replace(const QString& path, const QByteArray& bytes, NewFile newFile)
{
    const QFileInfo link(path);
    const QString target = link.isSymLink() ? link.symLinkTarget() : path;
    const QByteArray native = QFile::encodeName(target);

    struct stat status {};
    const bool existed = ::stat(native.constData(), &status) == 0;
    if (existed && S_ISDIR(status.st_mode))
        return failureText(target, EISDIR);
    if (existed && holds(target, status, bytes))
        return {};

    const mode_t mode = newFile == NewFile::OwnerOnly ? S_IRUSR | S_IWUSR : 0666;
    QByteArray temporary;
    const int fd = createBeside(target, mode, temporary);
    if (fd < 0)
        return failureText(target, errno);
    bool ok = (!existed || ::fchmod(fd, status.st_mode & 07777) == 0) && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.constData(), native.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return failureText(target, error);
    }
    syncFolder(target);
    return {};
}

}  // namespace platform
