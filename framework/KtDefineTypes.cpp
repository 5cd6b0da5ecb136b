/*
 * Validates application codes, hands out the fixed environment blocks, formats version text, lists
 * the cost-mode names and fills server set-up records with defaults. Each environment getter
 * builds its block once, on its first call, through makeEnvironment, which adds the signature and
 * the two option values of 1. The Linkset block is written out directly instead.
 * InitDataConnectionConfig chains into InitMIDASConnectConfig with the same block.
 */
#include "KtDefineTypes.h"

namespace framework {

bool IsValidAppCode(const QString& code)
{
    // size() counts UTF-16 units; because every accepted character is ASCII, this is also the byte
    // count.
    if (code.size() > kAppCodeMaxLength)
        return false;
    for (QChar c : code) {
        // Any code unit above 0x7F rejects the whole code, and so does each half of a surrogate
        // pair. An empty code passes.
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

namespace {

_AppEnvironment makeEnvironment(int major, int minor, const char* code)
{
    // The two 1s fill nOption1 and nOption2, following the field order of _AppEnvironment.
    return _AppEnvironment{kAppSignature, major, minor, 1, 1, QString::fromLatin1(code)};
}

}  // namespace

const _AppEnvironment& MainEnvironmentV1()
{
    static const _AppEnvironment env = makeEnvironment(1, 0, "Kt_Hospital");
    return env;
}

const _AppEnvironment& MainEnvironmentV2()
{
    static const _AppEnvironment env = makeEnvironment(2, 0, "Kt_Tundra5Q");
    return env;
}

const _AppEnvironment& ChildEnvironmentV1()
{
    static const _AppEnvironment env = makeEnvironment(2, 0, "Kt_Corvix");
    return env;
}

const _AppEnvironment& ChildEnvironmentV2()
{
    static const _AppEnvironment env = makeEnvironment(3, 0, "Kt_Tundra5Q");
    return env;
}

const _AppEnvironment& LinksetSetupEnvironment()
{
    // Built without makeEnvironment, so the signature, minor and both options stay 0 and the code
    // is empty.
    static const _AppEnvironment env{0, 2, 0, 0, 0, QString()};
    return env;
}

QString VersionTextDotted(const _AppEnvironment& env)
{
    return QStringLiteral("%1.%2.%3").arg(env.sAppCode).arg(env.nMajor).arg(env.nMinor);
}

QString VersionTextSpaced(const _AppEnvironment& env)
{
    // For example, ChildEnvironmentV2 gives "Kt_Tundra5Q 3.0".
    return QStringLiteral("%1 %2.%3").arg(env.sAppCode).arg(env.nMajor).arg(env.nMinor);
}

const std::array<_NumberNameValue, 7>& CostModeNames()
{
    static const std::array<_NumberNameValue, 7> names{{
        {0, QStringLiteral("默认(系统设置)"), {}},
        {1, QStringLiteral("手工调整"), {}},
        {2, QStringLiteral("移动加权"), {}},
        {3, QStringLiteral("加权平均"), {}},
        {4, QStringLiteral("个别计价"), {}},
        {5, QStringLiteral("先入先出"), {}},
        {6, QStringLiteral("先入后出"), {}},
    }};
    return names;
}

// The three initialisers take the block by value: a caller may pass the
// record's own head.
bool InitSetupCall(_SetupCall& call, _AppEnvironment env)
{
    call.Env = std::move(env);
    call.pConfig1 = nullptr;
    call.pConfig2 = nullptr;
    return true;
}

bool InitDataConnectionConfig(_DataConnectionConfig& config, _AppEnvironment env)
{
    // Env must take its copy here, before env is moved into the MIDAS initialiser at the return.
    config.Env = env;
    config.nDataOption = 0;
    config.sDataOption.clear();
    return InitMIDASConnectConfig(config.MIDAS, std::move(env));
}

bool InitMIDASConnectConfig(_MIDASConnectConfig& config, _AppEnvironment env)
{
    config.Env = std::move(env);
    config.nMidasConnectionType = 1;
    config.sMidasServerHostURL = QStringLiteral("127.0.0.1");
    config.sMidasServerName.clear();
    config.sMidasServerGUID.clear();
    config.nMidasServerSocketPort = 211;
    config.sMidasServerWebProxy.clear();
    config.sMidasServerWebUserName.clear();
    config.sMidasServerWebPassWord.clear();
    config.sMidasServerWebProxyByPass.clear();
    config.sMidasServerInterceptGUID.clear();
    return true;
}

}  // namespace framework
