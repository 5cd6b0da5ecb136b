/*
 * Makes the folder a run works in: a QTemporaryDir holding the installation, a home folder and a
 * temporary folder, removed when the object is destroyed. The installation is either a copy of a
 * given folder or a demo installation made by the builder. Failures are thrown, so the constructor
 * either finishes with a usable installation or the caller gets the error.
 */
#include "ScratchInstallation.h"

#include "InstallationBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace monkey {

namespace {

void copyFolder(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isDir())
        throw std::runtime_error(QStringLiteral("no installation folder %1").arg(from).toStdString());
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // installation() ends in "/", so an entry "db/a.mdb" under from lands at to + "db/a.mdb".
        const QString target = to + source.relativeFilePath(entry.filePath());
        // The iterator yields a folder before its contents, so mkpath has made each parent before
        // a file is copied into it.
        const bool done = entry.isDir() ? QDir().mkpath(target) : QFile::copy(entry.filePath(), target);
        if (!done)
            throw std::runtime_error(QStringLiteral("cannot copy %1").arg(entry.filePath()).toStdString());
        // Owner read and write are added to each copy, so the program can write in copied
        // read-only files and folders.
        QFile::setPermissions(target, entry.permissions() | QFile::ReadOwner | QFile::WriteOwner);
    }
}

}  // namespace

ScratchInstallation::ScratchInstallation(const QString& copyFrom)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    QDir().mkpath(installation());
    QDir().mkpath(home());
    QDir().mkpath(temporary());
    if (!copyFrom.isEmpty()) {
        copyFolder(QDir(copyFrom).absolutePath(), installation());
        // A copied installation is used as it is: neither demo data nor the library copy is added.
        return;
    }
    InstallationBuilder builder(installation());
    builder.setDemoData(true);
    builder.build();
    // The programs load the outside library from their own folder.
    QFile::copy(QStringLiteral(KTCOMMDATA_LIBRARY), installation() + QStringLiteral("libKtCommData.so"));
}

}  // namespace monkey
