// The month report session without a window: every state the entry window
// can be in, every command, every answer to the question the command asks,
// and afterwards which report is current, what the window shows and what
// the database holds. One table.
#include "StatfoldFixture.h"

#include "Connection.h"
#include "Dataset.h"
#include "KtError.h"
#include "MonthReportSession.h"

#include <optional>

using namespace stattest;
using statfold::MonthReportSession;
using statfold::ReportRow;

namespace {

// The four starting states that enter() builds. Nothing leaves both tables empty; Stored shows A
// unchanged; New starts a report over A with a day count and a figure typed; Edited changes A's
// title and its figure.
enum class State { Nothing, Stored, New, Edited };
// FindHit searches for "2", which reaches B, and FindMiss searches for "99", which reaches
// nothing. Prior moves by -1 and Next by +1. Close only settles the leave question.
enum class Command { New, Save, FindHit, FindMiss, Prior, Next, Delete, Close };
// The reply to the leave question. run() turns None, like Cancel, into LeaveAnswer::Stay. For
// Delete, only Yes removes.
enum class Answer { None, Yes, No, Cancel };

// Each of these looks up its label by the enum's value, so every array must keep the order of its
// enum. The labels only name the case in SCOPED_TRACE.
const char* name(State s)
{
    static const char* names[] = {"nothing loaded", "stored report", "new report", "edited report"};
    return names[int(s)];
}
const char* name(Command c)
{
    static const char* names[] = {"new", "save", "find hit", "find miss", "prior", "next", "delete", "close"};
    return names[int(c)];
}
const char* name(Answer a)
{
    static const char* names[] = {"-", "yes", "no", "cancel"};
    return names[int(a)];
}

// Reports A (00000001, figure 1) and B (00000002, figure 2) are stored; a
// new report takes 00000003 (N). The figure is the third of the first row
// (grid column 4); the edits of a state make it 9 (A) or 7 (N).
constexpr const char* A = "00000001";
constexpr const char* B = "00000002";
// N is the next number after the two stored reports. With nothing stored, a new report takes A's
// number instead, as the first row of kCases expects.
constexpr const char* N = "00000003";

// What the session and the database must show after a case's command; EveryStateCommandAndAnswer
// checks it field by field.
struct Expect {
    const char* current;        ///< "" for none
    bool isNew;
    bool unsaved;
    std::optional<double> shown;  ///< the figure the window shows (unchecked while unsaved)
    int reports;                ///< QBill rows stored
    std::optional<double> storedA;  ///< A's stored figure; nullopt: A is gone
    bool storedN;               ///< N is stored
    // Defaults to false, so only the cases that expect a refusal list it.
    bool refused = false;       ///< the command refused with a message
};

// One row of kCases: the state enter() builds, the command run() issues, the answer it gives, and
// the expected outcome.
struct Case {
    State state;
    Command command;
    Answer answer;
    Expect expect;
};

// clang-format off
const Case kCases[] = {
    // nothing loaded: no question is ever asked
    {State::Nothing, Command::New,      Answer::None,   {A,  true,  true,  {},  0, {}, false}},
    {State::Nothing, Command::Save,     Answer::None,   {"", false, false, {},  0, {}, false, true}},
    {State::Nothing, Command::FindHit,  Answer::None,   {"", false, false, {},  0, {}, false}},
    {State::Nothing, Command::FindMiss, Answer::None,   {"", false, false, {},  0, {}, false}},
    {State::Nothing, Command::Prior,    Answer::None,   {"", false, false, {},  0, {}, false}},
    {State::Nothing, Command::Next,     Answer::None,   {"", false, false, {},  0, {}, false}},
    {State::Nothing, Command::Delete,   Answer::Yes,    {"", false, false, {},  0, {}, false}},
    {State::Nothing, Command::Close,    Answer::None,   {"", false, false, {},  0, {}, false}},
    // a stored report shown, unchanged: nothing to save, so only Delete asks
    {State::Stored,  Command::New,      Answer::None,   {N,  true,  true,  {},  2, 1,  false}},
    {State::Stored,  Command::Save,     Answer::None,   {A,  false, false, 1,   2, 1,  false}},
    {State::Stored,  Command::FindHit,  Answer::None,   {B,  false, false, 2,   2, 1,  false}},
    {State::Stored,  Command::FindMiss, Answer::None,   {A,  false, false, 1,   2, 1,  false}},
    {State::Stored,  Command::Prior,    Answer::None,   {A,  false, false, 1,   2, 1,  false}},
    {State::Stored,  Command::Next,     Answer::None,   {B,  false, false, 2,   2, 1,  false}},
    {State::Stored,  Command::Delete,   Answer::Yes,    {B,  false, false, 2,   1, {}, false}},
    {State::Stored,  Command::Delete,   Answer::No,     {A,  false, false, 1,   2, 1,  false}},
    {State::Stored,  Command::Close,    Answer::None,   {A,  false, false, 1,   2, 1,  false}},
    // a stored report with edits in its header and rows
    {State::Edited,  Command::New,      Answer::None,   {A,  false, true,  {},  2, 1,  false, true}},
    {State::Edited,  Command::Save,     Answer::None,   {A,  false, false, 9,   2, 9,  false}},
    {State::Edited,  Command::FindHit,  Answer::Yes,    {B,  false, false, 2,   2, 9,  false}},
    {State::Edited,  Command::FindHit,  Answer::No,     {B,  false, false, 2,   2, 1,  false}},
    {State::Edited,  Command::FindHit,  Answer::Cancel, {A,  false, true,  {},  2, 1,  false}},
    {State::Edited,  Command::FindMiss, Answer::Yes,    {A,  false, false, 9,   2, 9,  false}},
    {State::Edited,  Command::FindMiss, Answer::No,     {A,  false, false, 1,   2, 1,  false}},
    {State::Edited,  Command::FindMiss, Answer::Cancel, {A,  false, true,  {},  2, 1,  false}},
    {State::Edited,  Command::Prior,    Answer::Yes,    {A,  false, false, 9,   2, 9,  false}},
    {State::Edited,  Command::Prior,    Answer::No,     {A,  false, false, 1,   2, 1,  false}},
    {State::Edited,  Command::Prior,    Answer::Cancel, {A,  false, true,  {},  2, 1,  false}},
    {State::Edited,  Command::Next,     Answer::Yes,    {B,  false, false, 2,   2, 9,  false}},
    {State::Edited,  Command::Next,     Answer::No,     {B,  false, false, 2,   2, 1,  false}},
    {State::Edited,  Command::Next,     Answer::Cancel, {A,  false, true,  {},  2, 1,  false}},
    {State::Edited,  Command::Delete,   Answer::Yes,    {B,  false, false, 2,   1, {}, false}},
    {State::Edited,  Command::Delete,   Answer::No,     {A,  false, true,  {},  2, 1,  false}},
    {State::Edited,  Command::Close,    Answer::Yes,    {A,  false, false, 9,   2, 9,  false}},
    {State::Edited,  Command::Close,    Answer::No,     {A,  false, false, 1,   2, 1,  false}},
    {State::Edited,  Command::Close,    Answer::Cancel, {A,  false, true,  {},  2, 1,  false}},
    // a new report, a figure typed, started over A
    {State::New,     Command::New,      Answer::None,   {N,  true,  true,  {},  2, 1,  false, true}},
    {State::New,     Command::Save,     Answer::None,   {N,  false, false, 7,   3, 1,  true}},
    {State::New,     Command::FindHit,  Answer::Yes,    {B,  false, false, 2,   3, 1,  true}},
    {State::New,     Command::FindHit,  Answer::No,     {B,  false, false, 2,   2, 1,  false}},
    {State::New,     Command::FindHit,  Answer::Cancel, {N,  true,  true,  {},  2, 1,  false}},
    {State::New,     Command::FindMiss, Answer::Yes,    {N,  false, false, 7,   3, 1,  true}},
    {State::New,     Command::FindMiss, Answer::No,     {A,  false, false, 1,   2, 1,  false}},
    {State::New,     Command::FindMiss, Answer::Cancel, {N,  true,  true,  {},  2, 1,  false}},
    {State::New,     Command::Prior,    Answer::Yes,    {B,  false, false, 2,   3, 1,  true}},
    {State::New,     Command::Prior,    Answer::No,     {A,  false, false, 1,   2, 1,  false}},
    {State::New,     Command::Prior,    Answer::Cancel, {N,  true,  true,  {},  2, 1,  false}},
    {State::New,     Command::Next,     Answer::Yes,    {N,  false, false, 7,   3, 1,  true}},
    {State::New,     Command::Next,     Answer::No,     {B,  false, false, 2,   2, 1,  false}},
    {State::New,     Command::Next,     Answer::Cancel, {N,  true,  true,  {},  2, 1,  false}},
    {State::New,     Command::Delete,   Answer::Yes,    {A,  false, false, 1,   2, 1,  false}},
    {State::New,     Command::Delete,   Answer::No,     {N,  true,  true,  {},  2, 1,  false}},
    {State::New,     Command::Close,    Answer::Yes,    {N,  false, false, 7,   3, 1,  true}},
    {State::New,     Command::Close,    Answer::No,     {A,  false, false, 1,   2, 1,  false}},
    {State::New,     Command::Close,    Answer::Cancel, {N,  true,  true,  {},  2, 1,  false}},
};
// clang-format on

struct MonthReportSessionTest : StatfoldTest {
    // Optional so that enter() can destroy the session and build a fresh one for every case in a
    // single test.
    std::optional<MonthReportSession> session;
    QList<ReportRow> shownRows;  ///< what the grid holds

