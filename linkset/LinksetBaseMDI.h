#pragma once
// The configuration tool's own main-window base: an ordinary top-level
// window (no MDI, no environment block, no rights check) that finds
// SysConfig.ini and the local database beside the program or one folder
// above it, keeps the tool's system configuration record and runs the
// first-activation hooks InitData and InitView once.
//
// It stands apart from framework::TFrm_BaseMDI although it shares the name:
// that base is an MDI frame with a client area and a status bar, fills the
// programs' environment block and, at construction, looks for SysData.MDB
// its own way and warns when it is missing; the tool is a plain window
// whose search is silent. What is the same is shared: the first-activation
// hooks (framework::MainWindowHooks) and the data module (framework::DMain).
// The tool's window is in linkset::Frm_MDI, typed for this base;
// framework::Frm_MDI, typed for the framework's, stays empty in this program.
// The file is named apart from the framework's TFrm_BaseMDI.h, so that
// either can be included by its bare name.
#include "DataDefine.h"
#include "MainWindowHooks.h"

#include <QWidget>

namespace platform {
class Dataset;
}

namespace linkset {

class TFrm_BaseMDI : public QWidget, public framework::MainWindowHooks {
    Q_OBJECT
public:
    /// programFolder: the folder of the program; empty means the folder of
    /// the running executable (tests give a folder of their own).
    explicit TFrm_BaseMDI(QWidget* parent = nullptr, const QString& programFolder = QString());
    ~TFrm_BaseMDI() override;

    /// The program folder, with a trailing "/".
    const QString& programFolder() const { return m_programFolder; }

    QString sIniFileName;            ///< full path of SysConfig.ini, found at creation
    QString sMDBFileName;            ///< the local database found at creation
    QString sLocalConnectionString;  ///< Jet string of the local database
    _SysConfig SysConfig;

    /// Forwards to linkset::SetFieldCaptions.
    virtual int SetFieldCaptions(platform::Dataset* dataset);
    /// A system file: the program folder + name when it exists, else the
    /// parent folder + name when that exists, else the program folder + name.
    /// Names match ignoring letter case; "\" in a name stands for "/".
    virtual QString FindSystemFile(const QString& name);

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();

    QString m_programFolder;
};

/// The tool's one main window; set by the start-up, cleared when the window goes.
extern TFrm_BaseMDI* Frm_MDI;

}  // namespace linkset
