// Reports over a window's dataset: the dataset is the record source the
// window's variable handler reads, and it is put back where it stood.
// Grid printing takes the dataset's visible fields with their labels.
#include "GridReport.h"
#include "Report.h"
#include "TemplateReader.h"

#include "Dataset.h"
#include "TestDb.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Tests for reports driven by a platform::Dataset. The first binds a template to the dataset
// through setDataset and uses a variable handler that reads the dataset's current record. The
// GridReport tests build a grid from the dataset's visible fields, display labels and display
// widths, and check landscape turning and column narrowing in makeTemplate. The tests that prepare
// from the dataset also check that its current record is where it stood before prepare. The Db
// fixture shares a three-row Section table.
const char* const kSections =
    "create table Section (sID text primary key, sName text, sShort text, nBed integer);"
    "insert into Section values ('00001', '内科', 'NK', 30);"
    "insert into Section values ('00002', '外科', 'WK', 20);"
    "insert into Section values ('00003', '儿科', 'EK', 12);";

// TestDb is constructed before the ds member, so conn already exists when ds is built, and the
// dataset is opened in sID order.
struct Db : clinictest::TestDb {
    platform::Dataset ds{&conn};

    Db() : TestDb(QString::fromUtf8(kSections))
    {
        ds.setSql(QStringLiteral("select * from Section order by sID"));
        ds.open();
    }
};

}  // namespace

