/*
 * Starts each statistics test on a temporary installation and gives helpers that drive the program
 * as a user would. The constructor copies the built outside library into the installation folder
 * and points the library loader at it. It then starts the program with the recording launcher and
 * activates the main window; the destructor undoes these steps in reverse. Database helpers go
 * through the main connection, which is opened on first use, and addReport writes a report header
 * plus one row per section. Entry helpers choose a report type, then type into buttons, the day
 * box and grid cells through simulated input.
 */
#include "StatfoldFixture.h"

#include "Connection.h"
#include "Dataset.h"
#include "DbLineEdit.h"
#include "NamedChild.h"
#include "KtCommDataLibrary.h"
#include "ProcessEvents.h"
#include "TDMain.h"
#include "TFrm_MonthEntry.h"
#include "TextGrid.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace stattest {

void StatDialogs::expectPreview(int* pages)
{
    // Answers the next modal dialog: its object name must mention Preview in any case, one page is
    // reported if asked, and the dialog is closed as Rejected.
    answerModal([pages](QDialog& d) {
        EXPECT_TRUE(d.objectName().contains(QStringLiteral("Preview"), Qt::CaseInsensitive)) << d.objectName().toStdString();
        if (pages)
            *pages = 1;
        return int(QDialog::Rejected);
    });
}

StatfoldTest::StatfoldTest()
{
    // QFile::copy does not overwrite an existing file, so this check expects a fresh installation
    // folder.
    EXPECT_TRUE(QFile::copy(QStringLiteral(KTCOMMDATA_LIBRARY), inst.base + QStringLiteral("libKtCommData.so")));
    // Set before StartStatfold, so the program's start already sees the copied library's folder.
    framework::KtCommDataLibrary::setFolder(inst.base);
    program = statfold::StartStatfold(inst.base, &launcher);
    program.mainWindow->FormActivate();
}

StatfoldTest::~StatfoldTest()
{
    // The main window is dropped before the data module; processEvents then runs deferred
    // deletions before the library folder is cleared.
    program.mainWindow.reset();
    program.dataModule.reset();
    clinictest::processEvents();
    framework::KtCommDataLibrary::setFolder(QString());
}

platform::Connection& StatfoldTest::db()
{
    platform::Connection& conn = *framework::DMain->Conn_Main;
    if (!conn.isOpen())
        conn.open();
    return conn;
}

int StatfoldTest::count(const QString& sql)
{
    // Reads the first column of the first row as an int, which suits Count(*) queries.
    return db().scalar(sql).toInt();
}

void StatfoldTest::expectLinkMovedSilently(const QString& before)
{
    // A failure here lists every message shown, joined by |.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From DeptSection Where sDeptID='00002' And sSectionID='00004'")), 1);
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From DeptSection Where sDeptID='00002' And sSectionID='") + before
                    + QStringLiteral("'")),
              0);
}

void StatfoldTest::addReport(const QString& sID, const QString& type, const QDate& date, int day,
                             const QList<std::pair<QString, QStringList>>& rows)
{
    // The header date is stored at midnight; a test that needs another time updates the row
    // afterwards.
    db().exec(QStringLiteral("Insert Into QBill (sID, sUseage, dDate, nDay) Values (:sID, :type, :date, :day)"),
              {{QStringLiteral("sID"), sID},
               {QStringLiteral("type"), type},
               {QStringLiteral("date"), QDateTime(date, QTime(0, 0))},
               {QStringLiteral("day"), day}});
    for (const auto& [section, cells] : rows) {
        QStringList names{QStringLiteral("sID"), QStringLiteral("sV1")};
        QVariantMap params{{QStringLiteral("sID"), sID}, {QStringLiteral("sV1"), section}};
        for (int i = 0; i < cells.size(); ++i) {
            // Only non-empty cells become columns: cell i maps to nV(i+1), so cells {"", "5"}
            // insert sID, sV1 and nV2=5, and nV1 is left out of the insert.
            if (cells[i].isEmpty())
                continue;
            const QString name = QStringLiteral("nV%1").arg(i + 1);
            names << name;
            params.insert(name, cells[i].toDouble());
        }
        QStringList markers;
        for (const QString& n : names)
            markers << u':' + n;
        // The column list and the markers come from the same names, so each column binds to its
        // own parameter.
        db().exec(QStringLiteral("Insert Into QList (%1) Values (%2)").arg(names.join(u','), markers.join(u',')), params);
    }
}

EntryTest::EntryTest()
{
    chooser->FormActivate();
}

EntryTest::~EntryTest()
{
    // chooser is a QPointer, so if the test already destroyed the chooser this deletes null and
    // does nothing.
    delete chooser;
    clinictest::processEvents();
}

void EntryTest::chooseType(const char* type)
{
    // Moves the chooser's dataset to the row with that sID; open() builds the window on that same
    // dataset.
    chooser->querys()->locate(QStringLiteral("sID"), QString::fromLatin1(type));
}

void EntryTest::click(QWidget* window, const char* button)
{
    auto* b = clinictest::child<QToolButton>(*window, QString::fromLatin1(button));
    // A missing button is skipped without failing. The click lands 8 pixels from the left edge at
    // mid-height.
    if (b)
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

void EntryTest::typeDay(QWidget* window, const QString& day)
{
    auto* edit = clinictest::child<platform::DbLineEdit>(*window, QStringLiteral("Txt_nDay"));
    edit->setFocus();
    // Select all and then Delete empties the box, so the typed day replaces the old value.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, day);
}

void EntryTest::closeWithoutQuestion(statfold::TFrm_MonthEntry* window)
{
    // If close() plus the event loop already deleted the window, the guard is null and the delete
    // does nothing.
    QPointer<QWidget> guard = window;
    window->close();
    clinictest::processEvents();
    delete guard.data();
}

void typeIntoCell(platform::TextGrid* grid, int column, int row, const QString& text)
{
    grid->setFocus();
    // setCurrentCell takes the row first, the reverse of this function's parameters.
    grid->setCurrentCell(row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    // If F2 opened no editor, focus stays on the grid and the test fails below.
    QWidget* editor = grid->focusWidget() != grid ? grid->focusWidget() : nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        clinictest::processEvents();  // the grid takes the text in a queued call
    } else {
        ADD_FAILURE() << "no cell editor at " << column << "," << row;
    }
}

}  // namespace stattest
