#pragma once
// Editor of the application-server (remote data) settings of one
// _MIDASConnectConfig: connection type, host or URL, server name and GUID,
// socket port, web proxy with user, password and bypass list, and intercept
// GUID. The dialog works on a copy; store() writes the edited values back
// into a record (call it after OK only). OK with a port the reader refuses
// keeps the dialog open, says why under the box and leaves the focus there.
//
// Component names: "Frm_SetupLinkset", "cbx_nMidasConnectionType",
// "txt_sMidasServerHostURL", "txt_sMidasServerName", "txt_sMidasServerGUID",
// "ed_nMidasServerSocketPort" (a line edit read by the suite's number reader,
// a whole number 0-65535), "lbl_PortRefusal", "txt_sMidasServerWebProxy",
// "txt_sMidasServerWebUserName", "txt_sMidasServerWebPassWord",
// "txt_sMidasServerWebProxyByPass", "txt_sMidasServerInterceptGUID",
// "cmd_OK", "cmd_Cancel".
#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QLabel;

namespace framework {
struct _MIDASConnectConfig;
}

namespace ktcommdata {

class SetupLinksetDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetupLinksetDialog(const framework::_MIDASConnectConfig& config, QWidget* parent = nullptr);

    /// Writes the ten edited settings into the record; its Env stays as it is.
    void store(framework::_MIDASConnectConfig& config) const;

    void accept() override;

private:
    QLineEdit* addText(const char* objectName, const char* label, const QString& value);

    QFormLayout* m_form;
    QComboBox* m_type;
    QLineEdit* m_port;
    QLabel* m_portRefusal;
    QLineEdit* m_hostUrl;
    QLineEdit* m_serverName;
    QLineEdit* m_serverGuid;
    QLineEdit* m_webProxy;
    QLineEdit* m_webUserName;
    QLineEdit* m_webPassword;
    QLineEdit* m_webProxyByPass;
    QLineEdit* m_interceptGuid;
};

}  // namespace ktcommdata
