// The photo record without a window: from every state of the sheet, every
// command of the capture window with every answer it asks for, whether it
// asks, what is current afterwards, what the window shows, what is stored
// and what the sheet's picture file holds. The window has no prior/next and
// asks nothing before finding: that command is one row.
#include "PhotoSession.h"

#include "QStringPrinter.h"
#include "TestDb.h"

#include "Connection.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace framegrab;

namespace {

// Reads the schema from the path FRAMEGRAB_SCHEMA; EXPECT is used because the function returns a
// value, and a failed open yields empty text.
QString Schema()
{
    QFile file(QStringLiteral(FRAMEGRAB_SCHEMA));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << FRAMEGRAB_SCHEMA;
    return QString::fromUtf8(file.readAll());
}

// Photos are plain colours, named by a letter: A and B are stored with their
// records, C is a crop just taken; '-' is no photo, '?' one that does not decode.
QImage Photo(char name)
{
    // All photos share one size and format; only the fill colour tells them apart.
    QImage image(172, 240, QImage::Format_RGB888);
    image.fill(name == 'A' ? QColor(200, 0, 0) : name == 'B' ? QColor(0, 0, 200) : QColor(0, 200, 0));
    return image;
}

// A photo is named by the one pixel at (10, 10); an image that decodes but matches none of A, B, C
// is named '*'.
char PhotoName(const QImage& image)
{
    if (image.isNull())
        return '?';
    for (const char name : {'A', 'B', 'C'})
        if (image.pixel(10, 10) == Photo(name).pixel(10, 10))
            return name;
    return '*';
}

// Empty bytes are '-'; bytes that fail to decode give a null QImage and so '?'.
char PhotoName(const QByteArray& bytes) { return bytes.isEmpty() ? '-' : PhotoName(QImage::fromData(bytes)); }

// Sheet states the test body sets up before running one command.
enum class State {
    NothingLoaded,
    StoredShown,
    NewUnsaved,
    EditedStored,
    NumberCorrected,
    NumberOfAnotherRecord,
    StoredRetaken,
    StoredLiveEdited,
    StoredLiveNewNumber,
};
enum class Command { New, Save, FindHit, FindMiss, Delete, Close };
using Answer = platform::DialogButton;

const char* Name(State s)
{
    switch (s) {
    case State::NothingLoaded: return "nothing loaded";
    case State::StoredShown: return "stored record shown";
    case State::NewUnsaved: return "new unsaved record";
    case State::EditedStored: return "edited stored record";
    case State::NumberCorrected: return "stored record, number corrected";
    case State::NumberOfAnotherRecord: return "stored record, another record's number";
    case State::StoredRetaken: return "stored record, photo taken again";
    case State::StoredLiveEdited: return "stored record, live picture, edited";
    case State::StoredLiveNewNumber: return "stored record, live picture, new number";
    }
    return "";
}

const char* Name(Command c)
{
    switch (c) {
    case Command::New: return "new";
    case Command::Save: return "save";
    case Command::FindHit: return "find hit";
    case Command::FindMiss: return "find miss";
    case Command::Delete: return "delete";
    case Command::Close: return "close";
    }
    return "";
}

struct Row {
    State state;
    Command command;
    Answer answer;
    QString current;   ///< storedNumber() afterwards
    QString shown;     ///< the case number in the editor afterwards
    char photo;        ///< the photo shown afterwards
    QStringList db;    ///< sID|shospital|photo of every row, by sID
    char pictureFile;  ///< what 拍照.bmp holds afterwards
    // True when the command throws.
    bool fails = false;
    bool asks = false;  ///< save: photoOfAnotherNumber(); new, close: hasUnsavedChanges()
};

// Stored at the start: A with its photo, B with its photo, Z without one.
const QStringList kStart{QStringLiteral("A|HA|A"), QStringLiteral("B|HB|B"), QStringLiteral("Z|HZ|-")};
// Returns a sorted copy with the row added, matching stored(), which also sorts; e.g. Plus(kStart,
// "G||-") puts G between B and Z.
QStringList Plus(QStringList rows, const QString& row)
{
    rows << row;
    rows.sort();
    return rows;
}
// An empty `to` removes `from`; otherwise the row equal to `from` is replaced, e.g. "A|HA|A" to
// "A|H2|A" keeps B and Z as they were.
QStringList Replaced(QStringList rows, const QString& from, const QString& to)
{
    if (to.isEmpty())
        rows.removeAll(from);
    else
        rows.replace(rows.indexOf(from), to);
    return rows;
}

// The "nothing loaded" save gets a GUID text from the window; G stands for it.
const std::vector<Row> kRows{
    {State::NothingLoaded, Command::New, Answer::None, "", "", '-', kStart, '-'},
    {State::NothingLoaded, Command::Save, Answer::None, "G", "G", '-', Plus(kStart, "G||-"), '-'},
    {State::NothingLoaded, Command::FindHit, Answer::None, "B", "B", 'B', kStart, '-'},
    {State::NothingLoaded, Command::FindMiss, Answer::None, "", "", '-', kStart, '-'},
    {State::NothingLoaded, Command::Delete, Answer::None, "", "", '-', kStart, '-'},  // no number: no question
    {State::NothingLoaded, Command::Close, Answer::None, "", "", '-', kStart, '-'},

    {State::StoredShown, Command::New, Answer::None, "", "", '-', kStart, '-'},
    {State::StoredShown, Command::Save, Answer::None, "A", "A", 'A', kStart, 'A'},
    {State::StoredShown, Command::FindHit, Answer::None, "B", "B", 'B', kStart, '-'},
    {State::StoredShown, Command::FindMiss, Answer::None, "", "", '-', kStart, '-'},
    {State::StoredShown, Command::Delete, Answer::Yes, "", "", '-', Replaced(kStart, "A|HA|A", ""), '-'},
    {State::StoredShown, Command::Delete, Answer::No, "A", "A", 'A', kStart, '-'},
    {State::StoredShown, Command::Close, Answer::None, "A", "A", 'A', kStart, '-'},

    {State::NewUnsaved, Command::New, Answer::No, "", "", '-', kStart, '-', false, true},
    {State::NewUnsaved, Command::Save, Answer::None, "N", "N", 'C', Plus(kStart, "N|HN|C"), 'C'},
    {State::NewUnsaved, Command::FindHit, Answer::None, "B", "B", 'B', kStart, '-'},
    {State::NewUnsaved, Command::FindMiss, Answer::None, "", "", '-', kStart, '-'},
    {State::NewUnsaved, Command::Delete, Answer::Yes, "", "", '-', kStart, '-', true},  // not stored: nothing to delete
    {State::NewUnsaved, Command::Delete, Answer::No, "", "", '-', kStart, '-'},
    {State::NewUnsaved, Command::Close, Answer::No, "", "", '-', kStart, '-', false, true},

    {State::EditedStored, Command::New, Answer::No, "", "", '-', kStart, '-', false, true},
    {State::EditedStored, Command::Save, Answer::None, "A", "A", 'A', Replaced(kStart, "A|HA|A", "A|H2|A"), 'A'},
    {State::EditedStored, Command::FindHit, Answer::None, "B", "B", 'B', kStart, '-'},
    {State::EditedStored, Command::FindMiss, Answer::None, "", "", '-', kStart, '-'},
    {State::EditedStored, Command::Delete, Answer::Yes, "", "", '-', Replaced(kStart, "A|HA|A", ""), '-'},
    {State::EditedStored, Command::Delete, Answer::No, "A", "A", 'A', kStart, '-'},
    {State::EditedStored, Command::Close, Answer::No, "A", "A", 'A', kStart, '-', false, true},

    // A stored photo goes to another number only on Yes; No (Enter) stores
    // the record with its own stored photo, none for a new one; Cancel stores nothing.
    {State::NumberCorrected, Command::Save, Answer::Yes, "A2", "A2", 'A', Plus(kStart, "A2|HA|A"), 'A', false, true},
    {State::NumberCorrected, Command::Save, Answer::No, "A2", "A2", '-', Plus(kStart, "A2|HA|-"), '-', false, true},
    {State::NumberCorrected, Command::Save, Answer::Cancel, "A", "A", 'A', kStart, '-', false, true},
    {State::NumberCorrected, Command::Delete, Answer::Yes, "A", "A", 'A', kStart, '-', true},
    {State::NumberOfAnotherRecord, Command::Save, Answer::Yes, "B", "B", 'A', Replaced(kStart, "B|HB|B", "B|HA|A"), 'A', false, true},
    {State::NumberOfAnotherRecord, Command::Save, Answer::No, "B", "B", 'B', Replaced(kStart, "B|HB|B", "B|HA|B"), 'B', false, true},
    // A photo taken again replaces the stored one.
    {State::StoredRetaken, Command::Save, Answer::None, "A", "A", 'C', Replaced(kStart, "A|HA|A", "A|HA|C"), 'C'},
    {State::StoredRetaken, Command::New, Answer::No, "", "", '-', kStart, '-', false, true},
    // From the live picture a stored record keeps its photo, a new one has none.
    {State::StoredLiveEdited, Command::Save, Answer::None, "A", "A", 'A', Replaced(kStart, "A|HA|A", "A|H2|A"), 'A'},
    {State::StoredLiveEdited, Command::Close, Answer::No, "A", "A", 'A', kStart, '-', false, true},
    {State::StoredLiveNewNumber, Command::Save, Answer::None, "N", "N", '-', Plus(kStart, "N|HA|-"), '-'},
};

// Members initialise in declaration order, so the database exists before PhotoFiles uses its
// folder and PhotoSession uses both; each test gets fresh ones.
class PhotoSessionTable : public ::testing::TestWithParam<Row> {
protected:
    clinictest::TestDb db{Schema()};
    PhotoFiles files{db.dir.path()};
    PhotoSession session{db.conn, files};

