// The work windows driven as a user does: the appraisal query, the patient
// file, medication guidance, check records and the history.
#include "CaseFixture.h"

#include "PackageReader.h"
#include "TFrm_CheckList.h"
#include "TFrm_History.h"
#include "TFrm_Patient.h"
#include "TFrm_QryCanJi.h"
#include "TFrm_ServList.h"

#include "ButtonEdit.h"
#include "CaseInsensitivePath.h"
#include "Connection.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "DbDateEdit.h"
#include "DesignFromPreview.h"
#include "ExportToExcel.h"
#include "TreeList.h"
#include "Variants.h"

#include "DataGrid.h"
#include "GridRoom.h"
#include "Report.h"
#include "TFrm_BaseMDI.h"

#include <QCheckBox>
#include <QDialog>
#include <QScreen>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <optional>

namespace carewick::test {
namespace {

// Collects the sID of every row as text, in row order; the field index is looked up again for each
// row.
QStringList keysOf(platform::Dataset* query)
{
    QStringList keys;
    for (int row = 0; row < query->recordCount(); ++row)
        keys << platform::var::toText(query->valueAt(row, query->fieldIndex(QStringLiteral("sID"))));
    return keys;
}

// Linear search for the first row whose sID matches the key; returns that row's named field, or an
// invalid QVariant when no row matches.
QVariant valueFor(platform::Dataset* query, const QString& key, const char* field)
{
    for (int row = 0; row < query->recordCount(); ++row)
        if (platform::var::toText(query->valueAt(row, query->fieldIndex(QStringLiteral("sID")))) == key)
            return query->valueAt(row, query->fieldIndex(QString::fromLatin1(field)));
    return {};
}

// Chooses the patient as the picker does on OK.
void pick(platform::ButtonEdit* editor, const QString& key, const QString& name)
{
    // Stores the key before setting the shown name, so the window finds the key once its text
    // changes.
    editor->values().vUserValue1 = key;
    editor->setText(name);
}

class QueryTest : public CaseTest {};

TEST_F(QueryTest, AgesAreYearBoundariesAndBoundsAreInclusive)
{
    // Born on the last day of a year yet aged 58: age counts only the difference of years.
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"), QStringLiteral("1950-12-31"));
    addPatient(QStringLiteral("000002"), QStringLiteral("乙"), QStringLiteral("2008-03-01"));
    for (const char* born : {"1938-01-01", "1948-12-31", "1937-06-01", "1949-01-01"})
        addPatient(QString::fromLatin1(born).left(4) + QStringLiteral("00"), QStringLiteral("丙"), QString::fromLatin1(born));
    auto* w = open<TFrm_QryCanJi>();
    // Opening the window runs no query; only the find button does.
    EXPECT_FALSE(w->Qry_Main->isOpen()) << "no query runs on opening";

    click(w, "cmp_Find");
    // With no bounds set, every one of the six patients is returned.
    EXPECT_EQ(w->Qry_Main->recordCount(), 6);
    EXPECT_EQ(valueFor(w->Qry_Main, QStringLiteral("000001"), "age").toInt(), 58);
    EXPECT_EQ(valueFor(w->Qry_Main, QStringLiteral("000002"), "age").toInt(), 0);
    EXPECT_EQ(visibleColumns(w->Grid_MainDBTableView).size(), 12);

    QTest::keyClicks(w->ed_Min, QStringLiteral("60"));
    QTest::keyClicks(w->ed_Max, QStringLiteral("70"));
    click(w, "cmp_Find");
    QStringList keys = keysOf(w->Qry_Main);
    keys.sort();
    // By year difference the four extra patients are 70, 60, 71 and 59; the inclusive bounds of 60
    // and 70 keep the first two and drop the other two.
    EXPECT_EQ(keys, QStringList({QStringLiteral("193800"), QStringLiteral("194800")}));
}

// Typed into the focused box: a refused bound is named, runs no query and
// leaves the focus in its box; a full-width bound is the number it shows.
TEST_F(QueryTest, AgeBoundsAreReadAsTypedAndARefusalKeepsTheBox)
{
    addPatient(QStringLiteral("193800"), QStringLiteral("丙"), QStringLiteral("1938-01-01"));
    auto* w = open<TFrm_QryCanJi>();
    // Each case pairs a typed bound with whether the find must refuse it.
    struct Row {
        const char* typed;
        bool refused;
    };
    for (const Row& row : {Row{"60) or (1=1", true}, Row{"-5", true}, Row{"abc", true}, Row{"1e2", true},
                           Row{"inf", true}, Row{"３０．５", true}, Row{"1O5", true}, Row{"６０", false},
                           Row{"", false}}) {
        const QString typed = QString::fromUtf8(row.typed);
        // Focuses the box, then select-all and Delete empty it through the keyboard before the
        // next bound is typed.
        w->ed_Min->setFocus();
        QTest::keyClick(w->ed_Min, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->ed_Min, Qt::Key_Delete);
        typeInto(w->ed_Min, typed);
        // Closing the query first lets a refused find be told apart from a result left open by the
        // previous case.
        w->Qry_Main->close();
        // Only a refused bound shows a message, so one is expected only then.
        if (row.refused)
            dialogs.expectMessage();
        click(w, "cmp_Find");
        if (row.refused) {
            EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("年龄下限“"))) << row.typed;
            EXPECT_FALSE(w->Qry_Main->isOpen()) << row.typed;
            // A refusal leaves the focus in the box whose bound was refused.
            EXPECT_EQ(w->focusWidget(), w->ed_Min) << row.typed;
        } else {
            // Full-width digits and an empty box are both accepted, and the single patient, aged
            // 70, is found each time.
            ASSERT_TRUE(w->Qry_Main->isOpen()) << row.typed;
            EXPECT_EQ(w->Qry_Main->recordCount(), 1) << row.typed;
        }
    }
    // The last case typed nothing, so the box ends up empty.
    EXPECT_EQ(w->ed_Min->text(), QString());
}

