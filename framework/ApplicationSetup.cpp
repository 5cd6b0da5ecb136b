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

QFont WindowFont()
{
    return platform::ScreenFont(QStringLiteral("宋体"), 13);
}

void PrepareApplication()
{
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
