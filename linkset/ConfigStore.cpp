/*
 * Holds the connection window's configuration as three vectors indexed like ConnectionWindowRows:
 * the edited values, the values last loaded or stored, and the values last shown. open reconnects
 * the local database, load reads every row in one transaction and creates missing profile rows,
 * and save writes all rows back in one transaction; both leave the three vectors equal. state
 * compares edited with shown values, and close drops edits. readMidas and writeMidas reuse the
 * same query for the MIDAS settings.
 */
#include "ConfigStore.h"

#include "Connection.h"
#include "DataPublic.h"
#include "Dataset.h"
#include "KtDefineTypes.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "Variants.h"

namespace linkset {

namespace {

const QString kConfigSql = QStringLiteral("Select * From KtConfig ");
const QString kMidasSql = QStringLiteral("select * from ktConfig ");

std::vector<QVariant> defaultValues()
{
    std::vector<QVariant> values;
    for (const ConfigRow& row : ConnectionWindowRows())
        values.push_back(row.defaultValue);
    return values;
}

}  // namespace

// All three vectors start from the defaults, so value and state work before any load.
ConfigStore::ConfigStore(platform::Connection* local, platform::Dataset* query)
    : m_connection(local), m_query(query), m_values(defaultValues()), m_stored(m_values), m_shown(m_values)
{
}

void ConfigStore::readIni(const QString& iniFileName, _SysConfig& config)
{
    ReadWriteSysConfigIni(iniFileName, config, false);
}

void ConfigStore::open(const QString& connectionString)
{
    if (!m_connection)
        throw framework::KtError(QStringLiteral("本地数据库的连接尚未创建！"));
    // Cleared before reconnecting, so that if open throws, save still refuses to write.
    m_loaded = false;
    m_query->close();
    m_connection->close();
    m_connection->setConnectionString(connectionString);
    m_connection->open();
}

bool ConfigStore::isOpen() const
{
    return m_connection && m_query && m_connection->isOpen();
}

QString ConfigStore::notOpenText()
{
    return QStringLiteral("本地数据库没有打开，配置无法读取或保存！请检查本地数据库后重新打开本程序。");
}

QString ConfigStore::notLoadedText()
{
    return QStringLiteral("配置没有读取成功，不能保存！请检查本地数据库后重新打开本程序。");
}

void ConfigStore::requireOpen() const
{
    if (!isOpen())
        throw framework::KtError(notOpenText());
}

void ConfigStore::openQuery(const QString& sql)
{
    m_query->close();
    m_query->setSql(sql);
    m_query->open();
}

bool ConfigStore::hasRow(const QString& name)
{
    return m_query->locate(QStringLiteral("sName"), QVariantList{name}, true, false);
}

void ConfigStore::load()
{
    m_loaded = false;
    requireOpen();
    std::vector<QVariant> values = defaultValues();
    try {
        openQuery(kConfigSql);
        // The rows created here describe one configuration with the others.
        platform::Transaction transaction(*m_connection);
        const auto rows = ConnectionWindowRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const ConfigRow& row = rows[i];
            // Whether the row is missing is decided before ReadSysConfig, which may create it, and
            // checked again after it to see whether the creation failed.
            const bool creates = row.created && !hasRow(row.name);
            values[i] = framework::ReadSysConfig(m_query, row.name, row.type, row.defaultValue, row.created);
            // ReadSysConfig reports a row it could not create and goes on:
            // the first such row ends the load, so that one message is shown.
            if (creates && !hasRow(row.name))
                throw framework::KtError(QStringLiteral("配置[%1]无法写入本地数据库！").arg(row.name), true);
        }
        transaction.commit();
    } catch (...) {
        m_query->close();  // its rows may show writes that were rolled back
        throw;
    }
    // The vectors change only after the commit, so a failed load leaves the previous values in
    // place.
    m_values = values;
    m_shown = values;
    m_stored = std::move(values);
    m_loaded = true;
}

void ConfigStore::save()
{
    // Refused unless load succeeded, so that values never read from the database do not overwrite
    // its rows.
    if (!m_loaded)
        throw framework::KtError(notLoadedText());
    try {
        requireOpen();
        openQuery(kConfigSql);
        try {
            // The eighteen rows describe one configuration: all or none.
            platform::Transaction transaction(*m_connection);
            const auto rows = ConnectionWindowRows();
            for (size_t i = 0; i < rows.size(); ++i)
                framework::WriteSysConfig(m_query, rows[i].name, rows[i].type, m_values[i], 1, false);
            transaction.commit();
        } catch (...) {
            m_query->close();  // its rows may show writes that were rolled back
            throw;
        }
    } catch (const std::exception& e) {
        // A failure deriving from std::exception is rethrown as one KtError: the [SaveData] tag, a
        // carriage return, then the original text.
        throw framework::KtError(QStringLiteral("[SaveData]保存配置出错！\r") + framework::ErrorText(e));
    }
    m_stored = m_values;
    m_shown = m_values;
}

void ConfigStore::markShown()
{
    m_shown = m_values;
}

void ConfigStore::close()
{
    // Unsaved edits are dropped by restoring the last stored values.
    m_values = m_stored;
    m_shown = m_stored;
    m_loaded = false;
    if (m_query)
        m_query->close();
}

ConfigStore::State ConfigStore::state() const
{
    if (!m_loaded)
        return State::NothingLoaded;
    for (size_t i = 0; i < m_values.size(); ++i) {
        // Any one differing value, such as a port changed after markShown, makes the state Edited.
        if (!platform::var::equals(m_values[i], m_shown[i]))
            return State::Edited;
    }
    return State::Loaded;
}

QVariant ConfigStore::value(const QString& name) const
{
    const auto rows = ConnectionWindowRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Names match ignoring case, so "SSERVERNAME" finds sServerName; an unknown name gives an
        // invalid QVariant.
        if (rows[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return m_values[i];
    }
    return {};
}

void ConfigStore::setValue(int row, const QVariant& value)
{
    // at() throws std::out_of_range for a row outside 0 to 17, since there are 7 × 2 + 4 = 18
    // rows.
    m_values.at(size_t(row)) = value;
}

bool ConfigStore::readMidas(framework::_MIDASConnectConfig& config)
{
    requireOpen();
    m_query->close();
    m_query->setSql(kMidasSql);  // the reading routine opens it
    return framework::ReadSysMIDASConfig(m_query, config, QString());
}

bool ConfigStore::writeMidas(const framework::_MIDASConnectConfig& config)
{
    requireOpen();
    return framework::WriteSysMIDASConfig(m_query, config, QString());
}

}  // namespace linkset
