#pragma once
// Shared pieces of the window-base tests, on those of every test program
// (testsupport/): a temporary installation whose settings a test writes,
// the main window that counts its hooks and rights queries, the strict
// dialog script, and ways to activate a window and run queued work.
#include "ProcessEvents.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"
#include "TestInstallation.h"
#include "TestMainWindow.h"

#include "BaseVersion.h"
#include "Connection.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace windowtest {

// The names the window-base tests share; a test file takes them all with
// `using namespace windowtest;`.
using clinictest::processEvents;
using clinictest::ScriptedDialogs;
using clinictest::TestMainWindow;
using framework::BaseVersion;
using framework::Frm_MDI;

/// The shared installation, with statements and settings written straight into its SysData.MDB.
struct Installation : clinictest::Installation {
    using clinictest::Installation::Installation;

    void execLocal(const QString& sql, const QVariantMap& params = {}) { db.exec(sql, params); }
    void setConfig(const QString& name, const QString& value)
    {
        execLocal(QStringLiteral("Insert Or Replace Into KtConfig (sName, sType, SValue, lEnable, nSysFlag) "
                                 "Values (:name, 'S', :value, 1, 0)"),
                  {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    }
};

/// A shown version-1 main window over an installation, the program's Frm_MDI,
/// with the strict dialog script.
struct MainWindowFixture : ::testing::Test {
    clinictest::ScriptedDialogs dialogs;
    Installation inst;
    TestMainWindow mdi{framework::BaseVersion::V1, inst.base};

    MainWindowFixture()
    {
        framework::Frm_MDI = &mdi;
        mdi.show();
    }
};

/// Makes the window the active one now (as the window system would).
inline void activate(QWidget* window)
{
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(window);
}

/// Runs the deletions that closed windows left for the event loop.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace windowtest