TEST_F(QueryTest, FiltersByNamesAndKeepsPatientsWithoutCountyOrLevel)
{
    exec(QStringLiteral("insert into DiShi (sID, sName) values ('01', '东州市')"));
    // The county name holds a single quote, so it checks that names reach the SQL safely.
    addCounty(QStringLiteral("00001"), QStringLiteral("O'Brien县"), QStringLiteral("01"));
    addBaseInfo(QStringLiteral("00001"), QStringLiteral("精神分裂症"), QStringLiteral("ILL"));
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"), QStringLiteral("1950-01-01"), QStringLiteral("00001"),
               QStringLiteral("00001"));
    // This patient's county key has no row in the county table, and the patient has no diagnosis
    // level.
    addPatient(QStringLiteral("000002"), QStringLiteral("乙"), QStringLiteral("1950-01-01"), QStringLiteral("99999"));
    exec(QStringLiteral("update Patient set lHospital=1 where sID='000002'"));
    auto* w = open<TFrm_QryCanJi>();

    click(w, "cmp_Find");
    // Both patients come back, so the county and level joins keep patients that have no match.
    EXPECT_EQ(keysOf(w->Qry_Main).size(), 2) << "a missing county or level keeps the patient";
    EXPECT_TRUE(platform::var::isNullOrEmpty(valueFor(w->Qry_Main, QStringLiteral("000002"), "scity")));
    EXPECT_EQ(valueFor(w->Qry_Main, QStringLiteral("000001"), "sDiagnose").toString(), QStringLiteral("精神分裂症"));

    // Index 1 selects the quoted county name; only its one patient is found.
    w->cb_sCity->setCurrentIndex(1);
    click(w, "cmp_Find");
    EXPECT_EQ(keysOf(w->Qry_Main), QStringList{QStringLiteral("000001")}) << "a quote in a county name is bound";

    w->cb_sCity->setCurrentIndex(0);
    // With hospital unchecked, the patient marked lHospital=1 drops out.
    w->cb_Hospital->setCheckState(Qt::Unchecked);
    click(w, "cmp_Find");
    EXPECT_EQ(keysOf(w->Qry_Main), QStringList{QStringLiteral("000001")}) << "clear: only patients not in hospital";

    // Checking the woman box and then the man box leaves only the man box checked, so the two
    // exclude each other.
    QTest::mouseClick(w->cb_woman, Qt::LeftButton);
    QTest::mouseClick(w->cb_Man, Qt::LeftButton);
    EXPECT_TRUE(w->cb_Man->isChecked());
    EXPECT_FALSE(w->cb_woman->isChecked());
}

