/*
 * Builds the main window of both versions and the environment the rest of the program reads. The
 * constructor creates the MDI area and status bar, then FormCreate sets common defaults and runs
 * the V1 or V2 set-up. That set-up searches for SysData.MDB and derives sBasePath, sReportFilePath
 * and the local connection string from where it was found. V1 also records the folders it
 * searched; LocalDatabaseNotFoundText lists them when OpenMainDatabase finds no string to open.
 * Child windows are opened through ChildWindowHost, and event re-centres the window once, on its
 * first show.
 */
#include "TFrm_BaseMDI.h"

#include "ApplicationSetup.h"
#include "AsciiText.h"
#include "ButtonEdit.h"
#include "ChildWindowHost.h"
#include "Connection.h"
#include "DatabaseCheck.h"
#include "Dataset.h"
#include "DialogService.h"
#include "InstallationPaths.h"
#include "KtCommDataFunction.h"
#include "KtError.h"
#include "Kt_Class.h"
#include "LocalDatabase.h"
#include "PlainMessage.h"
#include "ScreenPlacement.h"
#include "TDMain.h"
#include "Variants.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>

namespace framework {

// The start-up sets this, not the constructor. The destructor clears it only while it still points
// at the window being destroyed.
TFrm_BaseMDI* Frm_MDI = nullptr;

namespace {

const QString kDefaultRegName = QStringLiteral("柘原澄川软件");
const QString kDefaultUserName = QStringLiteral("root");
const QString kDefaultMachineID = QStringLiteral("00001");
const QString kDefaultUserID = QStringLiteral("00000");
const QString kReportsFolder = QStringLiteral("Reports");
const QString kTemplateExtension = QStringLiteral(".RMF");
// SysData.MDB is looked for this many folders above the program (version 1).
constexpr int kUpwardLevels = 10;

}  // namespace

TFrm_BaseMDI::TFrm_BaseMDI(BaseVersion version, QWidget* parent, const QString& programFolder)
    : QMainWindow(parent),
      m_version(version),
      m_programFolder(WithTrailingSlash(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                : programFolder))
{
    setObjectName(QStringLiteral("Frm_BaseMDI"));
    setWindowTitle(QStringLiteral("系统主界面基类"));
    resize(568, 403);
    // This centres the window at its design size. event centres it once more when it is first
    // shown, after a program has resized it.
    platform::CentreOnScreen(*this);
    setFont(WindowFont());

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(m_mdiArea);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    // FormCreate runs after the MDI area exists. A subclass constructor runs after this one, so
    // its settings replace these defaults.
    FormCreate();
}

TFrm_BaseMDI::~TFrm_BaseMDI()
{
    if (Frm_MDI == this)
        Frm_MDI = nullptr;
}

void TFrm_BaseMDI::FormCreate()
{
    // These defaults hold for both versions. sHostID starts as the same machine number as
    // sMachineID.
    nConnectionType = 0;
    sUserName = kDefaultUserName;
    sRegName = kDefaultRegName;
    sMachineID = kDefaultMachineID;
    sHostID = kDefaultMachineID;
    if (m_version == BaseVersion::V1)
        FormCreateV1();
    else
        FormCreateV2();
}

void TFrm_BaseMDI::FormCreateV1()
{
    AppEnvironment = MainEnvironmentV1();
    setToolTip(QStringLiteral("欢迎使用本系统"));
    setWindowState(windowState() | Qt::WindowMaximized);

    sPrintAdvertise = QStringLiteral("感谢您的光临，祝您早日康复！");
    sPrintCompanyName = sRegName;
    nCostMode = 3;
    lIsCreditVersion = true;
    // During construction this call reaches TFrm_BaseMDI's own setter, not a subclass override.
    SetlInitialized(false);
    lCashInitialized = false;
    lAutoFareCredit = false;
    dSessionStartDay = QDate::currentDate();
    // The session year and month come from today's date; a start day in March gives nSessionMonth
    // 3.
    nSessionYear = dSessionStartDay.year();
    nSessionMonth = dSessionStartDay.month();
    nDefaultAddInRate = 0;
    nDefaultTaxRate = 0;
    sNetConnectionString.clear();
    sLocalConnectionString.clear();
    sRemoteConnectionString.clear();
    sDefaultDataBase.clear();

    // Current folder, program folder, then upwards; when nothing is found
    // the search answers the last folder it looked in, which becomes the base.
    const QString fileName = QString::fromLatin1(kSysDataFileName);
    // The same places, kept for the message when nothing is found.
    m_localDatabaseSearch = {WithTrailingSlash(QDir::currentPath()), m_programFolder};
    QString folder = m_programFolder;
    // Each pass moves one folder up. The loop stops after kUpwardLevels passes, or earlier when
    // ParentFolder returns the folder unchanged at the root.
    for (int level = 0; level < kUpwardLevels && ParentFolder(folder) != folder; ++level) {
        folder = ParentFolder(folder);
        m_localDatabaseSearch << folder;
    }
    // The current folder is often the program folder itself; it is listed only once.
    m_localDatabaseSearch.removeDuplicates();
    sBasePath = ExtractFilePath(FindFileUpward(fileName, kUpwardLevels, m_programFolder));
    sReportFilePath = ResolveInFolder(sBasePath, kReportsFolder) + u'/';

    // The file is tried in the base path first, then in the program folder. When neither holds it,
    // both connection strings stay empty, and OpenMainDatabase later throws.
    QString candidate = FindFileInFolder(sBasePath, fileName);
    if (candidate.isEmpty())
        candidate = FindFileInFolder(m_programFolder, fileName);
    if (!candidate.isEmpty()) {
        sLocalConnectionString = JetConnectionString(candidate, JetStringForm::MainV1);
        // In V1 the main database is the local file itself.
        sNetConnectionString = sLocalConnectionString;
    }
}

void TFrm_BaseMDI::FormCreateV2()
{
    AppEnvironment = MainEnvironmentV2();
    sUserID = kDefaultUserID;
    setToolTip(QString());
    m_lInitialized = false;
    lCashInitialized = false;
    sNetConnectionString.clear();
    sLocalConnectionString.clear();
    sRemoteConnectionString.clear();
    sDefaultDataBase.clear();

    const QString fileName = QString::fromLatin1(kSysDataFileName);
    // FindSystemFile warns when the file is missing. On the way it may set sBasePath to the parent
    // folder, which this assignment then replaces.
    sBasePath = ExtractFilePath(FindSystemFile(fileName));
    // With nothing found the base path is empty; a bare file name would then
    // name whatever lies in the current folder, so only real folders are tried.
    QString candidate = sBasePath.isEmpty() ? QString() : FindFileInFolder(sBasePath, fileName);
    if (candidate.isEmpty())
        candidate = FindFileInFolder(m_programFolder, fileName);
    if (!candidate.isEmpty())
        sLocalConnectionString = JetConnectionString(candidate, JetStringForm::MainV2);
    // Report templates lie beside the database file that was found; with no file found they fall
    // back to the program folder.
    const QString databaseFolder = candidate.isEmpty() ? m_programFolder : ExtractFilePath(candidate);
    sReportFilePath = ResolveInFolder(databaseFolder, kReportsFolder) + u'/';

    // These two values are copied unchanged into every look-up request made by ShowLookupDialog.
    lLookupOption = true;
    nLookupOption = 0;
}

void TFrm_BaseMDI::SetnRunMode(int Value)
{
    m_nRunMode = Value;
}

void TFrm_BaseMDI::SetlInitialized(bool Value)
{
    m_lInitialized = Value;
}

void TFrm_BaseMDI::SetLoginInformation(const _LoginInformation& Value)
{
    m_loginInformation = Value;
    // The record's default database, user name and password are also copied into the public fields
    // that other code reads directly.
    sDefaultDataBase = Value.sDefaultDataBase;
    sUserName = Value.sUserName;
    sUserPass = Value.sUserPass;
}

QString TFrm_BaseMDI::LocalDatabaseNotFoundText() const
{
    const QString fileName = QString::fromLatin1(kSysDataFileName);
    // The text lists each searched folder on its own line, in search order. It then adds a note
    // for every folder where "SysData.MDB" turned out to be a folder rather than a file.
    QString text = QStringLiteral("找不到本地数据库“%1”，程序无法使用数据。已在这些文件夹中查找：").arg(fileName);
    QStringList notFiles;
    for (const QString& folder : m_localDatabaseSearch) {
        text += u'\r' + folder;
        const QString entry = ResolveInFolder(folder, fileName);
        if (QFileInfo(entry).isDir())
            notFiles << entry;
    }
    for (const QString& entry : notFiles)
        text += QStringLiteral("\r“%1”是文件夹，不是数据库文件。").arg(entry);
    return text;
}

void TFrm_BaseMDI::OpenMainDatabase(platform::Connection& connection)
{
    if (sNetConnectionString.isEmpty()) {
        // The flag is set before throwing, so the windows opened afterwards can tell that this
        // failure was already reported.
        m_mainDatabaseUnavailable = true;
        throw KtError(LocalDatabaseNotFoundText());
    }
    connection.close();
    connection.setConnectionString(sNetConnectionString);
    connection.open();
    // The size is read only when the start-up check fails. A damaged but non-empty file stays
    // open; only a zero-byte file marks the database as unavailable.
    if (!CheckDatabaseAtStart(connection, ProgramBackupFolder()) && QFileInfo(connection.target().filePath).size() == 0)
        m_mainDatabaseUnavailable = true;  // an empty file: named as such, holds no table to read
}

void TFrm_BaseMDI::SetStatusText(const QString& Text)
{
    statusBar()->showMessage(Text);
}

int TFrm_BaseMDI::EditBaseData(_EditBaseData)
{
    return 0;
}

qint16 TFrm_BaseMDI::CheckPopedom(const QString&, const QString&, const QString&)
{
    return 1;
}

bool TFrm_BaseMDI::ViewBill(const QString&)
{
    return true;
}

bool TFrm_BaseMDI::ViewPayBill(const QString&)
{
    return true;
}

void TFrm_BaseMDI::ShowLookupDialog(QObject* Sender, int /*ButtonIndex*/)
{
    // Any sender that is not a ButtonEdit is ignored.
    auto* editor = qobject_cast<platform::ButtonEdit*>(Sender);
    if (!editor)
        return;
    _SelectBase request{};
    request.Env = AppEnvironment;
    request.nLookupOption = nLookupOption;
    request.lLookupOption = lLookupOption;
    request.sTable = platform::var::toText(editor->values().vUserValue6);
    request.sFilter = platform::var::toText(editor->values().vUserValue5);
    // Only a positive tag counts; a tag of zero or below gives false.
    request.lEditorTag = editor->tag() > 0;
    // Without a data module, the picker gets a null connection.
    platform::Connection* connection = DMain ? DMain->Qry_R->connection() : nullptr;
    // A false answer, such as a cancelled picker, leaves both the editor's key and its text
    // untouched.
    if (!SelectBase(&connection, QString(), &request, 0, -1, false))
        return;
    editor->values().vUserValue1 = request.vKey;
    editor->setText(platform::var::toText(request.vName));
}

QString TFrm_BaseMDI::LocateSystemFile(const QString& FileName)
{
    if (const QString here = FindFileInFolder(m_programFolder, FileName); !here.isEmpty())
        return here;
    // The parent folder becomes sBasePath for good, and later calls search there.
    if (sBasePath.isEmpty())
        sBasePath = ParentFolder(m_programFolder);
    return FindFileInFolder(sBasePath, FileName);
}

QString TFrm_BaseMDI::FindSystemFile(const QString& FileName)
{
    const QString found = LocateSystemFile(FileName);
    if (found.isEmpty()) {
        platform::dialogs().message(QStringLiteral("系统搜索后找不到系统文件") + FileName + QStringLiteral("！"),
                                    QStringLiteral("本地配置"), platform::DialogIcon::Warning,
                                    {platform::DialogButton::Ok});
    }
    return found;
}

QString TFrm_BaseMDI::PrintFile(const QString& FileName, const QString& Folder)
{
    // A Folder made only of spaces counts as blank.
    const QString folder = Folder.trimmed().isEmpty() ? sReportFilePath : Folder;
    // For example, " bill " becomes "BILL" and then "BILL.RMF". A name with any dot, such as
    // "a.txt", keeps its extension and becomes "A.TXT".
    QString name = AsciiUpper(FileName).trimmed();
    if (!name.contains(u'.'))
        name += kTemplateExtension;
    return ResolvePathCase(folder + name);
}

int TFrm_BaseMDI::CloseSubForms(bool ShowMessage)
{
    // This is a snapshot in creation order. Closing one child can remove others from the live list
    // while the loop runs.
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty())
        return 0;
    // The guarded pointers turn null when a sub-window is deleted. This lets the loop tell a
    // deleted child from one that refused to close.
    QList<QPointer<QMdiSubWindow>> guarded(children.begin(), children.end());
    int closed = 0;
    for (const QPointer<QMdiSubWindow>& child : guarded) {
        // Closing the frame asks the child's close query once; a child that
        // went away meanwhile (closed by another one) counts as closed.
        if (!child || child->close())
            ++closed;
    }
    // For example, with three children of which two closed or vanished, one remains and the method
    // returns 1.
    const int remaining = int(children.size()) - closed;
    if (remaining > 0 && ShowMessage) {
        ShowPlainMessage(QStringLiteral("请先关闭相关的操作！\r剩余窗体数：") + QString::number(remaining),
                     QStringLiteral("关闭操作"));
    }
    return remaining;
}

