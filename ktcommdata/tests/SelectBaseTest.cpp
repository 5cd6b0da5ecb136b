// Picking base records through the SelectBase wrapper and the real library.
#include "KtCommDataFixture.h"

#include "FailureText.h"

#include "KtCommDataFunction.h"
#include "SelectCatalogue.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>

using namespace framework;

namespace {

// Fittings has four drugs: the third is disabled (lEnable 0) and shares the O'Neil prefix with the
// second, whose doubled quote is SQL for one apostrophe, so a prefix search tells filtering apart
// from quoting. Section has one ward with a bed count, and Colors has two rows whose Integer nID
// keys come back as numbers.
const char* const kSchema = R"(
Create Table Fittings (nID Integer Primary Key Autoincrement, sID Text Collate NoCase, sName Text Collate NoCase,
  sShort Text Collate NoCase, sShort2 Text Collate NoCase, sUnit Text, nPrice Real, lEnable Integer,
  sStand Text, sModel Text);
Insert Into Fittings (sID, sName, sShort, sShort2, sUnit, nPrice, lEnable) Values ('YP0000000001', '阿莫西林胶囊', 'AMXL', 'QMS', '盒', 12.5, 1);
Insert Into Fittings (sID, sName, sShort, sShort2, sUnit, nPrice, lEnable) Values ('YP0000000002', 'O''Neil 止咳糖浆', 'ONZK', 'ZKTJ', '瓶', 8, 1);
Insert Into Fittings (sID, sName, sShort, sShort2, sUnit, nPrice, lEnable) Values ('YP0000000003', 'O''Neil 旧包装', 'ONJB', '', '瓶', 7, 0);
Insert Into Fittings (sID, sName, sShort, sShort2, sUnit, nPrice, lEnable) Values ('YP0000000004', '维生素C片', 'WSSC', 'VC', '瓶', 3, 1);
Create Table Section (nID Integer Primary Key Autoincrement, sID Text Collate NoCase, sName Text Collate NoCase,
  sShort Text Collate NoCase, nBed Integer, lEnable Integer);
Insert Into Section (sID, sName, sShort, nBed, lEnable) Values ('00001', '住院部内科病区', 'ZYBNK', 40, 1);
Create Table Colors (nID Integer Primary Key Autoincrement, sName Text Collate NoCase);
Insert Into Colors (sName) Values ('红');
Insert Into Colors (sName) Values ('蓝');
)";

// Members are built in declaration order: the dialog script, then the folder that registers itself
// with KtCommDataLibrary, then the database. connection is a named pointer because SelectBase
// takes its address.
struct SelectBaseTest : ::testing::Test {
    ScriptedDialogs dialogs;
    ProgramFolder folder;
    clinictest::TestDb db{QString::fromUtf8(kSchema)};
    platform::Connection* connection = &db.conn;

    // Every test starts with the real built library in the folder; a test may later swap it with
    // place, which replaces the file.
    void SetUp() override { folder.place(KTCOMMDATA_LIBRARY); }

    /// A drug request as the drug windows build it: enabled rows only.
    _SelectBase drugRequest()
    {
        _SelectBase request;
        request.Env = MainEnvironmentV1();
        // The filter is set before DefineSelectBase and survives it: with the real library the
        // disabled drug is not listed.
        request.sFilter = QStringLiteral("lEnable=1");
        // EXPECT rather than ASSERT, since gtest's ASSERT can only be used in functions returning
        // void.
        EXPECT_TRUE(DefineSelectBase(QStringLiteral("1201003"), request));
        return request;
    }
    // The request is filled in place; the result tells whether a row was taken, and Cancel gives
    // false.
    bool pick(_SelectBase& request) { return SelectBase(&connection, QString(), &request, 0, -1, false); }
};

int gridRows(QDialog& dialog)
{
    QTableView* grid = child<QTableView>(dialog, "Grd_Base");
    // -1 tells a grid that was not found apart from an empty one.
    return grid ? grid->model()->rowCount() : -1;
}

