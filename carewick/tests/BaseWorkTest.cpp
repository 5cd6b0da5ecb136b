// The work-window base's own operations over a tree list and look-up editors.
#include "CaseFixture.h"

#include "TFrm_BaseMDI.h"
#include "TFrm_BaseWork.h"

#include "ButtonEdit.h"
#include "Dataset.h"
#include "DbDateEdit.h"
#include "DbMemo.h"
#include "Dialect.h"
#include "TreeList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <functional>

namespace carewick::test {
namespace {

// The fixture attaches a three-column tree list to a TFrm_BaseWork as its WorkTreeList: sItemID
// (String), dDate (DateTime) and sName (String with a button editor). The tests below rely on
// these columns being 0, 1 and 2.
class BaseWorkTest : public CaseTest {
protected:
    void SetUp() override
    {
        w = open<TFrm_BaseWork>();
        list = new platform::TreeList(w);
        w->WorkTreeList = list;
        // Columns are added in this order, which is why value(node, 1) is dDate and value(node, 2)
        // is sName.
        for (const auto& [name, type] : {std::pair{"sItemID", "String"}, {"dDate", "DateTime"}, {"sName", "String"}}) {
            platform::TreeListColumn column;
            column.name = QStringLiteral("TL_List_") + QString::fromLatin1(name);
            column.valueType = QString::fromLatin1(type);
            // Only sName gets a button editor; it is the column the look-up tests fill.
            column.buttonEditor = QLatin1String(name) == "sName";
            list->addColumn(column);
        }
    }
    TFrm_BaseWork* w = nullptr;
    platform::TreeList* list = nullptr;
};

TEST_F(BaseWorkTest, BlankNodesAreReusedBeforeNewOnesAreAdded)
{
    auto* filled = list->addTopNode();
    list->setValue(filled, 0, QStringLiteral("X1"));
    auto* blank = list->addTopNode();
    list->setValue(blank, 0, QString());
    // With these flags, the node whose sItemID is empty is reused instead of a new one being
    // added. With the first flag false, the focused node is returned even though it is filled.
    EXPECT_EQ(w->GetBlankNode({QStringLiteral("sItemID")}, true, true), blank);
    list->setFocusedNode(filled);
    EXPECT_EQ(w->GetBlankNode({QStringLiteral("sItemID")}, false, true), filled) << "the focused node wins";

    // Once the last blank is filled, no sItemID is empty, so the next call must append a third
    // node.
    list->setValue(blank, 0, QStringLiteral("X2"));
    auto* added = w->GetBlankNode({QStringLiteral("sItemID")}, true, true);
    EXPECT_EQ(list->nodeCount(), 3);
    // A new node's DateTime column holds today, the default for that type.
    EXPECT_EQ(list->value(added, 1), QVariant(today())) << "a new node holds the type defaults";
    list->setValue(filled, 1, QDate(2000, 1, 1));
    list->setValue(blank, 1, QDate(2000, 1, 1));
    // Both older nodes now hold 2000-01-01 in dDate, while the added node holds today. When
    // blankness is judged on dDate, the added node is the one returned.
    EXPECT_EQ(w->GetBlankNode({QStringLiteral("dDate")}, true, true), added) << "today counts as blank";

    // Without a tree list, both calls fail softly: no node, and index -1.
    w->WorkTreeList = nullptr;
    EXPECT_EQ(w->GetBlankNode({QStringLiteral("sItemID")}, true, true), nullptr);
    EXPECT_EQ(w->GetTreeColumnIndex(QStringLiteral("sItemID")), -1);
}

TEST_F(BaseWorkTest, LookedUpNamesBindTheKey)
{
    // A key containing a quote shows whether the look-up binds the key or splices it.
    addPatient(QStringLiteral("O'1"), QStringLiteral("引号"));
    auto* node = list->addTopNode();
    // The return value 2 is the index of the sName column that was filled.
    EXPECT_EQ(w->SetTreeFieldValue(node, QStringLiteral("sName"), QStringLiteral("O'1"), nullptr,
                                   QStringLiteral("Patient")),
              2);
    EXPECT_EQ(list->value(node, 2).toString(), QStringLiteral("引号"));
    EXPECT_EQ(w->GetColumnLookupKey(0, QStringLiteral("sName"), QString()).toString(), QStringLiteral("O'1"));
    // A key shaped like injected SQL matches no row, so the column shows the key itself instead of
    // some row's name.
    w->SetTreeFieldValue(node, QStringLiteral("sName"), QStringLiteral("x' or '1'='1"), nullptr,
                         QStringLiteral("Patient"));
    EXPECT_EQ(list->value(node, 2).toString(), QStringLiteral("x' or '1'='1")) << "no row: the key itself";
    // An unknown field returns -1 and fills nothing.
    EXPECT_EQ(w->SetTreeFieldValue(node, QStringLiteral("nMissing"), 1), -1);
}

TEST_F(BaseWorkTest, LookupEditorsShowTheNameOfTheirKey)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
    platform::ButtonEdit editor;
    // Points the editor at the Patient table with no filter.
    w->SetLookupEdit(&editor, QStringLiteral("Patient"), QString());
    QString text;
    // The editor keeps the key in vUserValue1 and puts the looked-up name into text.
    w->SetBaseIDText(&editor, QStringLiteral("000002"), false, text);
    EXPECT_EQ(text, QStringLiteral("乙"));
    EXPECT_EQ(editor.values().vUserValue1.toString(), QStringLiteral("000002"));
    w->SetBaseIDText(&editor, QStringLiteral("999"), false, text);
    EXPECT_EQ(text, QStringLiteral("999")) << "a key without row shows itself";
    // An empty key clears both the shown text and the stored key.
    w->SetBaseIDText(&editor, QString(), false, text);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(editor.values().vUserValue1.toString(), QString());
    // With the last flag set and an empty key, the editor takes the table's default row.
    // Afterwards vUserValue1 and vUserValue2 hold the same key.
    w->SetBaseIDText(&editor, QString(), true, text);
    EXPECT_EQ(editor.values().vUserValue1.toString(), editor.values().vUserValue2.toString()) << "the default row";
}

TEST_F(BaseWorkTest, RequiredValuesAndMissingTemplatesAreReported)
{
    platform::ButtonEdit editor;
    // An empty vUserValue1 is what makes a button editor count as unfilled.
    editor.values().vUserValue1 = QString();
    QString text;
    dialogs.expectMessage();
    EXPECT_FALSE(w->CheckRequiredValue(text, &editor, QString(), QStringLiteral("病人")));
    // The message is the caption, then \r, then the fixed prompt.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("病人\r项目值无效！！请输入！！"));
    editor.values().vUserValue1 = QStringLiteral("000001");
    EXPECT_TRUE(w->CheckRequiredValue(text, &editor, QString(), QStringLiteral("病人")));
    // On success, the checked value (here the editor's key) is written back into text.
    EXPECT_EQ(text, QStringLiteral("000001"));
    dialogs.expectMessage();
    // The window itself is no editor kind the check accepts, so it is rejected with a message.
    EXPECT_FALSE(w->CheckRequiredValue(text, w, QString(), QStringLiteral("其他")))
        << "any other control is invalid";

    dialogs.expectMessage();
    // No template exists in the fresh installation, so printing reports the missing path and
    // returns false.
    EXPECT_FALSE(w->PrintReport(true));
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("打印文件[")));
    EXPECT_TRUE(dialogs.messages().last().endsWith(QStringLiteral("]丢失或路径错误！")));

    // A template that cannot be read: one message, nothing printed, false.
    const QString path = framework::Frm_MDI->PrintFile(QStringLiteral("坏模板"));
    // The template folder may not exist yet, and mkpath creates it so the bad file can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a template");
    file.close();
    dialogs.expectMessage();
    // The file exists but is not a template, so this exercises the read-failure path rather than
    // the missing-file one.
    EXPECT_FALSE(w->PrintReport(false, QStringLiteral("坏模板")));
}

