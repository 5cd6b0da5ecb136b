/*
 * Tests ReadSysConfig and WriteSysConfig, which read or store one named setting in the KtConfig
 * table through the Qry_Local dataset. It also tests the MIDAS pair, which reads and writes a
 * whole _MIDASConnectConfig as ten such settings. Each test starts from the four rows of kSchema,
 * and stored() reads a column straight from the table, apart from what the dataset holds. Read
 * errors are expected to go to the dialog script and yield the default, single writes to throw
 * KtError, and the MIDAS routines to report the error and return false. After each failure the
 * dataset must be back in Browse, showing the table's rows, with no open transaction.
 */
#include "OneTableTest.h"
#include "QStringPrinter.h"

#include "KtError.h"
#include "Kt_DataFunction.h"

#include "Dataset.h"
#include "Variants.h"

#include <gtest/gtest.h>

using namespace framework;
using platform::Dataset;

namespace {

// The value columns follow the type letters in sType: SValue for S, NValue for N, LValue for L.
// The nocase unique sName lets stored() find a row whatever the case of its name. sRegName has a
// Null SValue, for the default case.
const char* kSchema = R"(
create table KtConfig (nID integer primary key autoincrement, sName text collate nocase unique,
  sType text, SValue text, NValue real, LValue boolean, lEnable boolean, nSysFlag integer);
insert into KtConfig (sName, sType, SValue, NValue, LValue, lEnable, nSysFlag) values
  ('sMachineID', 'S', '00007', null, null, 1, 0),
  ('nServerPort', 'N', null, 1433, null, 1, 1),
  ('lServerEncrypt', 'L', null, null, 1, 1, 1),
  ('sRegName', 'S', null, null, null, 1, 0);
)";

struct SysConfigTest : OneTableTest {
    // Names the dataset Qry_Local; read failures report this name in their detail text.
    SysConfigTest() : OneTableTest(kSchema, "KtConfig", "sName", "Qry_Local", "Select * From KtConfig") {}

    // Just another name for the fixture's dataset, which is not opened until a routine opens it.
    Dataset& config = ds;
    // Counts rows in the table itself, not in the dataset.
    int rows() { return db.count(QStringLiteral("select count(*) from KtConfig")); }
};

}  // namespace

TEST_F(SysConfigTest, ReadsTheValueColumnOfTheType)
{
    // Type S reads SValue. The default 00001 is unused because the row exists, and the read opens
    // the dataset itself.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("sMachineID"), QStringLiteral("S"), QStringLiteral("00001"))
                  .toString(),
              QStringLiteral("00007"));
    EXPECT_TRUE(config.isOpen());
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("nServerPort"), QStringLiteral("N"), 0).toInt(), 1433);
    // Type letters are accepted in either case: l reads LValue.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("lServerEncrypt"), QStringLiteral("l"), false).toBool(), true);
    // Empty type letter: the text column.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("sMachineID"), QString(), QString()).toString(),
              QStringLiteral("00007"));
    // One lookup for reading and writing: names match without regard to case.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("SMACHINEID"), QStringLiteral("S"), QString()).toString(),
              QStringLiteral("00007"));
    // A Null value reads as the default.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("sRegName"), QStringLiteral("S"), QStringLiteral("默认"))
                  .toString(),
              QStringLiteral("默认"));
}

TEST_F(SysConfigTest, MissingRowsGiveTheDefaultAndAreCreatedOnlyWhenAsked)
{
    // Without the create flag, a missing name only yields the default; the table stays at four
    // rows.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("nThreadEnable"), QStringLiteral("N"), 3).toInt(), 3);
    EXPECT_EQ(rows(), 4);

    // With the create flag, the row is inserted holding the default. The type letter is
    // upper-cased (n is stored as N), lEnable is set, and the dataset is posted back to Browse.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("nThreadEnable"), QStringLiteral("n"), 3, true).toInt(), 3);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(stored(QStringLiteral("NValue"), QStringLiteral("nThreadEnable")).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("sType"), QStringLiteral("nThreadEnable")).toString(), QStringLiteral("N"));
    EXPECT_EQ(stored(QStringLiteral("lEnable"), QStringLiteral("nThreadEnable")).toInt(), 1);
    EXPECT_EQ(config.state(), platform::DatasetState::Browse);
    // Found now, not created twice.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("NTHREADENABLE"), QStringLiteral("N"), 9, true).toInt(), 3);
    EXPECT_EQ(rows(), 5);
}

