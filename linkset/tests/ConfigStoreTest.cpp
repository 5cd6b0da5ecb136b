// The configuration store without a window: from each state (nothing
// loaded after a failed start, the rows loaded, the rows edited) each
// command (read again, save, close) leaves a known state, a known value to
// show and a known table. The window asks before saving; its answers are
// pressed in WindowCommandsTest. Then what a failure in the middle of a
// load or a save leaves behind.
#include "ConfigRows.h"
#include "ConfigStore.h"

#include "Connection.h"
#include "Dataset.h"
#include "KtError.h"
#include "LocalDatabase.h"
#include "QStringPrinter.h"
#include "LinksetFixture.h"
#include "ScriptedDialogs.h"
#include "TestInstallation.h"

#include <gtest/gtest.h>

using linkset::ConfigStore;
using State = ConfigStore::State;

namespace {

// The name of row 0 (asserted in the first test); shown and stored values are checked only for
// this row.
const QString kServer = QStringLiteral("sServerName");
const QString kTyped = QStringLiteral("SRV1");

enum class Command { Reload, Save, Close };
/// Which value: the row's default, the one the installation stored, or the one typed.
enum class Value { Default, AsInstalled, Typed };

// The command's name for SCOPED_TRACE; a value outside the three gives an empty name.
const char* commandName(Command c)
{
    switch (c) {
    case Command::Reload: return "reload";
    case Command::Save: return "save";
    case Command::Close: return "close";
    }
    return "";
}

// Members are initialized in declaration order: query needs local, store needs local and query,
// and installed reads sServerName after installedRows is built over the same database.
struct ConfigStoreTest : ::testing::Test {
    clinictest::Installation inst;
    clinictest::ScriptedDialogs dialogs;
    platform::Connection local;
    platform::Dataset query{&local};
    ConfigStore store{&local, &query};
    linksettest::InstalledRows installedRows{inst.db};
    QString installed = stored(kServer).toString();

    QString localString(const QString& file) const
    {
        return framework::JetConnectionString(file, framework::JetStringForm::Linkset,
                                              framework::LocalDatabasePassword());
    }
    // An invalid QVariant means no row of that name exists, which is how a row that was never
    // written is detected.
    QVariant stored(const QString& name)
    {
        auto q = inst.db.exec(QStringLiteral("Select SValue From KtConfig Where sName = :name"),
                              {{QStringLiteral("name"), name}});
        return q.next() ? q.value(0) : QVariant();
    }
    int rowCount() { return inst.db.scalar(QStringLiteral("Select Count(*) From KtConfig")).toInt(); }
    QString text(Value v) const
    {
        switch (v) {
        case Value::Default: return QStringLiteral(".");
        case Value::AsInstalled: return installed;
        case Value::Typed: return kTyped;
        }
        return {};
    }

    // Puts the installed rows back and closes the store, so no case sees what an earlier case
    // saved or loaded. A failed open leaves NothingLoaded; Edited is a load followed by typing
    // into row 0.
    void enter(State s)
    {
        installedRows.restore();
        store.close();
        if (s == State::NothingLoaded) {
            // The start failed: the local database could not be opened.
            EXPECT_THROW(store.open(localString(inst.base + QStringLiteral("Missing.MDB"))), std::exception);
            return;
        }
        store.open(localString(inst.localDatabase()));
        store.load();
        if (s == State::Edited)
            store.setValue(0, kTyped);
        ASSERT_EQ(store.state(), s);
    }
};

// One step of the table: the state entered, the command, and what must follow. shown is the
// store's value for kServer, stored the table's.
struct Case {
    State from;
    Command command;
    bool refused;  ///< the command throws and changes nothing
    State after;
    Value shown;
    Value stored;
};

// Three states by three commands. With nothing loaded, reload and save throw and only close
// passes. Edited plus save stores SRV1 and ends Loaded. Edited plus reload shows the installed
// value again. Close from Loaded or Edited ends with nothing loaded while the value still reads as
// installed.
const Case kCases[] = {
    {State::NothingLoaded, Command::Reload, true, State::NothingLoaded, Value::Default, Value::AsInstalled},
    {State::NothingLoaded, Command::Save, true, State::NothingLoaded, Value::Default, Value::AsInstalled},
    {State::NothingLoaded, Command::Close, false, State::NothingLoaded, Value::Default, Value::AsInstalled},
    {State::Loaded, Command::Reload, false, State::Loaded, Value::AsInstalled, Value::AsInstalled},
    {State::Loaded, Command::Save, false, State::Loaded, Value::AsInstalled, Value::AsInstalled},
    {State::Loaded, Command::Close, false, State::NothingLoaded, Value::AsInstalled, Value::AsInstalled},
    {State::Edited, Command::Reload, false, State::Loaded, Value::AsInstalled, Value::AsInstalled},
    {State::Edited, Command::Save, false, State::Loaded, Value::Typed, Value::Typed},
    {State::Edited, Command::Close, false, State::NothingLoaded, Value::AsInstalled, Value::AsInstalled},
};

}  // namespace