    // Clears QList and QBill, then (unless the state is Nothing) stores A and B. Each has one row
    // in section 00001 with the day count 31 and the figures "40", "40" and its own figure. The
    // third of these lands in nV3, which is the one stored() reads back.
    void enter(State state)
    {
        db().exec(QStringLiteral("Delete From QList"));
        db().exec(QStringLiteral("Delete From QBill"));
        if (state != State::Nothing) {
            for (const auto& [id, figure] : {std::pair{A, "1"}, std::pair{B, "2"}})
                addReport(QString::fromLatin1(id), QStringLiteral("00001"), QDate(2024, 1, 31), 31,
                          {{QStringLiteral("00001"), {QStringLiteral("40"), QStringLiteral("40"), QString::fromLatin1(figure)}}});
        }
        // The old session is destroyed before the new one is built over the freshly filled tables.
        session.reset();
        session.emplace(statfold::WardLayout(), statfold::MonthReportSetup{QStringLiteral("00001"), {}, {}});
        session->open();
        // shownRows stands for the grid: a copy of the rows that the test edits and hands to
        // save().
        shownRows = session->rows();
        if (state == State::New) {
            // The day count is set because a new report without one is refused on save (see
            // SaveRefusesWithoutDayCountOrReadableRows). The rows are read again because the new
            // report has its own four section rows, not A's.
            ASSERT_TRUE(session->startNew());
            session->reports()->setValue(QStringLiteral("nDay"), 30);  // as typed into 当月天数
            shownRows = session->rows();
            typeFigure(7);
        } else if (state == State::Edited) {
            // edit() comes before setValue so that the title change counts as a header edit.
            // typeFigure then adds a row edit on top.
            session->reports()->edit();
            session->reports()->setValue(QStringLiteral("sTitle"), QStringLiteral("改过的标题"));
            typeFigure(9);
        }
    }