TEST_F(QueryTest, ExportWritesTheResultToAnXlsxFile)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"), QStringLiteral("1950-01-01"));
    auto* w = open<TFrm_QryCanJi>();
    click(w, "cmp_Find");
    QStringList opened;
    // This opener records the names it is given instead of opening the files.
    framework::SetExportFileOpener([&](const QString& name) { opened << name; });
    const QString file = installation.dir.filePath(QStringLiteral("评残"));
    // Queued answers in order: Yes, the file name, then the closing message.
    dialogs.answerMessage(platform::DialogButton::Yes);
    dialogs.answerFile(file);
    dialogs.expectMessage();
    click(w, "ToolButton4");
    framework::SetExportFileOpener({});
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("导出数据结束!"));
    const auto cells = reporttest::readSheet(file + QStringLiteral(".xlsx"));
    // Row 1 holds the captions and row 2 the patient's key and name.
    EXPECT_EQ(cells.value("A1").text, QStringLiteral("病例号"));
    EXPECT_EQ(cells.value("A2").text, QStringLiteral("000001"));
    EXPECT_EQ(cells.value("B2").text, QStringLiteral("甲"));

    // The print command shows a preview, so one is expected before the click.
    expectPreview();
    click(w, "ToolButton3");
    // One patient fits on a single report page.
    EXPECT_EQ(w->Rpt_Main->document().pageCount(), 1);
    EXPECT_TRUE(w->Rpt_Main->document().texts(0).join(u' ').contains(QStringLiteral("甲")));
}

class PatientTest : public CaseTest {
protected:
    // Builds the form for one key and owns it through a unique_ptr; after show, FormActivate is
    // called by hand.
    std::unique_ptr<TFrm_Patient> openFor(const QString& key)
    {
        auto w = std::make_unique<TFrm_Patient>(nullptr, key);
        w->show();
        w->FormActivate();
        return w;
    }
    // Adds a record, types the name, saves it, then reads the new key back by that name, so the
    // name must be unique in the table.
    QString saveNew(TFrm_Patient* w, const QString& name)
    {
        click(w, "cmp_Add");
        typeInto(part<QLineEdit>(w, "ed_sName"), name);
        dialogs.expectMessage();
        click(w, "cmp_Save");
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("保存成功！"));
        return scalar(QStringLiteral("select sID from Patient where sName=:n"), {{QStringLiteral("n"), name}}).toString();
    }
};

TEST_F(PatientTest, NewKeysAreDrawnOverSixDigitKeysOnly)
{
    auto* w = open<TFrm_Patient>();
    // With an empty table, the first key drawn is 000001.
    EXPECT_EQ(saveNew(w, QStringLiteral("头一位")), QStringLiteral("000001")) << "empty table";
    // Only 000009 is six digits; the others are five or seven characters or contain letters, so
    // the next key drawn is 000009 + 1 = 000010.
    for (const char* key : {"000009", "12345", "A00100", "1234567", "2008A1"})
        addPatient(QString::fromLatin1(key), QStringLiteral("旧"));
    auto* again = open<TFrm_Patient>();
    EXPECT_EQ(saveNew(again, QStringLiteral("新人")), QStringLiteral("000010"));
    EXPECT_EQ(part<QLineEdit>(again, "ed_dBorn")->text(), QStringLiteral("1")) << "born today";
}

TEST_F(PatientTest, OpenedForOnePatientReadsThatPatientAlone)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"), QStringLiteral("1950-12-31"));
    addPatient(QStringLiteral("000002"), QStringLiteral("乙"));
    auto w = openFor(QStringLiteral("000002"));
    EXPECT_EQ(w->Qry_Main->recordCount(), 1);
    // The form reads its single patient through the bound :sID parameter.
    EXPECT_TRUE(w->Qry_Main->sql().contains(QStringLiteral(":sID")));
    EXPECT_EQ(part<QLineEdit>(w.get(), "ed_sName")->text(), QStringLiteral("乙"));
    click(w.get(), "cmp_next");  // onto the end: the flag is set, no message yet
    dialogs.expectMessage();
    // The second next, already at the end, shows the end-of-records message.
    click(w.get(), "cmp_next");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("已到记录尾!"));
    // A patient with no birth date shows an empty age.
    EXPECT_EQ(part<QLineEdit>(w.get(), "ed_dBorn")->text(), QString()) << "no birth date: empty age";

    auto first = openFor(QStringLiteral("000001"));
    dialogs.expectMessage();
    // A form opened for the first patient is already at the top, so prior shows the
    // start-of-records message.
    click(first.get(), "cmp_Prior");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("已到记录头!"));
}

