// The patient file's rules without a window: from every state the file can
// be in, every command with every answer to the question it asks, and what
// is current, what is stored and what the editors show afterwards.
#include "CaseFixture.h"

#include "PatientSession.h"

#include "Dataset.h"
#include "LeaveSession.h"
#include "SessionTable.h"
#include "TDMain.h"
#include "Variants.h"

#include <functional>
#include <memory>

namespace carewick::test {
namespace {

using State = platform::SessionState;
using platform::DialogButton;

// FindHit looks up 甲, who is stored; FindMiss looks up 无此人, a name that no row stores. Only Delete
// and Close ask a question, so only their rows carry a button other than None.
enum class Command { New, Save, FindHit, FindMiss, Prior, Next, Delete, Close };

// shown: the name the editors show ("" for none, or a new record's);
// stored: key:name of every stored patient, by key; leaves: Close only.
using Row = clinictest::SessionRow<Command>;

// These are the two patients that setUp stores before every row, in the "key:name" form that
// stored() builds. A row expects this string when its command leaves the table as it was.
const char* const kBoth = "000001:甲 000002:乙";

// Stored: 乙 (the second of two) is shown. New: 丙 typed into a new record
// started over 乙. Edited: 乙 renamed 乙改, not stored yet.
const Row kRows[] = {
    {State::Nothing, Command::New, DialogButton::None, State::New, "", kBoth},
    {State::Nothing, Command::Save, DialogButton::None, State::Nothing, "", kBoth},
    {State::Nothing, Command::FindHit, DialogButton::None, State::Nothing, "", kBoth},
    {State::Nothing, Command::FindMiss, DialogButton::None, State::Nothing, "", kBoth},
    {State::Nothing, Command::Prior, DialogButton::None, State::Nothing, "", kBoth},
    {State::Nothing, Command::Next, DialogButton::None, State::Nothing, "", kBoth},
    {State::Nothing, Command::Delete, DialogButton::Yes, State::Nothing, "", kBoth},
    {State::Nothing, Command::Close, DialogButton::None, State::Nothing, "", kBoth},

    {State::Stored, Command::New, DialogButton::None, State::New, "", kBoth},
    {State::Stored, Command::Save, DialogButton::None, State::Stored, "乙", kBoth},
    {State::Stored, Command::FindHit, DialogButton::None, State::Stored, "甲", kBoth},
    {State::Stored, Command::FindMiss, DialogButton::None, State::Nothing, "", kBoth},
    {State::Stored, Command::Prior, DialogButton::None, State::Stored, "甲", kBoth},
    {State::Stored, Command::Next, DialogButton::None, State::Stored, "乙", kBoth},
    {State::Stored, Command::Delete, DialogButton::Yes, State::Stored, "甲", "000001:甲"},
    {State::Stored, Command::Delete, DialogButton::No, State::Stored, "乙", kBoth},
    {State::Stored, Command::Close, DialogButton::None, State::Stored, "乙", kBoth},

    {State::New, Command::New, DialogButton::None, State::New, "丙", kBoth},
    {State::New, Command::Save, DialogButton::None, State::Stored, "丙", "000001:甲 000002:乙 000003:丙"},
    {State::New, Command::FindHit, DialogButton::None, State::Stored, "甲", "000001:甲 000002:乙 000003:丙"},
    {State::New, Command::FindMiss, DialogButton::None, State::Nothing, "", "000001:甲 000002:乙 000003:丙"},
    {State::New, Command::Prior, DialogButton::None, State::Stored, "甲", "000001:甲 000002:乙 000003:丙"},
    {State::New, Command::Next, DialogButton::None, State::Stored, "乙", "000001:甲 000002:乙 000003:丙"},
    {State::New, Command::Delete, DialogButton::Yes, State::Stored, "乙", kBoth},
    {State::New, Command::Delete, DialogButton::No, State::New, "丙", kBoth},
    {State::New, Command::Close, DialogButton::Yes, State::Stored, "丙", "000001:甲 000002:乙 000003:丙"},
    {State::New, Command::Close, DialogButton::No, State::Stored, "乙", kBoth},
    {State::New, Command::Close, DialogButton::Cancel, State::New, "丙", kBoth, false},

    {State::Edited, Command::New, DialogButton::None, State::New, "", "000001:甲 000002:乙改"},
    {State::Edited, Command::Save, DialogButton::None, State::Stored, "乙改", "000001:甲 000002:乙改"},
    {State::Edited, Command::FindHit, DialogButton::None, State::Stored, "甲", "000001:甲 000002:乙改"},
    {State::Edited, Command::FindMiss, DialogButton::None, State::Nothing, "", "000001:甲 000002:乙改"},
    {State::Edited, Command::Prior, DialogButton::None, State::Stored, "甲", "000001:甲 000002:乙改"},
    {State::Edited, Command::Next, DialogButton::None, State::Stored, "乙改", "000001:甲 000002:乙改"},
    {State::Edited, Command::Delete, DialogButton::Yes, State::Stored, "甲", "000001:甲"},
    {State::Edited, Command::Delete, DialogButton::No, State::Edited, "乙改", kBoth},
    {State::Edited, Command::Close, DialogButton::Yes, State::Stored, "乙改", "000001:甲 000002:乙改"},
    {State::Edited, Command::Close, DialogButton::No, State::Stored, "乙", kBoth},
    {State::Edited, Command::Close, DialogButton::Cancel, State::Edited, "乙改", kBoth, false},
};

class PatientSessionTest : public CaseTest {
protected:
    // Builds the stored list by pairing the sID and sName columns by position, so both reads must
    // return rows in the same order. For example, {000001, 000002} with {甲, 乙} gives "000001:甲
    // 000002:乙". A missing name comes out empty through value(i).
    QString stored()
    {
        QStringList rows;
        const QStringList keys = column(QStringLiteral("Patient"), QStringLiteral("sID"));
        const QStringList names = column(QStringLiteral("Patient"), QStringLiteral("sName"));
        for (int i = 0; i < keys.size(); ++i)
            rows << keys[i] + u':' + names.value(i);
        // The rows are joined with single spaces, which is the spelling kRows uses for its stored
        // strings.
        return rows.join(u' ');
    }
};

// With no current record this gives "", which is what every row ending in Nothing expects to be
// shown.
QString shownName(platform::Dataset& patients)
{
    return patients.hasCurrent() ? platform::var::toText(patients.value(QStringLiteral("sName"))) : QString();
}

TEST_F(PatientSessionTest, EveryCommandFromEveryState)
{
    // These are declared outside the lambdas so that setUp, run and the three readers all share
    // the objects rebuilt for each row.
    std::unique_ptr<platform::Dataset> patients;
    std::unique_ptr<platform::Dataset> scratch;
    std::unique_ptr<PatientSession> session;
    clinictest::SessionTable<Command> table{
        .dialogs = dialogs,
        .setUp =
            [&](const Row& row) {
                // The session goes first because it holds raw pointers into patients and scratch,
                // and both are replaced below.
                session.reset();
                // The table is emptied and the two patients are stored again, so every row starts
                // from the same stored state no matter what the previous row saved or deleted.
                exec(QStringLiteral("delete from Patient"));
                addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
                addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
                patients = std::make_unique<platform::Dataset>(dataModule->Conn_Main);
                scratch = std::make_unique<platform::Dataset>(dataModule->Conn_Main);
                session = std::make_unique<PatientSession>(patients.get(), scratch.get());
                // Nothing is reached by opening on 999999, a key that is never stored. Every other
                // state opens without a key and takes one next(), which the table expects to leave
                // 乙 shown.
                session->open(row.from == State::Nothing ? QStringLiteral("999999") : QString());
                if (row.from != State::Nothing)
                    session->next();
                // New starts a record over 乙 and types 丙. Edited renames 乙 to 乙改 without saving.
                // These are the unsaved states that the Close rows ask about.
                if (row.from == State::New) {
                    session->startNew();
                    patients->setValue(QStringLiteral("sName"), QStringLiteral("丙"));
                } else if (row.from == State::Edited) {
                    patients->edit();
                    patients->setValue(QStringLiteral("sName"), QStringLiteral("乙改"));
                }
            },
        .run =
            [&](const Row& row) {
                // The value returned tells whether the session may be left. Only Close can report
                // false, which the Cancel rows expect.
                switch (row.command) {
                case Command::New:
                    session->startNew();
                    break;
                case Command::Save:
                    session->save();
                    break;
                case Command::FindHit:
                    session->find(QStringLiteral("甲"));
                    break;
                case Command::FindMiss:
                    session->find(QStringLiteral("无此人"));
                    break;
                case Command::Prior:
                    session->prior();
                    break;
                case Command::Next:
                    session->next();
                    break;
                case Command::Delete:
                    // The row's button answers this confirmation. With No, remove() is never
                    // called, so the expected stored list stays the one from before the command.
                    if (dialogs.confirmDelete(QStringLiteral("此删除不可恢复，确实要删除吗？")))
                        session->remove();
                    break;
                case Command::Close:
                    // After a Yes, LeaveSession stores the typed record; after a No, it drops it
                    // and 乙 is shown again. Cancel keeps the record as typed and returns false.
                    return framework::LeaveSession(*session, QStringLiteral("数据"));
                }
                // Commands other than Close always report true.
                return true;
            },
        .state = [&] { return session->state(); },
        .shown = [&] { return shownName(*patients); },
        .stored = [&] { return stored(); },
    };
    // The state, shown and stored callbacks above supply the three things each row's expectations
    // are measured against.
    table.check(kRows);
    // A stored row with an empty key would join as " :name", for example "000001:甲  :丙", so this
    // catches it after every row has run.
    EXPECT_FALSE(stored().contains(QStringLiteral(" :"))) << "never a patient without a key";
    session.reset();
}

// Key 000001 is referenced from ServList, and the current patient's key is typed over as 000009.
// Every command must then throw, stay Edited and keep the typed key, and nothing stored may
// change.
TEST_F(PatientSessionTest, AKeyInUseIsNeitherChangedNorDeletedAndTheRecordStaysAsTyped)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
    // This row is the reference that puts 000001 in use.
    exec(QStringLiteral("insert into ServList (sID, sName) values ('000001', '甲药')"));
    platform::Dataset patients(dataModule->Conn_Main);
    platform::Dataset scratch(dataModule->Conn_Main);
    PatientSession session(&patients, &scratch);
    session.open(QString());
    patients.edit();
    patients.setValue(QStringLiteral("sID"), QStringLiteral("000009"));
    // Each command meets the same unsaved edit, because the one before it threw without moving the
    // record or dropping the typed key.
    for (const auto& command : std::initializer_list<std::function<void()>>{
             [&] { session.save(); }, [&] { session.next(); }, [&] { session.prior(); },
             [&] { session.find(QStringLiteral("甲")); }, [&] { session.clearFind(); }, [&] { session.startNew(); }}) {
        EXPECT_THROW(command(), std::exception);
        EXPECT_EQ(session.state(), State::Edited);
        EXPECT_EQ(platform::var::toText(patients.value(QStringLiteral("sID"))), QStringLiteral("000009"));
    }
    EXPECT_EQ(stored(), QStringLiteral("000001:甲 000002:乙"));
    // Cancelling brings back the stored key, so remove() is tried on 000001 itself, and that key
    // is still referenced.
    patients.cancel();
    EXPECT_THROW(session.remove(), std::exception);
    EXPECT_EQ(stored(), QStringLiteral("000001:甲 000002:乙"));
}

TEST_F(PatientSessionTest, AStoredPatientsNumberCannotBeEmptied)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    platform::Dataset patients(dataModule->Conn_Main);
    platform::Dataset scratch(dataModule->Conn_Main);
    PatientSession session(&patients, &scratch);
    session.open(QString());
    // Both the empty string and a key of only spaces must be refused.
    for (const char* emptied : {"", "   "}) {
        patients.edit();
        patients.setValue(QStringLiteral("sID"), QString::fromLatin1(emptied));
        EXPECT_THROW(session.save(), std::exception) << '"' << emptied << '"';
        EXPECT_EQ(stored(), QStringLiteral("000001:甲"));
        // Cancelling before the next pass means every attempt starts from the stored 000001.
        patients.cancel();
    }
}

TEST_F(PatientSessionTest, AFailedFirstStoreGivesTheDrawnKeyBack)
{
    // The trigger aborts every insert into Patient, so the first store of a new record always
    // fails.
    exec(QStringLiteral("create trigger NoPatients before insert on Patient begin select raise(abort, '拒绝'); end"));
    platform::Dataset patients(dataModule->Conn_Main);
    platform::Dataset scratch(dataModule->Conn_Main);
    PatientSession session(&patients, &scratch);
    session.open(QString());
    session.startNew();
    patients.setValue(QStringLiteral("sName"), QStringLiteral("丙"));
    EXPECT_THROW(session.save(), std::exception);
    EXPECT_EQ(session.state(), State::New);
    // After the failure the drawn key is given back: sID is empty again and the record stays New.
    EXPECT_EQ(platform::var::toText(patients.value(QStringLiteral("sID"))), QString());
    EXPECT_EQ(count(QStringLiteral("Patient")), 0);
}

}  // namespace
}  // namespace carewick::test