// Memo and date editors are filled from a field and count as filled in, as line editors do;
// all five text setters behave alike.
TEST_F(BaseWorkTest, MemoAndDateEditorsTakeFieldsAndPassTheRequiredCheck)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"), QStringLiteral("1950-03-04"));
    // Qry_R is the query whose current record the field setters read from.
    w->Qry_R->setSql(QStringLiteral("select sName, dBorn from Patient"));
    w->Qry_R->open();
    using Setter = std::function<void(QWidget*, const QString&)>;
    // All five setters are run over the same kinds of editor, so any difference between them shows
    // up as a failure.
    const Setter setters[] = {
        [this](QWidget* c, const QString& f) { w->SetTextFromField(c, f, QString()); },
        [this](QWidget* c, const QString& f) { w->SetTextFromField2(c, f, QString()); },
        [this](QWidget* c, const QString& f) { w->SetTextFromField3(c, f, QString()); },
        [this](QWidget* c, const QString& f) { w->SetTextFromField4(c, f, QString()); },
        [this](QWidget* c, const QString& f) { w->SetTextFromField5(c, f, QString()); }};
    // Fresh editors are made on each pass, so a value left by one setter cannot let a later setter
    // pass.
    for (const Setter& set : setters) {
        platform::DbMemo memo;
        platform::DbDateEdit date;
        set(&memo, QStringLiteral("sName"));
        set(&date, QStringLiteral("dBorn"));
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("甲"));
        EXPECT_EQ(date.date(), QDate(1950, 3, 4));
        QString text;
        EXPECT_TRUE(w->CheckRequiredValue(text, &memo, QString(), QStringLiteral("备注")));
        EXPECT_EQ(text, QStringLiteral("甲"));
        EXPECT_TRUE(w->CheckRequiredValue(text, &date, QString(), QStringLiteral("出生日期")));
        // A date editor's checked text is in yyyy-MM-dd form.
        EXPECT_EQ(text, QStringLiteral("1950-03-04"));
    }

    platform::DbDateEdit date;
    // With no default given, SetDateFromField still reads dBorn from the open query's current
    // record.
    w->SetDateFromField(&date, QStringLiteral("dBorn"), QVariant(), nullptr);
    QString text;
    EXPECT_TRUE(w->CheckRequiredValue(text, &date, QString(), QStringLiteral("出生日期")));
    EXPECT_EQ(text, QStringLiteral("1950-03-04"));

    // Empty editors are reported and take the focus.
    w->Qry_R->close();
    platform::DbMemo memo;
    // With the query closed, the field reads as Null, so the setters fall back to the empty
    // default.
    w->SetTextFromField(&memo, QStringLiteral("sName"), QString(), nullptr);
    w->SetTextFromField(&date, QStringLiteral("dBorn"), QString(), nullptr);
    EXPECT_TRUE(date.isEmpty()) << "an empty default empties the date";
    dialogs.expectMessage();
    EXPECT_FALSE(w->CheckRequiredValue(text, &memo, QString(), QStringLiteral("备注")));
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("备注\r项目值无效！！请输入！！"));
    dialogs.expectMessage();
    EXPECT_FALSE(w->CheckRequiredValue(text, &date, QString(), QStringLiteral("出生日期")));
    // A failed check leaves text empty.
    EXPECT_EQ(text, QString());
}

