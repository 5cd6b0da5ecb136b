/*
 * Locates libKtCommData.so in the program folder or a set folder. The constructor binds one export
 * by name through LoadDllProc, and destruction or release unloads it with dlclose.
 */
#include "KtCommDataLibrary.h"

#include "Kt_Class.h"

#include <QCoreApplication>

#include <dlfcn.h>

namespace framework {

namespace {

QString& folderOverride()
{
    // Process-wide; empty means the program folder.
    static QString folder;
    return folder;
}

}  // namespace

QString KtCommDataLibrary::fileName()
{
    return QStringLiteral("libKtCommData.so");
}

QString KtCommDataLibrary::folder()
{
    const QString& chosen = folderOverride();
    return chosen.isEmpty() ? QCoreApplication::applicationDirPath() : chosen;
}

void KtCommDataLibrary::setFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString KtCommDataLibrary::path()
{
    QString base = folder();
    // The slash is added only when missing, so "/opt/app" and "/opt/app/" give the same path.
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + fileName();
}

KtCommDataLibrary::KtCommDataLibrary(const QString& exportName)
{
    LoadDllProc(path(), exportName, m_handle, m_proc);
}

KtCommDataLibrary::~KtCommDataLibrary()
{
    release();
}

void KtCommDataLibrary::release()
{
    if (m_handle)
        dlclose(m_handle);
    // Both pointers are reset, so a second release closes nothing and isBound turns false.
    m_handle = nullptr;
    m_proc = nullptr;
}

}  // namespace framework
