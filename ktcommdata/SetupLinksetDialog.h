#pragma once
// Editor of the application-server (remote data) settings of one
// _MIDASConnectConfig: connection type, host or URL, server name and GUID,
// socket port, web proxy with user, password and bypass list, and intercept
// GUID. The dialog works on a copy; store() writes the edited values back
// into a record (call it after OK only).
//
// Component names: "Frm_SetupLinkset", "cbx_nMidasConnectionType",
// "txt_sMidasServerHostURL", "txt_sMidasServerName", "txt_sMidasServerGUID",
// "ed_nMidasServerSocketPort" (a QSpinBox), "txt_sMidasServerWebProxy",
// "txt_sMidasServerWebUserName", "txt_sMidasServerWebPassWord",
// "txt_sMidasServerWebProxyByPass", "txt_sMidasServerInterceptGUID",
// "cmd_OK", "cmd_Cancel".
#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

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

private:
    QLineEdit* addText(const char* objectName, const char* label, const QString& value);

    QFormLayout* m_form;
    QComboBox* m_type;
    QSpinBox* m_port;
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
