// A failure injected under each command of the capture window that reaches
// the database: a trigger that raises, the tables renamed away, the window's
// connection made read-only. Each shows one message, leaves the window open
// (closing still closes) and stores nothing: the tables and 拍照.bmp are as
// they were.
#include "CaptureWindowFixture.h"

#include <QDialog>
#include <QSqlQuery>

using namespace framegrab;
using namespace framegrab::test;
using platform::DialogButton;

namespace {

// Ways the database is made to fail; inject() applies one only after the test has taken its
// snapshot of the tables and the picture file.
enum class Injection { RaisingTrigger, RenamedTables, ReadOnlyDatabase };
// Window commands that reach the database; run() drives each one through the window's own buttons
// and menu actions, as a user would.
enum class Command { SaveNew, SaveStored, Delete, CleanUp, Find, Journal, Print, CloseWithSettings };

// One test case: a command, the failure put under it, and what the single error dialog must show.
struct Row {
    Command command;
    Injection injection;
    const char* says;  ///< the start of the one error message: the clerk's sentence
    // For rows with "" the details check below always passes, because QString::contains of an
    // empty string is true for any text.
    const char* tag;   ///< the routine named in the details ("" for none)
};

// Lower-case names joined by '_' form the gtest parameter names, e.g. {Delete, RenamedTables}
// gives "delete_renamed"; they must stay letters, digits and '_' for gtest to accept them.
const char* Name(Command c)
{
    switch (c) {
    case Command::SaveNew: return "save_new";
    case Command::SaveStored: return "save_stored";
    case Command::Delete: return "delete";
    case Command::CleanUp: return "clean_up";
    case Command::Find: return "find";
    case Command::Journal: return "journal";
    case Command::Print: return "print";
    case Command::CloseWithSettings: return "close";
    }
    // Reached only for a value outside the enumerators, so every path returns a name.
    return "";
}

const char* Name(Injection i)
{
    switch (i) {
    case Injection::RaisingTrigger: return "trigger";
    case Injection::RenamedTables: return "renamed";
    case Injection::ReadOnlyDatabase: return "readonly";
    }
    return "";
}

// Reading commands fail only when the tables are gone.
const std::vector<Row> kRows{
    {Command::SaveNew, Injection::RaisingTrigger, "保存记录出错，记录没有保存。", "[SaveData]"},
    {Command::SaveNew, Injection::RenamedTables, "保存记录出错，记录没有保存。", "[SaveData]"},
    {Command::SaveNew, Injection::ReadOnlyDatabase, "保存记录出错，记录没有保存。", "[SaveData]"},
    {Command::SaveStored, Injection::RaisingTrigger, "保存记录出错，记录没有保存。", "[SaveData]"},
    {Command::SaveStored, Injection::RenamedTables, "保存记录出错，记录没有保存。", "[SaveData]"},
    {Command::SaveStored, Injection::ReadOnlyDatabase, "保存记录出错，记录没有保存。", "[SaveData]"},
    {Command::Delete, Injection::RaisingTrigger, "删除记录出错，记录没有删除。", "[DeleteData]"},
    {Command::Delete, Injection::RenamedTables, "删除记录出错，记录没有删除。", "[DeleteData]"},
    {Command::Delete, Injection::ReadOnlyDatabase, "删除记录出错，记录没有删除。", "[DeleteData]"},
    {Command::CleanUp, Injection::RaisingTrigger, "清理数据出错，数据没有删除。", "[ClearData]"},
    {Command::CleanUp, Injection::RenamedTables, "清理数据出错，数据没有删除。", "[ClearData]"},
    {Command::CleanUp, Injection::ReadOnlyDatabase, "清理数据出错，数据没有删除。", "[ClearData]"},
    {Command::Find, Injection::RenamedTables, "读取记录出错！", "[LoadDate]"},
    {Command::Journal, Injection::RenamedTables, "打开流水出错！", ""},
    {Command::Print, Injection::RenamedTables, "[打印出错]", ""},
    {Command::CloseWithSettings, Injection::RaisingTrigger, "[保存配置出错]", ""},
    {Command::CloseWithSettings, Injection::RenamedTables, "[保存配置出错]", ""},
    {Command::CloseWithSettings, Injection::ReadOnlyDatabase, "[保存配置出错]", ""},
};

// Each test runs one Row; the fixture remembers whether the failure is in place, so that stored()
// can still read the rows after a rename.
class FailureInjection : public CaptureWindowTest, public ::testing::WithParamInterface<Row> {
protected:
    /// Every row of both tables, wherever they were renamed to.
    QStringList stored()
    {
        platform::Connection& conn = db();
        // Before inject(), and for the other two injections, the tables keep their names; only
        // after a rename must the reads go to the _x names, or the after-snapshot would fail on a
        // missing table.
        const bool renamed = m_injected && GetParam().injection == Injection::RenamedTables;
        QStringList rows;
        // The picture is reduced to qHash of its bytes, so a changed photo changes the row string
        // without putting the blob into the failure output.
        QSqlQuery q = conn.exec(renamed ? QStringLiteral("select sID, shospital, sHandler, oPicture from VidioBill_x")
                                        : QStringLiteral("select sID, shospital, sHandler, oPicture from VidioBill"));
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                      QString::number(qHash(q.value(3).toByteArray())));
        // Settings rows are prefixed with "config" so they cannot collide with a VidioBill row
        // once both lists are sorted together.
        QSqlQuery c = conn.exec(renamed ? QStringLiteral("select sID, lAutoPrint, lPreview from config_x")
                                        : QStringLiteral("select sID, lAutoPrint, lPreview from config"));
        while (c.next())
            rows << QStringLiteral("config %1|%2|%3").arg(c.value(0).toString(), c.value(1).toString(), c.value(2).toString());
        // Sorting makes the before/after comparison independent of the order the engine returns
        // rows in.
        rows.sort();
        return rows;
    }

