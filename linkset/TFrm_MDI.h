#pragma once
// The configuration tool's only window. On four pages it edits the normal
// and the remote SQL Server profile, opens the application-server settings
// and edits four network settings; it tests a profile, lists a server's
// databases, opens the ping window, and on "确 定" stores everything as
// KtConfig rows of the local database in one transaction.
//
// The programs' embedded engine counts as a server: a profile on "." with no
// port opens <base>/SysData/<database>.db, and its database list is the
// *.db files there.
//
// The rows themselves are the configuration store's (ConfigStore): after a
// start that failed, "确 定" refuses to save, since the defaults shown must
// not overwrite rows that were never read. Every button and key runs through
// the guarded command path: a failure is one message, never the end of the
// program.
#include "ConfigStore.h"
#include "LinksetBaseMDI.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace platform {
class Connection;
class Dataset;
}  // namespace platform

namespace linkset {

class IcmpEcho;
class ProfilePage;

class TFrm_MDI : public TFrm_BaseMDI {
    Q_OBJECT
public:
    /// echo: the ping window's ICMP client (default: the system's).
    explicit TFrm_MDI(QWidget* parent = nullptr, const QString& programFolder = QString(),
                      IcmpEcho* echo = nullptr);
    ~TFrm_MDI() override;

    /// The tool's title, also the application's.
    static QString applicationTitle();
    /// Seconds a profile connection waits for the server's login and each query.
    static constexpr int kServerTimeoutSeconds = 30;

    void InitData() override;

    /// The profile's connection string from its page (profile clamped to 0..1).
    /// With apply, CheckInput runs first (false: nothing changes) and the
    /// string goes to the profile's connection, closed. Throws KtError
    /// "[BuildConnString生成连接脚本出错！]..." on an error.
    bool BuildConnString(QString& connectionString, bool apply, int profile);
    /// Fills the page's defaults (server ".", user "sa"); false with a
    /// message when the passwords differ or the port exceeds 65535.
    bool CheckInput(int profile);
    /// Lists the server's databases into the drop-down (query null: Qry_Main).
    bool RefreshDatabaseList(platform::Dataset* query, QComboBox* dropDown);
    /// Loads the rows into the pages; false (with a message) on an error.
    bool InitializeDataView();
    /// Stores the rows in one transaction. Throws KtError "[SaveData]..." on an error.
    bool SaveData();
    /// Whether the rows were loaded, so that saving may replace them.
    bool isLoaded() const { return m_store && m_store->isLoaded(); }
    /// The configuration store; null until the first activation.
    ConfigStore* store() const { return m_store.get(); }

    /// Appends an item with a value and a description to an image drop-down.
    static void AddImageComboItem(QComboBox* items, const QVariant& value, const QString& description);

    ProfilePage* page(int profile) const { return m_pages[profile == 0 ? 0 : 1]; }
    platform::Dataset* Qry_Main = nullptr;
    platform::Dataset* Qry_Remote = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    QWidget* buildMidasPage();
    QWidget* buildNetworkPage();
    void cmd_YesClick();
    void cmd_TestClick();
    void cmd_CloseClick();
    void cmd_RefreshDBClick();
    void cmd_RefreshDBRemoteClick();
    void btn_PingClick();
    void cmd_SetMIDASClick();

    /// How a KtConfig row shows in the editors and how they give it back.
    struct RowEditor {
        std::function<void(const QVariant&)> show;
        std::function<QVariant()> take;
    };
    /// The one table of rows and their editors, in ConnectionWindowRows order.
    void bindEditors();
    RowEditor editorFor(const ConfigRow& row);
    /// Shows the store's values / hands the editors' values to the store.
    void showValues();
    void takeValues();
    /// Whether the editors hold changes not saved (false before a load).
    bool hasUnsavedEdits();
    /// Asked before the window closes: true when it may close. Unsaved
    /// changes ask save / discard / stay; a save that fails keeps it open.
    bool FormCloseQuery();

    platform::Connection* profileConnection(int profile) const;
    /// The profile's query, on the profile's connection whatever step of
    /// the start failed.
    platform::Dataset* profileQuery(int profile) const;
    int activeProfile() const;
    QString builtString(int profile);
    QStringList databaseNames(platform::Dataset* query);

    IcmpEcho* m_echo;
    QTabWidget* m_pcMain = nullptr;
    ProfilePage* m_pages[2] = {nullptr, nullptr};
    QComboBox* m_netTransMode = nullptr;
    QComboBox* m_programRole = nullptr;
    QComboBox* m_netSpeed = nullptr;
    QComboBox* m_threadEnable = nullptr;
    std::vector<RowEditor> m_editors;
    std::unique_ptr<ConfigStore> m_store;
};

}  // namespace linkset
