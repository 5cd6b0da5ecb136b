// The data module's layouts and the configuration reader of the SQL Server
// programs, on a temporary installation whose main database is an embedded
// one (SysData/TestMain.db).
#include "WindowTestSupport.h"

#include "Dataset.h"
#include "Kt_DataFunction.h"
#include "iPublic.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <memory>

using clinictest::TestDb;
using framework::DMain;
using framework::ReadConfigs;
using framework::TDMain;
using namespace windowtest;

namespace {

// Seeds the main database. The logUsers rows include a name with a quote and a row with an empty
// name; the user look-up must handle both.
const char* kMainSchema = R"(
create table KtConfig (nID integer primary key autoincrement, sName text collate nocase not null unique,
  sType text collate nocase not null default 'S', SValue text collate nocase, NValue real, LValue boolean,
  lEnable boolean not null default 1, nSysFlag integer);
insert into KtConfig (sName, sType, SValue) values ('sRegName', 'S', '测试医院');
create table logUsers (sID text primary key, sUserName text collate nocase);
insert into logUsers values ('00007', 'O''Brien');
insert into logUsers values ('77777', '');
)";

// Stored as the main connection's configuration; the tests check that it is copied verbatim and
// that its password never appears in a message.
const QString kNetString = QStringLiteral(
    "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=topsecret;Data Source=.;Initial Catalog=TestMain");

// Members are declared so that the dialogs and the installation outlive the window and the data
// module built in start.
struct ConfigReader : ::testing::Test {
    ScriptedDialogs dialogs;
    Installation inst;
    std::unique_ptr<TestMainWindow> mdi;
    std::unique_ptr<TDMain> dm;

    // Creates an empty file so the connection can open it, loads the schema, then writes four rows
    // into the installation's configuration. The machine ID is stored padded with spaces, so
    // reading it must trim it.
    explicit ConfigReader(bool withDatabase = true) : inst(withDatabase)
    {
        if (!withDatabase)
            return;
        platform::Connection main;
        QFile(inst.base + QStringLiteral("SysData/TestMain.db")).open(QIODevice::WriteOnly);
        main.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1SysData/TestMain.db")
                                     .arg(inst.base));
        main.open();
        main.execScript(QString::fromUtf8(kMainSchema));
        inst.setConfig(QStringLiteral("sMachineID"), QStringLiteral(" 00042 "));
        inst.setConfig(QStringLiteral("sNetConnectionString"), kNetString);
        inst.setConfig(QStringLiteral("sDefaultDataBase"), QStringLiteral("TestMain"));
        inst.setConfig(QStringLiteral("sRemoteConnectionString"), QStringLiteral("Provider=SQLOLEDB.1;Data Source=far"));
    }

    /// The start-up of a statistics or case-record program: window, then module.
    void start()
    {
        // The code under test reads the globals Frm_MDI and DMain, so both are set. The window
        // comes first because the module can read the window's strings when it is built.
        mdi = std::make_unique<TestMainWindow>(BaseVersion::V2, inst.base);
        Frm_MDI = mdi.get();
        dm = std::make_unique<TDMain>(TDMain::Layout::Server);
        DMain = dm.get();
    }

    // Drops the module before the window, the reverse of start, while the globals still point at
    // them.
    ~ConfigReader() override
    {
        dm.reset();
        mdi.reset();
    }
};

// false leaves the installation without SysData and skips all seeding.
struct ConfigReaderWithoutInstallation : ConfigReader {
    ConfigReaderWithoutInstallation() : ConfigReader(false) {}
};

}  // namespace

