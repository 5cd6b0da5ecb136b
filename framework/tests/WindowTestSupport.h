#pragma once
// Shared pieces of the window-base tests: a temporary installation folder
// made by the installation builder (SysData.MDB with KtConfig, Reports/,
// SysData/), minimal main windows of either version that count their hooks
// and rights queries, and a scripted dialog service that fails the test on
// any dialog it was not told about.
#include "FrameworkTestDb.h"

#include "BaseVersion.h"
#include "Connection.h"
#include "InstallationBuilder.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace windowtest {

/// An installation in a temporary folder; base ends with "/".
struct Installation {
    QTemporaryDir dir;
    QString base = dir.path() + QStringLiteral("/inst/");

    explicit Installation(bool withDatabase = true)
    {
        if (withDatabase)
            InstallationBuilder(base).build();
        else
            QDir().mkpath(base);
    }

    /// A folder below the installation (created), with a trailing "/".
    QString folder(const QString& relative) const
    {
        const QString path = base + relative + u'/';
        QDir().mkpath(path);
        return path;
    }

    QString localDatabase() const { return base + QStringLiteral("SysData.MDB"); }

    /// Runs statements on SysData.MDB.
    void execLocal(const QString& sql, const QVariantMap& params = {}) const
    {
        platform::Connection conn;
        conn.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(localDatabase()));
        conn.open();
        conn.exec(sql, params);
    }

    void setConfig(const QString& name, const QString& value) const
    {
        execLocal(QStringLiteral("Insert Or Replace Into KtConfig (sName, sType, SValue, lEnable, nSysFlag) "
                                 "Values (:name, 'S', :value, 1, 0)"),
                  {{QStringLiteral("name"), name}, {QStringLiteral("value"), value}});
    }
};

/// A main window of either version that records what the framework asks of it.
class TestMainWindow : public framework::TFrm_BaseMDI {
public:
    TestMainWindow(framework::BaseVersion version, const QString& programFolder)
        : TFrm_BaseMDI(version, nullptr, programFolder)
    {
        setObjectName(QStringLiteral("Frm_MDI"));
    }

    int initData = 0;
    int initView = 0;
    std::function<void()> onInitData;
    qint16 rights = 1;
    QStringList rightsAsked;

    void InitData() override
    {
        ++initData;
        if (onInitData)
            onInitData();
    }
    void InitView() override { ++initView; }
    qint16 CheckPopedom(const QString& module, const QString& unit, const QString& action) override
    {
        rightsAsked << module + u'.' + unit + u'.' + action;
        return rights;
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

/// Lets queued work (a refusal, a deferred close) run.
inline void processEvents()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    flushDeletes();
}

}  // namespace windowtest
