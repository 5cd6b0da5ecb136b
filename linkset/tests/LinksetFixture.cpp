/*
 * Snapshots KtConfig, starts the configuration tool over the test installation, drives its widgets
 * with simulated mouse and key input, and reads KtConfig back through the installation's database.
 * InstalledRows copies KtConfig aside once, so that restore can refill it between cases.
 * LinksetWindow points the shared library folder at the built library for its own lifetime. start
 * must run before any widget helper, because window and named dereference the program it creates.
 */
#include "LinksetFixture.h"
#include "TypedKeys.h"

#include "KtCommDataLibrary.h"
#include "LocalDatabase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace linksettest {

InstalledRows::InstalledRows(platform::Connection& connection) : db(connection)
{
    // The copy is taken once, at construction, so every restore returns to the rows present at
    // that moment and not to later edits.
    db.exec(QStringLiteral("Create Table KtConfigAsInstalled As Select * From KtConfig"));
}

void InstalledRows::restore(bool empty)
{
    // All rows are removed before copying back, so the rows are never doubled; with empty set,
    // KtConfig is left with no rows at all.
    db.exec(QStringLiteral("Delete From KtConfig"));
    if (!empty)
        db.exec(QStringLiteral("Insert Into KtConfig Select * From KtConfigAsInstalled"));
}

LinksetWindow::LinksetWindow(bool withDatabase) : inst(withDatabase)
{
    framework::KtCommDataLibrary::setFolder(QFileInfo(QStringLiteral(KTCOMMDATA_LIBRARY)).path());
}

LinksetWindow::~LinksetWindow()
{
    // The program goes first, and the events it posted while closing are run, while the library
    // folder is still set.
    program.reset();
    clinictest::processEvents();
    framework::KtCommDataLibrary::setFolder(QString());
}

void LinksetWindow::start(const QString& programFolder)
{
    program.reset();
    clinictest::processEvents();
    // These globals are reset on every start, because other tests assign SysMDBPass and
    // SysMDBFile.
    linkset::SysMDBFile = QStringLiteral("sysData.mdb");
    linkset::SysMDBPass = framework::LocalDatabasePassword();
    program = std::make_unique<linkset::LinksetProgram>(linkset::StartLinkset(programFolder.isEmpty() ? inst.base : programFolder, &echo));
    window().FormActivate();
}

void LinksetWindow::type(const char* editor, const QString& text)
{
    QLineEdit* e = named<QLineEdit>(editor);
    // The old text is removed by keystrokes rather than setText, so the editor reacts as it would
    // to a user clearing it.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    clinictest::typeKeys(e, text);
}

void LinksetWindow::typeDatabase(const char* dropDown, const QString& text)
{
    QLineEdit* e = named<QComboBox>(dropDown)->lineEdit();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    clinictest::typeKeys(e, text);
}

void LinksetWindow::click(const char* button)
{
    QAbstractButton* b = named<QAbstractButton>(button);
    // If the button is missing, hidden or disabled, the ASSERT returns from click at once, and no
    // mouse click is sent.
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << button;
    // A check box is clicked on its box, at its left end.
    const QPoint at = qobject_cast<QCheckBox*>(b) ? QPoint(b->height() / 2, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

void LinksetWindow::showPage(int index)
{
    QTabBar* bar = named<QTabWidget>("pc_Main")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(bar->currentIndex(), index);
}

QVariant LinksetWindow::row(const QString& name, const char* column)
{
    auto q = inst.db.exec(QStringLiteral("Select %1 From KtConfig Where sName = :name").arg(QLatin1String(column)),
                          {{QStringLiteral("name"), name}});
    // A missing name gives an invalid QVariant; when several rows share a name, the first one the
    // query returns is used.
    return q.next() ? q.value(0) : QVariant();
}

int LinksetWindow::rowCount()
{
    return inst.db.scalar(QStringLiteral("Select Count(*) From KtConfig")).toInt();
}

QString LinksetWindow::table()
{
    QString text;
    auto q = inst.db.exec(QStringLiteral("Select sName, sType, SValue, NValue, LValue, lEnable, nSysFlag "
                                         "From KtConfig Order By sName"));
    while (q.next()) {
        // Seven columns, as selected. A row named A whose other six values are null becomes
        // "A|||||||" followed by a newline.
        for (int column = 0; column < 7; ++column)
            text += q.value(column).toString() + u'|';
        text += u'\n';
    }
    return text;
}

}  // namespace linksettest