// The first call opens the local connection and reads the machine settings. It gives the main
// connection its string without opening it, and leaves the user ID at 00000. The second call reads
// the main database: "o'brien" matches 'O''Brien' through the nocase collation and gives 00007,
// and the unit name is read as well.
TEST_F(ConfigReader, TheTwoStartUpCallsConnectTheProgram)
{
    start();
    mdi->sUserName = QStringLiteral("o'brien");  // a quote in the name is data, never SQL
    EXPECT_TRUE(ReadConfigs(true, false, true));
    EXPECT_TRUE(dm->Conn_Local->isOpen());
    EXPECT_EQ(mdi->sMachineID, QStringLiteral("00042"));
    EXPECT_EQ(mdi->sNetConnectionString, kNetString);
    EXPECT_EQ(mdi->sDefaultDataBase, QStringLiteral("TestMain"));
    EXPECT_EQ(mdi->sRemoteConnectionString, QStringLiteral("Provider=SQLOLEDB.1;Data Source=far"));
    EXPECT_EQ(dm->Conn_Main->connectionString(), kNetString);
    EXPECT_FALSE(dm->Conn_Main->isOpen());
    EXPECT_EQ(mdi->sUserID, QStringLiteral("00000"));

    EXPECT_TRUE(ReadConfigs(false, true, false));
    EXPECT_EQ(mdi->sUserID, QStringLiteral("00007"));
    EXPECT_EQ(mdi->sRegName, QStringLiteral("测试医院"));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ConfigReader, EdgeCasesOfTheRowsAndTheUser)
{
    // With the row gone, the machine ID falls back to 00001.
    inst.execLocal(QStringLiteral("Delete From KtConfig Where sName = 'sMachineID'"));
    start();
    // A default database set through the login information wins over the stored row and replaces
    // the Initial Catalog of the main connection string.
    framework::_LoginInformation login;
    login.sDefaultDataBase = QStringLiteral("Chosen");
    mdi->SetLoginInformation(login);
    mdi->sUserName.clear();  // nobody logged in: no look-up (the row with an empty name must not answer)
    ASSERT_TRUE(ReadConfigs(true, false, true));
    EXPECT_EQ(mdi->sMachineID, QStringLiteral("00001"));
    EXPECT_EQ(mdi->sDefaultDataBase, QStringLiteral("Chosen"));  // the row was not read
    EXPECT_EQ(platform::ConnectionString::parse(dm->Conn_Main->connectionString()).value(QStringLiteral("Initial Catalog")),
              QStringLiteral("Chosen"));

    // Back to the real database for the user look-up.
    dm->Conn_Main->setConnectionString(kNetString);
    ASSERT_TRUE(ReadConfigs(false, true, false));
    EXPECT_EQ(mdi->sUserID, QStringLiteral("00000"));
    // An unknown name resets a previously set user ID to 00000 instead of keeping it.
    mdi->sUserName = QStringLiteral("nobody");
    mdi->sUserID = QStringLiteral("12345");
    ASSERT_TRUE(ReadConfigs(false, true, false));
    EXPECT_EQ(mdi->sUserID, QStringLiteral("00000"));
    EXPECT_TRUE(dialogs.shown().empty());
}

// With KtConfig dropped, the second call still succeeds and falls back to a default unit name. The
// configuration routine shows its own box, tagged [ReadSysConfig], and the connection password is
// masked in both the text and the details.
TEST_F(ConfigReader, AMainDatabaseWithoutKtConfigGivesTheDefaultUnitName)
{
    start();
    ASSERT_TRUE(ReadConfigs(true, false, true));
    dm->Conn_Main->open();
    dm->Conn_Main->exec(QStringLiteral("Drop Table KtConfig"));
    dialogs.expectMessage();  // the configuration routine reports the missing table itself
    EXPECT_TRUE(ReadConfigs(false, true, false));
    EXPECT_EQ(mdi->sRegName, QStringLiteral("澄川软件系统"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messageDetails()[0].startsWith(QStringLiteral("[ReadSysConfig]")));
    EXPECT_FALSE(dialogs.messages()[0].contains(QStringLiteral("topsecret")));
    EXPECT_FALSE(dialogs.messageDetails()[0].contains(QStringLiteral("topsecret")));
}

// A local database file that does not exist makes the first call fail. The box names ReadConfigs,
// hides the database password, and the machine ID keeps its default because the steps after the
// failure did not run.
TEST_F(ConfigReader, ErrorsAreReportedWithPasswordsMasked)
{
    start();
    mdi->sLocalConnectionString =
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1missing.mdb;Jet OLEDB:Database Password=hushhush")
            .arg(inst.base);
    dialogs.expectMessage();
    EXPECT_FALSE(ReadConfigs(true, false, true));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("读取配置出错！")));
    EXPECT_TRUE(dialogs.messageDetails()[0].startsWith(QStringLiteral("[ReadConfigs]")));
    EXPECT_FALSE(dialogs.messages()[0].contains(QStringLiteral("hushhush")));
    EXPECT_FALSE(dialogs.messageDetails()[0].contains(QStringLiteral("hushhush")));
    EXPECT_EQ(mdi->sMachineID, QStringLiteral("00001"));  // the steps after the error did not run
}

