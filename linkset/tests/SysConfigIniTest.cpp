// SysConfig.ini as the configuration tool writes and reads it: the whole
// file from scratch, the per-key read rules, the scrambled passwords and
// another program's section.
#include "DataPublic.h"

#include "GbkText.h"
#include "IniFile.h"
#include "KtError.h"
#include "LocalDatabase.h"
#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace linkset;

namespace {

QByteArray gbk(const QString& text)
{
    // The result is dereferenced directly, so every text passed here must be encodable in GBK.
    return *platform::EncodeGbk(text);
}

// Each test gets a fresh temporary directory and fixed globals. The destructor puts SysMDBPass
// back to the local database password, for the tests that follow.
struct SysConfigIni : ::testing::Test {
    QTemporaryDir dir;
    // The path depends on dir being built first, which member order ensures.
    QString path = dir.filePath(QStringLiteral("SysConfig.ini"));
    _SysConfig config;

    SysConfigIni()
    {
        SysMDBFile = QStringLiteral("sysData.mdb");
        SysMDBPass = QStringLiteral("pelmarowd");
        // config starts from the built-in defaults, which the read rules below fall back on.
        InitSysConfig(config);
    }
    ~SysConfigIni() override { SysMDBPass = framework::LocalDatabasePassword(); }

    QByteArray fileBytes() const
    {
        QFile f(path);
        // EXPECT rather than ASSERT: a missing file fails the check but still returns empty bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void putFile(const QString& text) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is written in GBK, the encoding the tool reads it in.
        f.write(gbk(text));
    }
};

}  // namespace

TEST_F(SysConfigIni, AMissingFileIsWrittenWithEverySectionInOrder)
{
    // With force false and no file present, the whole file is written from scratch.
    ReadWriteSysConfigIni(path, config, false);

    const QByteArray expected =
        gbk(QStringLiteral("[本地数据配置]\r\nSysMDBFile=sysData.mdb\r\nSysMDBPass="))
        + ScrambleText("pelmarowd")
        + gbk(QStringLiteral(
            "\r\n[系统配置]\r\n标题=澄川软件\r\n期间年标志=nSessionYear\r\n期间月标志=nSessionMonth\r\n"
            "期间起始日期标志=dSessionStartDay\r\n"
            "[服务配置]\r\nsServiceName=SQLSERVERAGENT\r\nsServiceCaption=SQLServer代理服务\r\n"
            "[帐套配置]\r\n帐套名称=澄川数据帐套\r\n数据库名称=Tundra5Q\r\n项目名称=Kt_Tundra5Q\r\n项目版本=1.0\r\n"
            "过滤条件=\"sProjectName='Kt_Tundra5Q' \"\r\n帐套管理员口令=\r\n"
            "[数据库配置]\r\nktAccount脚本文件=..\\SysData\\SQLScript\\ktAccount.SQL\r\n"
            "自动备份模板master=..\\SysData\\SQLScript\\createAutoBackupJob.sql\r\n"
            "帐套年结模板=..\\SysData\\SQLScript\\帐套年结模板.sql\r\n"
            "数据库原型文件=..\\SysData\\Backup\\Tundra5Q.BAK\r\n逻辑数据名=Tundra5Q_Data\r\n逻辑日志名=Tundra5Q_Log\r\n"
            "创建前脚本=\r\n清理演示数据(初始化)脚本=..\\SysData\\SQLScript\\initializeAll.SQL\r\n创建后脚本=\r\n"
            "帐套年结前脚本=..\\SysData\\SQLScript\\帐套年结前脚本.sql\r\n"
            "帐套年结清理数据脚本=..\\SysData\\SQLScript\\帐套年结清理数据.SQL\r\n"
            "帐套年结后脚本=..\\SysData\\SQLScript\\帐套年结后脚本.sql\r\n"));
    EXPECT_EQ(fileBytes(), expected);
    // The mask 0x7077 covers the owner, group and other bits but not the user bits. Only read and
    // write for the owner may be set.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Read back, the file gives the same record and globals.
    _SysConfig again;
    InitSysConfig(again);
    // The global is cleared so the check below proves the password came from the file.
    SysMDBPass.clear();
    ReadWriteSysConfigIni(path, again, false);
    EXPECT_EQ(SysMDBPass, QStringLiteral("pelmarowd"));
    EXPECT_EQ(again.sTitle, QStringLiteral("澄川软件"));
    EXPECT_EQ(again.Account.sFilter, QStringLiteral("sProjectName='Kt_Tundra5Q' "));
}

