#pragma once
// The configuration tool's globals, its three configuration records and the
// scrambler of the two passwords kept in SysConfig.ini.
//
// The scrambler combines every byte of a password's GBK form with one key
// byte by exclusive-or (the same call turns it back). The key byte lies in
// 0x01-0x1F: it never touches bits 5-7, so printable ASCII stays printable
// and GBK bytes stay at or above 0x80 - no NUL, CR or LF can result, and
// every scrambled value fits a profile line. A password that holds a control
// character or a character GBK lacks cannot be stored and is refused.
// Scrambling hides a password from a glance, nothing more: the ini file is
// created readable by its owner only.
#include <QByteArray>
#include <QString>

namespace linkset {

/// Name of the local database file, relative to the program folder or its
/// parent; replaced by the ini value and, at first activation, by the full
/// path found.
extern QString SysMDBFile;
/// Password of the local database: the installation's setting
/// (framework::LocalDatabasePassword) unless the ini holds another.
extern QString SysMDBPass;
/// Name of a log file the tool never writes.
extern const QString LogFileName;

/// The key byte of ScrambleText for both scrambled ini values.
inline constexpr char kScrambleKey = 0x16;

/// Every byte XORed with the key byte.
QByteArray ScrambleText(const QByteArray& text, char key = kScrambleKey);
/// The scrambled GBK form of a password. Throws framework::KtError when the
/// password holds a control character or a character GBK lacks.
QByteArray ScramblePassword(const QString& password);
/// The password of a scrambled ini value. Bytes that are not GBK text (a
/// lone lead byte) are kept as platform::DecodeGbkKeepingBytes keeps them,
/// so ScramblePassword writes the same bytes back.
QString UnscramblePassword(const QByteArray& scrambled);

/// Names of stock fields.
struct _StoreCheckerConfig {
    QString sCountField;
    QString sItemField;
    QString sStoreField;
};

/// The account set (帐套): its database, project, administrator password and
/// the paths of its scripts and templates (stored, never run).
struct _AccountConfig {
    QString sAccountName;
    QString sDataBase;
    QString sProjectName;
    QString sProjectVersion;
    QString sAdminPass;  ///< plain here, scrambled in the file
    QString sFilter;
    QString sAccountScript;
    QString sAutoBackupTemplate;
    QString sYearEndTemplate;
    QString sPrototypeFile;
    QString sLogicalDataName;
    QString sLogicalLogName;
    QString sBeforeCreateScript;
    QString sInitializeScript;
    QString sAfterCreateScript;
    QString sBeforeYearEndScript;
    QString sYearEndCleanScript;
    QString sAfterYearEndScript;
};

/// The tool's system configuration record.
struct _SysConfig {
    _AccountConfig Account;
    _StoreCheckerConfig StoreChecker;
    QString sTitle;
    QString sUserTable;
    QString sUserKeyField;
    QString sUserNameField;
    QString sUserPassField;
    QString sServiceName;
    QString sServiceCaption;
    bool lProperty1Shown = true;
    bool lProperty2Shown = true;
    bool lProperty3Shown = false;
    QString sProperty1Caption;
    QString sProperty2Caption;
    QString sProperty3Caption;
    QString sSessionYearField;
    QString sSessionMonthField;
    QString sSessionStartDayField;
};

}  // namespace linkset
