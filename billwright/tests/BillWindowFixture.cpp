/*
 * Implements the fixture's parts. The constructor sets the program title, points the outside
 * library at the build folder's copy, and creates the main window on the installation's folder and
 * the billing data module. It publishes both through the framework's globals and opens the main
 * connection, so the windows opened later find them. The destructor undoes this in the reverse
 * order. The static helpers find a window's child by object name and act on it, reporting a
 * missing child as a test failure.
 */
#include "BillWindowFixture.h"

#include "ProgramTitle.h"
#include "Connection.h"
#include "DataGrid.h"
#include "KtCommDataLibrary.h"
#include "TFrm_CBill.h"
#include "TFrm_PayBill.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

BillMainWindow::BillMainWindow(const QString& programFolder)
    : TFrm_BaseMDI(framework::BaseVersion::V1, nullptr, programFolder)
{
    setObjectName(QStringLiteral("Frm_MDI"));
    // The network connection string takes the local one, so code reading either string reaches the
    // installation's database.
    sNetConnectionString = sLocalConnectionString;
}

bool BillMainWindow::ViewBill(const QString& BillID)
{
    return billwright::TFrm_Bill::ShowOneBill(*this, new billwright::TFrm_CBill(), BillID);
}

bool BillMainWindow::ViewPayBill(const QString& BillID)
{
    return billwright::TFrm_Bill::ShowOneBill(*this, new billwright::TFrm_PayBill(), BillID);
}

void BillDialogs::acceptPrintDialog()
{
    // Answers the next modal dialog: it must be the print dialog, and it is accepted as if its
    // print button were pressed.
    answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("PrintDialog"));
        return int(QDialog::Accepted);
    });
}

BillWindowTest::BillWindowTest()
{
    // The bill windows' own messages carry the program's name as caption.
    platform::SetProgramTitle(QStringLiteral("门诊收费"));
    framework::KtCommDataLibrary::setFolder(QFileInfo(QStringLiteral(KTCOMMDATA_LIBRARY)).path());
    mdi = std::make_unique<BillMainWindow>(inst.base);
    framework::Frm_MDI = mdi.get();
    dataModule = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Billing);
    framework::DMain = dataModule.get();
    dataModule->Conn_Main->open();
}

BillWindowTest::~BillWindowTest()
{
    // Windows left open go with the main window, without their close query.
    mdi.reset();
    // Windows that deleteLater'd themselves go here, while the data module they read from still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dataModule.reset();
    framework::Frm_MDI = nullptr;
    framework::DMain = nullptr;
    framework::KtCommDataLibrary::setFolder(QString());
    EXPECT_EQ(dialogs.pendingAnswers(), 0) << "answers queued but never used";
}

platform::Dataset* BillWindowTest::dataset(QObject* window, const char* name)
{
    // EXPECT_NE records a missing child without ending the test; the caller then gets nullptr.
    auto* ds = window->findChild<platform::Dataset*>(QString::fromLatin1(name));
    EXPECT_NE(ds, nullptr) << name;
    return ds;
}

void BillWindowTest::click(QObject* window, const char* button)
{
    auto* b = window->findChild<QToolButton*>(QString::fromLatin1(button));
    // ASSERT_NE returns from this void helper early, so a missing button is never clicked.
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

QAction* BillWindowTest::action(QObject* window, const char* name)
{
    auto* a = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

void BillWindowTest::trigger(QObject* window, const char* name)
{
    if (QAction* a = action(window, name))
        a->trigger();
}

void BillWindowTest::typeCell(billwright::TFrm_Bill* window, const char* field, const QVariant& value)
{
    platform::DataGrid* grid = window->GridView;
    // columnOfField gives -1 for a field the grid does not show.
    const int column = grid->columnOfField(QString::fromLatin1(field));
    ASSERT_GE(column, 0) << field;
    const int row = grid->dataset()->recNo();
    ASSERT_GE(row, 0);
    // Writing through the grid's model rather than the dataset takes the path typing takes, so the
    // grid's own edit and post handling runs.
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(row, column), value, Qt::EditRole)) << field;
}

bool BillWindowTest::closeWindow(QWidget* window)
{
    // The QPointer turns null once the widget is destroyed.
    QPointer<QWidget> guard(window);
    const bool closed = window->close();
    // close() only says the close query agreed; the deferred deletes must run before the guard can
    // show the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed && !guard;
}
