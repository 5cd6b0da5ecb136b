/*
 * Builds the ping dialog in code: a row with the target field and the 开始/停止 buttons sits above a
 * read-only log that starts with the help text. Each 开始 writes a blank line, then PingTarget
 * writes a stamped block: dashes, target and time, result, dashes. Every line goes through
 * AddLogLine, which counts lines in m_lineCount and empties the log once it holds more than
 * kMaxLogLines. The echo goes through the IcmpEcho held by reference, and an IcmpError from it
 * ends the block early with one message.
 */
#include "TFrm_Ping.h"

#include "DialogService.h"
#include "GuardedCommand.h"
#include "IcmpEcho.h"
#include "NarrowText.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace linkset {

namespace {

const QString kDashes = QString(41, u'-');
const QString kLocalTarget = QStringLiteral("127.0.0.1");

// These thirteen lines are written unstamped at construction, so m_lineCount is 13 before the
// first ping.
const char* const kHelpText[] = {
    "Ping来源于声纳探测，发射出去的声波遇到对方，会“乒”的回响一声。",
    "Ping命令在网络中用于探测网络是否通，如果正常，会返回：",
    "一、如果网络连接正常，一般显示结果是：",
    "  Reply from 192.168.0.1: bytes=32 time=8ms TTL=128",
    "  Reply from 192.168.0.1: bytes=32 time=8ms TTL=128",
    "  Reply from 192.168.0.1: bytes=32 time=8ms TTL=128",
    "  Reply from 192.168.0.1: bytes=32 time=8ms TTL=128",
    "  其中的【time=8ms】是响应时间，越小越好，如果超过100网络已经很慢了",
    "二、如果网络不正常，一般显示结果是：",
    "  Request timed out.",
    "  Request timed out.",
    "  Request timed out.",
    "  Request timed out.",
};

}  // namespace

TFrm_Ping::TFrm_Ping(QWidget* parent, IcmpEcho* echo)
    : QDialog(parent), m_echo(echo ? *echo : IcmpEcho::system())
{
    setObjectName(QStringLiteral("Frm_Ping"));
    setWindowTitle(QStringLiteral("Ping网络测试"));
    resize(571, 336);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnl_Top"));
    top->setFixedHeight(40);
    auto* topLayout = new QHBoxLayout(top);
    auto* label = new QLabel(QStringLiteral("PING地址："), top);
    m_svr = new QLineEdit(top);
    m_svr->setObjectName(QStringLiteral("txt_Svr"));
    m_start = new QPushButton(QStringLiteral("开始"), top);
    m_start->setObjectName(QStringLiteral("btn_Start"));
    // As the default button, 开始 is pressed by Enter in the target field.
    m_start->setDefault(true);
    m_stop = new QPushButton(QStringLiteral("停止"), top);
    m_stop->setObjectName(QStringLiteral("btn_Stop"));
    topLayout->addWidget(label);
    topLayout->addWidget(m_svr, 1);
    topLayout->addWidget(m_start);
    topLayout->addWidget(m_stop);

    m_info = new QPlainTextEdit(this);
    m_info->setObjectName(QStringLiteral("txt_Info"));
    m_info->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_info->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(m_info, 1);

    framework::ConnectCommand(m_start, &QPushButton::clicked, this, &TFrm_Ping::btn_StartClick);
    framework::ConnectCommand(m_stop, &QPushButton::clicked, this, &TFrm_Ping::btn_StopClick);
    FormCreate();
}

void TFrm_Ping::FormCreate()
{
    m_svr->setText(kLocalTarget);
    addHelpText();
}

void TFrm_Ping::addHelpText()
{
    for (const char* line : kHelpText)
        AddLogLine(QString::fromUtf8(line), false);
}

void TFrm_Ping::btn_StartClick()
{
    // An unstamped blank line separates each block from the one before.
    AddLogLine(QString(), false);
    try {
        PingTarget(m_svr->text());
    } catch (const IcmpError& e) {
        platform::dialogs().message(e.message(), windowTitle(), platform::DialogIcon::Critical,
                                    {platform::DialogButton::Ok});
    }
}

void TFrm_Ping::keyPressEvent(QKeyEvent* event)
{
    // Esc is the "停止" button's key, as on the form this window follows.
    if (event->key() == Qt::Key_Escape) {
        // Returning skips QDialog's handling, in which Esc would reject and close the window.
        m_stop->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The echo runs within the click of "开始": there is nothing to stop.
void TFrm_Ping::btn_StopClick() {}

bool TFrm_Ping::PingTarget(const QString& target)
{
    AddLogLine(kDashes, true);
    AddLogLine(QStringLiteral("目标:") + target + QStringLiteral("，时间：")
                   + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
               true);
    // An address typed through a Chinese input method (１２７．０．０．１) is the same address.
    const QString host = platform::narrowNumberText(target).trimmed();
    bool passed = false;
    if (host == QLatin1String(".") || host == kLocalTarget) {
        passed = true;  // this machine: nothing to send
    } else if (!host.isEmpty()) {
        const Ipv4Address address = m_echo.resolve(host);
        const std::optional<Ipv4Address> reply = m_echo.echo(address, host.toUtf8(), kReceiveTimeoutMs);
        // The payload is the host's UTF-8 bytes; a time-out (no reply) or a reply from another
        // address gives 不通.
        passed = reply && *reply == address;
    }
    AddLogLine(passed ? QStringLiteral("测试通过") : QStringLiteral("不通"), true);
    AddLogLine(kDashes, true);
    return passed;
}

void TFrm_Ping::AddLogLine(const QString& text, bool stamped)
{
    if (m_lineCount > kMaxLogLines) {
        m_info->clear();
        m_lineCount = 0;
    }
    const QString line = stamped
        ? QDateTime::currentDateTime().toString(QStringLiteral("MM-dd hh:mm:ss")) + u' ' + text.trimmed()
        : text;
    // An empty document already has its first (empty) line.
    if (m_lineCount == 0)
        m_info->setPlainText(line);
    else
        m_info->appendPlainText(line);
    ++m_lineCount;
}

}  // namespace linkset
