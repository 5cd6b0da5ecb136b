/*
 * Makes datasets on the data module's main connection, or on none while framework::DMain is
 * absent, and opens or rereads them.
 */
#include "MainQuery.h"

#include "Dataset.h"
#include "TDMain.h"

namespace masterdata {

platform::Dataset* NewMainQuery(const QString& name, QObject* parent, const QString& sql)
{
    auto* query = new platform::Dataset(framework::DMain ? framework::DMain->Conn_Main : nullptr, parent);
    query->setObjectName(name);
    // An empty sql leaves the statement unset, for a query given its SQL later.
    if (!sql.isEmpty())
        query->setSql(sql);
    return query;
}

void OpenOrRequery(platform::Dataset* query)
{
    if (query->isOpen())
        query->requery();
    else
        query->open();
}

}  // namespace masterdata
