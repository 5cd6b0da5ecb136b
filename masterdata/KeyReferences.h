#pragma once
// Which rows of other tables use the key of a base row: bill lines and staff
// name a section by its key, drugs and service items a category, bill lines
// a drug or a service item, the statistics program's departments and monthly
// reports a section. A row that is used this way must keep its key, so the
// master-data windows ask here before a delete or a change of key.
#include <QString>

namespace platform {
class Connection;
}

namespace masterdata {

/// How the rows of `table` that use `key` read in a message, each kind with
/// its count: "2 个药品、1 个服务项目"; empty when nothing uses the key (or
/// the key is blank). Tables the database does not hold are left out: the
/// billing programs have no department links, the statistics program no
/// bill lines.
QString DescribeKeyUses(platform::Connection* connection, const QString& table, const QString& key);

}  // namespace masterdata
