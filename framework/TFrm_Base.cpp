/*
 * Base of the child windows: the constructor sets size, font and Enter-key focus handling, and
 * FormCreate sets the rights the window asks for (V1: Common and ComCommon, V2: none until a
 * subclass sets them). Each paint runs the rights check through FormPaint and TestPopedom; a
 * refusal is queued, shown as a message, and then the window closes, and a refusal found before
 * the first activation waits for FormActivate. FormActivate comes from the window's own activation
 * or, inside an MDI frame, from the frame's aboutToActivate, which followFrame reconnects on each
 * parent change.
 */
#include "TFrm_Base.h"

#include "ApplicationSetup.h"
#include "AsciiText.h"
#include "ChildWindowHost.h"
#include "DialogService.h"
#include "EnterKeyFocus.h"
#include "FirstActivation.h"
#include "TFrm_BaseMDI.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace framework {

namespace {

const QString kRefusalText = QStringLiteral("您没有访问该模块的权限！请联系系统管理员。");
const QString kRefusalCaption = QStringLiteral("权限不足");

}  // namespace

TFrm_Base::TFrm_Base(BaseVersion version, QWidget* parent) : QWidget(parent), m_version(version)
{
    setObjectName(QStringLiteral("Frm_Base"));
    setWindowTitle(QStringLiteral("子界面基类Frm_BaseForm"));
    resize(544, 375);
    setFont(WindowFont());
    if (version == BaseVersion::V1)
        setToolTip(QStringLiteral("保护环境，利国利民"));
    // Shown on its own the window frees itself on close; a host clears this
    // and frees the window with its frame instead.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::EnterKeyFocus::install(this);
    FormCreate();
}

TFrm_Base::~TFrm_Base() = default;

void TFrm_Base::FormCreate()
{
    m_firstActivation = true;
    m_messageShown = false;
    sPopAction = QStringLiteral("Run");
    if (m_version == BaseVersion::V1) {
        AppEnvironment = ChildEnvironmentV1();
        sPopModule = QStringLiteral("Common");
        sPopUnit = QStringLiteral("ComCommon");
    } else {
        AppEnvironment = ChildEnvironmentV2();
        m_lPopedomChecked = false;
        sPopModule.clear();
        sPopUnit.clear();
    }
}

void TFrm_Base::SetsUserName(const QString& Value)
{
    m_sUserName = Value;
}

void TFrm_Base::SetsPassword(const QString& Value)
{
    m_sPassword = Value;
}

void TFrm_Base::SetsModelName(const QString& Value)
{
    m_sModelName = Value;
}

void TFrm_Base::SetsUseage(const QString& Value)
{
    // Only V2 upper-cases the usage, through AsciiUpper; V1 stores it as given.
    m_sUseage = m_version == BaseVersion::V2 ? AsciiUpper(Value) : Value;
}

void TFrm_Base::SetWorkTable(const _WorkTable2& Value)
{
    m_workTable = Value;
}

bool TFrm_Base::TestPopedom()
{
    bool allowed = true;
    // No module or no unit means no check and access granted; with both set, access needs a main
    // window whose CheckPopedom returns more than zero, so without Frm_MDI the window is refused.
    if (!sPopModule.isEmpty() && !sPopUnit.isEmpty())
        allowed = Frm_MDI && Frm_MDI->CheckPopedom(sPopModule, sPopUnit, sPopAction) > 0;
    // V2 marks the check as done whether it passed or not, so FormPaint asks only once; V1 asks on
    // every paint.
    if (m_version == BaseVersion::V2)
        m_lPopedomChecked = true;
    return allowed;
}

void TFrm_Base::InitView() {}

void TFrm_Base::InitData() {}

void TFrm_Base::FormActivate()
{
    const bool ran = RunFirstActivation(m_firstActivation, QStringLiteral("初始化出错！"), [this] {
        InitData();
        InitView();
    });
    // The first control gets focus only on the activation that ran InitData and InitView.
    if (ran)
        platform::ChildWindowHost::focusFirstControl(FirstControlArea());
    if (ran && m_refused)
        queueRefusal();
}

void TFrm_Base::FormPaint()
{
    try {
        if (m_version == BaseVersion::V2 && (m_lPopedomChecked || sPopModule.isEmpty() || sPopUnit.isEmpty()))
            return;
        if (TestPopedom())
            return;
        m_refused = true;
        // Before the first activation the refusal waits for it (FormActivate).
        if (!m_firstActivation)
            queueRefusal();
    } catch (const std::exception&) {
        // A failing rights check must not break painting.
    }
}

void TFrm_Base::queueRefusal()
{
    // One pending refusal at a time, and none while its message is up: paints during the modal
    // message would otherwise queue it again.
    if (m_refusalQueued || m_messageShown)
        return;
    // Never from inside a paint or in the middle of being shown: the message
    // box and the close run once the event loop is back.
    m_refusalQueued = true;
    QMetaObject::invokeMethod(this, &TFrm_Base::refuseAccess, Qt::QueuedConnection);
}

void TFrm_Base::refuseAccess()
{
    m_refusalQueued = false;
    if (m_messageShown)
        return;
    // m_messageShown blocks new refusals for as long as the modal message is open.
    m_messageShown = true;
    try {
        platform::dialogs().message(kRefusalText + u'\r' + sPopModule + u'.' + sPopUnit, kRefusalCaption,
                                    platform::DialogIcon::Question, {platform::DialogButton::Ok});
    } catch (const std::exception&) {
        // The window closes whatever became of the message.
    }
    m_messageShown = false;
    close();
}

void TFrm_Base::followFrame()
{
    // The old connection is dropped first, so a window moved from one frame to another answers
    // only its current frame.
    disconnect(m_frameActivation);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        m_frameActivation = connect(frame, &QMdiSubWindow::aboutToActivate, this, &TFrm_Base::FormActivate);
}

bool TFrm_Base::event(QEvent* event)
{
    // The base class handles the event first, so a new parent or an activation is already in place
    // when it is acted on.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        followFrame();
        break;
    case QEvent::WindowActivate:
        // In an MDI frame the sub-window's own activation counts, not the main window's.
        if (!qobject_cast<QMdiSubWindow*>(parentWidget()))
            FormActivate();
        break;
    default:
        break;
    }
    return handled;
}

void TFrm_Base::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Escape closes, and only when m_escapeCloses is set; every other key goes on to
    // QWidget.
    if (m_escapeCloses && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFrm_Base::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    FormPaint();
}

}  // namespace framework
