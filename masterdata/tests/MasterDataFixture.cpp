/*
 * Sets up the program's environment for each test and takes it down in reverse order. The main
 * window and the data module are installed as the program's globals. Windows passed to show are
 * tracked by weak pointers and deleted at teardown. The SQL helpers all go through
 * installation.db, which the V2 branch reopens on the data module's main connection. The press and
 * type helpers find a window's parts by object name and work them as a user would.
 */
#include "MasterDataFixture.h"

#include "DataGrid.h"
#include "DatasetModel.h"
#include "DbLineEdit.h"
#include "KtCommDataLibrary.h"
#include "TDMain.h"
#include "TFrm_Base.h"
#include "iPublic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace masterdata::test {

MasterDataTest::MasterDataTest(framework::BaseVersion version, bool demoData) : installation(true, demoData)
{
    mainWindow = std::make_unique<clinictest::TestMainWindow>(version, installation.base);
    framework::Frm_MDI = mainWindow.get();
    if (version == framework::BaseVersion::V1) {
        dataModule = new framework::TDMain(framework::TDM_Base::Layout::Billing);
    } else {
        dataModule = new framework::TDMain(framework::TDM_Base::Layout::Server);
        // In the V2 branch DMain is set before ReadConfigs runs; the line below sets it for both
        // versions.
        framework::DMain = dataModule;
        EXPECT_TRUE(framework::ReadConfigs(true, false, true));
        // The test reads the main database the window works on.
        installation.db.close();
        installation.db.setBasePath(installation.base);
        installation.db.setConnectionString(dataModule->Conn_Main->connectionString());
        installation.db.open();
    }
    framework::DMain = dataModule;
    // Every test starts with the real library; useOutsideLibrary(false) points at the empty
    // temporary folder instead.
    useOutsideLibrary(true);
}

MasterDataTest::~MasterDataTest()
{
    // A window the test already deleted is null in its QPointer, and deleting null does nothing,
    // so each window is freed at most once; pending deferred deletes then run before the data
    // module and main window go.
    for (const QPointer<QWidget>& w : m_windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    framework::KtCommDataLibrary::setFolder(QString());
    framework::DMain = nullptr;
    delete dataModule;
    framework::Frm_MDI = nullptr;
    mainWindow.reset();
    EXPECT_EQ(dialogs.pendingAnswers(), 0) << "answers queued but never asked for";
}

void MasterDataTest::show(QWidget* window)
{
    m_windows << window;
    window->show();
    // FormActivate runs only for TFrm_Base windows, after they are shown.
    if (auto* base = qobject_cast<framework::TFrm_Base*>(window))
        base->FormActivate();
}

QVariant MasterDataTest::scalar(const QString& sql, const QVariantMap& params)
{
    return installation.db.scalar(sql, params);
}

void MasterDataTest::exec(const QString& sql, const QVariantMap& params)
{
    installation.db.exec(sql, params);
}

int MasterDataTest::count(const QString& table)
{
    return scalar(QStringLiteral("Select Count(*) From ") + table).toInt();
}

QStringList MasterDataTest::column(const QString& table, const QString& field)
{
    // Field and table are spliced into the SQL text, not bound; sorting by sID lets two calls on
    // one table line up by index.
    QSqlQuery q = installation.db.exec(QStringLiteral("Select %1 From %2 Order By sID").arg(field, table));
    QStringList values;
    while (q.next())
        values << q.value(0).toString();
    return values;
}

void MasterDataTest::fillKeys(const QString& table, const QStringList& keys, const QString& extraColumns,
                              const QString& extraValues)
{
    exec(QStringLiteral("Delete From ") + table);
    for (const QString& key : keys) {
        // The extras each begin with a comma: ", sName" and ", '甲'" give Insert Into T (sID,
        // sName) Values (:id, '甲'); only the key is bound.
        exec(QStringLiteral("Insert Into %1 (sID%2) Values (:id%3)").arg(table, extraColumns, extraValues),
             {{QStringLiteral("id"), key}});
    }
}

platform::Dataset* MasterDataTest::datasetOf(QWidget* window, const char* editor)
{
    auto* line = part<platform::DbLineEdit>(window, editor);
    return line ? line->link()->dataset() : nullptr;
}

QString MasterDataTest::newKey(QWidget* window, const char* insert, const char* keyEditor)
{
    press(window, insert);
    auto* line = part<QLineEdit>(window, keyEditor);
    // A missing editor yields an empty key; the dataset is cancelled only if pressing insert left
    // it editing.
    const QString key = line ? line->text() : QString();
    if (platform::Dataset* ds = datasetOf(window, keyEditor); ds && ds->isEditing())
        ds->cancel();
    return key;
}

void MasterDataTest::press(QWidget* window, const char* name)
{
    if (auto* button = part<QAbstractButton>(window, name)) {
        // A disabled button is reported but still clicked; a missing one is reported by part and
        // skipped.
        EXPECT_TRUE(button->isEnabled()) << name << " is disabled";
        button->click();
    }
}

void MasterDataTest::type(QWidget* window, const char* editor, const QString& text)
{
    if (auto* line = part<QLineEdit>(window, editor)) {
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        // The Delete key clears the selected text like a keystroke, and editingFinished is emitted
        // directly because the focus never leaves the editor.
        line->insert(text);  // as typed (any script), unlike key clicks
        emit line->editingFinished();
    }
}

QStringList MasterDataTest::visibleColumns(QWidget* grid)
{
    QStringList captions;
    auto* view = qobject_cast<platform::DataGrid*>(grid);
    // Anything that is not a DataGrid yields an empty list.
    if (!view)
        return captions;
    QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!view->isColumnHidden(c))
            captions << model->headerData(c, Qt::Horizontal).toString();
    }
    return captions;
}

void MasterDataTest::useOutsideLibrary(bool present)
{
    framework::KtCommDataLibrary::setFolder(present ? QStringLiteral(KTCOMMDATA_LIBRARY_DIR) : m_emptyFolder.path());
}

}  // namespace masterdata::test
