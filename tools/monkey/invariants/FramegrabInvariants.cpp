// The photo desk (framegrab/SysData.MDB): every stored photo (VidioBill)
// has its case number sID and the settings row its name.
#include "ProgramInvariants.h"

#include "InstallationDatabases.h"

namespace monkey {

namespace {

constexpr KeyColumn kKeys[] = {{"VidioBill", "sID"}, {"config", "sID"}};

}  // namespace

QStringList FramegrabInvariants(const QString& installation)
{
    QStringList faults;
    for (const QString& file : InstallationDatabases(installation))
        if (file.contains(QLatin1String("/framegrab/"))) {
            SqliteFile db(file);
            faults += CheckKeys(db, kKeys);
        }
    return faults;
}

}  // namespace monkey
