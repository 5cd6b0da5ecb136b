#pragma once
// The start-up of the configuration tool: the main window into Frm_MDI,
// then the data module (Linkset layout) into framework::DMain, then the
// window shown; its first activation reads SysConfig.ini and the KtConfig
// rows. main() then runs the event loop.
#include "TDMain.h"
#include "TFrm_MDI.h"

#include <memory>

namespace linkset {

struct LinksetProgram {
    std::unique_ptr<TFrm_MDI> window;
    std::unique_ptr<framework::TDMain> dataModule;

    LinksetProgram() = default;
    LinksetProgram(LinksetProgram&&) = default;
    ~LinksetProgram();
};

/// programFolder and echo as for TFrm_MDI (defaults: the real ones).
LinksetProgram StartLinkset(const QString& programFolder = QString(), IcmpEcho* echo = nullptr);

}  // namespace linkset