    void SetUp() override
    {
        // Seeds A and B with the BMP bytes of their photos and Z with an empty array, which
        // stored() shows as '-'.
        for (const char* id : {"A", "B", "Z"}) {
            const QByteArray photo = id[0] == 'Z' ? QByteArray() : PhotoSession::BmpBytes(Photo(id[0]));
            db.conn.exec(QStringLiteral("insert into VidioBill (sID, shospital, oPicture) values (:id, :h, :p)"),
                         {{QStringLiteral("id"), QString::fromLatin1(id)},
                          {QStringLiteral("h"), QStringLiteral("H") + QString::fromLatin1(id)},
                          {QStringLiteral("p"), photo}});
        }
    }

    QStringList stored()
    {
        QStringList rows;
        // Each photo is reduced to its letter, so the rows compare directly with kStart.
        QSqlQuery q = db.conn.exec(QStringLiteral("select sID, shospital, oPicture from VidioBill order by sID"));
        while (q.next())
            rows << QStringLiteral("%1|%2|%3")
                        .arg(q.value(0).toString(), q.value(1).toString(),
                             QString(QChar::fromLatin1(PhotoName(q.value(2).toByteArray()))));
        rows.sort();
        return rows;
    }
    // A missing file reads as '-', the same as no photo.
    char pictureFile() const
    {
        QFile file(files.pictureFile());
        return file.open(QIODevice::ReadOnly) ? PhotoName(file.readAll()) : '-';
    }
};

}  // namespace