// A key prefix is matched as written: its % and _ are no wildcards.
TEST_F(BaseWorkTest, TheNeighbourBillPrefixIsTakenLiterally)
{
    // The keys contain %, _ and a backslash, which are LIKE's wildcards and a common escape
    // character.
    exec(QStringLiteral("create table MattBill (sID text, sUseage text)"));
    exec(QStringLiteral("insert into MattBill values ('A%3', 'X'), ('AB2', 'X'), ('A_1', 'X'), ('A\\4', 'X')"));
    w->SetsUseage(QStringLiteral("X"));
    struct Case {
        const char* prefix;
        const char* first;
    };
    // Each prefix must find its own row. If _ or % acted as wildcards, A_ and A% would also match
    // other keys, and a different row could come first.
    for (const Case& c : {Case{"A_", "A_1"}, Case{"A%", "A%3"}, Case{"AB", "AB2"}, Case{"A\\", "A\\4"}}) {
        framework::_WorkTable2 table = w->WorkTable();
        table.sIDPrefix = QString::fromLatin1(c.prefix);
        w->SetWorkTable(table);
        // Searching with '>' under each prefix must return exactly that case's row.
        EXPECT_EQ(w->FindNearBillID(w->Qry_R, QStringLiteral(">"), QString(), true, QString(), false),
                  QString::fromLatin1(c.first))
            << c.prefix;
    }
}

}  // namespace
}  // namespace carewick::test