    // The figure changes only in shownRows; markRowsEdited just tells the session the rows differ.
    // That is why, after a Discard, stored(A) still reads 1: the 9 reaches the database only
    // through save(shownRows).
    void typeFigure(double figure)
    {
        shownRows[0].figures[2] = figure;
        session->markRowsEdited();
    }

    /// Runs the command as the window does; true when it refused with a message.
    bool run(Command command, Answer answer)
    {
        using platform::LeaveAnswer;
        // Gives settle the answer and a save step that writes shownRows. settle's result decides
        // whether find or move goes ahead. A KtError thrown by the save step escapes to run's
        // catch.
        const auto leave = [&] {
            const LeaveAnswer settle = answer == Answer::Yes  ? LeaveAnswer::Save
                                       : answer == Answer::No ? LeaveAnswer::Discard
                                                              : LeaveAnswer::Stay;
            return session->settle(settle, [&] {
                session->save(shownRows);
                return true;
            });
        };
        // Any KtError counts as a refusal. Per kCases, this covers Save with nothing loaded and
        // New while the report has unsaved changes.
        try {
            switch (command) {
            case Command::New:
                session->startNew();
                break;
            case Command::Save:
                session->save(shownRows);
                break;
            case Command::FindHit:
            case Command::FindMiss:
                // With nothing loaded, find and move are skipped and no question is asked.
                // Otherwise they run only when leave() lets the current report go.
                if (!session->reports()->isEmpty() && leave())
                    session->find(command == Command::FindHit ? QStringLiteral("2") : QStringLiteral("99"));
                break;
            case Command::Prior:
            case Command::Next:
                if (!session->reports()->isEmpty() && leave())
                    session->move(command == Command::Prior ? -1 : 1);
                break;
            // The window's confirmation is modelled by the answer alone. Per kCases, Yes on a new
            // report returns to A with nothing stored.
            case Command::Delete:
                if (answer == Answer::Yes)
                    session->remove();
                break;
            // There is no window to close; only the leave question and its save or discard are
            // exercised.
            case Command::Close:
                leave();
                break;
            }
        } catch (const framework::KtError&) {
            return true;
        }
        return false;
    }

