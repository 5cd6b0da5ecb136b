// The patient file's rules without a window: from every state the file can
// be in, every command with every answer to the question it asks, and what
// is current, what is stored and what the editors show afterwards.
#include "CaseFixture.h"

#include "PatientSession.h"

#include "Dataset.h"
#include "TDMain.h"
#include "Variants.h"

#include <functional>

namespace carewick::test {
namespace {

using State = PatientSession::State;
using Answer = PatientSession::Answer;

enum class From { Nothing, Stored, New, Edited };
enum class Command { New, Save, FindHit, FindMiss, Prior, Next, Delete, Close };

struct Row {
    From from;
    Command command;
    Answer answer;          ///< the answer to the command's question (delete, close)
    State after;
    const char* shown;      ///< the name the editors show ("" for none, or a new record's)
    const char* stored;     ///< key:name of every stored patient, by key
    bool closes = true;     ///< Close only: whether the window may close
};

const char* const kBoth = "000001:甲 000002:乙";

// Stored: 乙 (the second of two) is shown. New: 丙 typed into a new record
// started over 乙. Edited: 乙 renamed 乙改, not stored yet.
const Row kRows[] = {
    {From::Nothing, Command::New, Answer::Yes, State::New, "", kBoth},
    {From::Nothing, Command::Save, Answer::Yes, State::Nothing, "", kBoth},
    {From::Nothing, Command::FindHit, Answer::Yes, State::Nothing, "", kBoth},
    {From::Nothing, Command::FindMiss, Answer::Yes, State::Nothing, "", kBoth},
    {From::Nothing, Command::Prior, Answer::Yes, State::Nothing, "", kBoth},
    {From::Nothing, Command::Next, Answer::Yes, State::Nothing, "", kBoth},
    {From::Nothing, Command::Delete, Answer::Yes, State::Nothing, "", kBoth},
    {From::Nothing, Command::Close, Answer::Cancel, State::Nothing, "", kBoth},

    {From::Stored, Command::New, Answer::Yes, State::New, "", kBoth},
    {From::Stored, Command::Save, Answer::Yes, State::Stored, "乙", kBoth},
    {From::Stored, Command::FindHit, Answer::Yes, State::Stored, "甲", kBoth},
    {From::Stored, Command::FindMiss, Answer::Yes, State::Nothing, "", kBoth},
    {From::Stored, Command::Prior, Answer::Yes, State::Stored, "甲", kBoth},
    {From::Stored, Command::Next, Answer::Yes, State::Stored, "乙", kBoth},
    {From::Stored, Command::Delete, Answer::Yes, State::Stored, "甲", "000001:甲"},
    {From::Stored, Command::Delete, Answer::No, State::Stored, "乙", kBoth},
    {From::Stored, Command::Close, Answer::Cancel, State::Stored, "乙", kBoth},

    {From::New, Command::New, Answer::Yes, State::New, "丙", kBoth},
    {From::New, Command::Save, Answer::Yes, State::Stored, "丙", "000001:甲 000002:乙 000003:丙"},
    {From::New, Command::FindHit, Answer::Yes, State::Stored, "甲", "000001:甲 000002:乙 000003:丙"},
    {From::New, Command::FindMiss, Answer::Yes, State::Nothing, "", "000001:甲 000002:乙 000003:丙"},
    {From::New, Command::Prior, Answer::Yes, State::Stored, "甲", "000001:甲 000002:乙 000003:丙"},
    {From::New, Command::Next, Answer::Yes, State::Stored, "乙", "000001:甲 000002:乙 000003:丙"},
    {From::New, Command::Delete, Answer::Yes, State::Stored, "乙", kBoth},
    {From::New, Command::Delete, Answer::No, State::New, "丙", kBoth},
    {From::New, Command::Close, Answer::Yes, State::Stored, "丙", "000001:甲 000002:乙 000003:丙"},
    {From::New, Command::Close, Answer::No, State::Stored, "乙", kBoth},
    {From::New, Command::Close, Answer::Cancel, State::New, "丙", kBoth, false},

    {From::Edited, Command::New, Answer::Yes, State::New, "", "000001:甲 000002:乙改"},
    {From::Edited, Command::Save, Answer::Yes, State::Stored, "乙改", "000001:甲 000002:乙改"},
    {From::Edited, Command::FindHit, Answer::Yes, State::Stored, "甲", "000001:甲 000002:乙改"},
    {From::Edited, Command::FindMiss, Answer::Yes, State::Nothing, "", "000001:甲 000002:乙改"},
    {From::Edited, Command::Prior, Answer::Yes, State::Stored, "甲", "000001:甲 000002:乙改"},
    {From::Edited, Command::Next, Answer::Yes, State::Stored, "乙改", "000001:甲 000002:乙改"},
    {From::Edited, Command::Delete, Answer::Yes, State::Stored, "甲", "000001:甲"},
    {From::Edited, Command::Delete, Answer::No, State::Edited, "乙改", kBoth},
    {From::Edited, Command::Close, Answer::Yes, State::Stored, "乙改", "000001:甲 000002:乙改"},
    {From::Edited, Command::Close, Answer::No, State::Stored, "乙", kBoth},
    {From::Edited, Command::Close, Answer::Cancel, State::Edited, "乙改", kBoth, false},
};

class PatientSessionTest : public CaseTest {
protected:
    QString stored()
    {
        QStringList rows;
        const QStringList keys = column(QStringLiteral("Patient"), QStringLiteral("sID"));
        const QStringList names = column(QStringLiteral("Patient"), QStringLiteral("sName"));
        for (int i = 0; i < keys.size(); ++i)
            rows << keys[i] + u':' + names.value(i);
        return rows.join(u' ');
    }
};

QString shownName(platform::Dataset& patients)
{
    return patients.hasCurrent() ? platform::var::toText(patients.value(QStringLiteral("sName"))) : QString();
}

TEST_F(PatientSessionTest, EveryCommandFromEveryState)
{
    for (const Row& row : kRows) {
        exec(QStringLiteral("delete from Patient"));
        addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
        addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
        platform::Dataset patients(dataModule->Conn_Main);
        platform::Dataset scratch(dataModule->Conn_Main);
        PatientSession session(&patients, &scratch);
        const std::string name = "from " + std::to_string(int(row.from)) + ", command "
                                 + std::to_string(int(row.command)) + ", answer " + std::to_string(int(row.answer));
        SCOPED_TRACE(name);

        session.open(row.from == From::Nothing ? QStringLiteral("999999") : QString());
        if (row.from != From::Nothing)
            session.next();
        if (row.from == From::New) {
            session.startNew();
            patients.setValue(QStringLiteral("sName"), QStringLiteral("丙"));
        } else if (row.from == From::Edited) {
            patients.edit();
            patients.setValue(QStringLiteral("sName"), QStringLiteral("乙改"));
        }

        bool closes = true;
        switch (row.command) {
        case Command::New:
            session.startNew();
            break;
        case Command::Save:
            session.save();
            break;
        case Command::FindHit:
            session.find(QStringLiteral("甲"));
            break;
        case Command::FindMiss:
            session.find(QStringLiteral("无此人"));
            break;
        case Command::Prior:
            session.prior();
            break;
        case Command::Next:
            session.next();
            break;
        case Command::Delete:
            session.remove(row.answer);
            break;
        case Command::Close:
            closes = session.close(row.answer);
            break;
        }
        EXPECT_EQ(session.state(), row.after);
        EXPECT_EQ(shownName(patients), QString::fromUtf8(row.shown));
        EXPECT_EQ(stored(), QString::fromUtf8(row.stored));
        EXPECT_EQ(closes, row.closes);
        EXPECT_FALSE(stored().contains(QStringLiteral(" :"))) << "never a patient without a key";
    }
}

TEST_F(PatientSessionTest, AKeyInUseIsNeitherChangedNorDeletedAndTheRecordStaysAsTyped)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
    exec(QStringLiteral("insert into ServList (sID, sName) values ('000001', '甲药')"));
    platform::Dataset patients(dataModule->Conn_Main);
    platform::Dataset scratch(dataModule->Conn_Main);
    PatientSession session(&patients, &scratch);
    session.open(QString());
    patients.edit();
    patients.setValue(QStringLiteral("sID"), QStringLiteral("000009"));
    for (const auto& command : std::initializer_list<std::function<void()>>{
             [&] { session.save(); }, [&] { session.next(); }, [&] { session.prior(); },
             [&] { session.find(QStringLiteral("甲")); }, [&] { session.clearFind(); }, [&] { session.startNew(); }}) {
        EXPECT_THROW(command(), std::exception);
        EXPECT_EQ(session.state(), State::Edited);
        EXPECT_EQ(platform::var::toText(patients.value(QStringLiteral("sID"))), QStringLiteral("000009"));
    }
    EXPECT_EQ(stored(), QStringLiteral("000001:甲 000002:乙"));
    patients.cancel();
    EXPECT_THROW(session.remove(Answer::Yes), std::exception);
    EXPECT_EQ(stored(), QStringLiteral("000001:甲 000002:乙"));
}

TEST_F(PatientSessionTest, AStoredPatientsNumberCannotBeEmptied)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    platform::Dataset patients(dataModule->Conn_Main);
    platform::Dataset scratch(dataModule->Conn_Main);
    PatientSession session(&patients, &scratch);
    session.open(QString());
    for (const char* emptied : {"", "   "}) {
        patients.edit();
        patients.setValue(QStringLiteral("sID"), QString::fromLatin1(emptied));
        EXPECT_THROW(session.save(), std::exception) << '"' << emptied << '"';
        EXPECT_EQ(stored(), QStringLiteral("000001:甲"));
        patients.cancel();
    }
}

TEST_F(PatientSessionTest, AFailedFirstStoreGivesTheDrawnKeyBack)
{
    exec(QStringLiteral("create trigger NoPatients before insert on Patient begin select raise(abort, '拒绝'); end"));
    platform::Dataset patients(dataModule->Conn_Main);
    platform::Dataset scratch(dataModule->Conn_Main);
    PatientSession session(&patients, &scratch);
    session.open(QString());
    session.startNew();
    patients.setValue(QStringLiteral("sName"), QStringLiteral("丙"));
    EXPECT_THROW(session.save(), std::exception);
    EXPECT_EQ(session.state(), State::New);
    EXPECT_EQ(platform::var::toText(patients.value(QStringLiteral("sID"))), QString());
    EXPECT_EQ(count(QStringLiteral("Patient")), 0);
}

}  // namespace
}  // namespace carewick::test
