/*
 * Provides the fixture shared by the case-record tests. The constructor pins the case clock to
 * today(), so every date the windows compute is reproducible. The destructor undoes that and
 * clears both remembered batches, because they are set through static calls and would otherwise
 * reach the next test. The row helpers write straight to the database through exec with bound
 * parameters. The window helpers drive widgets with Qt events the way a user does; addRow builds
 * on typeCell, which builds on typeInto.
 */
#include "CaseFixture.h"

#include "CaseBatch.h"
#include "CaseClock.h"

#include "TFrm_CaseEntry.h"

#include "ButtonEdit.h"
#include "TreeList.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace carewick::test {

CaseTest::CaseTest() : MasterDataTest(framework::BaseVersion::V2)
{
    // The clock takes a callable rather than a date, so the lambda returns the fixed 2008-06-01
    // each time the windows ask.
    CaseClock::set([] { return today(); });
}

CaseTest::~CaseTest()
{
    // An empty callable unsets the clock, so no later test sees the fixed date unless its own
    // fixture sets it again.
    CaseClock::set({});
    // Both batch kinds are cleared, so a print test never finds ids that an earlier test saved.
    CaseBatch::SetLastBatch(BatchKind::ServList, {});
    CaseBatch::SetLastBatch(BatchKind::CheckList, {});
}

void CaseTest::addPatient(const QString& key, const QString& name, const QString& born, const QString& city,
                          const QString& diagnose)
{
    // Sex, death and hospital flags are fixed at 1, 0 and 0. An empty birth date binds a null
    // QVariant, so dBorn stays NULL instead of holding an empty text.
    exec(QStringLiteral("insert into Patient (sID, sName, dBorn, sCity, sDiagnose, lSex, lDie, lHospital) "
                        "values (:k, :n, :b, :c, :d, 1, 0, 0)"),
         {{QStringLiteral("k"), key},
          {QStringLiteral("n"), name},
          {QStringLiteral("b"), born.isEmpty() ? QVariant() : QVariant(born)},
          {QStringLiteral("c"), city},
          {QStringLiteral("d"), diagnose}});
}

void CaseTest::addBaseInfo(const QString& key, const QString& name, const QString& kind)
{
    exec(QStringLiteral("insert into BaseInfo (sID, sName, sUseage) values (:k, :n, :u)"),
         {{QStringLiteral("k"), key}, {QStringLiteral("n"), name}, {QStringLiteral("u"), kind}});
}

void CaseTest::addCounty(const QString& key, const QString& name, const QString& city)
{
    exec(QStringLiteral("insert into XianQu (sID, sName, sParent) values (:k, :n, :c)"),
         {{QStringLiteral("k"), key}, {QStringLiteral("n"), name}, {QStringLiteral("c"), city}});
}

void CaseTest::click(QWidget* window, const char* name)
{
    auto* button = part<QAbstractButton>(window, name);
    // A failed ASSERT here returns only from this helper, so the click is skipped when no button
    // has that object name.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void CaseTest::typeCell(platform::TreeList* list, int row, int column, const QString& text)
{
    platform::TreeList::Node* node = list->nodeAt(row);
    ASSERT_NE(node, nullptr);
    // Any editor still open is committed first; its deletion is deferred, so flushing
    // DeferredDelete removes it before findChild looks, otherwise the stale editor could be found.
    list->commitEditing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    list->setFocus();
    list->setCurrentItem(node, column);
    list->editItem(node, column);
    // editItem opens its QLineEdit inside the viewport, and after the flush above it is the only
    // one there.
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    typeInto(editor, text);
}

void CaseTest::typeInto(QLineEdit* line, const QString& text)
{
    ASSERT_NE(line, nullptr);
    line->setFocus();
    // Select-all plus a Delete key press clears the old text through the widget. insert then adds
    // the new text without per-key events, and editingFinished is emitted by hand because insert
    // does not emit it.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    line->insert(text);
    emit line->editingFinished();
}

void CaseTest::expectPreview()
{
    // The answer is queued for the next modal dialog. It checks that the dialog is the report
    // preview, then rejects it so the test goes on.
    dialogs.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
        return int(QDialog::Rejected);
    });
}

void CaseTest::pickThrough(platform::ButtonEdit* editor, const QString& search)
{
    // The pick is queued before the button fires, because the picker opens modally inside
    // trigger().
    dialogs.pick(search);
    editor->buttonAction(0)->trigger();
}

void CaseTest::addRow(TFrm_CaseEntry* window, const QString& text)
{
    // Insert appends an empty row, so the new row's index is nodeCount() - 1. With 3 rows before
    // the key press, the text goes into row 3, column 0.
    QTest::keyClick(window->list(), Qt::Key_Insert);
    typeCell(window->list(), window->list()->nodeCount() - 1, 0, text);
    // The cell is committed here so the typed text is in the node before the caller reads the
    // list.
    window->list()->commitEditing();
}

}  // namespace carewick::test
