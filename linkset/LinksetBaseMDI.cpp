/*
 * Builds the tool's base window. The constructor settles the program folder, then FormCreate
 * locates SysConfig.ini and the local database through FindSystemFile, builds the Jet connection
 * string for that database and fills SysConfig. event passes each event to QWidget first and then
 * to the first-activation hooks.
 */
#include "LinksetBaseMDI.h"

#include "ApplicationSetup.h"
#include "DataPublic.h"
#include "InstallationPaths.h"
#include "Kt_Class.h"
#include "LocalDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace linkset {

TFrm_BaseMDI* Frm_MDI = nullptr;

TFrm_BaseMDI::TFrm_BaseMDI(QWidget* parent, const QString& programFolder)
    : QWidget(parent),
      m_programFolder(framework::WithTrailingSlash(
          programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder))
{
    setObjectName(QStringLiteral("Frm_BaseMDI"));
    resize(544, 375);
    setFont(framework::WindowFont());
    FormCreate();
}

TFrm_BaseMDI::~TFrm_BaseMDI()
{
    // Clears the global only while it still points at this window, so destroying a second instance
    // leaves the start-up's window registered.
    if (Frm_MDI == this)
        Frm_MDI = nullptr;
}

void TFrm_BaseMDI::FormCreate()
{
    sIniFileName = FindSystemFile(QStringLiteral("SysConfig.ini"));
    sMDBFileName = FindSystemFile(QStringLiteral("sysData.mdb"));
    sLocalConnectionString =
        framework::JetConnectionString(sMDBFileName, framework::JetStringForm::Linkset, SysMDBPass);
    InitSysConfig(SysConfig);
    // The working folder changes only after every file has been located.
    QDir::setCurrent(m_programFolder);
}

QString TFrm_BaseMDI::FindSystemFile(const QString& name)
{
    const QString relative = QString(name).replace(u'\\', u'/');
    if (QDir::isAbsolutePath(relative)) {
        // A full path (SysMDBFile may hold one) is used as it is, its name
        // matched without regard to case in its own folder.
        const QString folder = framework::ExtractFilePath(relative);
        const QString found = framework::FindFileInFolder(folder, relative.mid(folder.size()));
        return found.isEmpty() ? relative : found;
    }
    const QString subFolder = framework::ExtractFilePath(relative);
    const QString fileName = relative.mid(subFolder.size());
    const QString candidate = m_programFolder + relative;
    // The program folder is searched first. For "Data\x.mdb" with program folder /opt/app/, it
    // tries /opt/app/Data/ and then the parent folder's Data/. When neither has the file, it
    // returns /opt/app/Data/x.mdb even though that file does not exist.
    for (const QString& folder : {m_programFolder, framework::ParentFolder(m_programFolder)}) {
        if (const QString found = framework::FindFileInFolder(folder + subFolder, fileName); !found.isEmpty())
            return found;
    }
    return candidate;
}

int TFrm_BaseMDI::SetFieldCaptions(platform::Dataset* dataset)
{
    return linkset::SetFieldCaptions(dataset);
}

bool TFrm_BaseMDI::event(QEvent* event)
{
    // QWidget handles the event first, and its result is what gets returned; the activation hooks
    // only look at the event afterwards.
    const bool handled = QWidget::event(event);
    activationEvent(*event);
    return handled;
}

}  // namespace linkset
