// The template writer is the inverse of the reader: every shipped template,
// and a template using every setting, reads back the same after writing,
// and prints the same pages.
#include "ReportEngine.h"
#include "TemplateReader.h"
#include "TemplateWriter.h"
#include "TestSupport.h"

#include <QDirIterator>

#include <gtest/gtest.h>


using namespace platform::report;

namespace {

// Converts text to std::string so that gtest can compare it and print it readably when it fails.
std::string str(const QString& s)
{
    return s.toStdString();
}

// The two objects' own fonts are only compared for Text objects. The two templates' default fonts
// are compared for every object.
void expectSameObject(const ReportObject& a, const ReportObject& b, const QFont& fontA, const QFont& fontB)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.rectMm, b.rectMm);
    EXPECT_EQ(a.lineMm, b.lineMm);
    EXPECT_EQ(a.penWidthMm, b.penWidthMm);
    // Texts are compared by the source the writer would produce, and also by segment count. Texts
    // that render the same but are split into different segments still fail.
    EXPECT_EQ(str(TemplateWriter::textSource(a.text)), str(TemplateWriter::textSource(b.text)));
    EXPECT_EQ(a.text.segments().size(), b.text.segments().size());
    EXPECT_EQ(a.format, b.format);
    if (a.kind == ReportObject::Kind::Text) {
        EXPECT_EQ(a.font, b.font) << str(a.font.toString()) << " / " << str(b.font.toString());
        EXPECT_EQ(a.font.families(), b.font.families());
    }
    EXPECT_EQ(a.alignment, b.alignment);
    EXPECT_EQ(a.wrap, b.wrap);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(str(TemplateWriter::textSource(a.pictureFile)), str(TemplateWriter::textSource(b.pictureFile)));
    EXPECT_EQ(a.pictureDataset, b.pictureDataset);
    EXPECT_EQ(a.pictureField, b.pictureField);
    EXPECT_EQ(a.oleObject, b.oleObject);
    EXPECT_EQ(a.keepAspect, b.keepAspect);
    EXPECT_EQ(fontA, fontB);
}

void expectSameTemplate(const ReportTemplate& a, const ReportTemplate& b)
{
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.page.paperWidthMm, b.page.paperWidthMm);
    EXPECT_EQ(a.page.paperHeightMm, b.page.paperHeightMm);
    EXPECT_EQ(a.page.landscape, b.page.landscape);
    EXPECT_EQ(a.page.marginsMm, b.page.marginsMm);
    EXPECT_EQ(a.defaultFont, b.defaultFont);
    EXPECT_EQ(a.defaultFont.families(), b.defaultFont.families());
    // ASSERT stops this template here when the band counts differ, so the loop never indexes past
    // the end of the shorter list.
    ASSERT_EQ(a.bands.size(), b.bands.size());
    for (size_t i = 0; i < a.bands.size(); ++i) {
        const Band& x = a.bands[i];
        const Band& y = b.bands[i];
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.heightMm, y.heightMm);
        EXPECT_EQ(x.dataset, y.dataset);
        ASSERT_EQ(x.objects.size(), y.objects.size());
        for (size_t j = 0; j < x.objects.size(); ++j)
            expectSameObject(x.objects[j], y.objects[j], a.defaultFont, b.defaultFont);
    }
}

// Compares the laid-out pages item by item, including text, font, flags and frame. Equal templates
// must also print equal pages.
void expectSamePages(const ReportDocument& a, const ReportDocument& b)
{
    ASSERT_EQ(a.pageCount(), b.pageCount());
    for (int p = 0; p < a.pageCount(); ++p) {
        const auto& x = a.pages[size_t(p)].items;
        const auto& y = b.pages[size_t(p)].items;
        ASSERT_EQ(x.size(), y.size()) << "page " << p;
        for (size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(x[i].kind, y[i].kind);
            EXPECT_EQ(x[i].band, y[i].band);
            EXPECT_EQ(x[i].rectMm, y[i].rectMm);
            EXPECT_EQ(x[i].lineMm, y[i].lineMm);
            EXPECT_EQ(str(x[i].text), str(y[i].text));
            EXPECT_EQ(x[i].font, y[i].font);
            EXPECT_EQ(x[i].flags, y[i].flags);
            EXPECT_EQ(x[i].frame, y[i].frame);
        }
    }
}

}  // namespace

