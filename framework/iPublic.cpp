#include "iPublic.h"

#include "Connection.h"
#include "ConnectionDialect.h"
#include "ConnectionString.h"
#include "DatabaseCheck.h"
#include "Dataset.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "LocalDatabase.h"
#include "PlainMessage.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "Variants.h"

#include <array>

namespace framework {

namespace {

const QString kConfigSql = QStringLiteral("Select * From KtConfig");
const QString kDefaultUserID = QStringLiteral("00000");
const QString kDefaultRegName = QStringLiteral("澄川软件系统");

/// Thrown when a step cannot run and the user has already been told why.
struct AlreadyReported {};

/// Whether the last reading of the configuration rows failed: the main
/// connection then has no string because of that failure, already told,
/// not because nobody set one.
bool configurationUnread = false;

QString configText(platform::Dataset* query, const char* name, const QString& typeLetter,
                   const QString& defaultValue)
{
    return platform::var::toText(
        ReadSysConfig(query, QString::fromLatin1(name), typeLetter, defaultValue, false));
}

/// Opens SysData.MDB; false when it failed the start-up check (the damage
/// notice was shown, and it is open read-only).
bool openLocalDatabase(TFrm_BaseMDI& mdi, TDMain& dm)
{
    QString connection = mdi.sLocalConnectionString;
    if (connection.isEmpty()) {
        // Quiet: the main window warned when it could not find the file.
        const QString path = mdi.LocateSystemFile(QString::fromLatin1(kSysDataFileName));
        if (path.isEmpty())
            throw AlreadyReported{};
        connection = JetConnectionString(path, JetStringForm::ConfigReader);
    }
    mdi.sLocalConnectionString = connection;
    dm.Conn_Local->setBasePath(mdi.sBasePath);
    if (connection != dm.Conn_Local->connectionString()) {
        dm.Conn_Local->close();
        dm.Conn_Local->setConnectionString(connection);
    }
    if (!dm.Conn_Local->isOpen())
        dm.Conn_Local->open();
    // Quiet when the opened-hook has checked it already: its notice was shown once.
    return CheckDatabaseAtStart(*dm.Conn_Local, ProgramBackupFolder());
}

/// Reads the configuration rows. The table is read once, up front: when it
/// cannot be read, that is one failure (one message, or none after the
/// damage notice), not one message per value.
void readConfigurationRows(TFrm_BaseMDI& mdi, TDMain& dm, bool localDamaged)
{
    platform::Dataset* query = dm.Qry_Local;
    query->close();
    query->setSql(kConfigSql);
    try {
        query->open();
    } catch (const std::exception&) {
        if (localDamaged)
            throw AlreadyReported{};  // the damage notice said what is wrong and what to do
        throw;
    }
    mdi.sMachineID = configText(query, "sMachineID", QStringLiteral("S"), mdi.sMachineID).trimmed();
    mdi.sNetConnectionString = configText(query, "sNetConnectionString", QString(), QString());
    if (mdi.sDefaultDataBase.isEmpty())
        mdi.sDefaultDataBase = configText(query, "sDefaultDataBase", QString(), QString());
    mdi.sRemoteConnectionString = configText(query, "sRemoteConnectionString", QString(), QString());
}

void pointMainConnection(TFrm_BaseMDI& mdi, TDMain& dm)
{
    QString connection = mdi.sNetConnectionString;
    const QString defaultDatabase = mdi.LoginInformation().sDefaultDataBase;
    if (!defaultDatabase.isEmpty() && !connection.isEmpty()) {
        // The login's database is the one the connection starts in.
        platform::ConnectionString cs = platform::ConnectionString::parse(connection);
        cs.setValue(QStringLiteral("Initial Catalog"), defaultDatabase);
        connection = cs.toString();
    }
    dm.Conn_Main->close();
    dm.Conn_Main->setBasePath(mdi.sBasePath);
    dm.Conn_Main->setConnectionString(connection);
}

void readUserAndUnit(TFrm_BaseMDI& mdi, TDMain& dm)
{
    if (dm.Conn_Main->connectionString().isEmpty()) {
        if (mdi.sLocalConnectionString.isEmpty() || configurationUnread)
            throw AlreadyReported{};
        throw KtError(QStringLiteral("主数据库的连接串为空，请先用数据访问配置工具设置。"));
    }
    // A database another program held past its check is not read now: the
    // busy notice is the one box, and the defaults stand for this run.
    bool busy = false;
    try {
        dm.Conn_Main->open();
        busy = DatabaseFoundBusy(*dm.Conn_Main);
    } catch (const std::exception&) {
        // The reading below meets the same failure and says it.
    }
    if (busy)
        return;
    platform::Dataset* query = dm.Qry_R;
    if (!mdi.sUserName.isEmpty()) {
        const QString sql = platform::dialect::firstRowOnly(
            DialectOf(*dm.Conn_Main), QStringLiteral("Select sID From logUsers Where sUserName=:sUserName"));
        query->setParam(QStringLiteral("sUserName"), mdi.sUserName);
        mdi.sUserID = platform::var::toText(GetSQLResultDef(query, sql, QStringLiteral("sID"), kDefaultUserID));
    }
    query->close();
    query->setSql(kConfigSql);
    mdi.sRegName = configText(query, "sRegName", QStringLiteral("S"), kDefaultRegName);
}

/// After a reading of the configuration that failed, and said so: the main
/// connection has no string because of it, and the windows opened later
/// need not say that again, one box each.
void mainDatabaseUnconfigured()
{
    if (configurationUnread && DMain && DMain->Conn_Main && DMain->Conn_Main->connectionString().isEmpty())
        DMain->Conn_Main->setFailureReported(true);
}

}  // namespace

bool ReadConfigs(bool ReadRows, bool ReadUser, bool Connect)
{
    try {
        if (!Frm_MDI || !DMain)
            throw KtError(QStringLiteral("主窗口或数据模块尚未建立。"));
        TFrm_BaseMDI& mdi = *Frm_MDI;
        TDMain& dm = *DMain;
        if (ReadRows) {
            configurationUnread = true;
            const bool localDamaged = Connect && !openLocalDatabase(mdi, dm);
            readConfigurationRows(mdi, dm, localDamaged);
            configurationUnread = false;
        }
        if (Connect)
            pointMainConnection(mdi, dm);
        if (ReadUser)
            readUserAndUnit(mdi, dm);
        return true;
    } catch (const AlreadyReported&) {
        mainDatabaseUnconfigured();
        return false;
    } catch (const std::exception& e) {
        ShowPlainMessage(QStringLiteral("[ReadConfigs]读取配置出错！\r") + ErrorText(e));
        mainDatabaseUnconfigured();
        return false;
    }
}

bool SetAFieldView(platform::Dataset* DataSet)
{
    struct Caption {
        const char* field;
        const char* caption;
    };
    static const std::array<Caption, 23> kCaptions{{
        {"sID", "编号"},
        {"OutID", "自定义号"},
        {"sName", "部门编号"},
        {"sShort", "简称"},
        {"sUseage", "报表类型"},
        {"lPassed", "审核否"},
        {"lSex", "性别"},
        {"nAge", "年龄"},
        {"dDate", "日期"},
        {"dCreate", "创建日"},
        {"sReportFile", "报表文件"},
        {"sMan", "科室负责人"},
        {"sPalace", "科室地址"},
        {"sComment", "备注"},
        {"sPhone", "联系电话"},
        {"nYear", "年报表"},
        {"nMonth", "月报表"},
        {"nDay", "日报表"},
        {"sTitle", "报表标题"},
        {"sCompany", "报表单位"},
        {"sInputer", "制表人"},
        {"sDeptID", "部门编号"},
        {"sSectionID", "科室编号"},
    }};
    try {
        for (const Caption& c : kCaptions) {
            const QString field = QString::fromLatin1(c.field);
            if (GetFieldNo(DataSet, field) >= 0)
                SetFieldProperty(DataSet, field, QString::fromUtf8(c.caption), 10, true, false);
        }
        return true;
    } catch (const std::exception& e) {
        throw KtError(QStringLiteral("[SetAFieldView]设置外观出错！\r") + ErrorText(e));
    }
}

void InitQmFilter(_QmFilter& Filter)
{
    Filter = _QmFilter{};  // invalid dates are "no date"; texts empty
}

}  // namespace framework