TEST_F(PatientTest, APatientWithRowsCannotBeDeletedOneWithoutIs)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("有记录"));
    addPatient(QStringLiteral("000002"), QStringLiteral("无记录"));
    // A check row makes this patient's record one that must be kept.
    exec(QStringLiteral("insert into CheckList (sID, sComment) values ('000001', 'x')"));
    auto kept = openFor(QStringLiteral("000001"));
    // Yes answers the delete confirmation, and the refusal follows as a message.
    dialogs.answerMessage(platform::DialogButton::Yes);
    dialogs.expectMessage();
    click(kept.get(), "cmp_Delete");
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("不能删除")));
    EXPECT_EQ(count(QStringLiteral("Patient")), 2);

    // Changing the key of a patient that has rows is refused as well.
    typeInto(part<QLineEdit>(kept.get(), "ed_sID"), QStringLiteral("000009"));
    dialogs.expectMessage();
    click(kept.get(), "cmp_Save");
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("不能"))) << "nor re-keyed";
    // The original key is still present after the refused save.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Patient where sID='000001'")).toInt(), 1);

    auto gone = openFor(QStringLiteral("000002"));
    // A patient without rows needs only the Yes and is deleted; no further message is expected.
    dialogs.answerMessage(platform::DialogButton::Yes);
    click(gone.get(), "cmp_Delete");
    EXPECT_EQ(count(QStringLiteral("Patient")), 1);
}

class GuidanceTest : public CaseTest {
protected:
    TFrm_ServList* openWithPatient()
    {
        addPatient(QStringLiteral("000001"), QStringLiteral("张三"));
        // The update has no where clause and sets the guardian on the only patient.
        exec(QStringLiteral("update Patient set sJianHuRen='李四', sJianHuDianHua='123'"));
        auto* w = open<TFrm_ServList>();
        w->SetPatientHeader(QStringLiteral("000001"), QStringLiteral("张三"), QStringLiteral("李四"),
                            QStringLiteral("123"), QString());
        return w;
    }
    // Add appends a node; the new last row gets the name in column 0 and, if one is given, the
    // dose in column 1.
    void addRow(TFrm_ServList* w, const QString& name, const QString& dose)
    {
        click(w, "cmp_Add");
        const int row = w->list()->nodeCount() - 1;
        typeCell(w->list(), row, 0, name);
        if (!dose.isEmpty())
            typeCell(w->list(), row, 1, dose);
    }
};

