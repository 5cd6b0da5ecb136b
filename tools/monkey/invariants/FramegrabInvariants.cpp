// The photo desk (framegrab/SysData.MDB): every stored photo (VidioBill)
// has its case number sID and the settings row its name.
#include "ProgramInvariants.h"

namespace monkey {

namespace {

constexpr KeyColumn kKeys[] = {{"VidioBill", "sID"}, {"config", "sID"}};

}  // namespace

QStringList FramegrabInvariants(const QString& installation)
{
    QStringList faults;
    const QString file = PhotoDatabase(installation, faults);
    if (file.isEmpty())
        return faults;
    SqliteFile db(file);
    return faults + CheckKeys(db, kKeys);
}

}  // namespace monkey