    void inject(Injection injection)
    {
        // Set before the switch, so every later stored() call looks for the renamed tables.
        m_injected = true;
        switch (injection) {
        case Injection::RaisingTrigger:
            // Six triggers, one per event and table, e.g. "update" on "config" makes
            // fail_update_config; each aborts with a fixed text that the test later requires to
            // stay out of the shown message.
            for (const char* event : {"insert", "update", "delete"})
                for (const char* table : {"VidioBill", "config"})
                    db().exec(QStringLiteral("create trigger fail_%1_%2 before %1 on %2 begin select raise(abort, '注入的故障'); end")
                                  .arg(QString::fromLatin1(event), QString::fromLatin1(table)));
            break;
        case Injection::RenamedTables:
            // Renamed through db(), not the window, so the window's next statements name tables
            // that no longer exist.
            db().exec(QStringLiteral("alter table VidioBill rename to VidioBill_x"));
            db().exec(QStringLiteral("alter table config rename to config_x"));
            break;
        // Only the window's connection con_main is set query-only; the test sets it OFF again
        // before its final snapshot.
        case Injection::ReadOnlyDatabase: w->con_main->exec(QStringLiteral("PRAGMA query_only = ON")); break;
        }
    }

    /// Runs the command, answering its questions and then the error's OK;
    /// the number of questions asked.
    int run(Command command)
    {
        // Answers are queued before the click or trigger that brings up their dialogs, and in the
        // order those dialogs appear.
        const auto answerError = [this] { dialogs.expectMessage(); };
        switch (command) {
        case Command::SaveNew:
            // A new sheet with a fresh photo and the number NEW; the test later expects txt_sID
            // still to read NEW after the failed save.
            click("btn_New");
            takePhoto(9, 120);
            type("txt_sID", QStringLiteral("NEW"));
            answerError();
            click("btn_Save");
            return 0;
        case Command::SaveStored:
            // Edits the hospital of record S1, which the test body saved and left on the sheet.
            type("txt_shospital", QStringLiteral("H9"));
            answerError();
            click("btn_Save");
            return 0;
        case Command::Delete:
            // Yes to the delete question comes before the error's OK; the returned 1 counts that
            // question among the messages.
            dialogs.answerMessage(DialogButton::Yes);
            answerError();
            click("btn_del");
            return 1;
        case Command::CleanUp:
            // Two questions precede the error, hence the return of 2 and three messages in all.
            dialogs.answerMessage(DialogButton::No);   // no backup
            dialogs.answerMessage(DialogButton::Yes);  // delete all the same
            answerError();
            w->N6->trigger();
            return 2;
        case Command::Find:
            // The find input is answered with S1, the stored record, so the lookup must read the
            // table; the test cleared the sheet first for this command.
            dialogs.answerInput(QStringLiteral("S1"));
            answerError();
            w->mm_find->trigger();
            return 0;
        case Command::Journal:
            answerError();
            w->mm_bill->trigger();
            return 0;
        case Command::Print:
            // The menu action is triggered before any answer is queued; only the print click is
            // expected to show the error.
            w->mnu_Sys_Print2->trigger();
            answerError();
            click("btn_Print");
            return 0;
        case Command::CloseWithSettings:
            // mm_pre is triggered before closing, so the close has settings to write, the write
            // these rows expect to fail.
            w->mm_pre->trigger();
            answerError();
            w->close();
            return 0;
        }
        return 0;
    }

private:
    // False while the snapshot before injection is taken, so stored() then reads the original
    // table names.
    bool m_injected = false;
};

}  // namespace