TEST_F(GuidanceTest, PrintShowsExactlyTheRowsTheSaveInserted)
{
    auto* w = openWithPatient();
    expectPreview();
    click(w, "cmp_Print");
    // Printing before any save gives a report with no rows.
    EXPECT_EQ(w->Qry_Main->recordCount(), 0) << "before any save: a report without rows";

    for (int i = 0; i < 5; ++i)
        exec(QStringLiteral("insert into ServList (sID, sName) values ('000001', '旧')"));
    // A name with single quotes must be stored exactly as typed.
    addRow(w, QStringLiteral("O'Neil's 片"), QStringLiteral("2.5"));
    addRow(w, QStringLiteral("乙药"), QString());
    addRow(w, QStringLiteral("丙药"), QStringLiteral("1"));
    dialogs.expectMessage();
    click(w, "cmp_Save");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("保存成功!"));
    // After a successful save, the list is emptied.
    EXPECT_EQ(w->list()->nodeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select sName from ServList where nID=6")).toString(), QStringLiteral("O'Neil's 片"));
    // An empty dose is stored as zero.
    EXPECT_EQ(scalar(QStringLiteral("select nCount from ServList where nID=7")).toDouble(), 0) << "empty dose";
    EXPECT_EQ(scalar(QStringLiteral("select dCreate from ServList where nID=8")).toString(), QStringLiteral("2008-06-01"));

    // A row for another patient, added after the save, must not reach the print.
    exec(QStringLiteral("insert into ServList (sID, sName) values ('000002', '别处')"));  // another workstation
    expectPreview();
    click(w, "cmp_Print");
    // The print shows only the three rows this save inserted, leaving out the five older rows and
    // the other patient's row.
    EXPECT_EQ(w->Qry_Main->recordCount(), 3);
    QStringList ids;
    for (int row = 0; row < w->Qry_Main->recordCount(); ++row)
        ids << platform::var::toText(w->Qry_Main->valueAt(row, w->Qry_Main->fieldIndex(QStringLiteral("nID"))));
    EXPECT_EQ(ids, QStringList({QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_GT(w->Rpt_Main->document().pageCount(), 0);
}

TEST_F(GuidanceTest, ThePreviewsDesignButtonChangesAndSavesTheGuidanceTemplate)
{
    auto* w = openWithPatient();
    // The template path is resolved regardless of case before its bytes are read.
    const QString path = platform::report::CaseInsensitivePath::resolve(framework::Frm_MDI->PrintFile(QStringLiteral("用药指导")));
    const QByteArray before = reporttest::fileBytes(path);
    ASSERT_FALSE(before.isEmpty()) << path.toStdString();
    reporttest::DesignRun run;
    // Queues a designer run on the next preview, which must find these three fields in the
    // template.
    reporttest::designFromNextPreview(
        dialogs, {QStringLiteral("[diagnose]"), QStringLiteral("[JianHuRen]"), QStringLiteral("[RDD_Main.sName]")}, run);
    click(w, "cmp_Print");
    EXPECT_TRUE(run.designButton);
    EXPECT_TRUE(run.missingFields.isEmpty()) << run.missingFields.join(u'|').toStdString();
    EXPECT_TRUE(run.shownAfter.contains(reporttest::designedText())) << run.shownAfter.join(u'|').toStdString();
    // Every queued answer was used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    reporttest::expectDesignedWithBackup(path, before);
}

// A dose typed into its cell: a full-width one is stored as the number, a
// refused one (negative, no number) saves nothing, keeps the list and puts
// the focus on that dose.
TEST_F(GuidanceTest, DosesAreReadAsTypedAndARefusalSavesNothing)
{
    auto* w = openWithPatient();
    struct Row {
        const char* typed;
        std::optional<double> stored;  // none: refused
    };
    // Commas, exponents, letters, infinity and negative numbers are refused; full-width digits
    // read as the same number as half-width ones.
    for (const Row& row : {Row{"-5", std::nullopt}, Row{"1,5", std::nullopt}, Row{"inf", std::nullopt},
                           Row{"1e2", std::nullopt}, Row{"1O5", std::nullopt}, Row{"３０．５", 30.5},
                           Row{"30.5", 30.5}}) {
        // The table is emptied for each case, so a count of zero means this save wrote nothing.
        exec(QStringLiteral("delete from ServList"));
        // The first row is always valid, so any refusal names row 2.
        addRow(w, QStringLiteral("甲药"), QStringLiteral("1"));
        addRow(w, QStringLiteral("乙药"), QString::fromUtf8(row.typed));
        dialogs.expectMessage();
        click(w, "cmp_Save");
        if (row.stored) {
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("保存成功!")) << row.typed;
            EXPECT_EQ(scalar(QStringLiteral("select nCount from ServList where sName='乙药'")).toDouble(), *row.stored);
        } else {
            EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("第2行的剂量“")))
                << dialogs.messages().last().toStdString();
            // A refused dose saves nothing at all, not even the valid first row.
            EXPECT_EQ(count(QStringLiteral("ServList")), 0) << row.typed;
            EXPECT_EQ(w->list()->nodeCount(), 2);
            // Focus lands on the second node's dose column.
            EXPECT_EQ(w->list()->currentItem(), w->list()->nodeAt(1)) << row.typed;
            EXPECT_EQ(w->list()->currentColumn(), 1) << row.typed;
            EXPECT_EQ(w->focusWidget(), w->list()) << row.typed;
            // Clears the list kept by the refusal; a successful save has already emptied it.
            w->list()->clearNodes();
        }
    }
}