TEST_F(SysConfigTest, ReadFailuresAreShownAndGiveTheDefault)
{
    // An unknown type letter X is a read failure: one message is shown, its detail starts with the
    // routine and the dataset name, and the default is returned.
    dialogs.expectMessage();
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("sMachineID"), QStringLiteral("X"), QStringLiteral("d"))
                  .toString(),
              QStringLiteral("d"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("读取配置出错了！")));
    EXPECT_TRUE(dialogs.messageDetails()[0].startsWith(QStringLiteral("[ReadSysConfig]\nQry_Local")))
        << dialogs.messageDetails()[0].toStdString();

    // A row that cannot be posted is not left pending in the query.
    db.conn.exec(QStringLiteral("create trigger NoInsert before insert on KtConfig "
                                "begin select raise(abort, 'read only'); end"));
    // The trigger makes the insert abort. The create then fails: a second message is shown, the
    // default is returned, and the pending row is dropped, so the dataset keeps four records.
    dialogs.expectMessage();
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("sNew"), QStringLiteral("S"), QStringLiteral("d"), true)
                  .toString(),
              QStringLiteral("d"));
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(config.state(), platform::DatasetState::Browse);
    EXPECT_EQ(config.recordCount(), 4);
}

TEST_F(SysConfigTest, WriteUpdatesTheRowWhateverTheCaseOfItsName)
{
    // The lower-case type s is stored as S. The existing row is found despite the case of its
    // name, its sName is overwritten with the spelling passed, and nSysFlag takes the fifth
    // argument.
    ASSERT_TRUE(WriteSysConfig(&config, QStringLiteral("SMACHINEid"), QStringLiteral("s"), QStringLiteral("00009"), 1,
                               false));
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(stored(QStringLiteral("sName"), QStringLiteral("smachineid")).toString(), QStringLiteral("SMACHINEid"));
    EXPECT_EQ(stored(QStringLiteral("sType"), QStringLiteral("smachineid")).toString(), QStringLiteral("S"));
    EXPECT_EQ(stored(QStringLiteral("SValue"), QStringLiteral("smachineid")).toString(), QStringLiteral("00009"));
    EXPECT_EQ(stored(QStringLiteral("nSysFlag"), QStringLiteral("smachineid")).toInt(), 1);
    // Reading back with the original spelling gives the new value, so there is still only one row.
    EXPECT_EQ(ReadSysConfig(&config, QStringLiteral("sMachineID"), QStringLiteral("S"), QString()).toString(),
              QStringLiteral("00009"));
}

TEST_F(SysConfigTest, WriteAppendsAClearedRow)
{
    // Appending inside a transaction clears the other value columns: SValue becomes empty but not
    // Null and LValue becomes 0. The transaction is finished before the call returns.
    ASSERT_TRUE(WriteSysConfig(&config, QStringLiteral("nProgramRole"), QStringLiteral("n"), 2, 1, true));
    EXPECT_EQ(rows(), 5);
    const QString name = QStringLiteral("nProgramRole");
    EXPECT_EQ(stored(QStringLiteral("sType"), name).toString(), QStringLiteral("N"));
    EXPECT_EQ(stored(QStringLiteral("NValue"), name).toInt(), 2);
    EXPECT_EQ(stored(QStringLiteral("SValue"), name).toString(), QString());
    EXPECT_FALSE(platform::var::isNull(stored(QStringLiteral("SValue"), name)));
    EXPECT_EQ(stored(QStringLiteral("LValue"), name).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("lEnable"), name).toInt(), 1);
    EXPECT_FALSE(db.conn.inTransaction());

    // An empty type letter is stored as S, as with reading.
    ASSERT_TRUE(WriteSysConfig(&config, QStringLiteral("lRemoteServerEncrypt"), QString(), QStringLiteral("x"), 0,
                               false));
    EXPECT_EQ(stored(QStringLiteral("sType"), QStringLiteral("lRemoteServerEncrypt")).toString(), QStringLiteral("S"));
}

