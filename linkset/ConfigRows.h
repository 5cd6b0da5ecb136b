#pragma once
// The KtConfig rows of the connection window, in the order in which it
// loads and stores them: the normal profile, the remote profile, then the
// four network settings. Loading creates a missing profile row with its
// default; a missing network row only shows its default.
#include <QString>
#include <QVariant>

#include <span>

namespace linkset {

/// Which control of the window a row feeds.
enum class RowField {
    Server,
    Port,
    User,
    Password,
    Database,
    Encrypt,
    ConnectionString,
    NetTransMode,
    ProgramRole,
    NetSpeed,
    ThreadEnable,
};

struct ConfigRow {
    QString name;
    QString type;      ///< "S", "N" or "L"
    RowField field;
    int profile;       ///< 0 normal, 1 remote, -1 a network setting
    QVariant defaultValue;
    bool created;      ///< loading creates the row when it is missing
};

/// The eighteen rows.
std::span<const ConfigRow> ConnectionWindowRows();

/// The connection strings a missing profile row starts from: the normal and
/// the remote profile of a fresh installation, without any password.
QString DefaultProfileString(int profile);

}  // namespace linkset
