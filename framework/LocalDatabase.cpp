/*
 * Supplies the local database password: the environment value, or the built-in fallback when that
 * is empty. It also builds Jet OLE DB connection strings in four shapes through
 * platform::ConnectionString. The two-argument overload only fills in the local password and hands
 * over to the three-argument one.
 */
#include "LocalDatabase.h"

#include "ConnectionString.h"

#include <QtGlobal>

namespace framework {

namespace {

// What installations were shipped with; a site changes it through the
// environment variable, never by editing the code.
const char* const kShippedPassword = "pelmarowd";

const QString kJetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");

}  // namespace

QString LocalDatabasePassword()
{
    const QString configured = qEnvironmentVariable(kSysDataPasswordVariable);
    // An empty variable counts as unset, so the fallback applies both when it is missing and when
    // it is set to nothing.
    return configured.isEmpty() ? QString::fromLatin1(kShippedPassword) : configured;
}

QString JetConnectionString(const QString& databaseFile, JetStringForm form)
{
    return JetConnectionString(databaseFile, form, LocalDatabasePassword());
}

QString JetConnectionString(const QString& databaseFile, JetStringForm form, const QString& password)
{
    platform::ConnectionString cs;
    cs.setValue(QStringLiteral("Provider"), kJetProvider);
    // The switch sets only the keys that differ by form. Provider before it and the password after
    // it are shared by all four forms.
    switch (form) {
    case JetStringForm::MainV1:
        cs.setValue(QStringLiteral("User ID"), QStringLiteral("Admin"));
        cs.setValue(QStringLiteral("Data Source"), databaseFile);
        break;
    case JetStringForm::MainV2:
        cs.setValue(QStringLiteral("Locale Identifier"), QStringLiteral("2057"));
        cs.setValue(QStringLiteral("Persist Security Info"), QStringLiteral("False"));
        cs.setValue(QStringLiteral("User ID"), QStringLiteral("Admin"));
        cs.setValue(QStringLiteral("Data Source"), databaseFile);
        break;
    case JetStringForm::ConfigReader:
        cs.setValue(QStringLiteral("Data Source"), databaseFile);
        cs.setValue(QStringLiteral("Persist Security Info"), QStringLiteral("False"));
        break;
    case JetStringForm::Linkset:
        cs.setValue(QStringLiteral("Data Source"), databaseFile);
        break;
    }
    // Set for every form with whatever password was passed, so callers of the three-argument
    // overload decide it entirely.
    cs.setValue(QStringLiteral("Jet OLEDB:Database Password"), password);
    return cs.toString();
}

}  // namespace framework
