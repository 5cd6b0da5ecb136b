/*
 * Tests the ini layer at three levels: IniDocument's parsing and writing rules on bytes in memory,
 * IniFile against real files in a temporary directory, and the GBK conversions. The file tests
 * build their expected bytes with the same gbk helper from UTF-8 literals, and they check raw file
 * bytes, permissions and values read back.
 */
#include "GbkText.h"
#include "IniDocument.h"
#include "IniFile.h"

#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The result is dereferenced unchecked, so this helper is only for text GBK can hold.
QByteArray gbk(const char* utf8)
{
    return *EncodeGbk(QString::fromUtf8(utf8));
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, because the helper returns a value. A failed open gives empty
    // bytes, and the caller's comparison then fails.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // In a void helper, ASSERT_TRUE only returns from the helper, not from the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Members are initialised in declaration order, so dir must exist before path is built from it and
// before ini takes path. Each test gets a fresh directory.
struct IniFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("SysConfig.ini"));
    IniFile ini{path};
};

}  // namespace

TEST_F(IniFileTest, WritesANewFileAsGbkLinesWithCrLfReadableByItsOwnerOnly)
{
    ini.write({{QStringLiteral("本地数据配置"), QStringLiteral("SysMDBFile"), "sysData.mdb"},
               {QStringLiteral("系统配置"), QStringLiteral("标题"), gbk("澄川软件")},
               {QStringLiteral("本地数据配置"), QStringLiteral("SysMDBPass"), " x\""},
               {QStringLiteral("系统配置"), QStringLiteral("期间年标志"), "nSessionYear"}});

    // Entries are grouped under their sections in first-seen order. The second entry for the first
    // section follows SysMDBFile. The value ` x"` begins with a blank and ends with a quote, so it
    // is written quoted.
    const QByteArray expected = gbk("[本地数据配置]\r\nSysMDBFile=sysData.mdb\r\nSysMDBPass=\" x\"\"\r\n"
                                    "[系统配置]\r\n标题=澄川软件\r\n期间年标志=nSessionYear\r\n");
    EXPECT_EQ(fileBytes(path), expected);
    // The mask keeps the owner, group and other bits and leaves out Qt's user bits.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ini.readBytes(QStringLiteral("本地数据配置"), QStringLiteral("SysMDBPass")), QByteArray(" x\""));
}