// Every .rmf file under the CLINIC_SHIPPED_DATA folder, including its subfolders, goes through the
// writer and back.
TEST(TemplateWriter, EveryShippedTemplateReadsBackTheSameAndPrintsTheSamePages)
{
    int count = 0;
    QDirIterator it(QStringLiteral(CLINIC_SHIPPED_DATA), {QStringLiteral("*.rmf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(str(path));
        ++count;
        const ReportTemplate original = TemplateReader::readFile(path);
        const QByteArray written = TemplateWriter::toText(original);
        const ReportTemplate again = TemplateReader::readText(written, path);
        expectSameTemplate(original, again);
        // Writing the template that was read back must give exactly the same bytes again, so the
        // writer's output does not drift from one round to the next.
        EXPECT_EQ(TemplateWriter::toText(again), written);

        // The same sample sources feed both runs, so any difference in the pages can only come
        // from the templates.
        reporttest::SampleData data(original);
        expectSamePages(ReportEngine::run(original, data.sources), ReportEngine::run(again, data.sources));
    }
    // Requiring at least 15 files makes sure the test fails when the folder is missing or empty,
    // instead of passing with nothing checked.
    EXPECT_GE(count, 15);
}

TEST(TemplateWriter, EverySettingAndAwkwardTextSurvivesTheRoundTrip)
{
    // The first case sets each margin separately, with a zero top margin and a tiny band. The
    // second case covers escaped characters, a named paper, negative and extreme numbers,
    // expressions with formats, empty text, and every kind of object.
    const char* cases[] = {
        R"(<clinic-report version="1">
          <page width="123.45" height="67.8" margin-left="1.5" margin-top="0" margin-right="2" margin-bottom="3"/>
          <band type="title" height="0.1"/>
        </clinic-report>)",
        R"(<clinic-report version="1" title="a&amp;b &quot;c&quot; &lt;d&gt;">
          <page paper="Letter" orientation="landscape" margins="0.3"/>
          <font family="WenQuanYi Micro Hei" size="9.5" bold="true" italic="true"/>
          <band type="page-header" height="10">
            <text name="t1" x="-5" y="-0.25" width="2000" height="0" align="center" valign="bottom" wrap="true"
                  frame="ltb" format="#,##0.00;-#,##0.00;零" font-family="Noto Sans CJK SC" font-size="12.25"
                  bold="false" italic="false">第一行
第二行 [[字面] ] [ [x] [SUM(A.b)|0.00] [#page] [A.b|yyyy年MM月dd日] [ 变量 ]  </text>
            <text x="0" y="0" width="1" height="1" align="right" valign="top" frame="all">&lt;&amp;&gt; "引号" 'x'	tab</text>
            <text x="0" y="0" width="1" height="1" frame="r"></text>
          </band>
          <band type="master-data" dataset="RDD_Main" height="6">
            <picture name="p" x="1" y="2" width="3" height="4" field="RDD_Main.img" ole="true" keep-aspect="false"/>
            <picture x="1" y="2" width="3" height="4" file="/tmp/[ImgFileName].png"/>
            <line name="l" x1="0" y1="0.5" x2="100" y2="0.5" width="0.7"/>
            <line x1="0" y1="0" x2="0" y2="6"/>
            <checkbox name="c" x="7" y="1" width="4" height="4.5" value="是否[RDD_Main.lDone|是/否]"/>
            <checkbox x="0" y="0" width="0" height="0"/>
          </band>
          <band type="summary" height="2000"/>
        </clinic-report>)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const ReportTemplate original = TemplateReader::readText(text, QStringLiteral("t"));
        const QByteArray written = TemplateWriter::toText(original);
        SCOPED_TRACE(written.toStdString());
        const ReportTemplate again = TemplateReader::readText(written, QStringLiteral("t"));
        // These cases are only compared as templates; no pages are laid out for them.
        expectSameTemplate(original, again);
    }
}
