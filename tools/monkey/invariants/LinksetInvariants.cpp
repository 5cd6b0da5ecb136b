// The configuration tool: every configuration row (KtConfig, in the local
// database and in each main database) has its name sName.
#include "ProgramInvariants.h"

namespace monkey {

namespace {

constexpr KeyColumn kKeys[] = {{"KtConfig", "sName"}};

}  // namespace

QStringList LinksetInvariants(const QString& installation)
{
    QStringList faults;
    for (const QString& file : QStringList{LocalDatabase(installation)} + MainDatabases(installation, faults)) {
        SqliteFile db(file);
        faults += CheckKeys(db, kKeys);
    }
    return faults;
}

}  // namespace monkey