TEST_P(PhotoSessionTable, CommandFromState)
{
    const Row& row = GetParam();
    // What the editors hold and the crop the window hands over, per state.
    PhotoEntry typed;
    QImage crop;
    switch (row.state) {
    // Loading an empty number leaves typed at its default, with an empty sID.
    case State::NothingLoaded: session.load(QString()); break;
    case State::StoredShown: session.load(QStringLiteral("A")); typed = session.entry(); break;
    case State::NewUnsaved:
        session.clear();
        // photoTaken after clear marks a still on the new sheet; crop C is the image that save
        // receives.
        session.photoTaken();
        typed = {QStringLiteral("N"), QStringLiteral("HN"), QString()};
        crop = Photo('C');
        break;
    case State::EditedStored:
        session.load(QStringLiteral("A"));
        typed = session.entry();
        typed.shospital = QStringLiteral("H2");
        break;
    case State::NumberCorrected:
    case State::NumberOfAnotherRecord:
        session.load(QStringLiteral("A"));
        typed = session.entry();
        // A2 is stored nowhere, whereas B belongs to another stored record; both differ from the
        // loaded A, whose photo is on the sheet.
        typed.sID = row.state == State::NumberCorrected ? QStringLiteral("A2") : QStringLiteral("B");
        break;
    case State::StoredRetaken:
        session.load(QStringLiteral("A"));
        // showLive before photoTaken models retaking the photo of a stored record.
        session.showLive();
        session.photoTaken();
        typed = session.entry();
        crop = Photo('C');
        break;
    case State::StoredLiveEdited:
    case State::StoredLiveNewNumber:
        session.load(QStringLiteral("A"));
        session.showLive();
        typed = session.entry();
        if (row.state == State::StoredLiveEdited)
            typed.shospital = QStringLiteral("H2");
        else
            typed.sID = QStringLiteral("N");
        break;
    }
    // An empty number on save becomes "G", the letter the table uses for the text the window would
    // generate.
    if (row.command == Command::Save && typed.sID.isEmpty())
        typed.sID = QStringLiteral("G");
    // Computed before the command runs, because the command changes the session; e.g.
    // NumberCorrected with A2 typed while A's photo is on the sheet makes photoOfAnotherNumber
    // non-empty, so asks is true.
    const bool asks = row.command == Command::Save ? !session.photoOfAnotherNumber(typed.sID).isEmpty()
                      : row.command == Command::New || row.command == Command::Close
                          ? session.hasUnsavedChanges(typed)
                          : false;
    // Compared after the command only for rows that fail.
    const PhotoEntry before = session.entry();

    bool failed = false;
    try {
        switch (row.command) {
        case Command::New: session.clear(); break;
        case Command::Save: session.save(typed, crop, row.answer); break;
        case Command::FindHit: session.load(QStringLiteral("B")); break;
        case Command::FindMiss: session.load(QStringLiteral("X")); break;
        case Command::Delete:
            // Delete runs only on Yes and a number; from NewUnsaved, N is not stored, so remove
            // throws and that row expects a failure.
            if (row.answer == Answer::Yes && !typed.sID.isEmpty())
                session.remove(typed.sID);
            break;
        // Close runs nothing on the session; the row checks only the question and that all else
        // stays as it was.
        case Command::Close: break;
        }
    } catch (const std::exception&) {
        failed = true;
    }

    EXPECT_EQ(asks, row.asks);
    EXPECT_EQ(failed, row.fails);
    EXPECT_EQ(session.storedNumber(), row.current);
    EXPECT_EQ(session.entry().sID, row.shown);
    if (row.fails) {
        EXPECT_EQ(session.entry(), before);  // a failure leaves the sheet as it was
    }
    // '-' when the session has no photo, as in the table.
    EXPECT_EQ(session.hasPhoto() ? PhotoName(session.photoImage()) : '-', row.photo);
    EXPECT_EQ(stored(), row.db);
    EXPECT_EQ(pictureFile(), row.pictureFile);
}