TEST_P(FailureInjection, OneMessageTheWindowOpenNothingStored)
{
    const Row& row = GetParam();
    openWithCamera();
    // Left unchecked before the setup save and before the command runs.
    w->mm_print->setChecked(false);
    // A stored record S1/H1 with a photo is set up before any failure, so there is data that must
    // come through unchanged.
    takePhoto(3, 79);
    type("txt_sID", QStringLiteral("S1"));
    type("txt_shospital", QStringLiteral("H1"));
    saveQuietly();
    // For Find the sheet is cleared first, so shownBefore is what a cleared sheet shows and the
    // failed find must leave it so.
    if (row.command == Command::Find)
        click("btn_New");
    // Both snapshots are taken before inject(), while the tables still have their own names.
    const QStringList before = stored();
    const QByteArray pictureBefore = pictureFile();
    const QString shownBefore = w->txt_sID->text();

    inject(row.injection);
    // Only messages after this point count; the ones from the setup save are left out.
    const qsizetype messagesBefore = dialogs.messages().size();
    const int questions = run(row.command);
    // Lets queued events run before the messages are counted.
    clinictest::processEvents();

    const QStringList shown = dialogs.messages().mid(messagesBefore);
    // Questions answered plus exactly one error, e.g. CleanUp: 2 + 1 = 3; ASSERT stops the test
    // here, so shown.last() is never read from an empty list.
    ASSERT_EQ(shown.size(), questions + 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.last().startsWith(QString::fromUtf8(row.says))) << shown.last().toStdString();
    const QString details = dialogs.messageDetails().last();
    EXPECT_TRUE(details.contains(QString::fromUtf8(row.tag))) << details.toStdString();
    // The engine's own text (a trigger's refusal among it) is for the details only.
    EXPECT_FALSE(shown.last().contains(QStringLiteral("注入的故障"))) << shown.last().toStdString();
    // Zero pending answers means every queued answer was taken by a dialog, so none of the
    // expected questions went unasked.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    if (row.command == Command::CloseWithSettings) {
        EXPECT_FALSE(w->isVisible());  // closing closes, after saying what was not kept
    } else {
        EXPECT_TRUE(w->isVisible());
        // SaveNew keeps the typed NEW on the sheet; every other command leaves the number that was
        // shown before.
        EXPECT_EQ(w->txt_sID->text(), row.command == Command::SaveNew ? QStringLiteral("NEW") : shownBefore);
    }
    // Set OFF again before the final read-back of the tables.
    if (row.injection == Injection::ReadOnlyDatabase)
        w->con_main->exec(QStringLiteral("PRAGMA query_only = OFF"));
    // Nothing stored: both tables and the picture file match their snapshots from before the
    // failure.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(pictureFile(), pictureBefore);
}

// Test names come out as, e.g., "clean_up_readonly".
INSTANTIATE_TEST_SUITE_P(Commands, FailureInjection, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                             return std::string(Name(param.param.command)) + "_" + Name(param.param.injection);
                         });