// Without a main connection string, the second call fails before opening anything. The unit name
// gets a different fallback from the one used when only the table is missing.
TEST_F(ConfigReader, AMainConnectionThatWasNeverSetIsNotUsed)
{
    inst.execLocal(QStringLiteral("Delete From KtConfig Where sName = 'sNetConnectionString'"));
    start();
    ASSERT_TRUE(ReadConfigs(true, false, true));
    dialogs.expectMessage();
    EXPECT_FALSE(ReadConfigs(false, true, false));
    EXPECT_TRUE(dialogs.messages()[0].startsWith(QStringLiteral("读取配置出错！")));
    EXPECT_FALSE(dm->Conn_Main->isOpen());
    EXPECT_EQ(mdi->sRegName, QStringLiteral("柘原澄川软件"));
}

// The working directory moves to an empty folder so that nothing is found there. The main window
// warns once, neither call adds a box, no connection opens, and no file appears in either folder.
TEST_F(ConfigReaderWithoutInstallation, MissingSysDataGivesOneWarningAndOpensNothing)
{
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    dialogs.expectMessage();
    start();
    EXPECT_FALSE(ReadConfigs(true, false, true));
    EXPECT_FALSE(ReadConfigs(false, true, false));
    QDir::setCurrent(previous);
    EXPECT_EQ(dialogs.shown().size(), 1u);  // the main window's warning only
    EXPECT_FALSE(dm->Conn_Local->isOpen());
    EXPECT_TRUE(dm->Conn_Local->connectionString().isEmpty());
    EXPECT_FALSE(dm->Conn_Main->isOpen());
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(inst.base).entryList(QDir::Files).isEmpty());
}

// --- the data module ---------------------------------------------------------------

TEST_F(ConfigReader, BillingLayoutTakesTheMainWindowsStringsWithoutOpening)
{
    // The V1 window is built in an empty folder. The Billing layout then copies that window's
    // local connection string into both its main and local connections without opening them; a
    // remote connection exists but has no string.
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    TestMainWindow v1(BaseVersion::V1, inst.base);
    QDir::setCurrent(previous);
    Frm_MDI = &v1;
    TDMain billing(TDMain::Layout::Billing);
    EXPECT_EQ(billing.Conn_Main->connectionString(), v1.sLocalConnectionString);
    EXPECT_EQ(billing.Conn_Local->connectionString(), v1.sLocalConnectionString);
    EXPECT_FALSE(billing.Conn_Main->isOpen());
    EXPECT_FALSE(billing.Conn_Local->isOpen());
    ASSERT_NE(billing.Conn_Remote, nullptr);
    EXPECT_TRUE(billing.Conn_Remote->connectionString().isEmpty());
    EXPECT_EQ(billing.ImgLst_Main->count(), 599);
    EXPECT_EQ(billing.ImgLst_Large->iconSize(), QSize(24, 24));
    EXPECT_EQ(billing.style(QStringLiteral("golden")).background, QColor(0xFED547));
    EXPECT_TRUE(billing.StyleRepository.contains(QStringLiteral("LowerLime")));

    // The first query opens the main connection.
    platform::Dataset query(billing.Conn_Main);
    query.setSql(QStringLiteral("Select * From KtConfig"));
    query.open();
    EXPECT_TRUE(billing.Conn_Main->isOpen());

    // The Server layout starts with an empty main string and no remote connection. Its connections
    // and queries are named children, bound as Qry_R to main and Qry_Local to local. Its style set
    // differs from the Billing one.
    TDMain server(TDMain::Layout::Server);
    EXPECT_TRUE(server.Conn_Main->connectionString().isEmpty());
    EXPECT_EQ(server.Conn_Remote, nullptr);
    EXPECT_EQ(server.findChild<platform::Connection*>(QStringLiteral("Conn_Main")), server.Conn_Main);
    EXPECT_EQ(server.Qry_R->connection(), server.Conn_Main);
    EXPECT_EQ(server.Qry_Local->connection(), server.Conn_Local);
    EXPECT_FALSE(server.StyleRepository.contains(QStringLiteral("LowerLime")));
    EXPECT_TRUE(server.StyleRepository.contains(QStringLiteral("Depth")));
    Frm_MDI = nullptr;
}