TEST_F(ConfigStoreTest, EveryCommandFromEveryState)
{
    // The edit in enter goes to index 0 while the checks go by kServer, so both must name the same
    // row.
    ASSERT_EQ(linkset::ConnectionWindowRows()[0].name, kServer);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(commandName(c.command)) + " from state " + std::to_string(int(c.from)));
        enter(c.from);
        const int rowsBefore = rowCount();
        bool threw = false;
        try {
            switch (c.command) {
            case Command::Reload: store.reload(); break;
            case Command::Save: store.save(); break;
            case Command::Close: store.close(); break;
            }
        } catch (const framework::KtError& e) {
            threw = true;
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(threw, c.refused);
        EXPECT_EQ(store.state(), c.after);
        EXPECT_EQ(store.value(kServer).toString(), text(c.shown));
        EXPECT_EQ(stored(kServer).toString(), text(c.stored));
        // An accepted save may change the row count, so instead each window row must carry
        // nSysFlag 1; every other command leaves the count as it was.
        if (c.command == Command::Save && !c.refused) {
            for (const linkset::ConfigRow& row : linkset::ConnectionWindowRows())
                EXPECT_EQ(inst.db.scalar(QStringLiteral("Select nSysFlag From KtConfig Where sName = :name"),
                                         {{QStringLiteral("name"), row.name}}).toInt(), 1) << row.name.toStdString();
        } else {
            EXPECT_EQ(rowCount(), rowsBefore);
        }
    }
    // None of these commands shows a dialog.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The trigger aborts the insert of nThreadEnable. The whole save is undone: sServerName keeps its
// installed value, sNetTransMode has no row, and the store stays Edited. So the same store saves
// once the trigger is dropped.
TEST_F(ConfigStoreTest, AFailedSaveStoresNoRowAndKeepsTheEdits)
{
    store.open(localString(inst.localDatabase()));
    store.load();
    store.setValue(0, kTyped);
    // The last row is refused, after seventeen were written.
    inst.db.exec(QStringLiteral("Create Trigger refuse Before Insert On KtConfig When New.sName = 'nThreadEnable' "
                                "Begin Select Raise(Abort, 'disk full'); End"));
    try {
        store.save();
        FAIL() << "saved";
    } catch (const framework::KtError& e) {
        // The message is the "[SaveData]" tag, its text and a carriage return, followed by the
        // database's error text.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[SaveData]保存配置出错！\r")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("disk full")));
    }
    EXPECT_EQ(store.state(), State::Edited);
    EXPECT_EQ(stored(kServer).toString(), installed);
    EXPECT_FALSE(stored(QStringLiteral("sNetTransMode")).isValid());

    inst.db.exec(QStringLiteral("Drop Trigger refuse"));
    store.save();
    EXPECT_EQ(stored(kServer).toString(), kTyped);
    EXPECT_EQ(store.state(), State::Loaded);
}

// The load creates the missing rows and is refused at sRemoteServerName. It shows exactly one
// message, marks the KtError as reported, leaves no created row behind, stays NothingLoaded, and a
// save afterwards throws without writing.
TEST_F(ConfigStoreTest, ALoadThatCannotCreateARowCreatesNoneAndSaysSoOnce)
{
    inst.db.exec(QStringLiteral("Delete From KtConfig"));
    inst.db.exec(QStringLiteral("Create Trigger refuse Before Insert On KtConfig When New.sName = 'sRemoteServerName' "
                                "Begin Select Raise(Abort, 'refused'); End"));
    store.open(localString(inst.localDatabase()));
    dialogs.expectMessage();
    try {
        store.load();
        FAIL() << "loaded";
    } catch (const framework::KtError& e) {
        EXPECT_TRUE(e.reported());
    }
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("读取配置出错了！")));
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(store.state(), State::NothingLoaded);
    EXPECT_THROW(store.save(), framework::KtError);
    EXPECT_EQ(rowCount(), 0);
}

// Until markShown, changes are taken as the window's form of the loaded values, even a port 7
// higher. After it, state follows comparison with the loaded values: typing SRV1 edits, and typing
// the installed value back returns to Loaded.
TEST_F(ConfigStoreTest, OnlyChangesAfterTheValuesWereShownCountAsEdits)
{
    store.open(localString(inst.localDatabase()));
    store.load();
    // The window hands back a stored value in another form (a number as
    // text, a connection string rebuilt from its page): not an edit.
    const int port = 1;
    ASSERT_EQ(linkset::ConnectionWindowRows()[port].name, QStringLiteral("nServerPort"));
    store.setValue(port, store.value(port).toInt() + 7);
    store.markShown();
    EXPECT_EQ(store.state(), State::Loaded);
    store.setValue(0, kTyped);
    EXPECT_EQ(store.state(), State::Edited);
    store.setValue(0, installed);
    EXPECT_EQ(store.state(), State::Loaded);
    // Saved, the values are the unedited ones again; closed, nothing is loaded.
    store.setValue(0, kTyped);
    store.save();
    EXPECT_EQ(store.state(), State::Loaded);
    store.close();
    EXPECT_EQ(store.state(), State::NothingLoaded);
}
