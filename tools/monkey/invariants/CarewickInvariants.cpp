// Case records (each main database SysData/*.db): every patient and every
// line of a patient's medication, check notes and coded lists has its key
// sID (the patient's number for the lines).
#include "ProgramInvariants.h"

namespace monkey {

namespace {

constexpr KeyColumn kKeys[] = {{"Patient", "sID"}, {"ServList", "sID"}, {"CheckList", "sID"},
                               {"BaseInfo", "sID"}, {"DiShi", "sID"},    {"XianQu", "sID"}};

}  // namespace

QStringList CarewickInvariants(const QString& installation)
{
    QStringList faults;
    for (const QString& file : MainDatabases(installation, faults)) {
        SqliteFile db(file);
        faults += CheckKeys(db, kKeys);
    }
    return faults;
}

}  // namespace monkey
