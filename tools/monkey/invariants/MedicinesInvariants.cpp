// The medicine register (the local database SysData.MDB): every medicine
// (Fittings) and category (FitType) has its key sID.
#include "ProgramInvariants.h"

namespace monkey {

namespace {

constexpr KeyColumn kKeys[] = {{"Fittings", "sID"}, {"FitType", "sID"}};

}  // namespace

QStringList MedicinesInvariants(const QString& installation)
{
    SqliteFile db(LocalDatabase(installation));
    return CheckKeys(db, kKeys);
}

}  // namespace monkey