TEST_F(GuidanceTest, AChangedGuardianIsAskedAbout)
{
    auto* w = openWithPatient();
    addRow(w, QStringLiteral("甲药"), QStringLiteral("1"));
    // Changing the guardian makes the save ask first.
    w->ed_sJianHuRen->setText(QStringLiteral("王五"));
    // Answering No cancels the whole save: the rows stay in the list and the guardian in the
    // database is unchanged.
    dialogs.answerMessage(platform::DialogButton::No);
    click(w, "cmp_Save");
    EXPECT_EQ(count(QStringLiteral("ServList")), 0) << "No: nothing is saved";
    EXPECT_EQ(w->list()->nodeCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select sJianHuRen from Patient")).toString(), QStringLiteral("李四"));

    w->ed_sJianHuRen->setText(QStringLiteral("王五"));
    // Clears the log so that only this save's messages are compared.
    dialogs.clearLog();
    dialogs.answerMessage(platform::DialogButton::Yes);
    dialogs.expectMessage();
    click(w, "cmp_Save");
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("监护人姓名或电话更改，是否保存？"), QStringLiteral("保存成功!")}))
        << "guardian and rows are one save";
    EXPECT_EQ(scalar(QStringLiteral("select sJianHuRen from Patient")).toString(), QStringLiteral("王五"));
    EXPECT_EQ(count(QStringLiteral("ServList")), 1);
}

TEST_F(CaseTest, CheckNotesBelongToThePickedPatientAndTheirDateStaysADate)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("张三"));
    exec(QStringLiteral("update Patient set lDie=1, sJianHuRen='李四'"));
    auto* w = open<TFrm_CheckList>();
    // The patient editor is read-only, so only the picker can choose the patient.
    EXPECT_TRUE(w->be_sName->isReadOnly()) << "only the picker chooses the patient";
    dialogs.expectMessage();
    // Adding without a picked patient shows a message and adds no node.
    click(w, "cmp_Add");
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("请先选择病人！"));
    EXPECT_EQ(w->list()->nodeCount(), 0) << "no patient yet";

    pick(w->be_sName, QStringLiteral("000001"), QStringLiteral("张三"));
    EXPECT_EQ(w->ed_sID->text(), QStringLiteral("000001"));
    EXPECT_EQ(w->ed_sJianHuRen->text(), QStringLiteral("李四"));
    // lDie=1 shows as a checked box.
    EXPECT_TRUE(w->cb_lDie->isChecked());

    click(w, "cmp_Add");
    typeCell(w->list(), 0, 0, QStringLiteral("好转"));
    w->de_dcreate->setDate(QDate(2008, 1, 1));
    typeInto(w->ed_sDoctor, QStringLiteral("王医生"));
    dialogs.expectMessage();
    click(w, "cmp_Save");
    // The chosen date is stored as date text.
    EXPECT_EQ(scalar(QStringLiteral("select dCreate from CheckList")).toString(), QStringLiteral("2008-01-01"));

    expectPreview();
    click(w, "cmp_Print");
    ASSERT_EQ(w->Qry_Main->recordCount(), 1);
    // Printing reads the saved row back, and its date arrives as a QDate.
    EXPECT_EQ(w->Qry_Main->value(QStringLiteral("dCreate")).toDate(), QDate(2008, 1, 1));
}

TEST_F(CaseTest, HistoryListsEitherTableForOnePatient)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("张三"));
    // Rows for two patients are inserted; only the first patient's rows may show.
    exec(QStringLiteral("insert into ServList (sID, sName, nCount) values ('000001', '甲药', 2), ('000002', '乙药', 1)"));
    exec(QStringLiteral("insert into CheckList (sID, sComment) values ('000001', '好转')"));
    auto* w = open<TFrm_History>();
    // The table name is matched regardless of case.
    w->LoadHistory(QStringLiteral("000001"), QStringLiteral("servlist"));
    EXPECT_EQ(w->Qry_Main->recordCount(), 1);
    EXPECT_EQ(visibleColumns(w->Grd_Main).first(), QStringLiteral("药品名称"));
    w->LoadHistory(QStringLiteral("000001"), QStringLiteral("Checklist"));
    EXPECT_EQ(w->Qry_Main->recordCount(), 1);
    EXPECT_EQ(visibleColumns(w->Grd_Main),
              QStringList({QStringLiteral("查治情况"), QStringLiteral("医生"), QStringLiteral("查治日期")}));
    expectPreview();
    click(w, "cmp_Print");
    // The check history prints on one page.
    EXPECT_EQ(w->Rpt_Main->document().pageCount(), 1) << "the check template prints the history's rows";
    w->LoadHistory(QStringLiteral("000001"), QStringLiteral("servlist"));
    expectPreview();
    click(w, "cmp_Print");
    // The medication history prints its own rows.
    EXPECT_TRUE(w->Rpt_Main->document().texts(0).join(u' ').contains(QStringLiteral("甲药")));
    // An empty key lists no rows.
    w->LoadHistory(QString(), QStringLiteral("Checklist"));
    EXPECT_EQ(w->Qry_Main->recordCount(), 0);
}

}  // namespace
}  // namespace carewick::test

