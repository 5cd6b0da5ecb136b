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
// The port is a whole number 0-65535, read by the suite's number reader
// (full-width digits taken); blank or zero means no port (the server is then
// reached by its name alone); with a port the server becomes
// "tcp:" + server + "," + port, "." standing for 127.0.0.1. Any other text
// is refused, never taken as no port.
#include "NumberReader.h"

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

/// How a port box reads: a whole number 0 to kMaxPort, named caption.
platform::NumberReader PortReader(const QString& caption = QStringLiteral("端口号"));

/// The port of the port text: 0 when blank. Throws framework::KtError with
/// the reader's refusal for any other text that is no port.
int PortNumber(const QString& portText);

/// The profile's connection string. Throws framework::KtError when the port
/// text is no port.
QString BuildProfileString(const ProfileInput& input);

/// Whether a stored connection string asks for the Windows-integrated login
/// (its Integrated Security key is SSPI or true); a string that cannot be
/// parsed is not.
bool IsTrustedConnectionString(const QString& text);

}  // namespace linkset