QMdiSubWindow* TFrm_BaseMDI::ShowMdiChild(QWidget* Form)
{
    return platform::ChildWindowHost::showMaximized(*m_mdiArea, Form);
}

int TFrm_BaseMDI::ShowModalForm(QWidget* Form, const std::function<void(int)>& beforeFree)
{
    return platform::ChildWindowHost::execModal(Form, this, beforeFree);
}

bool TFrm_BaseMDI::ShowSubForm(const std::function<QWidget*()>& FormClass, bool Modal, bool CloseFirst)
{
    // When a child refuses to close, no window is created, and the result is still true.
    if (CloseFirst && CloseSubForms(true) != 0)
        return true;
    try {
        // An empty factory, or one that returns null, reaches the catch as an error message.
        QWidget* form = FormClass ? FormClass() : nullptr;
        if (!form)
            throw KtError(QStringLiteral("没有可以显示的窗体。"));
        if (Modal)
            ShowModalForm(form);
        else
            ShowMdiChild(form);
    } catch (const std::exception& e) {
        ShowPlainMessage(QStringLiteral("[ShowSubForm]执行出错！\r") + ErrorText(e));
    }
    return true;
}

QAction* TFrm_BaseMDI::menuAction(const QString& name) const
{
    // A menu's own entry on the bar carries the menu's name too.
    for (QAction* action : findChildren<QAction*>(name)) {
        // Entries that own a submenu share the item's name and are skipped.
        if (!action->menu())
            return action;
    }
    return nullptr;
}

