/*
 * Fills the configuration records with their defaults, moves SysConfig.ini into or out of those
 * records and the local-database globals, and sets the field captions of the tool's datasets.
 * ReadWriteSysConfigIni opens the file once as an OpenIni. In a read pass every value comes from
 * the snapshot taken at opening. In a write pass the entries are queued in pending and written as
 * one batch at the end, so the account-set keys, handled by ReadWriteAccountIni from the shared
 * kAccountKeys table, always go in the same direction as the rest.
 */
#include "DataPublic.h"

#include "Kt_DataFunction.h"
#include "LinksetBaseMDI.h"

namespace linkset {

namespace {

const QString kLocalSection = QStringLiteral("本地数据配置");
const QString kSystemSection = QStringLiteral("系统配置");
const QString kServiceSection = QStringLiteral("服务配置");
const QString kAccountSection = QStringLiteral("帐套配置");
const QString kDatabaseSection = QStringLiteral("数据库配置");
const QString kAdminPassKey = QStringLiteral("帐套管理员口令");

// How a key of the account set is read back.
enum class ReadRule {
    NonEmptyOnly,      ///< taken when the key holds text, else the value stays
    AsRead,            ///< taken as read; a missing key gives ""
    CurrentAsDefault,  ///< a missing key keeps the value
};

// One row of kAccountKeys gives the section, the key, the record field, how it is read back, and
// the default that InitAccountConfig puts in the field.
struct AccountKey {
    const char* section;  // nullptr: the administrator password, handled apart
    const char* key;
    // This is a pointer to member, so a single loop can read, write or reset any field of
    // _AccountConfig.
    QString _AccountConfig::*field;
    ReadRule rule;
    const char* defaultValue;
};

// In the order the file is written: 帐套配置, then 数据库配置.
const AccountKey kAccountKeys[] = {
    {"帐套配置", "帐套名称", &_AccountConfig::sAccountName, ReadRule::NonEmptyOnly, "澄川数据帐套"},
    {"帐套配置", "数据库名称", &_AccountConfig::sDataBase, ReadRule::AsRead, "Tundra5Q"},
    {"帐套配置", "项目名称", &_AccountConfig::sProjectName, ReadRule::NonEmptyOnly, "Kt_Tundra5Q"},
    {"帐套配置", "项目版本", &_AccountConfig::sProjectVersion, ReadRule::NonEmptyOnly, "1.0"},
    {"帐套配置", "过滤条件", &_AccountConfig::sFilter, ReadRule::CurrentAsDefault, "sProjectName='Kt_Tundra5Q' "},
    {nullptr, "帐套管理员口令", &_AccountConfig::sAdminPass, ReadRule::NonEmptyOnly, ""},
    {"数据库配置", "ktAccount脚本文件", &_AccountConfig::sAccountScript, ReadRule::CurrentAsDefault,
     "..\\SysData\\SQLScript\\ktAccount.SQL"},
    {"数据库配置", "自动备份模板master", &_AccountConfig::sAutoBackupTemplate, ReadRule::CurrentAsDefault,
     "..\\SysData\\SQLScript\\createAutoBackupJob.sql"},
    {"数据库配置", "帐套年结模板", &_AccountConfig::sYearEndTemplate, ReadRule::CurrentAsDefault,
     "..\\SysData\\SQLScript\\帐套年结模板.sql"},
    {"数据库配置", "数据库原型文件", &_AccountConfig::sPrototypeFile, ReadRule::AsRead,
     "..\\SysData\\Backup\\Tundra5Q.BAK"},
    {"数据库配置", "逻辑数据名", &_AccountConfig::sLogicalDataName, ReadRule::AsRead, "Tundra5Q_Data"},
    {"数据库配置", "逻辑日志名", &_AccountConfig::sLogicalLogName, ReadRule::AsRead, "Tundra5Q_Log"},
    {"数据库配置", "创建前脚本", &_AccountConfig::sBeforeCreateScript, ReadRule::AsRead, ""},
    {"数据库配置", "清理演示数据(初始化)脚本", &_AccountConfig::sInitializeScript, ReadRule::AsRead,
     "..\\SysData\\SQLScript\\initializeAll.SQL"},
    {"数据库配置", "创建后脚本", &_AccountConfig::sAfterCreateScript, ReadRule::AsRead, ""},
    {"数据库配置", "帐套年结前脚本", &_AccountConfig::sBeforeYearEndScript, ReadRule::AsRead,
     "..\\SysData\\SQLScript\\帐套年结前脚本.sql"},
    {"数据库配置", "帐套年结清理数据脚本", &_AccountConfig::sYearEndCleanScript, ReadRule::AsRead,
     "..\\SysData\\SQLScript\\帐套年结清理数据.SQL"},
    {"数据库配置", "帐套年结后脚本", &_AccountConfig::sAfterYearEndScript, ReadRule::AsRead,
     "..\\SysData\\SQLScript\\帐套年结后脚本.sql"},
};

// The section, key and default texts in the table are UTF-8 literals, so they are turned into
// QString here.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Example: a key present but empty gives "" under AsRead and CurrentAsDefault, and leaves the
// target unchanged under NonEmptyOnly; a missing key gives "" only under AsRead.
void readByRule(const OpenIni& ini, const QString& section, const QString& key, ReadRule rule, QString& target)
{
    const std::optional<QString> value = ini.text(section, key);
    switch (rule) {
    case ReadRule::NonEmptyOnly:
        if (value && !value->isEmpty())
            target = *value;
        break;
    case ReadRule::AsRead:
        target = value.value_or(QString());
        break;
    case ReadRule::CurrentAsDefault:
        if (value)
            target = *value;
        break;
    }
}

}  // namespace

bool InitStoreCheckerConfig(_StoreCheckerConfig& config)
{
    config.sCountField = QStringLiteral("nDeCount");
    config.sItemField = QStringLiteral("sItemID");
    config.sStoreField = QStringLiteral("sStoreID");
    return true;
}

bool InitAccountConfig(_AccountConfig& config)
{
    // The defaults come from the same table the ini pass uses, including "" for the administrator
    // password.
    for (const AccountKey& k : kAccountKeys)
        config.*k.field = utf8(k.defaultValue);
    return true;
}

bool InitSysConfig(_SysConfig& config)
{
    InitAccountConfig(config.Account);
    InitStoreCheckerConfig(config.StoreChecker);
    config.sTitle.clear();
    config.sUserTable = QStringLiteral("LogUsers");
    config.sUserKeyField = QStringLiteral("sID");
    config.sUserNameField = QStringLiteral("sUserName");
    config.sUserPassField = QStringLiteral("sPassWord");
    config.sServiceName = QStringLiteral("SQLSERVERAGENT");
    config.sServiceCaption = QStringLiteral("SQLServer代理服务");
    config.lProperty1Shown = true;
    config.lProperty2Shown = true;
    config.lProperty3Shown = false;
    config.sProperty1Caption = QStringLiteral("串号1");
    config.sProperty2Caption = QStringLiteral("串号2");
    config.sProperty3Caption.clear();
    config.sSessionYearField = QStringLiteral("nSessionYear");
    config.sSessionMonthField = QStringLiteral("nSessionMonth");
    config.sSessionStartDayField = QStringLiteral("dSessionStartDay");
    return true;
}

// The file is read only once, here; later text and bytes calls do not see entries queued by put.
OpenIni::OpenIni(const QString& path) : file(path), snapshot(file.read()) {}

std::optional<QString> OpenIni::text(const QString& section, const QString& key) const
{
    return platform::IniFile::textOf(snapshot, section, key);
}

std::optional<QByteArray> OpenIni::bytes(const QString& section, const QString& key) const
{
    return platform::IniFile::valueOf(snapshot, section, key);
}

void OpenIni::put(const QString& section, const QString& key, const QString& value)
{
    // Text values are queued in their GBK form. Password values go through putBytes because they
    // are already scrambled bytes.
    pending << platform::IniEntry{section, key, platform::IniFile::gbk(value)};
}

void OpenIni::putBytes(const QString& section, const QString& key, const QByteArray& value)
{
    pending << platform::IniEntry{section, key, value};
}

bool ReadWriteSysConfigIni(const QString& fileName, _SysConfig& config, bool force)
{
    // An empty name falls back to the main window's ini name only when Frm_MDI exists; otherwise
    // the empty path is used as it is.
    const QString path = fileName.isEmpty() && Frm_MDI ? Frm_MDI->sIniFileName : fileName;
    OpenIni ini(path);
    // With force off, a missing file is written from the current globals and record, which is how
    // a first run creates it.
    const bool write = force || !ini.file.exists();
    if (write) {
        ini.put(kLocalSection, QStringLiteral("SysMDBFile"), SysMDBFile);
        // ScramblePassword may throw here; nothing has been written yet because pending is written
        // only at the end, so the file is left as it was.
        ini.putBytes(kLocalSection, QStringLiteral("SysMDBPass"), ScramblePassword(SysMDBPass));
        // The title is written as this fixed text and not from config.sTitle, while reading takes
        // it into sTitle only when the key is non-empty.
        ini.put(kSystemSection, QStringLiteral("标题"), QStringLiteral("澄川软件"));
        ini.put(kServiceSection, QStringLiteral("sServiceName"), config.sServiceName);
        ini.put(kServiceSection, QStringLiteral("sServiceCaption"), config.sServiceCaption);
        ini.put(kSystemSection, QStringLiteral("期间年标志"), config.sSessionYearField);
        ini.put(kSystemSection, QStringLiteral("期间月标志"), config.sSessionMonthField);
        ini.put(kSystemSection, QStringLiteral("期间起始日期标志"), config.sSessionStartDayField);
    } else {
        readByRule(ini, kLocalSection, QStringLiteral("SysMDBFile"), ReadRule::CurrentAsDefault, SysMDBFile);
        // A missing or empty password value keeps the current SysMDBPass, so the installation's
        // password stays in force.
        if (const auto pass = ini.bytes(kLocalSection, QStringLiteral("SysMDBPass")); pass && !pass->isEmpty())
            SysMDBPass = UnscramblePassword(*pass);
        readByRule(ini, kSystemSection, QStringLiteral("标题"), ReadRule::NonEmptyOnly, config.sTitle);
        readByRule(ini, kServiceSection, QStringLiteral("sServiceName"), ReadRule::AsRead, config.sServiceName);
        readByRule(ini, kServiceSection, QStringLiteral("sServiceCaption"), ReadRule::AsRead,
                   config.sServiceCaption);
        readByRule(ini, kSystemSection, QStringLiteral("期间年标志"), ReadRule::CurrentAsDefault,
                   config.sSessionYearField);
        readByRule(ini, kSystemSection, QStringLiteral("期间月标志"), ReadRule::CurrentAsDefault,
                   config.sSessionMonthField);
        readByRule(ini, kSystemSection, QStringLiteral("期间起始日期标志"), ReadRule::CurrentAsDefault,
                   config.sSessionStartDayField);
    }
    // The same write flag decides the account-set sections, so one pass never reads some keys and
    // writes others.
    ReadWriteAccountIni(ini, config, write);
    // A read pass queues nothing, so the file is written only in a write pass.
    if (!ini.pending.isEmpty())
        ini.file.write(ini.pending);
    return true;
}

bool ReadWriteAccountIni(OpenIni& ini, _SysConfig& config, bool write)
{
    // When called on its own for a file that does not exist, this forces writing so the defaults
    // are stored instead of "" being read back.
    write = write || !ini.file.exists();
    _AccountConfig& account = config.Account;
    for (const AccountKey& k : kAccountKeys) {
        // A null section marks the administrator password. It lives in 帐套配置, is stored scrambled,
        // and is read only when non-empty, so its rule in the table is not consulted.
        const bool isPassword = k.section == nullptr;
        const QString section = isPassword ? kAccountSection : utf8(k.section);
        const QString key = utf8(k.key);
        if (write) {
            if (isPassword)
                ini.putBytes(section, key, ScramblePassword(account.*k.field));
            else
                ini.put(section, key, account.*k.field);
        } else if (isPassword) {
            if (const auto pass = ini.bytes(section, key); pass && !pass->isEmpty())
                account.*k.field = UnscramblePassword(*pass);
        } else {
            readByRule(ini, section, key, k.rule, account.*k.field);
        }
    }
    return true;
}

int SetFieldCaptions(platform::Dataset* dataset)
{
    if (!dataset)
        return 0;
    using framework::SetFieldProperty;
    // Without a main window a default-constructed record is used: empty captions and shown flags
    // true, true, false. Binding it to the const reference keeps it alive for the call.
    const _SysConfig& config = Frm_MDI ? Frm_MDI->SysConfig : _SysConfig{};
    const QString captions[3] = {config.sProperty1Caption, config.sProperty2Caption, config.sProperty3Caption};
    const bool shown[3] = {config.lProperty1Shown, config.lProperty2Shown, config.lProperty3Shown};
    // Every sProperty field first gets the generic caption with width -1; the loop below then sets
    // each one again with the configured caption, width 10 and visibility.
    for (int n = 1; n <= 3; ++n)
        SetFieldProperty(dataset, QStringLiteral("sProperty%1").arg(n), QStringLiteral("属性%1").arg(n), -1, true,
                         false);
    for (int n = 1; n <= 3; ++n) {
        // Example: an empty sProperty3Caption gives the caption "属性3".
        const QString caption = captions[n - 1].isEmpty() ? QStringLiteral("属性%1").arg(n) : captions[n - 1];
        SetFieldProperty(dataset, QStringLiteral("sProperty%1").arg(n), caption, 10, shown[n - 1], false);
    }
    struct Caption {
        const char* field;
        const char* caption;
        bool visible;
        int width;  // -1: unchanged
    };
    static const Caption kCaptions[] = {
        {"nID", "序号", true, 8},           {"sID", "编号", true, 10},
        {"sUserName", "用户名", true, 10},  {"sPassWord", "口令", true, 10},
        {"sShort", "简码", true, 10},       {"sUseage", "类别", true, 10},
        {"nLevel", "级别", true, 10},       {"sGroup", "组代码", true, 10},
        {"nInitCount", "期初数量", true, -1}, {"nDeCount", "本期数量+", true, -1},
        {"nLeCount", "本期数量-", true, -1}, {"nCount", "数量", true, -1},
        {"sDataBase", "数据库", true, 14},  {"sName", "名称", true, 14},
        {"sRunType", "管理方式", true, 9},  {"sProjectName", "项目名称", true, 12},
        {"sProjectVersion", "项目版本", true, 10}, {"sAdminPass", "管理员口令", false, 12},
        {"lEnable", "有效", true, -1},      {"lIsCreditVersion", "会计版本", true, 9},
        {"sComment", "备注信息", true, 12}, {"dCreate", "创建日期", true, 10},
        {"lSysFlag", "系统内建", true, 10},
    };
    // Each call passes the entry's width, where -1 leaves the width unchanged.
    for (const Caption& c : kCaptions)
        SetFieldProperty(dataset, QString::fromLatin1(c.field), utf8(c.caption), c.width, c.visible, false);
    return 1;
}

}  // namespace linkset
