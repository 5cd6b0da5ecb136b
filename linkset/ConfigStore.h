#pragma once
// The tool's configuration as plain rules, without any widget: SysConfig.ini
// read into the system record and the globals, the local database opened,
// the eighteen KtConfig rows of the connection window (ConfigRows.h) read
// and stored, and the ten application-server rows. The window shows the
// values, hands back what its editors hold, and asks before saving.
//
// The promises kept here:
//  - rows are stored only after they were read: after a start that failed
//    (the ini, the database or the rows), the defaults on screen never
//    overwrite rows nobody saw, and every call that needs the database
//    refuses with a reason instead of reaching for a connection never opened;
//  - reading creates the missing profile rows, and saving writes the
//    eighteen rows, each in one transaction: all or none. A failure leaves
//    the table as it was and the values as the user left them;
//  - the application-server rows are written all ten or none.
//
//     ConfigStore store(DMain->Conn_Local, DMain->Qry_Local);
//     store.readIni(sIniFileName, SysConfig);   // throws when unreadable
//     store.open(sLocalConnectionString);       // throws when it cannot open
//     store.load();                             // the rows; throws
//     store.setValue(row, QStringLiteral("SRV1"));
//     store.save();                             // all eighteen, or none
#include "ConfigRows.h"
#include "DataDefine.h"

#include <QVariant>

#include <vector>

namespace framework {
struct _MIDASConnectConfig;
}

namespace platform {
class Connection;
class Dataset;
}  // namespace platform

namespace linkset {

class ConfigStore {
public:
    enum class State {
        NothingLoaded,  ///< never read, or the start failed: saving is refused
        Loaded,         ///< the values are the stored rows
        Edited,         ///< the values differ from the ones shown after the load
    };

    /// local: the local database's connection; query: a dataset on it for
    /// KtConfig (its SQL is set before every use). Neither is owned.
    ConfigStore(platform::Connection* local, platform::Dataset* query);

    /// Reads SysConfig.ini into the record and the DataDefine globals, or
    /// writes it with the defaults when it does not exist. Throws what the
    /// file access throws (a folder or a file that cannot be read).
    void readIni(const QString& iniFileName, _SysConfig& config);
    /// Opens the local database with the string. Throws on failure; the
    /// store then stays closed.
    void open(const QString& connectionString);
    bool isOpen() const;

    /// Reads the rows (ConnectionWindowRows order); the missing profile rows
    /// are created with their defaults in one transaction. Throws on any
    /// failure (a KtError already reported when a row could not be created):
    /// the state is then NothingLoaded and nothing was created.
    void load();
    /// Drops the edits and reads the rows again (load).
    void reload() { load(); }
    /// Stores the values, all eighteen rows in one transaction. Throws
    /// KtError "[SaveData]保存配置出错！\r…" on a failure, and a KtError
    /// saying so when nothing was loaded; the table and the values stay as
    /// they were.
    void save();
    /// Takes the values as now set for the unedited ones. The window hands
    /// back what its editors show right after a load, which may differ in
    /// form from the rows (a connection string rebuilt from its page, a
    /// number read as text): only later changes count as edits.
    void markShown();
    /// Ends the session without storing: the edits are dropped and nothing
    /// is read or stored until the next load.
    void close();

    /// Why a call was refused: the database is not open / nothing was loaded.
    static QString notOpenText();
    static QString notLoadedText();

    State state() const;
    bool isLoaded() const { return m_loaded; }
    /// Values by row (ConnectionWindowRows order): as stored, as defaults
    /// before a load, or as set.
    const QVariant& value(int row) const { return m_values.at(size_t(row)); }
    QVariant value(const QString& name) const;
    void setValue(int row, const QVariant& value);

    /// The application-server rows: read (false: reported, the record
    /// unchanged) and written all or none (false: reported). Both throw a
    /// KtError when the database is not open.
    bool readMidas(framework::_MIDASConnectConfig& config);
    bool writeMidas(const framework::_MIDASConnectConfig& config);

private:
    void requireOpen() const;
    void openQuery(const QString& sql);
    /// The query's row for the name (ignoring case, as the readers match).
    bool hasRow(const QString& name);

    platform::Connection* m_connection;
    platform::Dataset* m_query;
    std::vector<QVariant> m_values;
    std::vector<QVariant> m_stored;
    std::vector<QVariant> m_shown;  ///< the values as the window first showed them
    bool m_loaded = false;
};

}  // namespace linkset
