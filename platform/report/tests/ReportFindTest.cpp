// Finding text in a prepared report: over the page model, and through the
// preview's find box as a user types into it.
#include "MemoryCursor.h"
#include "Report.h"
#include "ReportFind.h"
#include "ReportPreview.h"
#include "TemplateReader.h"

#include "ScriptedDialogService.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// Builds a document with one page per inner vector and keeps each item's position, so a FoundText
// of {page, item} in the cases below is just the index of the outer vector and the index within
// it.
ReportDocument documentOf(const std::vector<std::vector<PageItem>>& pages)
{
    ReportDocument document;
    for (const auto& items : pages)
        document.pages.push_back({items});
    return document;
}

// Only the text is set and the kind stays at PageItem's default, which differs from the Picture
// kind that picture() sets.
PageItem text(const char* t)
{
    PageItem item;
    item.text = QString::fromUtf8(t);
    return item;
}

// The name contains "Aspirin", so a match that ignores case would hit it if pictures were
// searched; the case that expects {1, 1} after {0, 0} shows they are passed over.
PageItem picture()
{
    PageItem item;
    item.kind = PageItem::Kind::Picture;
    item.text = QStringLiteral("Aspirin");  // a picture's name is not printed text
    return item;
}

}  // namespace

TEST(ReportFind, GoesFromItemToItemAndWrapsRound)
{
    // Where "aspirin" occurs, ignoring case: page 0 item 0 and page 1 item 1, with the picture at
    // page 0 item 1 in between. "页" occurs on page 0 item 2 and page 2 item 0.
    const ReportDocument doc = documentOf({{text("阿司匹林 Aspirin"), picture(), text("第1页")},
                                           {text("棉签"), text("aspirin 100mg")},
                                           {text("第3页")}});
    // `after` is the match found last, and its default means none yet. `startPage` is where a
    // search with no earlier match begins. `expected` is the next match, or the default when there
    // is none.
    struct Case {
        const char* what;
        FoundText after;
        int startPage;
        FoundText expected;
    } cases[] = {
        {"aspirin", {}, 0, {0, 0}},           // case ignored
        {"aspirin", {0, 0}, 0, {1, 1}},       // the picture is skipped
        {"aspirin", {1, 1}, 0, {0, 0}},       // past the last page: from the first again
        {"aspirin", {}, 2, {0, 0}},           // starting on the last page
        {"页", {}, 1, {2, 0}},                 // a new text starts on the page shown
        {"棉签", {1, 0}, 0, {1, 0}},           // the only match is found again
        {"布洛芬", {}, 0, {}},                  // nothing
        {"", {}, 0, {}},                       // an empty text finds nothing
    };
    // Trace of the "页" case: no earlier match, so the search starts on page 1. Neither item there
    // matches, so it moves on and finds page 2 item 0 before it could wrap round to page 0 item 2.
    for (const Case& c : cases) {
        const FoundText found = findNextText(doc, QString::fromUtf8(c.what), c.after, c.startPage);
        // The message names the search text and the earlier match, so a failing row of the table
        // can be told apart from the others.
        EXPECT_EQ(found.page, c.expected.page) << c.what << " after " << c.after.page << "/" << c.after.item;
        EXPECT_EQ(found.item, c.expected.item) << c.what << " after " << c.after.page << "/" << c.after.item;
    }
    // With no pages at all, nothing is found. The call leaves out `after` and `startPage`, so
    // their defaults must allow a search from the start.
    EXPECT_FALSE(findNextText(ReportDocument{}, QStringLiteral("x")).found());
}

