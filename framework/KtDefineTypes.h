#pragma once
// Plain records that travel between the windows, the framework bases and the
// outside library KtCommData, and the routines that put defaults into the
// application-server set-up records.
//
// The programs and the outside library are built together from this header,
// so texts are QString and Variants QVariant; what both sides must agree on is
// the fields, their order, their meaning and that a fresh request is
// "zero-filled": every member below has a default initialiser, so `_SelectBase
// req{};` (or `_SelectBase req;`) is all zero, false and empty. An empty
// QVariant() is the unassigned Variant a zero-filled record holds.
//
// Raw byte blocks of the original layouts (the environment block's reserved
// bytes, padding and the unnamed blocks of the memory-only records) are
// omitted: nothing reads them. Unnamed texts, integers and Variants of the
// memory-only records are kept as numbered spare fields so the records keep
// their shape.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>

namespace framework {

/// Longest application code the environment block can hold (single-byte characters).
inline constexpr int kAppCodeMaxLength = 254;
/// The value every program puts into _AppEnvironment::nSignature.
inline constexpr int kAppSignature = 152;

/// Identifies the calling program; heads most records handed to the outside library.
struct _AppEnvironment {
    qint32 nSignature = 0;
    qint32 nMajor = 0;
    qint32 nMinor = 0;
    qint32 nOption1 = 0;  ///< 1 in every program; nothing reads it
    qint32 nOption2 = 0;  ///< 1 in every program; nothing reads it
    QString sAppCode;     ///< at most kAppCodeMaxLength ASCII characters (IsValidAppCode)

