/*
 * Counts the framework's calls to the first-activation hooks, runs onInitData when it is set, and
 * answers each rights query with rights after noting it.
 */
#include "TestMainWindow.h"

namespace clinictest {

TestMainWindow::TestMainWindow(framework::BaseVersion version, const QString& programFolder)
    : TFrm_BaseMDI(version, nullptr, programFolder)
{
    setObjectName(QStringLiteral("Frm_MDI"));
}

void TestMainWindow::InitData()
{
    ++initData;
    if (onInitData)
        onInitData();
}

void TestMainWindow::InitView()
{
    ++initView;
}

qint16 TestMainWindow::CheckPopedom(const QString& module, const QString& unit, const QString& action)
{
    // Noted as module.unit.action.
    rightsAsked << module + u'.' + unit + u'.' + action;
    return rights;
}

}  // namespace clinictest