TEST_F(SysConfigTest, AFailedWriteLeavesNothingBehindAndRaises)
{
    db.conn.exec(QStringLiteral("create trigger NoInsert before insert on KtConfig "
                                "begin select raise(abort, 'read only'); end"));
    // With or without a transaction, the failed insert throws KtError with the routine prefix,
    // cancels the pending row and leaves no transaction open.
    for (bool transaction : {false, true}) {
        try {
            WriteSysConfig(&config, QStringLiteral("sNew"), QStringLiteral("S"), QStringLiteral("v"), 1, transaction);
            ADD_FAILURE() << "no error";
        } catch (const KtError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("[WriteSysConfig]写入系统配置出错\r"))) << e.what();
        }
        EXPECT_EQ(config.state(), platform::DatasetState::Browse);
        EXPECT_EQ(config.recordCount(), 4);
        EXPECT_FALSE(db.conn.inTransaction());
    }
    // An unknown type letter Q also throws, and the existing row keeps its value. Write errors
    // show no dialog, unlike read errors.
    EXPECT_THROW(WriteSysConfig(&config, QStringLiteral("sMachineID"), QStringLiteral("Q"), 1, 1, false), KtError);
    EXPECT_EQ(stored(QStringLiteral("SValue"), QStringLiteral("sMachineID")).toString(), QStringLiteral("00007"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SysConfigTest, MidasRowsOfAnEmptyTableGiveTheDefaults)
{
    // On an empty table the read still succeeds: each missing row leaves its field at a default,
    // and the Env passed in is kept.
    db.conn.exec(QStringLiteral("delete from KtConfig"));
    _MIDASConnectConfig midas;
    InitMIDASConnectConfig(midas, MainEnvironmentV2());
    // Set so the read can be seen to overwrite it; a missing row clears it to empty.
    midas.sMidasServerName = QStringLiteral("old");
    ASSERT_TRUE(ReadSysMIDASConfig(&config, midas));
    EXPECT_EQ(midas.Env, MainEnvironmentV2());
    EXPECT_EQ(midas.nMidasConnectionType, 1);
    EXPECT_EQ(midas.nMidasServerSocketPort, 211);
    EXPECT_EQ(midas.sMidasServerHostURL, QString());  // not the 127.0.0.1 of a fresh record
    EXPECT_EQ(midas.sMidasServerName, QString());
    // Reading never creates rows.
    EXPECT_EQ(rows(), 0);
}

TEST_F(SysConfigTest, MidasRowsRoundTrip)
{
    _MIDASConnectConfig written;
    InitMIDASConnectConfig(written, MainEnvironmentV2());
    written.nMidasConnectionType = 3;
    written.sMidasServerHostURL = QStringLiteral("http://app.example/kt");
    written.sMidasServerName = QStringLiteral("KtServer");
    written.sMidasServerGUID = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    written.nMidasServerSocketPort = 8211;
    written.sMidasServerWebProxy = QStringLiteral("proxy:8080");
    written.sMidasServerWebUserName = QStringLiteral("user");
    written.sMidasServerWebPassWord = QStringLiteral("p'ss");
    written.sMidasServerWebProxyByPass = QStringLiteral("localhost;*.local;10.*");
    written.sMidasServerInterceptGUID = QString();
    // The suffix _2 goes on each of the ten setting names, so the table grows from four rows to
    // fourteen. Each new row is flagged nSysFlag 1 and enabled.
    ASSERT_TRUE(WriteSysMIDASConfig(&config, written, QStringLiteral("_2")));
    EXPECT_EQ(rows(), 14);
    // The underscore is escaped because in LIKE it matches any single character.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from KtConfig where nSysFlag = 1 and lEnable = 1 "
                                      "and sName like '%\\_2' escape '\\'")),
              10);
    EXPECT_EQ(stored(QStringLiteral("sType"), QStringLiteral("nMidasServerSocketPort_2")).toString(),
              QStringLiteral("N"));

    _MIDASConnectConfig read;
    read.Env = ChildEnvironmentV1();
    // A separate, unopened dataset shows that the values come from the table. Env comes back as it
    // was set before the read.
    Dataset fresh(&db.conn);
    fresh.setSql(QStringLiteral("Select * From KtConfig"));
    ASSERT_TRUE(ReadSysMIDASConfig(&fresh, read, QStringLiteral("_2")));
    EXPECT_EQ(read.Env, ChildEnvironmentV1());
    EXPECT_EQ(read.nMidasConnectionType, 3);
    EXPECT_EQ(read.sMidasServerHostURL, written.sMidasServerHostURL);
    EXPECT_EQ(read.sMidasServerName, written.sMidasServerName);
    EXPECT_EQ(read.sMidasServerGUID, written.sMidasServerGUID);
    EXPECT_EQ(read.nMidasServerSocketPort, 8211);
    EXPECT_EQ(read.sMidasServerWebProxy, written.sMidasServerWebProxy);
    EXPECT_EQ(read.sMidasServerWebUserName, written.sMidasServerWebUserName);
    EXPECT_EQ(read.sMidasServerWebPassWord, written.sMidasServerWebPassWord);
    EXPECT_EQ(read.sMidasServerWebProxyByPass, written.sMidasServerWebProxyByPass);
    // An empty intercept GUID round-trips as empty.
    EXPECT_EQ(read.sMidasServerInterceptGUID, QString());
}

