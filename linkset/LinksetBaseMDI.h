#pragma once
// The configuration tool's own main-window base: an ordinary top-level
// window (no MDI, no environment block, no rights check) that finds
// SysConfig.ini and the local database beside the program or one folder
// above it, keeps the tool's system configuration record and runs the
// first-activation hooks InitData and InitView once.
#include "DataDefine.h"

#include <QWidget>

namespace platform {
class Dataset;
}

namespace linkset {

class TFrm_BaseMDI : public QWidget {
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

    /// First-activation hooks; empty in the base.
    virtual void InitData();
    virtual void InitView();
    /// Forwards to linkset::SetFieldCaptions.
    virtual int SetFieldCaptions(platform::Dataset* dataset);
    /// A system file: the program folder + name when it exists, else the
    /// parent folder + name when that exists, else the program folder + name.
    /// Names match ignoring letter case; "\" in a name stands for "/".
    virtual QString FindSystemFile(const QString& name);

    /// Runs InitData then InitView on the first call only ("初始化错误！" and
    /// the error's text when one fails).
    void FormActivate();
    bool isFirstActivationPending() const { return m_firstActivation; }

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();

    QString m_programFolder;
    bool m_firstActivation = true;
};

/// The tool's one main window; set by the start-up, cleared when the window goes.
extern TFrm_BaseMDI* Frm_MDI;

}  // namespace linkset
