// What reaches SQL Server when the program logs in: through the real QODBC +
// FreeTDS path, to a stand-in server on 127.0.0.1 that records the login
// packet and refuses it as a wrong password does.
#include "StandInSqlServer.h"

#include "Connection.h"
#include "ConnectionString.h"
#include "DbError.h"

#include <gtest/gtest.h>

using clinictest::StandInSqlServer;
using namespace platform;

namespace {

/// The connection string the configuration tool writes for a server on the port.
QString serverString(int port, const QString& user, const QString& password)
{
    ConnectionString cs;
    cs.setValue(QStringLiteral("Provider"), QStringLiteral("SQLOLEDB.1"));
    cs.setValue(QStringLiteral("Data Source"), QStringLiteral("tcp:127.0.0.1,%1").arg(port));
    cs.setValue(QStringLiteral("Initial Catalog"), QStringLiteral("Hospital"));
    cs.setValue(QStringLiteral("User ID"), user);
    cs.setValue(QStringLiteral("Password"), password);
    cs.setValue(QStringLiteral("Connect Timeout"), QStringLiteral("5"));
    return cs.toString();
}

/// Opens the connection; the stand-in always refuses, so this returns the error.
DbError openRefused(const QString& connectionString)
{
    Connection conn;
    conn.setConnectionString(connectionString);
    try {
        conn.open();
    } catch (const DbError& e) {
        return e;
    }
    ADD_FAILURE() << "the stand-in server let the login in";
    return DbError(QString());
}

}  // namespace

TEST(SqlServerLogin, EveryPasswordReachesTheServerAsTyped)
{
    StandInSqlServer server;
    ASSERT_NE(server.port(), 0);
    const QString passwords[] = {
        QStringLiteral("a}b"),        QStringLiteral("a}}b"),     QStringLiteral("ab}"),
        QStringLiteral("{ab"),        QStringLiteral("a{b}c"),    QStringLiteral("a;b"),
        QStringLiteral("a;b}c"),      QStringLiteral("{a;b}"),    QStringLiteral("it's \"x\""),
        QStringLiteral(" two words "), QStringLiteral("x=y;z=w"), QStringLiteral("密码汉字"),
        QStringLiteral("汉;字}"),      QStringLiteral("}"),        QString(),
    };
    for (const QString& password : passwords) {
        const int before = int(server.logins().size());
        openRefused(serverString(server.port(), QStringLiteral("门诊 sa"), password));
        const auto logins = server.logins();
        ASSERT_EQ(logins.size(), before + 1) << "no login for " << password.toStdString();
        EXPECT_EQ(logins.last().password.toStdString(), password.toStdString());
        EXPECT_EQ(logins.last().user.toStdString(), "门诊 sa");
        EXPECT_EQ(logins.last().database.toStdString(), "Hospital");
    }
}

// FreeTDS ends a braced value at the first "};": such a password would reach
// the server cut short, so it is refused before anything is sent.
TEST(SqlServerLogin, APasswordTheDriverCannotCarryIsRefusedBeforeSending)
{
    StandInSqlServer server;
    ASSERT_NE(server.port(), 0);
    const DbError e = openRefused(serverString(server.port(), QStringLiteral("sa"), QStringLiteral("Se};cr3t")));
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("连接设置中的密码含有“};”"))) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(QStringLiteral("cr3t"))) << e.message().toStdString();
    EXPECT_TRUE(server.logins().isEmpty());
}

TEST(SqlServerLogin, AWrongPasswordIsToldAsSuchNotAsAnUnreachableServer)
{
    StandInSqlServer server;
    ASSERT_NE(server.port(), 0);
    const DbError e = openRefused(serverString(server.port(), QStringLiteral("sa"), QStringLiteral("Wr0ngPw")));
    EXPECT_EQ(e.failure(), EngineFailure::LoginFailed);
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("数据库服务器拒绝登录：用户名或密码不正确。")))
        << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(QStringLiteral("网络是否连通"))) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains(QStringLiteral("Wr0ngPw"))) << e.message().toStdString();

    // Nothing listening (port 1 on this machine) is still the server or the network.
    const DbError none = openRefused(serverString(1, QStringLiteral("sa"), QStringLiteral("x")));
    EXPECT_NE(none.failure(), EngineFailure::LoginFailed);
    EXPECT_TRUE(none.message().startsWith(QStringLiteral("无法连接数据库服务器"))) << none.message().toStdString();
}