namespace carewick::test {
namespace {

// 历史记录 sits in its own frame over the guidance window: a long 注意事项
// widens that frame, as far as the screen allows, rather than scrolling.
TEST_F(GuidanceTest, HistoryWidensItsFrameForALongNoteWithinTheScreen)
{
    auto* w = openWithPatient();
    // Each note is paired with whether its width fits on the screen.
    const struct {
        const char* note;
        bool fitsOnScreen;
    } cases[] = {
        {"饭后温水送服，服药期间忌烟酒辛辣，不适请就医", true},
        {"饭后半小时温水送服，服药期间忌烟酒辛辣，如有不适立即停药就医，孕妇及哺乳期妇女慎用", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        exec(QStringLiteral("delete from ServList"));
        // The note becomes the single row's sComment, and the grid must show that column in full.
        exec(QStringLiteral("insert into ServList (sID, sName, nCount, sComment) values ('000001', '甲药', 1, '%1')")
                 .arg(QString::fromUtf8(c.note)));
        bool looked = false;
        dialogs.answerModal([&](QDialog& frame) {
            auto* history = frame.findChild<TFrm_History*>();
            EXPECT_NE(history, nullptr);
            if (!history)
                return int(QDialog::Rejected);
            QCoreApplication::processEvents();
            // The room is the screen's available width; the needed width is the total the grid's
            // columns ask for.
            const int room = frame.screen()->availableGeometry().width();
            const int needed = platform::WidthForColumns(*history->Grd_Main);
            // The frame must grow past its opening width of 720.
            EXPECT_GT(frame.width(), 720) << "wider than it opens";
            if (c.fitsOnScreen) {
                // A note that fits leaves the grid no narrower than its columns, and the frame
                // narrower than the screen.
                EXPECT_LE(needed, history->Grd_Main->width()) << "the grid scrolls on a screen " << room << " wide";
                EXPECT_LT(frame.width(), room);
            } else {
                // A note too long to fit widens the frame exactly to the screen's width.
                EXPECT_EQ(frame.width(), room) << "as wide as the screen, and no wider";
            }
            looked = true;
            return int(QDialog::Rejected);
        });
        // The history command opens the modal frame that the callback answers.
        click(w, "cmp_History");
        EXPECT_TRUE(looked);
    }
}

TEST_F(GuidanceTest, InsertAddsARowAndDeleteRemovesTheFocusedOne)
{
    auto* w = open<TFrm_ServList>();
    w->list()->setFocus();
    dialogs.expectMessage();
    // With no patient chosen, Insert shows a message and adds no row.
    QTest::keyClick(w->list(), Qt::Key_Insert);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("请先选择病人！"));
    EXPECT_EQ(w->list()->nodeCount(), 0) << "no patient: no row that could not be saved";

    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    w->SetPatientHeader(QStringLiteral("000001"), QStringLiteral("甲"), QString(), QString(), QString());
    // Once a patient is set, each Insert adds one row.
    QTest::keyClick(w->list(), Qt::Key_Insert);
    QTest::keyClick(w->list(), Qt::Key_Insert);
    EXPECT_EQ(w->list()->nodeCount(), 2);
    typeCell(w->list(), 0, 0, QStringLiteral("甲药"));
    // Commits the edit before the focus moves, so the typed name is kept.
    w->list()->commitEditing();
    w->list()->setFocusedNode(w->list()->nodeAt(1));
    // Delete removes the focused second row and leaves the named first row.
    QTest::keyClick(w->list(), Qt::Key_Delete);
    ASSERT_EQ(w->list()->nodeCount(), 1);
    EXPECT_EQ(w->list()->value(w->list()->nodeAt(0), 0).toString(), QStringLiteral("甲药"));
    dialogs.expectMessage();
    click(w, "cmp_Save");
    // Only the remaining row is saved.
    EXPECT_EQ(count(QStringLiteral("ServList")), 1);
}

}  // namespace
}  // namespace carewick::test
