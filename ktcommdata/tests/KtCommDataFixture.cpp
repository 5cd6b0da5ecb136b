/*
 * Gives each test its own temporary folder for libKtCommData.so, registered with KtCommDataLibrary
 * while the ProgramFolder lives, and lets the scripted dialogs read back their last message. place
 * copies a built library over the file, and libraryLoaded checks the process's memory map for that
 * file's path.
 */
#include "KtCommDataFixture.h"

#include "KtCommDataLibrary.h"

#include <QFile>

ProgramFolder::ProgramFolder() : m_path(m_dir.filePath(QStringLiteral("libKtCommData.so")))
{
    framework::KtCommDataLibrary::setFolder(m_dir.path());
}

ProgramFolder::~ProgramFolder()
{
    framework::KtCommDataLibrary::setFolder(QString());
}

void ProgramFolder::place(const char* builtLibrary)
{
    clear();
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(builtLibrary), m_path)) << builtLibrary;
}

void ProgramFolder::clear()
{
    QFile::remove(m_path);
}

bool ProgramFolder::libraryLoaded() const
{
    // A path listed in /proc/self/maps means the file is mapped, so this turns false once the
    // library is unloaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(m_path.toUtf8());
}

QString ScriptedDialogs::lastCaption() const
{
    return shown().empty() ? QString() : shown().back().caption;
}

QString ScriptedDialogs::lastText() const
{
    return shown().empty() ? QString() : shown().back().text;
}

platform::DialogIcon ScriptedDialogs::lastIcon() const
{
    return shown().empty() ? platform::DialogIcon::None : shown().back().icon;
}