    // nullopt when no QBill row carries the id. Otherwise the nV3 of its section-00001 row in
    // QList, which is the figure at grid column 4.
    std::optional<double> stored(const char* id)
    {
        if (count(QStringLiteral("Select Count(*) From QBill Where sID='%1'").arg(QString::fromLatin1(id))) == 0)
            return std::nullopt;
        return db().scalar(QStringLiteral("Select nV3 From QList Where sID='%1' And sV1='00001'").arg(QString::fromLatin1(id)))
            .toDouble();
    }
};

}  // namespace

// Every case starts from a freshly built state, so the cases cannot influence one another.
TEST_F(MonthReportSessionTest, EveryStateCommandAndAnswer)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(name(c.state)) + " / " + name(c.command) + " / " + name(c.answer));
        enter(c.state);
        const bool refused = run(c.command, c.answer);
        const Expect& e = c.expect;
        EXPECT_EQ(refused, e.refused);
        EXPECT_EQ(session->reportID(), QString::fromLatin1(e.current));
        EXPECT_EQ(session->isNew(), e.isNew);
        EXPECT_EQ(session->hasUnsavedChanges(), e.unsaved);
        // The shown figure is checked only where kCases gives one; while changes are unsaved it is
        // left unchecked.
        if (e.shown) {
            ASSERT_FALSE(session->rows().isEmpty());
            EXPECT_EQ(session->rows()[0].figures[2], e.shown);
        }
        // A current new report must show one row per ward section, four in all.
        if (std::string(e.current) == N && e.isNew) {
            EXPECT_EQ(session->rows().size(), 4);  // the ward's sections
        }
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill")), e.reports);
        EXPECT_EQ(stored(A), e.storedA);
        EXPECT_EQ(stored(N).has_value(), e.storedN);
        // A saved N must have stored all four section rows, not only the edited one.
        if (e.storedN) {
            EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList Where sID='%1'").arg(QString::fromLatin1(N))), 4);
        }
    }
}

