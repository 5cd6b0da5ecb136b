/*
 * Runs a main window's InitData then InitView once, on its first WindowActivate, guarded by
 * m_firstActivation through RunFirstActivation. It then calls MainWindowStarted only when they
 * ran.
 */
#include "MainWindowHooks.h"

#include "FirstActivation.h"
#include "StartupNotice.h"

#include <QEvent>
#include <QString>

namespace framework {

void MainWindowHooks::InitData() {}

void MainWindowHooks::InitView() {}

void MainWindowHooks::FormActivate()
{
    const bool ran = RunFirstActivation(m_firstActivation, QStringLiteral("初始化错误！"), [this] {
        InitData();
        InitView();
    });
    if (ran)
        MainWindowStarted();
}

void MainWindowHooks::activationEvent(const QEvent& event)
{
    if (event.type() == QEvent::WindowActivate)
        FormActivate();
}

}  // namespace framework
