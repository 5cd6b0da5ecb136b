#pragma once
// A fresh installation with the main database the case-record windows work
// on, a version-2 main window and data module over it, today fixed at
// 2008-06-01, and helpers that fill the lists and patients and drive the
// windows as a user does.
#include "MasterDataFixture.h"

#include <QDate>

namespace platform {
class ButtonEdit;
class TreeList;
}  // namespace platform

class QLineEdit;

namespace carewick {
class TFrm_CaseEntry;
}

namespace carewick::test {

class CaseTest : public masterdata::test::MasterDataTest {
protected:
    CaseTest();
    ~CaseTest() override;

    static QDate today() { return QDate(2008, 6, 1); }

    /// A patient row (texts of the test's own; dates ISO).
    void addPatient(const QString& key, const QString& name, const QString& born = QString(),
                    const QString& city = QString(), const QString& diagnose = QString());
    void addBaseInfo(const QString& key, const QString& name, const QString& kind);
    void addCounty(const QString& key, const QString& name, const QString& city);

    /// Clicks a tool button with the mouse.
    void click(QWidget* window, const char* name);
    /// Types the text over what the editor holds (any script, unlike key clicks).
    static void typeInto(QLineEdit* line, const QString& text);
    /// Types into the cell of the list's row as a user does (the editor opens on the key press).
    void typeCell(platform::TreeList* list, int row, int column, const QString& text);
    /// Queues a look at the report preview and closes it.
    void expectPreview();
    /// Presses the editor's ellipsis button; the picker picks the first row the search finds.
    void pickThrough(platform::ButtonEdit* editor, const QString& search);
    /// Insert on the list, then the text typed into the new row's first cell.
    void addRow(TFrm_CaseEntry* window, const QString& text);
};

}  // namespace carewick::test
