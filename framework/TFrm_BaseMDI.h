#pragma once
// Base of every program's main window (TFrm_MDI derives from it): an MDI
// frame that holds the working environment the rest of the program reads -
// who is logged in, the machine number, the registered unit name, where the
// installation and its report templates lie, and the connection strings of
// the local and the main database.
//
// One class serves both versions of the base; the version is given at
// construction:
//   V1 (outpatient billing, medicine register): accounting-period and
//      printing properties, the bill hooks ViewBill/ViewPayBill, ShowSubForm;
//      SysData.MDB is looked for in the current folder, the program folder
//      and up to 10 folders above it, silently.
//   V2 (statistics, case records): a login record, a user id, the look-up
//      handler of button editors; SysData.MDB is looked for in the program
//      folder and then in the base path (by default the parent folder), with
//      a warning when it is missing.
// The members of both versions exist in both; those of the other version
// keep their initial values.
//
// Construction does what the window's create handler did: defaults, the
// search for SysData.MDB and the local connection string. A program's
// TFrm_MDI adds its own settings in its constructor. The start-up then sets
// the global Frm_MDI to the window, creates the data module and shows the
// window (StartV1Program does this for the version-1 programs); the first
// activation runs InitData and InitView once:
//
//     QApplication app(argc, argv);
//     TFrm_Advertise::ShowSplash(WaitClock::system());     // V1 programs only
//     auto* mdi = new TFrm_MDI;  Frm_MDI = mdi;
//     TDMain dm(TDM_Base::Layout::Billing);  DMain = &dm;   // Server: before the window
//     mdi->show();
//     return app.exec();
//
// Commands open child windows (TFrm_Base subclasses) with ShowMdiChild or
// ShowModalForm; either way the window is freed exactly once. A version-1
// program builds its menus, bars and status bar from tables of its commands
// (CommandBars.h).
#include "BaseVersion.h"
#include "KtDefineTypes.h"
#include "MainWindowHooks.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Connection;
}

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace framework {

class TFrm_BaseMDI : public QMainWindow, public MainWindowHooks {
    Q_OBJECT
public:
    /// programFolder: the folder of the program; empty means the folder of
    /// the running executable (tests give a folder of their own).
    explicit TFrm_BaseMDI(BaseVersion version, QWidget* parent = nullptr,
                          const QString& programFolder = QString());
    ~TFrm_BaseMDI() override;

    BaseVersion version() const { return m_version; }
    /// The program folder, with a trailing "/".
    const QString& programFolder() const { return m_programFolder; }
    /// The MDI client area (objectName "MDIArea").
    QMdiArea* mdiArea() const { return m_mdiArea; }

    // --- environment (published properties; read and written directly) ------------
    int nConnectionType = 0;
    QString sLocalConnectionString;   ///< the local Jet string; "" when SysData.MDB was not found
    QString sNetConnectionString;     ///< the main database (V1: a copy of the local string)
    QString sDefaultDataBase;
    QString sRemoteConnectionString;
    QString sRegName;                 ///< registered unit name, printed as the company
    QString sMachineID;               ///< part of bill numbers and employee keys
    QString sHostID;
    QString sUserID;                  ///< V2: id of the logged-in user ("00000" until known)
    QString sUserName;
    QString sUserPass;
    QString sAdminPassword;
    QString sAccountName;
    bool lCashInitialized = false;
    QString sBasePath;                ///< folder of the installation, trailing "/"
    QString sReportFilePath;          ///< folder of the report templates, trailing "/"

    // Version 1 only.
    int nCostMode = 0;
    bool lIsCreditVersion = false;
    int nSessionYear = 0;
    int nSessionMonth = 0;
    QDate dSessionStartDay;
    double nDefaultAddInRate = 0;
    double nDefaultTaxRate = 0;
    bool lAutoFareCredit = false;
    QString sPrintAdvertise;
    QString sPrintCompanyName;
    QString sLinkedCompany;

    // Version 2 only.
    QString sAppTitle;                ///< the statistics program's title for its exit question
    int nLookupOption = 0;            ///< handed unchanged to every look-up request
    bool lLookupOption = false;       ///< likewise

    /// Heads every picker request; gives the About box its version text.
    _AppEnvironment AppEnvironment;

    int nRunMode() const { return m_nRunMode; }
    virtual void SetnRunMode(int Value);
    bool lInitialized() const { return m_lInitialized; }
    virtual void SetlInitialized(bool Value);
    const _LoginInformation& LoginInformation() const { return m_loginInformation; }
    /// Stores the record and copies its default database, user name and
    /// password into sDefaultDataBase, sUserName and sUserPass.
    virtual void SetLoginInformation(const _LoginInformation& Value);

    // --- hooks (and the first-activation ones of MainWindowHooks) ----------------
    /// Shows a text in the status bar.
    virtual void SetStatusText(const QString& Text);
    /// Returns 0; a program may override it.
    virtual int EditBaseData(_EditBaseData Data);
    /// Rights query of the child windows; > 0 means allowed. The base allows all.
    virtual qint16 CheckPopedom(const QString& Module, const QString& UnitName, const QString& Action);
    /// V1: show an outpatient / discharge bill by its key. The base does nothing and answers true.
    virtual bool ViewBill(const QString& BillID);
    virtual bool ViewPayBill(const QString& BillID);
    /// V2: button handler of look-up editors (see BindLookupEdit). For a
    /// platform::ButtonEdit it runs the base-data picker on the table in
    /// vUserValue6 with the filter in vUserValue5; a picked row puts its key
    /// into vUserValue1 and its name into the editor's text. Anything else,
    /// or a cancelled picker, changes nothing.
    virtual void ShowLookupDialog(QObject* Sender, int ButtonIndex);

    // --- files --------------------------------------------------------------------
    /// V2 search for an installation file: the program folder, then the base
    /// path (the parent of the program folder when sBasePath is empty, which
    /// then becomes sBasePath). Missing: a warning under "本地配置" and "".
    virtual QString FindSystemFile(const QString& FileName);
    /// The same search without the warning.
    QString LocateSystemFile(const QString& FileName);
    /// Path of a report template: Folder (when not blank) or sReportFilePath,
    /// followed by the name upper-cased (ASCII letters) and trimmed, with
    /// ".RMF" added when it has no extension. An existing file whose name
    /// differs only in letter case is returned with its own spelling.
    virtual QString PrintFile(const QString& FileName, const QString& Folder = QString());

    // --- child windows ------------------------------------------------------------------
    /// Asks every MDI child (as they stand now) to close, each once. Returns
    /// how many stayed open; with ShowMessage and some left, says so.
    int CloseSubForms(bool ShowMessage);
    /// Shows a child window maximised in the MDI area; it is freed when it closes.
    QMdiSubWindow* ShowMdiChild(QWidget* Form);
    /// Runs a child window as a modal dialog over this window and frees it
    /// before returning; beforeFree sees the result while the window exists.
    int ShowModalForm(QWidget* Form, const std::function<void(int result)>& beforeFree = {});
    /// V1: with CloseFirst, first closes the MDI children and stops when one
    /// stays open; then creates a window and shows it modally (Modal) or as
    /// a maximised MDI child. Errors are shown. Always true.
    bool ShowSubForm(const std::function<QWidget*()>& FormClass, bool Modal, bool CloseFirst);

    // --- menus, the exit question and the About box ---------------------------------
    /// A menu item (not a menu) by its name; null when there is none.
    QAction* menuAction(const QString& name) const;
    /// Triggers the menu item of that name, as the tool and navigation bars
    /// do; nothing happens when there is none.
    void clickMenu(const QString& name);
    /// "您正尝试退出《Title》，确定吗？" under "确认" with Yes and No; true on Yes.
    /// Title is the program's own: the window's caption shows a maximised
    /// child's name too.
    bool AskToExit(const QString& Title);
    /// The outside library's About box under Caption, with the version of AppEnvironment.
    void ShowAbout(const QString& Caption, const QString& ProductTitle, const QString& EditionTitle);

    // --- the main database at start (version 1) ---------------------------------------
    /// The folders SysData.MDB was looked for in, in order.
    const QStringList& LocalDatabaseSearch() const { return m_localDatabaseSearch; }
    /// Points the connection at sNetConnectionString, opens it and checks the
    /// database (DatabaseCheck: a damaged one is opened read-only, with a
    /// warning). Without SysData.MDB nothing is opened: a KtError says that
    /// the local database was not found and where it was looked for.
    void OpenMainDatabase(platform::Connection& connection);
    /// The text of that KtError.
    QString LocalDatabaseNotFoundText() const;
    /// True once the start found no usable main database (none, or an empty
    /// file) and said so: the windows opened afterwards add no box of their
    /// own, the clerk was told once.
    bool MainDatabaseUnavailable() const { return m_mainDatabaseUnavailable; }

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void FormCreateV1();
    void FormCreateV2();

    BaseVersion m_version;
    QString m_programFolder;
    QStringList m_localDatabaseSearch;
    bool m_mainDatabaseUnavailable = false;
    QMdiArea* m_mdiArea = nullptr;
    bool m_placedOnScreen = false;
    int m_nRunMode = 0;
    bool m_lInitialized = false;
    _LoginInformation m_loginInformation;
};

/// The program's one main window; set by the start-up, cleared when the window goes.
extern TFrm_BaseMDI* Frm_MDI;

}  // namespace framework