TEST_F(SysConfigIni, AnExistingFileIsReadByThePerKeyRulesAndNotWritten)
{
    // The file mixes present, empty, blank and missing keys with another program's section, to
    // exercise each read rule.
    putFile(QStringLiteral("[本地数据配置]\r\nSysMDBFile=data\\my.mdb\r\nSysMDBPass=\r\n"
                           "[帐套配置]\r\n帐套名称=\r\n项目名称=  \r\n数据库名称=\r\n帐套管理员口令=")
            + QString::fromLatin1(ScrambleText("adm")) + QStringLiteral("\r\n[拍照设置]\r\n设备=0\r\n"));
    const QByteArray before = fileBytes();

    ReadWriteSysConfigIni(path, config, false);

    EXPECT_EQ(SysMDBFile, QStringLiteral("data\\my.mdb"));
    EXPECT_EQ(SysMDBPass, QStringLiteral("pelmarowd"));                   // empty: the built-in stays
    EXPECT_EQ(config.sServiceName, QString());                            // missing: empty, not the default
    EXPECT_EQ(config.sServiceCaption, QString());
    EXPECT_EQ(config.sTitle, QString());                                  // missing: the default stays
    EXPECT_EQ(config.sSessionYearField, QStringLiteral("nSessionYear"));  // missing: the current value
    EXPECT_EQ(config.Account.sAccountName, QStringLiteral("澄川数据帐套")); // empty: the default stays
    EXPECT_EQ(config.Account.sProjectName, QStringLiteral("Kt_Tundra5Q"));
    EXPECT_EQ(config.Account.sDataBase, QString());                       // taken as read
    EXPECT_EQ(config.Account.sAdminPass, QStringLiteral("adm"));
    EXPECT_EQ(config.Account.sFilter, QStringLiteral("sProjectName='Kt_Tundra5Q' "));
    EXPECT_EQ(config.Account.sPrototypeFile, QString());                  // missing: empty
    // An existing file is only read when force is false: its bytes stay the same.
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(SysConfigIni, EveryByteOfAPasswordScramblesIntoALineAndBack)
{
    // Every byte a password's GBK form can hold, scrambled, stored and read back.
    QByteArray bytes;
    // Bytes 0x20 through 0xFE inclusive, 223 in all.
    for (int b = 0x20; b <= 0xFE; ++b)
        bytes += static_cast<char>(b);
    // Scrambling twice gives the input back, so the same function both stores and reads.
    EXPECT_EQ(ScrambleText(ScrambleText(bytes)), bytes);
    // No scrambled byte is NUL, CR or LF, so a scrambled value always fits on one ini line.
    for (const char c : ScrambleText(bytes))
        EXPECT_FALSE(c == '\0' || c == '\r' || c == '\n');

    platform::IniFile ini(path);
    // One key holds all 223 bytes together, and one key per byte, b32 through b254, holds each
    // byte alone.
    QList<platform::IniEntry> entries{{QStringLiteral("S"), QStringLiteral("k"), ScrambleText(bytes)}};
    for (int b = 0x20; b <= 0xFE; ++b)
        entries.append({QStringLiteral("S"), QStringLiteral("b%1").arg(b), ScrambleText(QByteArray(1, static_cast<char>(b)))});
    ini.write(entries);
    const platform::IniDocument stored = ini.read();
    EXPECT_EQ(ScrambleText(*platform::IniFile::valueOf(stored, QStringLiteral("S"), QStringLiteral("k"))), bytes);
    for (int b = 0x20; b <= 0xFE; ++b)
        EXPECT_EQ(ScrambleText(*platform::IniFile::valueOf(stored, QStringLiteral("S"), QStringLiteral("b%1").arg(b))),
                  QByteArray(1, static_cast<char>(b)))
            << b;

    // The text round trip keeps leading and trailing spaces and both kinds of quotes.
    EXPECT_EQ(UnscramblePassword(ScramblePassword(QStringLiteral(" 口令\"x' "))), QStringLiteral(" 口令\"x' "));
}

// Stored passwords whose bytes are not GBK text (a lone lead byte, a lead
// byte before a byte that cannot follow it) read as themselves, never as
// empty or the built-in password, and a save writes the same bytes back.
TEST_F(SysConfigIni, APasswordThatIsNotGbkTextReadsAndSavesByteForByte)
{
    const QByteArray stored[] = {QByteArray("\x81"), QByteArray("ab\xFE"), QByteArray("\x81 x"),
                                 QByteArray("\xFF\xD6\xD0"), gbk(QStringLiteral("口令")) + "\x81"};
    for (const QByteArray& password : stored) {
        SCOPED_TRACE(password.toHex().toStdString());
        const QByteArray line = ScrambleText(password);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(gbk(QStringLiteral("[本地数据配置]\r\nSysMDBFile=sysData.mdb\r\nSysMDBPass=")) + line
                + gbk(QStringLiteral("\r\n[帐套配置]\r\n帐套管理员口令=")) + line + "\r\n");
        f.close();

        // The globals and config are reset on every pass, so no earlier password can satisfy the
        // checks.
        SysMDBPass = QStringLiteral("pelmarowd");
        InitSysConfig(config);
        ReadWriteSysConfigIni(path, config, false);
        EXPECT_FALSE(SysMDBPass.isEmpty());
        EXPECT_NE(SysMDBPass, QStringLiteral("pelmarowd"));
        // Both keys hold the same scrambled line, so the admin password must read exactly like
        // SysMDBPass.
        EXPECT_EQ(config.Account.sAdminPass, SysMDBPass);

        // The forced save must write the very bytes that were read, not a re-encoded form.
        ReadWriteSysConfigIni(path, config, true);  // the tool's save
        platform::IniFile ini(path);
        const platform::IniDocument back = ini.read();
        EXPECT_EQ(platform::IniFile::valueOf(back, QStringLiteral("本地数据配置"), QStringLiteral("SysMDBPass")), line);
        EXPECT_EQ(platform::IniFile::valueOf(back, QStringLiteral("帐套配置"), QStringLiteral("帐套管理员口令")), line);
    }
    // Text that holds a kept byte where it would join the next into a GBK
    // character could not come back as itself: refused, not stored changed.
    EXPECT_THROW(ScramblePassword(QString(QChar(0xDC81)) + QStringLiteral("@")), framework::KtError);
}

TEST_F(SysConfigIni, APasswordTheFileCannotHoldIsRefusedAndNothingIsWritten)
{
    // A newline, a tab and a character outside GBK each make the write throw before any file is
    // created.
    for (const QString& password : {QStringLiteral("a\nb"), QStringLiteral("tab\t"), QStringLiteral("\U0001F600")}) {
        SysMDBPass = password;
        EXPECT_THROW(ReadWriteSysConfigIni(path, config, false), framework::KtError);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(SysConfigIni, AForcedWriteKeepsAnotherProgramsSection)
{
    putFile(QStringLiteral("[拍照设置]\r\n设备=摄像头\r\n"));
    ReadWriteSysConfigIni(path, config, true);
    // The foreign section stays first; the tool's own sections are written after it.
    EXPECT_TRUE(fileBytes().startsWith(gbk(QStringLiteral("[拍照设置]\r\n设备=摄像头\r\n[本地数据配置]\r\n"))));
}
