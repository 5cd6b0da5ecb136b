#include "Kt_Class.h"

#include "KtError.h"
#include "Variants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <dlfcn.h>

namespace framework {

namespace {

QString withTrailingSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The parent folder taken from the text alone, as the search has always
// done: drop the trailing '/', keep up to and including the last '/'.
// The parent of "/" is "" (the current folder), and that of "" is "" again.
QString textualParent(const QString& folder)
{
    const QString dropped = folder.left(std::max<qsizetype>(0, folder.size() - 1));
    const qsizetype slash = dropped.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : dropped.left(slash + 1);
}

}  // namespace

QString FindFileInFolder(const QString& folder, const QString& fileName)
{
    if (fileName.isEmpty())
        return {};
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    auto pathOf = [&](const QString& name) {
        // A folder given as text keeps its text; only the current folder is expanded.
        return folder.isEmpty() ? dir.absoluteFilePath(name) : withTrailingSlash(folder) + name;
    };
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return pathOf(fileName);
    // Listed unsorted: sorting by name loads the locale's collator, which
    // costs a program's start more than the listing itself. Only when the
    // name stands in several spellings does the sorted order pick one.
    const auto filters = QDir::Files | QDir::Hidden | QDir::System;
    QStringList matches;
    for (const QString& entry : dir.entryList(filters, QDir::NoSort)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            matches << entry;
    }
    if (matches.size() > 1) {
        for (const QString& entry : dir.entryList(filters, QDir::Name)) {
            if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
                return pathOf(entry);
        }
    }
    return matches.isEmpty() ? QString() : pathOf(matches.constFirst());
}

QString FindFileUpward(const QString& fileName, int levels)
{
    return FindFileUpward(fileName, levels, QCoreApplication::applicationDirPath());
}

QString FindFileUpward(const QString& fileName, int levels, const QString& programFolder)
{
    if (fileName.isEmpty())
        return {};

    // A name with a folder part (or an absolute path) is taken as it stands.
    if (fileName.contains(QLatin1Char('/'))) {
        const QFileInfo info(fileName);
        if (info.isFile())
            return info.absoluteFilePath();
    } else if (const QString here = FindFileInFolder(QString(), fileName); !here.isEmpty()) {
        return here;
    }

    QString folder = withTrailingSlash(programFolder);
    if (const QString found = FindFileInFolder(folder, fileName); !found.isEmpty())
        return found;
    for (int i = 0; i < levels; ++i) {
        const QString parent = textualParent(folder);
        if (const QString found = FindFileInFolder(parent, fileName); !found.isEmpty())
            return found;
        folder = parent;
    }
    return folder;
}

bool LoadDllProc(const QString& libraryPath, const QString& exportName, void*& libraryHandle,
                 void*& procAddress)
{
    if (libraryPath.trimmed().isEmpty() || exportName.trimmed().isEmpty())
        return false;
    // Never let the loader search its paths for a bare name: only the file we mean.
    if (!QDir::isAbsolutePath(libraryPath))
        return false;
    void* handle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return false;
    dlerror();
    void* proc = dlsym(handle, exportName.toUtf8().constData());
    if (!proc) {
        dlclose(handle);
        return false;
    }
    libraryHandle = handle;
    procAddress = proc;
    return true;
}

QVariant IfNull(const QVariant& value, const QVariant& defaultValue)
{
    return platform::var::isNull(value) ? defaultValue : value;
}

QVariant NullIfEmpty(const QVariant& value)
{
    // Only Null equals Null, so the one value replaced is Null itself.
    return platform::var::isNull(value) ? platform::var::null() : value;
}

namespace {

bool toBooleanStrict(const QVariant& v)
{
    if (platform::var::isEmpty(v))
        return false;
    if (platform::var::isNull(v))
        throw KtError(QStringLiteral("无法把空值(Null)转换为布尔值"));
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString: {
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            return number != 0.0;
        throw KtError(QStringLiteral("无法把文本“%1”转换为布尔值").arg(v.toString()));
    }
    default: {
        bool ok = false;
        const double number = v.toDouble(&ok);
        if (ok)
            return number != 0.0;
        throw KtError(QStringLiteral("无法把类型 %1 的值转换为布尔值")
                          .arg(QString::fromLatin1(v.typeName())));
    }
    }
}

}  // namespace

QVariant IIf(const QVariant& condition, const QVariant& whenTrue, const QVariant& whenFalse)
{
    return toBooleanStrict(condition) ? whenTrue : whenFalse;
}

QString PadLeft(const QString& text, int width, const QString& pad)
{
    QString result = text;
    if (pad.isEmpty())
        return result;
    while (result.size() < width)
        result.prepend(pad);
    return result;
}

QString NewGUIDString()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

}  // namespace framework