void TFrm_BaseMDI::clickMenu(const QString& name)
{
    if (QAction* action = menuAction(name))
        action->trigger();
}

bool TFrm_BaseMDI::AskToExit(const QString& Title)
{
    return platform::dialogs().message(QStringLiteral("您正尝试退出《") + Title + QStringLiteral("》，确定吗？"),
                                       QStringLiteral("确认"), platform::DialogIcon::Question,
                                       {platform::DialogButton::Yes, platform::DialogButton::No}) ==
           platform::DialogButton::Yes;
}

void TFrm_BaseMDI::ShowAbout(const QString& Caption, const QString& ProductTitle, const QString& EditionTitle)
{
    AboutKtSystems(Caption, ProductTitle, EditionTitle, VersionTextDotted(AppEnvironment), nullptr);
}

bool TFrm_BaseMDI::event(QEvent* event)
{
    // The programs size their main windows after the base has placed it:
    // centre it again, once, when it is first shown with its final size.
    if (event->type() == QEvent::Show && !m_placedOnScreen) {
        // The flag is set before centring, so a later hide and show leaves the user's placement
        // alone.
        m_placedOnScreen = true;
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            platform::CentreOnScreen(*this);
    }
    // QMainWindow handles the event first. activationEvent then receives every event, and its
    // result does not change the answer returned here.
    const bool handled = QMainWindow::event(event);
    activationEvent(*event);
    return handled;
}

}  // namespace framework
