/*
 * Draws the next sID through framework::BuildNewSID with what platform::dialect::isAllDigits gives
 * for sID; without a query or connection the SQLite dialect is used.
 */
#include "CaseKeys.h"

#include "Dataset.h"
#include "Dialect.h"
#include "Kt_DataFunction.h"
#include "Variants.h"

namespace carewick {

QString NextCaseKey(platform::Dataset* query, const QString& table, int width)
{
    const platform::Dialect dialect =
        query && query->connection() ? query->connection()->dialect() : platform::Dialect::SQLite;
    return platform::var::toText(framework::BuildNewSID(query, table, QStringLiteral("sID"), QString(), width,
                                                        platform::dialect::isAllDigits(dialect, QStringLiteral("sID"))));
}

}  // namespace carewick
