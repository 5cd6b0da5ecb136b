/*
 * Tests the plain record types and their helpers. It checks that new select and edit requests
 * start zeroed with unassigned variants, and it pins down the fixed environment values and the two
 * version-text forms. It also covers the limits on application codes, how the config and
 * setup-call initialisers reset their records, and the fixed table of cost-mode names.
 */
#include "QStringPrinter.h"
#include "KtDefineTypes.h"

#include <gtest/gtest.h>

using namespace framework;

TEST(KtDefineTypes, FreshSelectRequestIsAllZero)
{
    _SelectBase request;
    request.Env = MainEnvironmentV1();
    request.sTable = QStringLiteral("Fittings");

    EXPECT_EQ(request.nKind, 0);
    EXPECT_EQ(request.nSearchMode, 0);
    EXPECT_EQ(request.nLookupOption, 0);
    EXPECT_FALSE(request.lEditorTag);
    EXPECT_FALSE(request.lLookupOption);
    EXPECT_TRUE(request.sFilter.isEmpty());
    EXPECT_TRUE(request.sKeyField.isEmpty());
    // The platform's null is a different value, so a new request carries no value at all rather
    // than a null.
    EXPECT_FALSE(request.vKey.isValid());  // unassigned, not Null
    EXPECT_FALSE(request.vName.isValid());
    // All ten extra field and value slots are checked.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(request.sExtraField[i].isEmpty()) << i;
        EXPECT_FALSE(request.vExtraValue[i].isValid()) << i;
    }
    _EditBaseData edit;
    EXPECT_EQ(edit.nKind, 0);
    EXPECT_FALSE(edit.vValue1.isValid());
}

TEST(KtDefineTypes, EnvironmentConstantsAndVersionTexts)
{
    const _AppEnvironment expected[] = {
        {152, 1, 0, 1, 1, QStringLiteral("Kt_Hospital")},
        {152, 2, 0, 1, 1, QStringLiteral("Kt_Tundra5Q")},
        {152, 2, 0, 1, 1, QStringLiteral("Kt_Corvix")},
        {152, 3, 0, 1, 1, QStringLiteral("Kt_Tundra5Q")},
    };
    EXPECT_EQ(MainEnvironmentV1(), expected[0]);
    EXPECT_EQ(MainEnvironmentV2(), expected[1]);
    EXPECT_EQ(ChildEnvironmentV1(), expected[2]);
    EXPECT_EQ(ChildEnvironmentV2(), expected[3]);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(LinksetSetupEnvironment(), (_AppEnvironment{0, 2, 0, 0, 0, QString()}));

    // The dotted form joins the code and version with dots. The spaced form puts a space before
    // the version.
    EXPECT_EQ(VersionTextDotted(MainEnvironmentV1()), QStringLiteral("Kt_Hospital.1.0"));
    EXPECT_EQ(VersionTextSpaced(MainEnvironmentV2()), QStringLiteral("Kt_Tundra5Q 2.0"));
}

TEST(KtDefineTypes, AppCodeHoldsAtMost254SingleByteCharacters)
{
    EXPECT_TRUE(IsValidAppCode(QString(254, QLatin1Char('K'))));
    // The limit is 254: one more character is rejected.
    EXPECT_FALSE(IsValidAppCode(QString(255, QLatin1Char('K'))));
    EXPECT_TRUE(IsValidAppCode(QString()));
    // Characters outside a single byte are rejected even when the text is short.
    EXPECT_FALSE(IsValidAppCode(QStringLiteral("Kt_医院")));
}

TEST(KtDefineTypes, DataConnectionConfigDefaultsReachTheEmbeddedRecord)
{
    _DataConnectionConfig config;
    config.nDataOption = 7;
    config.sDataOption = QStringLiteral("x");
    config.MIDAS.sMidasServerWebProxy = QStringLiteral("proxy");
    config.MIDAS.nMidasServerSocketPort = 99;
    config.Env = ChildEnvironmentV2();

    // The record's own head as the source: copied before anything is written.
    ASSERT_TRUE(InitDataConnectionConfig(config, config.Env));
    // Only the environment survives. Every other field, including the values set above, goes back
    // to its default.
    EXPECT_EQ(config.Env, ChildEnvironmentV2());
    EXPECT_EQ(config.nDataOption, 0);
    EXPECT_TRUE(config.sDataOption.isEmpty());
    // The embedded record gets the same environment, its own defaults for connection type, host
    // and port, and its proxy cleared.
    EXPECT_EQ(config.MIDAS.Env, ChildEnvironmentV2());
    EXPECT_EQ(config.MIDAS.nMidasConnectionType, 1);
    EXPECT_EQ(config.MIDAS.sMidasServerHostURL, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(config.MIDAS.nMidasServerSocketPort, 211);
    EXPECT_TRUE(config.MIDAS.sMidasServerWebProxy.isEmpty());
}

TEST(KtDefineTypes, SetupCallStartsWithoutConfigurations)
{
    _DataConnectionConfig config;
    _SetupCall call;
    // Both pointers are made non-null first, so the test shows that the initialiser clears them.
    call.pConfig1 = call.pConfig2 = &config;
    ASSERT_TRUE(InitSetupCall(call, LinksetSetupEnvironment()));
    EXPECT_EQ(call.pConfig1, nullptr);
    EXPECT_EQ(call.pConfig2, nullptr);
    EXPECT_EQ(call.Env.nMajor, 2);
}

TEST(KtDefineTypes, CostModeNames)
{
    const QString names[] = {
        QStringLiteral("默认(系统设置)"), QStringLiteral("手工调整"), QStringLiteral("移动加权"),
        QStringLiteral("加权平均"), QStringLiteral("个别计价"), QStringLiteral("先入先出"),
        QStringLiteral("先入后出")};
    const auto& modes = CostModeNames();
    // The seven entries are numbered 0 to 6 in table order, and each one's first value slot is
    // unassigned.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(modes[i].nNumber, i);
        EXPECT_EQ(modes[i].sName, names[i]);
        EXPECT_FALSE(modes[i].aValues[0].isValid());
    }
}
