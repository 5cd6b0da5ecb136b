#pragma once
// The connection string of one SQL Server profile, composed from what the
// user typed on its page. The two shapes are those the other programs read
// from KtConfig:
//   SQL login: Provider=SQLOLEDB.1;Data Source=S;Initial Catalog=D;User ID=U;Password=P;
//   trusted:   Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=S;Initial Catalog=D
// with ";Encrypt=True" appended when encryption is ticked. Every typed value
// is quoted by the connection-string rules (platform::ConnectionString), so
// no value can add or change an attribute; plain values stay as typed.
//
// The port is digits only: blank, zero or any other text means no port (the
// server is then reached by its name alone); with a port the server becomes
// "tcp:" + server + "," + port, "." standing for 127.0.0.1. A port above
// 65535 cannot be used.
#include <QString>

namespace linkset {

/// What a profile page holds.
struct ProfileInput {
    QString server;
    QString port;
    QString user;
    QString password;
    QString database;
    bool trusted = false;
    bool encrypted = false;
};

/// Largest TCP port.
inline constexpr int kMaxPort = 65535;

/// The port of the port text: its number when the trimmed text is all
/// digits, else 0. May exceed kMaxPort (capped at kMaxPort + 1).
int PortNumber(const QString& portText);

/// The profile's connection string. Throws framework::KtError when the port
/// exceeds kMaxPort.
QString BuildProfileString(const ProfileInput& input);

/// Whether a stored connection string asks for the Windows-integrated login
/// (its Integrated Security key is SSPI or true); a string that cannot be
/// parsed is not.
bool IsTrustedConnectionString(const QString& text);

}  // namespace linkset