QStringList headerCaptions(QDialog& dialog)
{
    QStringList captions;
    QTableView* grid = child<QTableView>(dialog, "Grd_Base");
    // Only visible columns count, and without a grid the loop ends at once, giving an empty list.
    for (int c = 0; grid && c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    return captions;
}

void typeSearch(QDialog& dialog, const QString& text)
{
    // A missing search box is ignored here; the row count checked after the call shows the
    // difference.
    if (QLineEdit* search = child<QLineEdit>(dialog, "txt_Search"))
        search->setText(text);
}

void click(QDialog& dialog, const char* button)
{
    if (QPushButton* b = child<QPushButton>(dialog, button))
        b->click();
}

}  // namespace

TEST_F(SelectBaseTest, SearchTextIsMatchedLiterallyAndThePickIsWrittenBack)
{
    _SelectBase request = drugRequest();
    // Slot 1 is left empty, so its value must stay invalid after the pick.
    request.sExtraField[0] = QStringLiteral("sUnit");
    request.sExtraField[2] = QStringLiteral("NPRICE");   // columns match ignoring case
    request.sExtraField[3] = QStringLiteral("sName");    // a column already shown
    dialogs.answerModal([this](QDialog& d) {
        EXPECT_TRUE(folder.libraryLoaded());   // loaded for the call only
        EXPECT_EQ(d.windowTitle(), QStringLiteral("商品/服务资料"));
        // Three rows, because the enabled filter hides YP0000000003.
        EXPECT_EQ(gridRows(d), 3);              // the disabled drug is filtered out
        typeSearch(d, QStringLiteral("%"));     // a wildcard typed is only a character
        EXPECT_EQ(gridRows(d), 0);
        // With no rows the OK button is disabled, so nothing can be picked.
        EXPECT_FALSE(child<QPushButton>(d, "cmd_OK")->isEnabled());
        typeSearch(d, QStringLiteral("o'n"));   // a quote, by prefix, ignoring case
        // Of the two O'Neil drugs only YP0000000002 is enabled, so one row remains and OK takes
        // it.
        EXPECT_EQ(gridRows(d), 1);
        click(d, "cmd_OK");
        return int(QDialog::Accepted);
    });

    EXPECT_TRUE(pick(request));
    EXPECT_EQ(request.vKey, QVariant(QStringLiteral("YP0000000002")));
    EXPECT_EQ(request.vName, QVariant(QStringLiteral("O'Neil 止咳糖浆")));
    EXPECT_EQ(request.vExtraValue[0], QVariant(QStringLiteral("瓶")));
    EXPECT_FALSE(request.vExtraValue[1].isValid());
    // nPrice is Real, so the value is compared as a double: 8 was inserted.
    EXPECT_EQ(request.vExtraValue[2].toDouble(), 8.0);
    EXPECT_EQ(request.vExtraValue[3], request.vName);
    // Slots 4 to 9 were never asked for and stay invalid.
    for (int i = 4; i < 10; ++i)
        EXPECT_FALSE(request.vExtraValue[i].isValid()) << i;
    // The library is unloaded once the call returns, though it was loaded inside the modal answer.
    EXPECT_FALSE(folder.libraryLoaded());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SelectBaseTest, SearchModeTwoSearchesOnlyTheNamedFieldAndTakesTheGridsRow)
{
    _SelectBase request = drugRequest();
    request.nSearchMode = 2;
    request.sSearchField = QStringLiteral("sShort2");
    dialogs.answerModal([](QDialog& d) {
        // "q" matches only QMS, the sShort2 of the first drug, by prefix and ignoring case.
        typeSearch(d, QStringLiteral("q"));
        EXPECT_EQ(gridRows(d), 1);
        typeSearch(d, QStringLiteral("阿"));   // the name is not searched now
        EXPECT_EQ(gridRows(d), 0);
        // An empty search lists the three enabled drugs again, in the order 1, 2, 4.
        typeSearch(d, QString());
        QTableView* grid = child<QTableView>(d, "Grd_Base");
        // Row 2 of that list is YP0000000004, which the checks below expect back.
        grid->setCurrentIndex(grid->model()->index(2, 1));
        click(d, "cmd_OK");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(pick(request));
    EXPECT_EQ(request.vKey, QVariant(QStringLiteral("YP0000000004")));
    EXPECT_EQ(request.vName, QVariant(QStringLiteral("维生素C片")));
}

TEST_F(SelectBaseTest, NumericKeysComeBackAsNumbersAndTheKeyboardPicks)
{
    _SelectBase request;
    // No filter and no Env: only DefineSelectBase's own settings apply, and the expected pick is
    // the second Colors row (nID 2).
    ASSERT_TRUE(DefineSelectBase(QStringLiteral("1201010"), request));
    dialogs.answerModal([](QDialog& d) {
        // Down in the search box moves the grid; Enter takes the row.
        QLineEdit* search = child<QLineEdit>(d, "txt_Search");
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(search, &down);
        // The grid starts on row 0, so one Down lands on row 1.
        EXPECT_EQ(child<QTableView>(d, "Grd_Base")->currentIndex().row(), 1);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(search, &enter);
        return int(QDialog::Rejected);   // only if Enter did not take the row
    });
    EXPECT_TRUE(pick(request));
    // Integer nID keys come back as LongLong, not as text.
    EXPECT_EQ(request.vKey.typeId(), QMetaType::LongLong);
    EXPECT_EQ(request.vKey.toLongLong(), 2);
    EXPECT_EQ(request.vName, QVariant(QStringLiteral("蓝")));
}

TEST_F(SelectBaseTest, CancelWritesNothingAndEveryCallLoadsTheLibraryAgain)
{
    // Only the table is set: key, name and key type take their defaults.
    _SelectBase request;
    request.sTable = QStringLiteral("Fittings");
    request.sExtraField[0] = QStringLiteral("sUnit");
    // A value already in vKey shows that Cancel leaves the request as it was.
    request.vKey = QStringLiteral("kept");
    dialogs.answerModal([](QDialog& d) {
        // Titled with the catalogue's caption of the table, every column in Chinese.
        EXPECT_EQ(d.windowTitle(), QStringLiteral("商品/服务资料"));
        EXPECT_EQ(headerCaptions(d), (QStringList{QStringLiteral("编号"), QStringLiteral("名称"),
                                                  QStringLiteral("简码"), QStringLiteral("单位")}));
        // All four Fittings rows, the disabled one too, since no filter is given.
        EXPECT_EQ(gridRows(d), 4);
        click(d, "cmd_Cancel");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(pick(request));
    EXPECT_EQ(request.vKey, QVariant(QStringLiteral("kept")));
    EXPECT_FALSE(request.vName.isValid());
    EXPECT_FALSE(request.vExtraValue[0].isValid());
    EXPECT_FALSE(folder.libraryLoaded());

    // The next call loads the file afresh: now one without the export.
    folder.place(KTCOMMDATA_NO_EXPORTS_LIBRARY);
    // The strict script must be told to expect the one message this call shows.
    dialogs.expectMessage();
    EXPECT_FALSE(pick(request));
    // The box shows the wrapper's text without its routine tag, and the tag goes to the details.
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("选取基础资料本地网络版出错！终止"));
    EXPECT_EQ(dialogs.messageDetails().value(0), QStringLiteral("[SelectBase]"));
}

TEST_F(SelectBaseTest, BadRequestsAreRefusedBeforeThePickerOpens)
{
    // Each case changes one thing in a valid drug request, or the connection, and names the detail
    // line the refusal must carry.
    struct Case {
        const char* what;
        std::function<void(_SelectBase&, platform::Connection*&)> change;
        const char* detail;
    };
    const Case cases[] = {
        {"extra field not in the table", [](_SelectBase& r, auto&) { r.sExtraField[4] = QStringLiteral("sNoSuch"); },
         "表“Fittings”中没有附加字段“sNoSuch”。"},
        {"extra field with SQL in it",
         [](_SelectBase& r, auto&) { r.sExtraField[0] = QStringLiteral("sUnit From Fittings; Drop Table Fittings"); },
         "附加字段“sUnit From Fittings; Drop Table Fittings”不合法。"},
        {"table with SQL in it", [](_SelectBase& r, auto&) { r.sTable = QStringLiteral("Fittings; Drop Table Colors"); },
         "表名“Fittings; Drop Table Colors”不合法。"},
        {"unknown table", [](_SelectBase& r, auto&) { r.sTable = QStringLiteral("Nothing"); },
         "数据库中没有表“Nothing”。"},
        {"no table", [](_SelectBase& r, auto&) { r.sTable.clear(); }, "没有指定要选取的数据表。"},
        {"unknown name field", [](_SelectBase& r, auto&) { r.sNameField = QStringLiteral("sUserName"); },
         "表“Fittings”中没有名称字段“sUserName”。"},
        {"unknown search field",
         [](_SelectBase& r, auto&) {
             r.nSearchMode = 2;
             r.sSearchField = QStringLiteral("sAlias");
         },
         "表“Fittings”中没有查找字段“sAlias”。"},
        {"unknown key type", [](_SelectBase& r, auto&) { r.sKeyType = QStringLiteral("X"); },
         "键值类型“X”不合法，只能是 S 或 N。"},
        {"no connection", [](_SelectBase&, platform::Connection*& c) { c = nullptr; }, "没有数据库连接。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _SelectBase request = drugRequest();
        // A local pointer per case, passed by reference, so the no-connection case can null it
        // without touching the fixture's.
        platform::Connection* conn = &db.conn;
        c.change(request, conn);
        // The log is cleared so that lastText and lastCaption read only this case's message.
        dialogs.clearLog();
        dialogs.expectMessage();
        EXPECT_FALSE(SelectBase(&conn, QString(), &request, 0, -1, false));
        // The expected text is built as the wrapper builds it (tag, prefix, carriage return and
        // detail), then split so the tag is dropped, as it is from the box.
        EXPECT_EQ(dialogs.lastText(), platform::splitFailureText(QString::fromUtf8("[SelectBase]选取基础资料本地网络版/版本1出错！\r")
                                                                 + QString::fromUtf8(c.detail))
                                          .text);
        EXPECT_EQ(dialogs.lastCaption(), QStringLiteral("SelectBase Error"));
        // vKey stays invalid, showing that no pick was written.
        EXPECT_FALSE(request.vKey.isValid());
    }
    // The counts are unchanged, so none of the SQL put into the names ran.
    EXPECT_EQ(db.conn.scalar(QStringLiteral("Select Count(*) From Fittings")).toInt(), 4);
    EXPECT_EQ(db.conn.scalar(QStringLiteral("Select Count(*) From Colors")).toInt(), 2);
}

// The bill line's drug picker asks for the line's unit, standard, price and
// specification: its columns read as the bill grid's do (标准, 规格).
TEST_F(SelectBaseTest, TheDrugPickerNamesItsColumnsAsTheBillGridDoes)
{
    _SelectBase request = drugRequest();
    // sStand and sModel are asked for so that their captions can be checked against the bill
    // grid's.
    const char* extras[] = {"sUnit", "sStand", "nPrice", "sModel"};
    for (int i = 0; i < 4; ++i)
        request.sExtraField[i] = QString::fromLatin1(extras[i]);
    QStringList captions;
    dialogs.answerModal([&captions](QDialog& d) {
        captions = headerCaptions(d);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(pick(request));
    for (const char* caption : {"单位", "标准", "单价", "规格"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption << ": " << captions.join(u',').toStdString();
    // 型号 is the caption sModel must not get.
    EXPECT_FALSE(captions.contains(QStringLiteral("型号")));
}

TEST_F(SelectBaseTest, TheSectionPickerShowsEveryColumnWithItsCaption)
{
    // As the statistics entry asks for a section with its bed count.
    _SelectBase request;
    request.Env = MainEnvironmentV1();
    request.sTable = QStringLiteral("Section");
    request.sCaption = QStringLiteral("选择要增加的科室");
    request.sExtraField[0] = QStringLiteral("nBed");
    dialogs.answerModal([](QDialog& d) {
        // nBed's caption must be among the headers; the whole list is printed on failure.
        EXPECT_TRUE(headerCaptions(d).contains(QStringLiteral("床位数"))) << headerCaptions(d).join(u',').toStdString();
        QTableView* grid = child<QTableView>(d, "Grd_Base");
        int columns = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            columns += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
        // The dialog must be at least as wide as the visible columns plus the row header, so that
        // the last column is not cut.
        EXPECT_GE(d.width(), columns + grid->verticalHeader()->sizeHint().width()) << "no column is cut at the edge";
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(pick(request));
}