// Two refusals. First, a new report without a day count gives the message, throws on save and adds
// no QBill row, so A and B remain the only reports. Second, when rows cannot be read, saving is
// refused so that a report's stored rows are not overwritten with an empty grid.
TEST_F(MonthReportSessionTest, SaveRefusesWithoutDayCountOrReadableRows)
{
    enter(State::Stored);
    session->startNew();
    EXPECT_EQ(session->saveRefusal(), QStringLiteral("先确定天数！\r报表没有保存。"));
    EXPECT_THROW(session->save(session->rows()), framework::KtError);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QBill")), 2);

    // Rows that cannot be read are never saved over.
    session->discardChanges();
    // Renaming QList makes the next row read fail. The table is renamed back afterwards so that
    // the check below can see B's row.
    db().exec(QStringLiteral("Alter Table QList Rename To QList_Gone"));
    EXPECT_THROW(session->move(1), framework::KtError);
    EXPECT_FALSE(session->rowsLoaded());
    EXPECT_TRUE(session->rows().isEmpty());
    EXPECT_FALSE(session->saveRefusal().isEmpty());
    db().exec(QStringLiteral("Alter Table QList_Gone Rename To QList"));
    // B's single stored row survived the failed load.
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList Where sID='00000002'")), 1);
}

// Another station has already taken 00000003. The save draws 00000004 and writes all four section
// rows under that number, and none under 00000003, whose report was stored without rows.
TEST_F(MonthReportSessionTest, ANumberStoredMeanwhileIsDrawnAgain)
{
    enter(State::New);
    // Another station stores report 3 first.
    addReport(QString::fromLatin1(N), QStringLiteral("00001"), QDate(2024, 2, 29), 29, {});
    session->save(shownRows);
    EXPECT_EQ(session->reportID(), QStringLiteral("00000004"));
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList Where sID='00000004'")), 4);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From QList Where sID='00000003'")), 0);
}

// Column 9 is a count: a fraction, a negative and 1e12 (above 999999999999) are refused; 30 and 0
// pass. Column 41 is a rate: 2.5 passes, -0.5 is refused.
TEST_F(MonthReportSessionTest, SaveRefusesFiguresTheTotalsWouldNotCount)
{
    // A's first row: grid column 9 (治愈数, a count) and 41 (术前占床平均天数, an average).
    const struct {
        int column;
        double figure;
        bool refused;
    } cases[] = {
        {9, 30.5, true}, {9, -5, true}, {9, 1e12, true}, {9, 30, false}, {9, 0, false},
        {41, 2.5, false}, {41, -0.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + std::to_string(c.figure));
        enter(State::Stored);
        // The section name makes the message start with 科室[内科], which the check below relies on.
        shownRows[0].sV2 = QStringLiteral("内科");
        // Grid columns start at 2, so grid column c sits in figures[c - 2] and is stored in nV(c -
        // 1). For example, column 9 is figures[7] and is stored in nV8.
        shownRows[0].figures[std::size_t(c.column - 2)] = c.figure;
        session->markRowsEdited();
        QString refusal;
        try {
            session->save(shownRows);
        } catch (const framework::KtError& e) {
            refusal = e.message();
        }
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << refusal.toStdString();
        if (c.refused) {
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("科室[内科]的“%1”")
                                               .arg(QString::fromUtf8(statfold::WardLayout().captions[std::size_t(c.column - 1)]))))
                << refusal.toStdString();
            // A refused save must keep the edits pending rather than drop them.
            EXPECT_TRUE(session->hasUnsavedChanges());
        }
        const QString field = QStringLiteral("nV%1").arg(c.column - 1);
        // A was stored with only three figures, so a refused save leaves 0 in the field; an
        // accepted save stores the figure.
        EXPECT_EQ(db().scalar(QStringLiteral("Select %1 From QList Where sID='%2'").arg(field, QString::fromLatin1(A))).toDouble(),
                  c.refused ? 0 : c.figure);
    }
}