TEST_F(SysConfigTest, MidasWriteIsAllOrNothing)
{
    // The sixth row cannot be written: none of the ten may stay.
    db.conn.exec(QStringLiteral("create trigger NoProxy before insert on KtConfig "
                                "when new.sName = 'sMidasServerWebProxy' "
                                "begin select raise(abort, 'no proxy'); end"));
    _MIDASConnectConfig midas;
    InitMIDASConnectConfig(midas, MainEnvironmentV2());
    // Default values make the write reach sMidasServerWebProxy, where the trigger aborts it. The
    // error is shown, not thrown: the message joins the MIDAS text and the single-write text, and
    // the detail names both routines. None of the earlier rows remain.
    dialogs.expectMessage();
    EXPECT_FALSE(WriteSysMIDASConfig(&config, midas));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("保存系统配置中远程网络访问设置出错！\r写入系统配置出错")));
    EXPECT_TRUE(dialogs.messageDetails()[0].startsWith(QStringLiteral("[WriteSysMIDASConfig]\n[WriteSysConfig]")));
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(config.recordCount(), 4);  // the query shows what the table holds
    EXPECT_EQ(config.state(), platform::DatasetState::Browse);
    EXPECT_FALSE(db.conn.inTransaction());
}

TEST_F(SysConfigTest, MidasReadFailureLeavesTheRecordUnchanged)
{
    // A port row holding 1e12 makes the read fail.
    db.conn.exec(QStringLiteral("insert into KtConfig (sName, sType, NValue) values ('nMidasServerSocketPort', 'N', 1e12)"));
    _MIDASConnectConfig midas;
    InitMIDASConnectConfig(midas, MainEnvironmentV2());
    dialogs.expectMessage();
    EXPECT_FALSE(ReadSysMIDASConfig(&config, midas));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("读取系统配置中远程网络访问设置出错！")));
    EXPECT_TRUE(dialogs.messageDetails()[0].startsWith(QStringLiteral("[ReadSysMIDASConfig]")));
    // After the failure the record keeps the values InitMIDASConnectConfig gave it, such as port
    // 211 and host 127.0.0.1.
    EXPECT_EQ(midas.nMidasServerSocketPort, 211);
    EXPECT_EQ(midas.sMidasServerHostURL, QStringLiteral("127.0.0.1"));
}
