#pragma once
// The data module every program (but the photo desk) holds once: the
// database connections, the scratch and configuration queries, the image
// lists of menus, tool bars and navigation bars, and the named grid and
// editor styles the windows refer to. Windows reach it through DMain.
//
// The module exists in three layouts:
//   Billing (outpatient billing, medicine register): Conn_Local and Conn_Main
//     on SysData.MDB, Conn_Remote for the remote profile;
//   Server (statistics, case records): Conn_Main on the SQL Server database,
//     no Conn_Remote; the configuration reader sets the connections;
//   Linkset (the configuration tool): the three connections and Qry_Local;
//     the tool sets them itself at its first activation.
// Every connection starts without a connection string: what a connection
// opens is always set at run time, so no server credential is built in.
// Connections and queries carry their names as objectName.
#include "GridStyle.h"
#include "ImageList.h"
#include "StyleRepository.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

namespace platform {
class Connection;
class Dataset;
}  // namespace platform

namespace framework {

class TDM_Base : public QObject {
    Q_OBJECT
public:
    enum class Layout { Billing = 1, Server = 2, Linkset = 3 };

    explicit TDM_Base(Layout layout, QObject* parent = nullptr);
    ~TDM_Base() override;

    Layout layout() const { return m_layout; }

    platform::Connection* Conn_Local = nullptr;   ///< the local database SysData.MDB
    platform::Connection* Conn_Main = nullptr;    ///< the main database of nearly every query
    platform::Connection* Conn_Remote = nullptr;  ///< remote profile; none in the Server layout
    platform::Dataset* Qry_R = nullptr;           ///< scratch query on Conn_Main
    platform::Dataset* Qry_Local = nullptr;       ///< KtConfig query on Conn_Local

    /// 24 x 24, 513 images and 16 x 16, 599 images; none in the Linkset layout.
    std::unique_ptr<platform::ImageList> ImgLst_Large;
    std::unique_ptr<platform::ImageList> ImgLst_Main;

    /// The look of the bill windows' and the configuration tool's editors.
    platform::GridStyle StyleController;
    /// The named styles ("Golden", "Summer", "Dark", "Depth" ...).
    platform::StyleRepository StyleRepository;
    /// Which named style dresses each part of a tree list ("Background" -> "Dark" ...).
    QHash<QString, QString> UserStyleSheet;

    /// A named style, looked up ignoring case; an empty style when unknown.
    platform::GridStyle style(const QString& name) const { return StyleRepository.style(name); }

private:
    void addStyles();

    Layout m_layout;
};

}  // namespace framework
