#pragma once
// Base of every data window and dialog of the framework programs. It gives
// each such window the same behaviour:
//  - a rights check by module, unit and action (sPopModule, sPopUnit,
//    sPopAction), answered by Frm_MDI->CheckPopedom when the window is
//    painted; a refusal shows "您没有访问该模块的权限！请联系系统管理员。"
//    under "权限不足" and closes the window;
//  - the first-activation hooks InitData then InitView, run once;
//  - Enter moves the focus to the next control;
//  - on its first activation the focus goes to its first control that
//    takes input (unless the window placed it itself), so its Alt keys work
//    at once; a window may also close on Esc (setEscapeCloses), through its
//    close query;
//  - the window is freed exactly once when it closes, however it was shown:
//    as a maximised MDI child or a modal dialog (through the main window's
//    ShowMdiChild / ShowModalForm or platform::ChildWindowHost), or as a
//    top-level window of its own (it then deletes itself on close).
//
// One class serves both versions (given at construction):
//   V1 (outpatient billing, medicine register): rights "Common"."ComCommon"
//      "Run", checked at every paint; sUseage kept as given; hint text.
//   V2 (statistics, case records): no rights check unless a subclass names
//      a module and a unit; checked at the first paint that may; sUseage
//      stored upper-cased.
// A refusal found before the window was first activated is not lost: it is
// acted upon as soon as the first activation has run.
//
// Subclasses set their objectName, caption, rights triple, sUseage and
// WorkTable in their constructors and open their data in InitData.
#include "BaseVersion.h"
#include "KtDefineTypes.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

namespace framework {

class TFrm_Base : public QWidget {
    Q_OBJECT
public:
    explicit TFrm_Base(BaseVersion version, QWidget* parent = nullptr);
    ~TFrm_Base() override;

    BaseVersion version() const { return m_version; }

    // --- properties given by the opener (read directly, written through setters) ----
    const QString& sUserName() const { return m_sUserName; }
    virtual void SetsUserName(const QString& Value);
    const QString& sPassword() const { return m_sPassword; }
    virtual void SetsPassword(const QString& Value);
    const QString& sModelName() const { return m_sModelName; }
    virtual void SetsModelName(const QString& Value);
    /// The window's usage code (a module number such as "1201003", or a list kind).
    const QString& sUseage() const { return m_sUseage; }
    /// V1 stores the value as given, V2 with its ASCII letters upper-cased.
    virtual void SetsUseage(const QString& Value);
    /// The work description; V1 windows use only its _WorkTable part.
    const _WorkTable2& WorkTable() const { return m_workTable; }
    virtual void SetWorkTable(const _WorkTable2& Value);

    /// True when the rights triple names no module or unit, or Frm_MDI
    /// allows it (CheckPopedom > 0). Without a main window to ask, refused.
    /// V2 records that the check was made (lPopedomChecked).
    virtual bool TestPopedom();
    bool lPopedomChecked() const { return m_lPopedomChecked; }

    /// Copied at creation from the version's constant.
    _AppEnvironment AppEnvironment;

    /// Runs InitData then InitView on the first call only. The window calls
    /// it when it is first activated (its MDI sub-window becomes active, or
    /// its dialog or own window is activated).
    void FormActivate();
    bool isFirstActivationPending() const { return m_firstActivation; }

protected:
    /// First-activation hooks; empty in the base. An error they raise is
    /// shown as "初始化出错！\r" + its text; the window stays open.
    virtual void InitView();
    virtual void InitData();

    QString sPopModule;
    QString sPopUnit;
    QString sPopAction;

    /// Where the focus goes on the first activation: the first control of
    /// this part that takes input. The whole window unless overridden.
    virtual QWidget* FirstControlArea() { return this; }

    /// Esc that no control took closes the window (through closeEvent).
    void setEscapeCloses(bool escapeCloses) { m_escapeCloses = escapeCloses; }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void FormPaint();
    void queueRefusal();
    void refuseAccess();
    void followFrame();

    BaseVersion m_version;
    QString m_sUserName;
    QString m_sPassword;
    QString m_sModelName;
    QString m_sUseage;
    _WorkTable2 m_workTable;
    bool m_firstActivation = true;
    bool m_messageShown = false;
    bool m_lPopedomChecked = false;
    bool m_refused = false;        // a rights check said no; the window is to close
    bool m_refusalQueued = false;
    bool m_escapeCloses = false;
    QMetaObject::Connection m_frameActivation;
};

}  // namespace framework