// The grid styles' fonts are fonts the machine has, under the family the
// windows' own font look-up finds: a header in a style shows Chinese in the
// same font as the rest of the window.
TEST_F(ConfigReader, TheStylesFontsAreInstalledChineseFonts)
{
    // Every style that carries a font must resolve to that same installed family and must draw a
    // Chinese character itself. At least one style must carry a font.
    TDMain server(TDMain::Layout::Server);
    int withFont = 0;
    for (const QString& name : server.StyleRepository.names()) {
        const std::optional<QFont> font = server.style(name).font;
        if (!font)
            continue;
        ++withFont;
        EXPECT_EQ(QFontInfo(*font).family(), font->family()) << name.toStdString();
        EXPECT_TRUE(QFontMetrics(*font).inFont(u'科')) << name.toStdString() << " draws Chinese itself";
    }
    EXPECT_GT(withFont, 0);
}

// --- field captions and the query filter -----------------------------------------------

TEST(FieldView, SetAFieldViewCaptionsOnlyTheListedFields)
{
    // SetFieldProperty first hides sID, makes it read-only and narrows it to 3. SetAFieldView then
    // overrides every property of each field it lists, while a field it does not list, such as
    // nBed, keeps its column name as its label.
    TestDb db("create table Dept (sID text, sName text, nBed integer);");
    platform::Dataset ds(&db.conn);
    ds.setSql(QStringLiteral("select * from Dept"));
    ds.open();
    framework::SetFieldProperty(&ds, QStringLiteral("sID"), QString(), 3, false, true);
    ASSERT_TRUE(framework::SetAFieldView(&ds));
    const platform::Field& id = ds.field(ds.fieldIndex(QStringLiteral("sID")));
    EXPECT_EQ(id.displayLabel, QStringLiteral("编号"));
    EXPECT_EQ(id.displayWidth, 10);
    EXPECT_TRUE(id.visible);
    EXPECT_FALSE(id.readOnly);
    EXPECT_EQ(ds.field(ds.fieldIndex(QStringLiteral("sName"))).displayLabel, QStringLiteral("部门编号"));
    EXPECT_EQ(ds.field(ds.fieldIndex(QStringLiteral("nBed"))).displayLabel, QStringLiteral("nBed"));
}

TEST(FieldView, InitQmFilterClearsEverything)
{
    // Both dates and two sample text members are filled, so the reset is seen on each kind of
    // member.
    framework::_QmFilter filter;
    filter.dBegin = QDateTime::currentDateTime();
    filter.dEnd = QDateTime::currentDateTime();
    filter.sTypeID = QStringLiteral("01");
    filter.sSpareText3 = QStringLiteral("x");
    framework::InitQmFilter(filter);
    EXPECT_FALSE(filter.dBegin.isValid());
    EXPECT_FALSE(filter.dEnd.isValid());
    EXPECT_TRUE(filter.sTypeID.isEmpty());
    EXPECT_TRUE(filter.sSpareText3.isEmpty());
}