TEST(IniDocument, ReadsValuesTheWayTheProfileRoutinesDid)
{
    // Holds a line before any section, a padded header, a later KEY1, a second section spelled
    // "main", and two sections that differ only in the letter case of the byte after 0xB0.
    const IniDocument doc = IniDocument::parse(
        "; comment\nstray=outside\n[ Main ]\r\n  Key1 =  spaced value \t\r\nquoted=\"  kept  \"\n"
        "single='x'\nmixed=\"x'\nescapes=a\\nb\\\"\nempty=\nKEY1=second\n"
        "[main]\nother=in the second section\n[\xB0\x41]\nk=upper trail\n[\xB0\x61]\nk=lower trail\n");
    struct Case { const char* section; const char* key; std::optional<QByteArray> value; };
    const Case cases[] = {
        {"MAIN", "key1", QByteArray("spaced value")},            // names ignore case, values trimmed
        {"Main", "quoted", QByteArray("  kept  ")},              // one pair of quotes dropped
        {"Main", "single", QByteArray("x")},
        {"Main", "mixed", QByteArray("\"x'")},                   // unmatched quotes stay
        {"Main", "escapes", QByteArray("a\\nb\\\"")},            // no escapes
        {"Main", "empty", QByteArray("")},
        {"Main", "other", std::nullopt},                         // the first section of a name counts
        {"Main", "stray", std::nullopt},                         // text before the first section
        {"Nowhere", "key1", std::nullopt},
        {"\xB0\x41", "k", QByteArray("upper trail")},            // a GBK trail byte is not a letter
        {"\xB0\x61", "k", QByteArray("lower trail")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.value(c.section, c.key), c.value) << c.section << "/" << c.key;
    // Duplicates and spellings are kept, trimmed, in file order.
    EXPECT_EQ(doc.sections(), (QList<QByteArray>{"Main", "main", "\xB0\x41", "\xB0\x61"}));
}

TEST(IniDocument, ValuesWithEdgeBlanksOrQuotesReadBackAsWritten)
{
    // Each value overwrites the same key, and each one must survive a round trip through toBytes
    // and parse.
    const QByteArray values[] = {" lead", "trail ", "\"", "'", "\"quoted\"", "'x", "\t", "a=b;c", ""};
    IniDocument doc;
    for (const QByteArray& v : values) {
        doc.setValue("S", "k", v);
        EXPECT_EQ(IniDocument::parse(doc.toBytes()).value("S", "k"), v) << v.constData();
    }
    EXPECT_THROW(doc.setValue("S", "k", "two\r\nlines"), std::invalid_argument);
    EXPECT_THROW(doc.setValue("S", "k=", "v"), std::invalid_argument);
    EXPECT_THROW(doc.setValue("S]", "k", "v"), std::invalid_argument);
    EXPECT_THROW(doc.setValue("S", "k\nx", "v"), std::invalid_argument);
    // The key is trimmed before the '[' check, so the leading blank does not save it.
    EXPECT_THROW(doc.setValue("S", " [T]", "v"), std::invalid_argument);
    // Nothing refused was written.
    EXPECT_EQ(IniDocument::parse(doc.toBytes()).sections(), QList<QByteArray>{"S"});
    EXPECT_EQ(IniDocument::parse(doc.toBytes()).keys("S"), QList<QByteArray>{"k"});
}

TEST_F(IniFileTest, AWriteKeepsOtherSectionsLinesAndOrderAndAddsKeysInPlace)
{
    putFile(path, gbk("[拍照设置]\r\n设备=0\r\n; a note\r\n\r\n[系统配置]\r\n标题=旧\r\n\r\n"));
    // Group read is set so the test can show that an existing file keeps its permissions.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    ini.write({{QStringLiteral("系统配置"), QStringLiteral("标题"), gbk("新")},
               {QStringLiteral("拍照设置"), QStringLiteral("宽度"), "640"},
               {QStringLiteral("服务配置"), QStringLiteral("sServiceName"), "SQLSERVERAGENT"}});

    // 宽度 goes above the blank line that ends 拍照设置, and the comment line stays where it was. The
    // new section follows the file's last blank line.
    EXPECT_EQ(fileBytes(path), gbk("[拍照设置]\r\n设备=0\r\n; a note\r\n宽度=640\r\n\r\n[系统配置]\r\n标题=新\r\n\r\n"
                                   "[服务配置]\r\nsServiceName=SQLSERVERAGENT\r\n"));
    EXPECT_EQ(QFile::permissions(path) & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

TEST_F(IniFileTest, EachWriteRereadsTheFileSoAnotherWritersSectionSurvives)
{
    ini.writeText(QStringLiteral("系统配置"), QStringLiteral("标题"), QStringLiteral("澄川软件"));
    // Another program adds its own section between our writes.
    IniFile other(path);
    // A separate IniFile on the same path, standing for another program.
    other.writeText(QStringLiteral("拍照设置"), QStringLiteral("设备"), QStringLiteral("摄像头"));
    ini.writeText(QStringLiteral("系统配置"), QStringLiteral("期间年标志"), QStringLiteral("nSessionYear"));

    EXPECT_EQ(ini.readText(QStringLiteral("拍照设置"), QStringLiteral("设备")), QStringLiteral("摄像头"));
    EXPECT_EQ(ini.readText(QStringLiteral("系统配置"), QStringLiteral("标题")), QStringLiteral("澄川软件"));
}

TEST_F(IniFileTest, AWriteThatCannotBeStoredLeavesTheFileAsItWas)
{
    putFile(path, "[A]\r\nk=v\r\n");
    // The first entry is valid and the second is not, yet the whole write is refused, and k keeps
    // "v".
    EXPECT_THROW(ini.write({{QStringLiteral("A"), QStringLiteral("k"), "new"},
                            {QStringLiteral("A"), QStringLiteral("j"), "bad\nvalue"}}),
                 IniError);
    // The emoji has no GBK form, so gbk throws before the file is read.
    EXPECT_THROW(ini.writeText(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("\U0001F600")), IniError);
    EXPECT_EQ(fileBytes(path), QByteArray("[A]\r\nk=v\r\n"));
    // A missing file gives nullopt rather than throwing.
    EXPECT_FALSE(IniFile(dir.filePath(QStringLiteral("none.ini"))).readBytes(QStringLiteral("A"), QStringLiteral("k")));
}

TEST(GbkText, AsciiPassesAsItIsAndOtherTextThroughGbk)
{
    const QString chinese = QStringLiteral("门诊收费");
    const QByteArray chineseGbk("\xC3\xC5\xD5\xEF\xCA\xD5\xB7\xD1");
    EXPECT_EQ(EncodeGbk(QStringLiteral("Main_1 = C:\\x")), QByteArray("Main_1 = C:\\x"));
    EXPECT_EQ(EncodeGbk(chinese), chineseGbk);
    // One unencodable character makes the whole result nullopt, not a partial encoding.
    EXPECT_EQ(EncodeGbk(QStringLiteral("收\U0001F600")), std::nullopt);
    EXPECT_EQ(DecodeGbk("Main_1 = C:\\x"), QStringLiteral("Main_1 = C:\\x"));
    EXPECT_EQ(DecodeGbk(chineseGbk), chinese);
}