INSTANTIATE_TEST_SUITE_P(States, PhotoSessionTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                             const Row& row = param.param;
                             // e.g. "stored record shown" + "_delete" + "_yes" becomes
                             // stored_record_shown_delete_yes_10 once non-alphanumerics turn into
                             // '_' and the row index is appended; the index keeps names distinct.
                             std::string name = std::string(Name(row.state)) + "_" + Name(row.command)
                                                + (row.answer == Answer::Yes      ? "_yes"
                                                   : row.answer == Answer::No     ? "_no"
                                                   : row.answer == Answer::Cancel ? "_cancel"
                                                                                  : "");
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + "_" + std::to_string(param.index);
                         });

// Fresh database, folder and session per test, built in the same order as the table fixture's.
class PhotoSessionTest : public ::testing::Test {
protected:
    clinictest::TestDb db{Schema()};
    PhotoFiles files{db.dir.path()};
    PhotoSession session{db.conn, files};
};

TEST_F(PhotoSessionTest, AFailedSaveLeavesTheSheetThePictureFileAndTheTableAsTheyWere)
{
    // The first save stores A with photo A and writes the picture file; the second photoTaken puts
    // a new still on the sheet.
    session.photoTaken();
    session.save({QStringLiteral("A"), QStringLiteral("HA"), QString()}, Photo('A'));
    session.photoTaken();
    // The trigger aborts every insert, so saving the new number N must fail.
    db.conn.exec(QStringLiteral("create trigger fail before insert on VidioBill begin select raise(abort, 'full'); end"));
    EXPECT_ANY_THROW(session.save({QStringLiteral("N"), QStringLiteral("HN"), QString()}, Photo('C')));
    EXPECT_EQ(session.picture(), PhotoSession::Picture::Taken);  // the still stays to be saved again
    // The stored number, photo, picture file and row count all stay at A's.
    EXPECT_EQ(session.storedNumber(), QStringLiteral("A"));
    EXPECT_EQ(PhotoName(session.photoImage()), 'A');
    QFile file(files.pictureFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(PhotoName(file.readAll()), 'A');
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from VidioBill")), 1);
}

TEST_F(PhotoSessionTest, ARecordWithoutAPhotoPrintsWithoutAPictureFile)
{
    session.photoTaken();
    session.save({QStringLiteral("A"), QString(), QString()}, Photo('A'));
    // Z is saved with no crop and Yes, so it takes the sheet's photo A.
    session.save({QStringLiteral("Z"), QString(), QString()}, QImage(), Answer::Yes);  // the sheet's photo goes along...
    session.clear();
    session.save({QStringLiteral("Y"), QString(), QString()});  // ...a new sheet has none
    // Y prepares for print but has no photo, so the templates get no picture path even though the
    // file still exists.
    ASSERT_TRUE(session.preparePrint(QStringLiteral("Y")));
    EXPECT_TRUE(session.pictureForTemplates().isEmpty());
    EXPECT_TRUE(QFile::exists(files.pictureFile()));  // the last photo stays for the next sheet
    ASSERT_TRUE(session.preparePrint(QStringLiteral("A")));
    EXPECT_EQ(session.pictureForTemplates(), files.pictureFile());
    // An unknown number fails to prepare and leaves the picture path empty again.
    EXPECT_FALSE(session.preparePrint(QStringLiteral("none")));
    EXPECT_TRUE(session.pictureForTemplates().isEmpty());
}

TEST_F(PhotoSessionTest, AStoredPictureThatDoesNotDecodeIsReportedAndKept)
{
    // Bytes that start like a bitmap but do not decode.
    const QByteArray broken("BM not a bitmap");
    db.conn.exec(QStringLiteral("insert into VidioBill (sID, oPicture) values ('K', :p)"), {{QStringLiteral("p"), broken}});
    session.load(QStringLiteral("K"));
    EXPECT_TRUE(session.photoUnreadable());
    EXPECT_TRUE(session.photoImage().isNull());
    // Saving K with a new hospital must leave the stored bytes exactly as they were.
    session.save({QStringLiteral("K"), QStringLiteral("H"), QString()});
    EXPECT_EQ(db.scalar(QStringLiteral("select oPicture from VidioBill where sID = 'K'")).toByteArray(), broken);
}

TEST(PhotoSessionDecode, StoredBytesBeyondTheBoundAreCalledTooLargeUnread)
{
    QString why;
    // One byte over kMaxStoredPhotoBytes: the decode returns a null image and fills why.
    EXPECT_TRUE(PhotoSession::DecodePhoto(QByteArray(kMaxStoredPhotoBytes + 1, 'B'), &why).isNull());
    // The reason must say the photo is too large and name the 64 MB bound.
    EXPECT_TRUE(why.contains(QStringLiteral("太大")) && why.contains(QStringLiteral("64 MB"))) << why.toStdString();
}
