// Changing a prepared report in the preview: a double click on a printed
// text opens it for editing; the change is printed and exported, the
// template and the report's own pages stay as they were. Page set-up lays
// the report out again and asks first when texts were changed.
#include "MemoryCursor.h"
#include "PreparedReportFile.h"
#include "Report.h"
#include "ReportPreview.h"
#include "TemplateReader.h"
#include "TestSupport.h"

#include "ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::report;

namespace {

const char* kList = R"(<clinic-report version="1" title="收费清单">
  <page paper="A4" margins="10"/>
  <band type="master-data" dataset="RDD_Main" height="8">
    <text x="0" y="0" width="60" height="8">[RDD_Main.sName]</text>
    <text x="60" y="0" width="30" height="8" format="0.00">[RDD_Main.nMoney]</text>
  </band>
</clinic-report>)";

struct Fixture {
    QTemporaryDir dir;
    MemoryCursor cursor{{QStringLiteral("sName"), QStringLiteral("nMoney")},
                        {{QStringLiteral("患者1"), 1.5}, {QStringLiteral("患者2"), 3.0}, {QStringLiteral("患者3"), 4.5}}};
    Report report;
    clinictest::ScriptedDialogs dialogs;

    Fixture()
    {
        report.setTemplate(TemplateReader::readText(kList, QStringLiteral("list")));
        report.setCursor(QStringLiteral("RDD_Main"), &cursor);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

/// Where the view shows the middle of a page item, in its viewport.
QPoint onScreen(ReportPreview& preview, QPrinter& printer, const QString& text)
{
    int page = -1;
    const PageItem* item = preview.document().findText(text, &page);
    auto* view = preview.previewWidget()->findChild<QGraphicsView*>();
    if (!item || !view)
        return {};
    std::vector<QGraphicsItem*> pages;
    for (QGraphicsItem* p : view->scene()->items()) {
        if (!p->parentItem())
            pages.push_back(p);
    }
    std::sort(pages.begin(), pages.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        return std::pair(a->pos().y(), a->pos().x()) < std::pair(b->pos().y(), b->pos().x());
    });
    const QPointF dots = item->rectMm.center() * (printer.logicalDpiX() / 25.4);
    const QPoint at = view->mapFromScene(pages.at(std::size_t(page))->mapToScene(dots));
    EXPECT_TRUE(view->viewport()->rect().contains(at)) << text.toStdString() << " is not in sight";
    return at;
}

/// Double-clicks the text as a user does; the editing window is answered
/// by `edit`, which types on the focused box.
void doubleClick(ReportPreview& preview, Fixture& f, const QString& text, std::function<void()> edit)
{
    f.dialogs.answerModal([edit](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("TextItemDialog"));
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* box = d.findChild<QPlainTextEdit*>(QStringLiteral("ed_ItemText"));
        EXPECT_EQ(QApplication::focusWidget(), box);
        if (QApplication::focusWidget() != box)
            return int(QDialog::Rejected);
        edit();
        return int(QDialog::Rejected);  // unless the keys closed it
    });
    auto* viewport = preview.previewWidget()->findChild<QGraphicsView*>()->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, onScreen(preview, f.report.printer(), text));
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

}  // namespace