    friend bool operator==(const _AppEnvironment&, const _AppEnvironment&) = default;
};

/// True when the code fits the block: at most 254 characters, each a single byte (ASCII).
bool IsValidAppCode(const QString& code);

/// The environment constants of the two framework bases. "V1" is the base of
/// Billwright and Medicines, "V2" that of Statfold and Carewick.
const _AppEnvironment& MainEnvironmentV1();   ///< 152, 1, 0, 1, 1, "Kt_Hospital"
const _AppEnvironment& MainEnvironmentV2();   ///< 152, 2, 0, 1, 1, "Kt_Tundra5Q"
const _AppEnvironment& ChildEnvironmentV1();  ///< 152, 2, 0, 1, 1, "Kt_Corvix"
const _AppEnvironment& ChildEnvironmentV2();  ///< 152, 3, 0, 1, 1, "Kt_Tundra5Q"
/// Linkset has no block of its own; its set-up call sends major 2 and zeros.
const _AppEnvironment& LinksetSetupEnvironment();

/// About text of Billwright and Medicines: code.major.minor ("Kt_Hospital.1.0").
QString VersionTextDotted(const _AppEnvironment& env);
/// About text of Statfold: "code major.minor" ("Kt_Tundra5Q 2.0").
QString VersionTextSpaced(const _AppEnvironment& env);

/// Request and answer of the base-data picker SelectBase.
struct _SelectBase {
    _AppEnvironment Env;        ///< copy of the main window's block
    QString sTable;             ///< table to pick from
    qint32 nKind = 0;           ///< 2 when filled by the selection catalogue
    qint32 nSearchMode = 0;     ///< 0 normal; 2 search on sSearchField
    QString sKeyField;          ///< "sID" or "nID"
    QString sIDPrefix;          ///< key prefix ("BM" for sections)
    QString sNameField;         ///< "sName" or "sUserName"
    QString sSearchField;       ///< column searched when nSearchMode is 2
    QString sSpare1;
    QString sKeyType;           ///< "S" text keys, "N" numeric keys
    QVariant vKey;              ///< answer: key of the chosen row
    QVariant vName;             ///< answer: name of the chosen row
    QString sSpare2;
    QString sFilter;            ///< SQL condition without "Where"
    QString sCaption;           ///< picker title
    bool lEditorTag = false;
    QString sSpare3;
    QString sSpare4;
    qint32 nLookupOption = 0;
    bool lLookupOption = false;
    std::array<QString, 10> sExtraField;   ///< sExtraField1..10 at [0]..[9]
    std::array<QVariant, 10> vExtraValue;  ///< answer: vExtraValue1..10, same positions
};

/// Argument of the main window's EditBaseData hook: a _SelectBase followed by two Variants.
struct _EditBaseData : _SelectBase {
    QVariant vValue1;
    QVariant vValue2;
};

/// Application-server connection settings; each field is the KtConfig row of the same name.
struct _MIDASConnectConfig {
    _AppEnvironment Env;
    qint32 nMidasConnectionType = 0;
    QString sMidasServerHostURL;
    QString sMidasServerName;
    QString sMidasServerGUID;
    qint32 nMidasServerSocketPort = 0;
    QString sMidasServerWebProxy;
    QString sMidasServerWebUserName;
    QString sMidasServerWebPassWord;
    QString sMidasServerWebProxyByPass;
    QString sMidasServerInterceptGUID;
};

struct _DataConnectionConfig {
    _AppEnvironment Env;
    qint32 nDataOption = 0;   ///< nothing reads it
    QString sDataOption;      ///< nothing reads it
    _MIDASConnectConfig MIDAS;
};

/// Argument of the outside SetupLinkset; the caller owns the configuration records.
struct _SetupCall {
    _AppEnvironment Env;
    _DataConnectionConfig* pConfig1 = nullptr;
    _DataConnectionConfig* pConfig2 = nullptr;
};

/// Optional argument of the outside AboutKtSystems.
struct _OemInfo {
    std::array<QString, 10> sOemText;  ///< sOemText1..10 at [0]..[9]
    qint32 nOemValue = 0;
};

/// Work description a child window carries (memory only). Only sBillTable,
/// sListTable and sIDPrefix are read; the unnamed fields are spares.
struct _WorkTable {
    _AppEnvironment Env;
    QString sSpareText1;
    QString sBillTable;
    QString sListTable;
    QString sSpareText2;
    QString sSpareText3;
    QString sIDPrefix;
    qint32 nSpareValue1 = 0;
    QString sSpareText4;
    QString sSpareText5;
    qint32 nSpareValue2 = 0;
    QString sSpareText6;
    QString sSpareText7;
    qint32 nSpareValue3 = 0;
};

/// Work description of the second child-window variant; the added texts are unused.
struct _WorkTable2 : _WorkTable {
    std::array<QString, 21> sSpareTexts;
};

/// Login record of the second main-window variant (memory only).
struct _LoginInformation {
    _AppEnvironment Env;
    QString sSpareText1;
    QString sSpareText2;
    QString sDefaultDataBase;
    QString sSpareText3;
    QString sSpareText4;
    QString sSpareText5;
    QString sUserName;
    QString sUserPass;
    QString sSpareText6;
    QString sSpareText7;
};

/// Bill view request (memory only); nothing builds or reads one.
struct _ViewBill {
    _AppEnvironment Env;
    qint32 nSpareValue = 0;
    std::array<QString, 5> sSpareTexts;
    std::array<QVariant, 6> vSpareValues;
};

/// Number/name/value entry. (Linkset's own variant holds one int nValue instead
/// of the six Variants; it defines that type itself.)
struct _NumberNameValue {
    qint32 nNumber = 0;
    QString sName;
    std::array<QVariant, 6> aValues;
};

/// The seven stock-costing methods, numbers 0 to 6, values empty.
const std::array<_NumberNameValue, 7>& CostModeNames();

/// Query conditions of the statistics program (memory only). A null (invalid)
/// QDateTime stands for the "no date" value -700000 of the original records.
struct _QmFilter {
    QString sCondition;   ///< nothing reads it
    QDateTime dBegin;
    QDateTime dEnd;
    QString sTypeID;      ///< key of the chosen report type
    QString sYear;
    QString sMonth;
    QString sDay;
    QString sSpareText1;
    QString sSpareText2;
    QString sSpareText3;
};

/// Copies env into Env and clears both configuration pointers; true.
bool InitSetupCall(_SetupCall& call, _AppEnvironment env);
/// Copies env, clears the data options and initialises MIDAS with env; true.
bool InitDataConnectionConfig(_DataConnectionConfig& config, _AppEnvironment env);
/// Copies env; type 1, host "127.0.0.1", port 211, every other text empty; true.
bool InitMIDASConnectConfig(_MIDASConnectConfig& config, _AppEnvironment env);

}  // namespace framework
