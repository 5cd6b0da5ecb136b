#include "ApplicationSetup.h"

#include "AltKeyGuard.h"
#include "ApplicationStyle.h"
#include "BusyWaitNotice.h"
#include "DatabaseCheck.h"
#include "ScreenFont.h"
#include "ThemeIcons.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace framework {

namespace {

/// Loads one translation catalogue from Qt's folder into the application;
/// the translator lives as long as the application does.
bool installCatalogue(const char* catalogue)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QLocale locale{QString::fromLatin1(kProgramLocale)};
    if (translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator)) {
        return true;
    }
    delete translator;
    return false;
}

}  // namespace

bool InstallQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // Once per application object: the flag lives on the object itself, so a
    // test's second application loads them again.
    const char* const kDone = "clinicQtTranslations";
    const QVariant done = app->property(kDone);
    if (done.isValid())
        return done.toBool();
    const bool base = installCatalogue("qtbase");
    app->setProperty(kDone, base);
    return base;
}

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // By default glibc maps every block of 128 KiB or more (a photo's
    // pixels, a list's rows) afresh and unmaps it when freed, and gives the
    // heap's free top back as soon as it passes twice that: each window
    // opened again then touches new pages, one fault per 4 KiB, and on a
    // virtual machine a fault costs more than decoding the photo. Blocks up
    // to 16 MiB come from the heap, and up to 64 MiB of free heap stays for
    // the next window.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

QFont WindowFont()
{
    return platform::ScreenFont(QStringLiteral("宋体"), 13);
}

void PrepareApplication()
{
    KeepFreedMemoryForReuse();
    InstallDatabaseCheck();
    InstallBusyWaitNotice();
    InstallQtTranslations();
    platform::ThemeIcons::install();
    platform::ApplicationStyle::install();
    platform::AltKeyGuard::install();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setFont(WindowFont());
}

}  // namespace framework