TEST(PreviewTextChange, ADoubleClickChangesThePrintedTextNotTheTemplate)
{
    Fixture f;
    f.dialogs.answerFile(f.path("changed.pdf"));
    f.dialogs.answerFile(f.path("changed.csv"));
    f.dialogs.answerFile(f.path("changed.xlsx"));
    f.dialogs.answerFile(f.path("changed.rpd"));
    for (int i = 0; i < 4; ++i)
        f.dialogs.answerMessage(platform::DialogButton::Ok);  // where each file went
    f.dialogs.answerModal([&](QDialog& d) {
        auto& preview = static_cast<ReportPreview&>(d);
        // Cancelled: nothing changes.
        doubleClick(preview, f, QStringLiteral("患者1"), [] {
            QTest::keyClicks(focused(), "xyz");
            QTest::keyClick(focused(), Qt::Key_Escape);
        });
        EXPECT_EQ(preview.document().texts(0), f.report.document().texts(0));
        // Typing replaces the text; Enter starts a new line, Ctrl+Enter is 确定.
        doubleClick(preview, f, QStringLiteral("患者2"), [] {
            QTest::keyClicks(focused(), "Zhang");
            QTest::keyClick(focused(), Qt::Key_Return);
            QTest::keyClicks(focused(), "San");
            QTest::keyClick(focused(), Qt::Key_Return, Qt::ControlModifier);
        });
        // An amount becomes text: exports take what is printed, not the old number.
        doubleClick(preview, f, QStringLiteral("4.50"), [] {
            QTest::keyClicks(focused(), "free");
            QTest::keyClick(focused(), Qt::Key_Return, Qt::ControlModifier);
        });
        EXPECT_EQ(preview.document().texts(0),
                  QStringList({"患者1", "1.50", "Zhang\nSan", "3.00", "患者3", "free"}));
        for (const char* name : {"act_ExportPdf", "act_ExportCsv", "act_ExportXlsx", "act_SaveReport"})
            d.findChild<QAction*>(QLatin1String(name))->trigger();
        return int(QDialog::Rejected);
    });
    f.report.showPreview();
    EXPECT_EQ(f.dialogs.pendingAnswers(), 0);

    const QString pdf = reporttest::pdfText(f.path("changed.pdf"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Zhang")) && pdf.contains(QStringLiteral("San"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("患者2")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("4.50")));
    QFile csv(f.path("changed.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("患者1;1.50\r\n\"Zhang\nSan\";3.00\r\n患者3;free\r\n").toUtf8());
    const auto cells = reporttest::readSheet(f.path("changed.xlsx"));
    // The sheet gives a text of several lines one row a line.
    EXPECT_EQ(cells.value(QStringLiteral("A2")).text, QStringLiteral("Zhang"));
    EXPECT_EQ(cells.value(QStringLiteral("A3")).text, QStringLiteral("San"));
    EXPECT_EQ(cells.value(QStringLiteral("B4")).text, QStringLiteral("free"));
    EXPECT_EQ(PreparedReportFile::read(f.path("changed.rpd")).document.texts(0),
              QStringList({"患者1", "1.50", "Zhang\nSan", "3.00", "患者3", "free"}));

    // The report itself is as it was, and so is a new preparation of it.
    EXPECT_EQ(f.report.document().texts(0), QStringList({"患者1", "1.50", "患者2", "3.00", "患者3", "4.50"}));
    EXPECT_EQ(f.report.prepare().texts(0), QStringList({"患者1", "1.50", "患者2", "3.00", "患者3", "4.50"}));
}

TEST(PreviewTextChange, PageSetUpAsksFirstWhenTextsWereChanged)
{
    // changed: a text was changed before 页面设置; answer: to the question
    // (None: no question may come); setUp: the page set-up window's result.
    struct Case {
        const char* what;
        bool changed;
        platform::DialogButton answer;
        int setUp;
        bool asked;
        QString second;  ///< the second text afterwards
    } cases[] = {
        {"unchanged", false, platform::DialogButton::None, QDialog::Accepted, false, QStringLiteral("患者2")},
        {"changed, No", true, platform::DialogButton::No, -1, true, QStringLiteral("abc")},
        {"changed, Yes, set-up cancelled", true, platform::DialogButton::Yes, QDialog::Rejected, true,
         QStringLiteral("abc")},
        {"changed, Yes, set-up done", true, platform::DialogButton::Yes, QDialog::Accepted, true,
         QStringLiteral("患者2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        if (c.answer != platform::DialogButton::None)
            f.dialogs.answerMessage(c.answer);
        QStringList modals;
        f.dialogs.answerModal([&](QDialog& d) {
            auto& preview = static_cast<ReportPreview&>(d);
            if (c.changed) {
                doubleClick(preview, f, QStringLiteral("患者2"), [] {
                    QTest::keyClicks(focused(), "abc");
                    QTest::keyClick(focused(), Qt::Key_Return, Qt::ControlModifier);
                });
            }
            if (c.setUp >= 0) {
                f.dialogs.answerModal([&, result = c.setUp](QDialog& setUp) {
                    modals << setUp.objectName();
                    return result;
                });
            }
            d.findChild<QAction*>(QStringLiteral("act_PageSetup"))->trigger();
            EXPECT_EQ(preview.document().texts(0).value(2), c.second);
            EXPECT_EQ(preview.previewWidget()->pageCount(), 1);
            return int(QDialog::Rejected);
        });
        f.report.showPreview();
        EXPECT_EQ(f.dialogs.pendingAnswers(), 0);
        EXPECT_EQ(f.dialogs.messages().size(), c.asked ? 1 : 0);
        EXPECT_EQ(modals, c.setUp >= 0 ? QStringList{QStringLiteral("PageSetupDialog")} : QStringList());
    }
}
