/*
 * Edits the application-server connection settings in a form with one editor per setting, filled
 * from a record at construction. The type combo carries the numeric type as item data, and the
 * port is a line edit read by a NumberReader. OK runs accept(), which refuses a port the reader
 * rejects and keeps the dialog open. store() reads the editors back and passes every text through
 * ownedText, so the record holds no text tied to this library's memory. Nothing reaches the record
 * until the caller calls store().
 */
#include "SetupLinksetDialog.h"

#include "OwnedText.h"

#include "KtDefineTypes.h"
#include "NarrowText.h"
#include "NumberReader.h"

#include <QComboBox>
#include <QLabel>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace ktcommdata {

namespace {

/// The longest value the editors are sized for: a GUID in braces, and
/// about as wide a server URL.
constexpr const char* kWidestValue = "{00000000-0000-0000-0000-000000000000}WW";

// Built afresh in both accept() and store() so both apply the same rule: a whole number from 0 to
// 65535.
platform::NumberReader portReader()
{
    return platform::NumberReader::whole(QString::fromUtf8("端口"), 0, 65535);
}

}  // namespace

SetupLinksetDialog::SetupLinksetDialog(const framework::_MIDASConnectConfig& config, QWidget* parent)
    : QDialog(parent), m_form(new QFormLayout), m_type(new QComboBox(this)),
      m_port(new QLineEdit(this)), m_portRefusal(new QLabel(this))
{
    setObjectName(QStringLiteral("Frm_SetupLinkset"));
    setWindowTitle(QString::fromUtf8("应用服务器连接设置"));

    m_type->setObjectName(QStringLiteral("cbx_nMidasConnectionType"));
    m_type->addItem(QStringLiteral("DCOM"), 0);
    m_type->addItem(QStringLiteral("Socket (TCP/IP)"), 1);
    m_type->addItem(QStringLiteral("Web (HTTP)"), 2);
    // Example: type 1 selects "Socket (TCP/IP)". An unknown type 7 adds an item "类型 7" with data
    // 7, so store() writes 7 back unchanged.
    int typeIndex = m_type->findData(config.nMidasConnectionType);
    if (typeIndex < 0) {
        // A type this dialog has no name for is kept, not silently replaced.
        m_type->addItem(QString::fromUtf8("类型 %1").arg(config.nMidasConnectionType), config.nMidasConnectionType);
        typeIndex = m_type->count() - 1;
    }
    m_type->setCurrentIndex(typeIndex);
    m_form->addRow(QString::fromUtf8("连接方式："), m_type);

    m_hostUrl = addText("txt_sMidasServerHostURL", "主机或URL：", config.sMidasServerHostURL);
    m_serverName = addText("txt_sMidasServerName", "服务名称：", config.sMidasServerName);
    m_serverGuid = addText("txt_sMidasServerGUID", "服务GUID：", config.sMidasServerGUID);
    m_port->setObjectName(QStringLiteral("ed_nMidasServerSocketPort"));
    // Typed digits are never dropped or capped: "70000" is refused on OK, not read as 7000.
    m_port->setText(QString::number(config.nMidasServerSocketPort));
    // Applied to the port alone; in the tests, full-width digits typed here arrive as ASCII.
    platform::narrowWhileTyping(m_port);
    m_form->addRow(QString::fromUtf8("端口："), m_port);
    m_portRefusal->setObjectName(QStringLiteral("lbl_PortRefusal"));
    m_portRefusal->setStyleSheet(QStringLiteral("color: #b00000"));
    m_portRefusal->setWordWrap(true);
    m_portRefusal->hide();
    // The refusal label sits in its own unlabelled row under the port and stays hidden until
    // accept() refuses a port.
    m_form->addRow(QString(), m_portRefusal);
    m_webProxy = addText("txt_sMidasServerWebProxy", "Web代理：", config.sMidasServerWebProxy);
    m_webUserName = addText("txt_sMidasServerWebUserName", "代理用户名：", config.sMidasServerWebUserName);
    m_webPassword = addText("txt_sMidasServerWebPassWord", "代理密码：", config.sMidasServerWebPassWord);
    m_webPassword->setEchoMode(QLineEdit::Password);
    m_webProxyByPass = addText("txt_sMidasServerWebProxyByPass", "不经代理的地址：", config.sMidasServerWebProxyByPass);
    m_interceptGuid = addText("txt_sMidasServerInterceptGUID", "拦截器GUID：", config.sMidasServerInterceptGUID);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmd_OK"));
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmd_Cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(buttons);
}

QLineEdit* SetupLinksetDialog::addText(const char* objectName, const char* label, const QString& value)
{
    auto* edit = new QLineEdit(value, this);
    edit->setObjectName(QString::fromLatin1(objectName));
    // A GUID or a server URL shows whole, not cut at the editor's edge.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestValue)) + 16);
    m_form->addRow(QString::fromUtf8(label), edit);
    return edit;
}

void SetupLinksetDialog::accept()
{
    // The library shows no message box of its own: the refusal stands under the box.
    const platform::NumberReader::Reading port = portReader().read(m_port->text());
    // On refusal QDialog::accept is never reached, so the result stays unset. The reader's reason
    // is shown and the port text is selected so that the next typing replaces it.
    if (!port.ok()) {
        m_portRefusal->setText(port.refusal);
        m_portRefusal->show();
        m_port->setFocus(Qt::OtherFocusReason);
        m_port->selectAll();
        return;
    }
    QDialog::accept();
}

void SetupLinksetDialog::store(framework::_MIDASConnectConfig& config) const
{
    // The item data is the type number, including one added for an unknown type.
    config.nMidasConnectionType = m_type->currentData().toInt();
    config.sMidasServerHostURL = ownedText(m_hostUrl->text());
    config.sMidasServerName = ownedText(m_serverName->text());
    config.sMidasServerGUID = ownedText(m_serverGuid->text());
    // Reads the port text again with the same reader accept() checked it with, instead of keeping
    // the earlier reading.
    config.nMidasServerSocketPort = int(portReader().read(m_port->text()).value);
    config.sMidasServerWebProxy = ownedText(m_webProxy->text());
    config.sMidasServerWebUserName = ownedText(m_webUserName->text());
    config.sMidasServerWebPassWord = ownedText(m_webPassword->text());
    config.sMidasServerWebProxyByPass = ownedText(m_webProxyByPass->text());
    config.sMidasServerInterceptGUID = ownedText(m_interceptGuid->text());
}

}  // namespace ktcommdata
