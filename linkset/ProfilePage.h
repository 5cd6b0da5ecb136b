#pragma once
// The editors of one connection profile: server and port, user, password
// twice, default database with its refresh button, trusted login and
// encryption. The normal and the remote page are two of these; the remote
// page's components carry "Remote" in their names (txt_RemoteServer,
// cbx_RemoteDataBase, cmd_RefreshDBRemote ...).
#include "ConnectionProfile.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace platform {
struct GridStyle;
}

namespace linkset {

class ProfilePage : public QWidget {
    Q_OBJECT
public:
    /// profile: 0 normal, 1 remote.
    ProfilePage(int profile, QWidget* parent = nullptr);

    int profile() const { return m_profile; }
    /// "普通连接" or "远程连接", as the page's messages begin.
    QString profileTitle() const;

    QLineEdit* server = nullptr;
    QLineEdit* port = nullptr;
    QLineEdit* user = nullptr;
    QLineEdit* pass1 = nullptr;
    QLineEdit* pass2 = nullptr;
    QComboBox* database = nullptr;
    QToolButton* refresh = nullptr;
    QCheckBox* trust = nullptr;
    QCheckBox* encrypt = nullptr;

    /// What the page holds, for the connection string.
    ProfileInput input() const;
    /// The user and password editors are usable exactly without a trusted login.
    void applyTrust();
    /// Replaces the drop-down's items and keeps the typed text.
    void setDatabaseNames(const QStringList& names);
    /// Dresses the page's text editors and drop-down in a style (the data
    /// module's editor style on the remote page): background, text colour
    /// and font where the style sets them.
    void applyEditorStyle(const platform::GridStyle& style);

private:
    int m_profile;
};

}  // namespace linkset