TEST(ReportFind, ThePreviewTurnsToTheFoundItemAndSaysWhenThereIsNone)
{
    // A single data band 8 mm high is repeated once per row. The next test states that 34 rows fit
    // an upright A4 page, so the 40 rows below fill page 0 with 患者1 to 患者34 and put 患者35 to 患者40
    // on page 1.
    const char* list = R"(<clinic-report version="1" title="名单">
      <page paper="A4" margins="10"/>
      <band type="master-data" dataset="RDD_Main" height="8">
        <text x="0" y="0" width="60" height="8">[RDD_Main.sName]</text>
      </band>
    </clinic-report>)";
    QList<QVariantList> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append({QStringLiteral("患者%1").arg(i)});
    MemoryCursor cursor({QStringLiteral("sName")}, rows);
    Report report;
    report.setTemplate(TemplateReader::readText(list, QStringLiteral("list")));
    report.setCursor(QStringLiteral("RDD_Main"), &cursor);

    // The service answers each dialog with the next queued answer of its kind. Any dialog left
    // without an answer fails the test through onUnexpected.
    platform::ScriptedDialogService dialogs;
    dialogs.onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
    // This answer is used up by the not-found message that the search for 患者41 raises near the
    // end.
    dialogs.answerMessage(platform::DialogButton::Ok);
    // This runs while the preview is shown as a modal dialog. It drives the preview the way a user
    // would, then returns Rejected to close it, so showPreview returns.
    dialogs.answerModal([](QDialog& d) {
        auto* preview = qobject_cast<ReportPreview*>(&d);
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("ed_FindText"));
        EXPECT_TRUE(preview && box);
        // If the cast or the lookup fails, the test stops here rather than dereferencing a null
        // pointer.
        if (!preview || !box)
            return int(QDialog::Rejected);
        EXPECT_GT(preview->previewWidget()->pageCount(), 1);
        box->setFocus();
        box->insert(QStringLiteral("患者4"));  // as typed (key clicks carry Latin-1 only)
        // Only 患者4 and 患者40 contain "患者4", because in 患者14 the character 者 is followed by 1. So
        // the first match is 患者4 on page 0. currentPage counts from 1, which is why page 0 shows
        // as 1.
        QTest::keyClick(box, Qt::Key_Return);
        const FoundText first = preview->foundText();
        EXPECT_EQ(first.page, 0);
        EXPECT_EQ(preview->currentPage(), 1);
        // The search goes on from the earlier match and skips the rest of page 0. currentPage
        // equals pageCount here because FoundText pages count from 0.
        QTest::keyClick(box, Qt::Key_Return);  // 患者40, on the last page
        const FoundText second = preview->foundText();
        EXPECT_EQ(second.page, preview->previewWidget()->pageCount() - 1);
        EXPECT_EQ(preview->currentPage(), preview->previewWidget()->pageCount());
        // Past 患者40 there is no later match, so the search wraps to the first page. It lands on
        // the very same item as before.
        QTest::keyClick(box, Qt::Key_Return);  // round to the first again
        EXPECT_EQ(preview->foundText(), first);
        EXPECT_EQ(preview->currentPage(), 1);

        d.activateWindow();  // the window's keys: Ctrl+F to the box, F3 finds the next
        // The window-wide shortcuts below are only sent once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        preview->previewWidget()->setFocus();
        // Ctrl+F is sent to the preview widget, not to the box, to show that the shortcut moves
        // focus from elsewhere in the window.
        QTest::keyClick(preview->previewWidget(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(box->hasFocus());
        // F3 continues from the mark at 患者4 to 患者40, the same result the second Return gave.
        QTest::keyClick(box, Qt::Key_F3);
        EXPECT_EQ(preview->foundText(), second);
        // 患者41 matches nothing, because the rows stop at 40. The action is triggered directly
        // rather than through a key.
        box->setText(QStringLiteral("患者41"));
        d.findChild<QAction*>(QStringLiteral("act_Find"))->trigger();
        EXPECT_FALSE(preview->foundText().found());  // the mark is gone
        return int(QDialog::Rejected);
    });
    report.showPreview();
    // Zero pending answers means both the modal answer and the Ok for the message were used.
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    // The message quotes the text that was searched for.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("没有找到“患者41”。")});
}

TEST(ReportFind, APageSetUpThatLaysThePagesOutAgainDropsTheMark)
{
    // 34 rows fit an A4 page held upright, 23 one turned: the item marked
    // on page 1 is gone from it after the turn.
    const char* list = R"(<clinic-report version="1" title="名单">
      <page paper="A4" margins="10"/>
      <band type="master-data" dataset="RDD_Main" height="8">
        <text x="0" y="0" width="60" height="8">[RDD_Main.sName]</text>
      </band>
    </clinic-report>)";
    QList<QVariantList> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append({QStringLiteral("患者%1").arg(i)});
    MemoryCursor cursor({QStringLiteral("sName")}, rows);
    Report report;
    report.setTemplate(TemplateReader::readText(list, QStringLiteral("list")));
    report.setCursor(QStringLiteral("RDD_Main"), &cursor);

    platform::ScriptedDialogService dialogs;
    dialogs.onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
    // `dialogs` is captured by reference so that the page set-up answer can be queued from inside
    // the running preview.
    dialogs.answerModal([&](QDialog& d) {
        auto* preview = qobject_cast<ReportPreview*>(&d);
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("ed_FindText"));
        box->setFocus();
        // 患者34 is the 34th row and the last one on an upright page 0, so its mark is page 0, item
        // 33.
        box->insert(QStringLiteral("患者34"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(preview->foundText(), (FoundText{0, 33}));
        // This must be queued before act_PageSetup is triggered, because the set-up dialog opens
        // inside that trigger call.
        dialogs.answerModal([](QDialog& setUp) {
            auto* landscape = setUp.findChild<QRadioButton*>(QStringLiteral("landscape"));
            EXPECT_TRUE(landscape);
            if (landscape)
                landscape->click();
            return int(QDialog::Accepted);
        });
        // Accepting landscape lays the pages out again while the preview is still open.
        d.findChild<QAction*>(QStringLiteral("act_PageSetup"))->trigger();
        EXPECT_TRUE(report.document().page.landscape);
        // With only 23 items, page 0 has no item 33 any more, so keeping the old mark would point
        // past the end of the page.
        EXPECT_EQ(report.document().pages.front().items.size(), 23u);
        EXPECT_FALSE(preview->foundText().found());
        return int(QDialog::Rejected);
    });
    report.showPreview();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}