TEST(DatasetReport, TheWindowsHandlerSeesEachRecordAndTheDatasetIsPutBack)
{
    Db db;
    // Record number 2 is the third row in sID order, as the later check against the name 儿科 shows.
    db.ds.setRecNo(2);
    Report report;
    report.setTemplate(TemplateReader::readText(R"(<clinic-report version="1">
      <band type="master-data" dataset="RDD_Main" height="6">
        <text x="0" y="0" width="40" height="6">[RDD_Main.sName]</text>
        <text x="40" y="0" width="40" height="6">[床位]</text>
      </band>
      <band type="summary" height="6"><text x="0" y="0" width="40" height="6">[SUM(RDD_Main.nBed)]</text></band>
    </clinic-report>)", QStringLiteral("t")));
    report.setDataset(QStringLiteral("RDD_Main"), &db.ds);
    // The handler answers only for 床位, from the dataset's current nBed plus 张. The expected 30张,
    // 20张, 12张 prove that prepare moves the dataset through each record while calling it.
    report.setVariableHandler([&](const QString& name) -> std::optional<QVariant> {
        if (name == QStringLiteral("床位"))
            return db.ds.value(QStringLiteral("nBed")).toString() + QStringLiteral("张");
        return std::nullopt;
    });
    const ReportDocument& doc = report.prepare();
    // The summary 62 is 30 + 20 + 12.
    EXPECT_EQ(doc.texts(0), QStringList({"内科", "30张", "外科", "20张", "儿科", "12张", "62"}));
    EXPECT_EQ(db.ds.recNo(), 2);
    EXPECT_EQ(db.ds.value(QStringLiteral("sName")).toString(), QStringLiteral("儿科"));
}

TEST(GridReport, PrintsTheVisibleColumnsWithTheirCaptionsAndWidths)
{
    Db db;
    // sShort is hidden, so NK never prints. nBed has no label, so its field name serves as the
    // caption.
    db.ds.field(db.ds.fieldIndex(QStringLiteral("sShort"))).visible = false;
    db.ds.field(db.ds.fieldIndex(QStringLiteral("sID"))).displayLabel = QStringLiteral("编号");
    db.ds.field(db.ds.fieldIndex(QStringLiteral("sName"))).displayLabel = QStringLiteral("科室名称");
    db.ds.field(db.ds.fieldIndex(QStringLiteral("sName"))).displayWidth = 20;
    db.ds.field(db.ds.fieldIndex(QStringLiteral("sID"))).displayWidth = 10;
    db.ds.setRecNo(1);

    Report report;
    GridReport::setUp(report, QStringLiteral("柘原澄川软件部门资料"), db.ds);
    const ReportDocument& doc = report.prepare();

    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    // The texts start with the title, then the captions, then the first record. The last text is
    // the page footer.
    EXPECT_EQ(texts.mid(0, 4), QStringList({"柘原澄川软件部门资料", "编号", "科室名称", "nBed"}));
    EXPECT_EQ(texts.mid(4, 3), QStringList({"00001", "内科", "30"}));
    EXPECT_FALSE(texts.contains(QStringLiteral("NK"))) << "hidden fields are not printed";
    EXPECT_EQ(texts.last(), QStringLiteral("第 1 页，共 1 页"));

    const PageItem* id = doc.findText(QStringLiteral("编号"));
    const PageItem* name = doc.findText(QStringLiteral("科室名称"));
    EXPECT_DOUBLE_EQ(id->rectMm.left(), GridReport::kMarginMm);
    // Column widths follow displayWidth, 20 against 10.
    EXPECT_DOUBLE_EQ(name->rectMm.width(), 2 * id->rectMm.width());
    EXPECT_EQ(doc.page.marginsMm, QMarginsF(2, 2, 2, 2));
    EXPECT_FALSE(doc.page.landscape);
    EXPECT_EQ(db.ds.recNo(), 1);
}

TEST(GridReport, TooManyColumnsTurnThePageAndThenNarrowTheColumns)
{
    std::vector<GridReport::Column> columns;
    // Each column is 12 characters wide. The total of 12 x 21.6 mm needs landscape, yet fits, so
    // the right edge is the unnarrowed sum.
    for (int i = 0; i < 12; ++i)
        columns.push_back({QStringLiteral("f%1").arg(i), QStringLiteral("列%1").arg(i), 12, QString(), 0});  // 12 x 21.6 mm
    ReportTemplate wide = GridReport::makeTemplate(QStringLiteral("t"), columns);
    EXPECT_TRUE(wide.page.landscape);
    const Band* rows = wide.band(BandKind::MasterData);
    EXPECT_DOUBLE_EQ(rows->objects.back().rectMm.right(), 12 * 12 * GridReport::kMmPerCharacter);

    // With 30 columns even landscape is too narrow, so the columns shrink until the last right
    // edge meets the content width.
    columns.resize(30, columns.front());
    ReportTemplate wider = GridReport::makeTemplate(QStringLiteral("t"), columns);
    EXPECT_TRUE(wider.page.landscape);
    EXPECT_NEAR(wider.band(BandKind::MasterData)->objects.back().rectMm.right(), wider.page.contentWidthMm(), 1e-9);
}

// A master-data grid as the clerk prints it: yes/no fields read 是/否, and
// the key column is as wide as its longest key however many columns follow.
TEST(GridReport, YesNoFieldsPrintInWordsAndTheKeyColumnIsNeverCut)
{
    QString schema = QStringLiteral("create table Drug (sID text primary key, lEnable boolean");
    for (int i = 0; i < 20; ++i)
        schema += QStringLiteral(", sNote%1 text").arg(i);
    schema += QStringLiteral(");"
                             "insert into Drug (sID, lEnable) values ('YP0000000001', 1);"
                             "insert into Drug (sID, lEnable) values ('YP0000000002', 0);");
    clinictest::TestDb db(schema);
    platform::Dataset ds(&db.conn);
    ds.setSql(QStringLiteral("select * from Drug order by sID"));
    ds.open();
    ds.field(0).displayLabel = QStringLiteral("编号");
    // The width is set below the 12-character keys, and the key column must still be at least as
    // wide as its key text.
    ds.field(0).displayWidth = 4;  // narrower than its keys
    ds.field(1).displayLabel = QStringLiteral("有效否");

    Report report;
    GridReport::setUp(report, QStringLiteral("药品资料"), ds);
    const ReportDocument& doc = report.prepare();
    const QStringList texts = doc.texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("是")) && texts.contains(QStringLiteral("否"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("True")) || texts.contains(QStringLiteral("False")));

    EXPECT_TRUE(doc.page.landscape);  // 21 columns: the others are narrowed
    const PageItem* key = doc.findText(QStringLiteral("YP0000000001"));
    ASSERT_NE(key, nullptr);
    EXPECT_GE(key->rectMm.width(), GridReport::textWidthMm(QStringLiteral("YP0000000001")));
    // sNote19 is the caption of the last column. Its right edge must stay within the content width
    // plus the margin, with a small tolerance for rounding.
    const PageItem* note = doc.findText(QStringLiteral("sNote19"));
    ASSERT_NE(note, nullptr);
    EXPECT_LE(note->rectMm.right(), doc.page.contentWidthMm() + GridReport::kMarginMm + 1e-6);
}
