#pragma once
// A main window of either version, named Frm_MDI as the programs' are, that
// records what the framework asks of it: its first-activation hooks and
// rights queries (answered with `rights`).
#include "BaseVersion.h"
#include "TFrm_BaseMDI.h"

#include <QStringList>

#include <functional>

namespace clinictest {

class TestMainWindow : public framework::TFrm_BaseMDI {
public:
    TestMainWindow(framework::BaseVersion version, const QString& programFolder);

    int initData = 0;
    int initView = 0;
    std::function<void()> onInitData;
    qint16 rights = 1;
    QStringList rightsAsked;

    void InitData() override;
    void InitView() override;
    qint16 CheckPopedom(const QString& module, const QString& unit, const QString& action) override;
};

}  // namespace clinictest
