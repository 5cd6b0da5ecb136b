// The ping window: its log blocks, which targets pass, the 500-line rule,
// errors shown, and one real echo over the loopback.
#include "FakeEcho.h"
#include "TypedKeys.h"
#include "IcmpReply.h"
#include "TFrm_Ping.h"

#include "QStringPrinter.h"
#include "ScriptedDialogs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using linkset::TFrm_Ping;
using linksettest::FakeEcho;

namespace {

// One ping window is shown per test, wired to FakeEcho so that nothing goes to the network;
// ScriptedDialogs takes its message boxes.
struct PingWindow : ::testing::Test {
    clinictest::ScriptedDialogs dialogs;
    FakeEcho echo;
    TFrm_Ping window{nullptr, &echo};

    PingWindow() { window.show(); }

    QStringList lines() const { return window.txt_Info()->toPlainText().split(u'\n'); }
    /// Types the target and presses "开始"; the log lines the press added.
    QStringList press(const QString& target)
    {
        // The count is taken before the press, so the lines from that index onward are the block
        // the press added.
        const int before = window.logLineCount();
        // The target is cleared and then typed key by key, so the editor gets user input rather
        // than set text.
        window.txt_Svr()->clear();
        clinictest::typeKeys(window.txt_Svr(), target);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btn_Start")), Qt::LeftButton);
        return lines().mid(before);
    }
    /// The text of a stamped line, without its "MM-dd hh:mm:ss " stamp.
    static QString unstamped(const QString& line)
    {
        static const QRegularExpression stamp(QStringLiteral("^\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
        EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
        // 15 is the length of the stamp: "MM-dd" is 5, plus a space, "hh:mm:ss" is 8, plus a
        // space, giving 15.
        return line.mid(15);
    }
};

}  // namespace

TEST_F(PingWindow, OpensOnThisMachineWithTheHelpText)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ping网络测试"));
    EXPECT_EQ(window.txt_Svr()->text(), QStringLiteral("127.0.0.1"));
    // On opening, the help text fills 13 log lines. Its first line is the explanation, and its
    // last line is a sample time-out.
    EXPECT_EQ(window.logLineCount(), 13);
    EXPECT_EQ(lines().first(), QStringLiteral("Ping来源于声纳探测，发射出去的声波遇到对方，会“乒”的回响一声。"));
    EXPECT_EQ(lines().last(), QStringLiteral("  Request timed out."));
}

TEST_F(PingWindow, ThisMachinePassesAtOnceAndABlankTargetFailsWithoutSending)
{
    struct Case {
        const char* target;
        const char* result;
    };
    // The dot, the padded loopback and the full-width loopback all stand for this machine. An
    // empty or blank target fails.
    const Case cases[] = {{".", "测试通过"}, {" 127.0.0.1 ", "测试通过"}, {"１２７．０．０．１", "测试通过"},
                          {"", "不通"}, {"   ", "不通"}};
    for (const Case& c : cases) {
        const QStringList block = press(QString::fromUtf8(c.target));
        // Each press adds a block of five lines: a blank line, a rule of 41 hyphens, the target
        // with its time, the result, and a closing rule.
        ASSERT_EQ(block.size(), 5) << c.target;
        EXPECT_EQ(block[0], QString());
        EXPECT_EQ(unstamped(block[1]), QString(41, u'-'));
        // The header repeats the target exactly as typed, spaces and full-width digits included,
        // before the time.
        EXPECT_TRUE(unstamped(block[2]).startsWith(QStringLiteral("目标:") + QString::fromUtf8(c.target)
                                                    + QStringLiteral("，时间：")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("，时间：\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                        .match(block[2]).hasMatch())
            << block[2].toStdString();
        EXPECT_EQ(unstamped(block[3]), QString::fromUtf8(c.result)) << c.target;
        EXPECT_EQ(unstamped(block[4]), QString(41, u'-'));
    }
    // None of these cases reached the fake echo: this machine and a blank target are decided
    // without sending anything.
    EXPECT_TRUE(echo.payloads.isEmpty());
}

TEST_F(PingWindow, AReplyPassesOnlyFromTheAddressTheTargetStandsFor)
{
    // From here on, the fake answers every echo with a reply from 10.0.0.9.
    echo.reply = linkset::Ipv4Address::parse(QStringLiteral("10.0.0.9"));
    EXPECT_EQ(unstamped(press(QStringLiteral("server-a")).at(3)), QStringLiteral("测试通过"));  // a name, resolved
    // The payload sent is the target text as typed.
    EXPECT_EQ(echo.payloads.last(), QByteArray("server-a"));
    EXPECT_EQ(unstamped(press(QStringLiteral("１０．０．０．９")).at(3)), QStringLiteral("测试通过"));  // full-width
    EXPECT_EQ(echo.resolved.last(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(unstamped(press(QStringLiteral("10.0.0.8")).at(3)), QStringLiteral("不通"));      // another host answered
    // With no reply set, the echo times out.
    echo.reply.reset();
    EXPECT_EQ(unstamped(press(QStringLiteral("10.0.0.9")).at(3)), QStringLiteral("不通"));      // time-out
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(PingWindow, AnErrorIsShownAndEndsTheBlockAfterItsTarget)
{
    echo.resolveError = QStringLiteral("无法解析主机名“nohost”");
    dialogs.expectMessage();
    const QStringList block = press(QStringLiteral("nohost"));
    // A resolution error ends the block after its header: a blank line, the rule and the target
    // line, with no result and no closing rule.
    ASSERT_EQ(block.size(), 3);
    EXPECT_TRUE(unstamped(block[2]).startsWith(QStringLiteral("目标:nohost")));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("无法解析主机名“nohost”")});
}

TEST_F(PingWindow, TheLogIsEmptiedOnlyWhenItHoldsMoreThan500Lines)
{
    // The log is filled to 500 lines, and a 501st line is added with false; it is kept, giving
    // 501.
    while (window.logLineCount() < 500)
        window.AddLogLine(QStringLiteral("x"), false);
    window.AddLogLine(QStringLiteral("line 501"), false);
    EXPECT_EQ(window.logLineCount(), 501);
    // With 501 lines held, this call with true empties the log first. Only its own line remains,
    // trimmed to "alone" and stamped.
    window.AddLogLine(QStringLiteral("  alone  "), true);
    EXPECT_EQ(window.logLineCount(), 1);
    ASSERT_EQ(lines().size(), 1);
    EXPECT_EQ(unstamped(lines().first()), QStringLiteral("alone"));
}

TEST_F(PingWindow, EscapeIsTheStopKeyAndLeavesTheWindowOpen)
{
    // Escape reaches the window but does not close it.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
}

TEST(PingSystem, EchoesOverTheLoopbackFromTheAddressAsked)
{
    linkset::IcmpEcho& echo = linkset::IcmpEcho::system();
    // The first host is a loopback address given directly; "localhost" goes through name
    // resolution.
    for (const QString& host : {QStringLiteral("127.0.0.2"), QStringLiteral("localhost")}) {
        try {
            const linkset::Ipv4Address target = echo.resolve(host);
            const auto reply = echo.echo(target, host.toUtf8(), 2000);
            ASSERT_TRUE(reply.has_value()) << host.toStdString();
            EXPECT_EQ(reply->toString(), target.toString());
        } catch (const linkset::IcmpError& e) {
            // Opening the system echo may need a permission the test host lacks. The test is then
            // skipped rather than failed.
            GTEST_SKIP() << "no ICMP socket permitted here: " << e.message().toStdString();
        }
    }
}

TEST(IcmpReply, OnlyTheReplyToThisRequestCounts)
{
    // ICMP header: type, code, checksum, id 0x1234, sequence 7.
    const QByteArray reply = QByteArray::fromHex("00000000123400077061796c6f6164");
    QByteArray ipHeader(20, '\0');
    // 0x45 is IPv4 with a header length of 5 words, that is 20 bytes, matching the buffer.
    ipHeader[0] = char(0x45);
    // A header length of 16 bytes, a reply right behind it: no IP header is that short.
    QByteArray shortIpHeader = QByteArray(16, '\0') + reply + QByteArray(8, '\0');
    // 0x44 gives a header length of 4 words, that is 16 bytes, which is below the 20-byte IPv4
    // minimum.
    shortIpHeader[0] = char(0x44);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool withIpHeader;
        bool expected;
    };
    const Case cases[] = {
        {"the reply", reply, false, true},
        {"behind its IP header", ipHeader + reply, true, true},
        {"the request read back", QByteArray::fromHex("08000000123400077061796c6f6164"), false, false},
        {"another id", QByteArray::fromHex("0000000012350007"), false, false},
        {"another sequence", QByteArray::fromHex("0000000012340008"), false, false},
        {"shorter than the ICMP header", reply.left(7), false, false},
        {"empty", QByteArray(), false, false},
        {"empty, raw", QByteArray(), true, false},
        {"cut inside the ICMP header", ipHeader + reply.left(7), true, false},
        {"an IP header length below 20", shortIpHeader, true, false},
    };
    for (const Case& c : cases) {
        // Each case is checked against the id 0x1234 and the sequence 7 written in the reply's
        // header.
        EXPECT_EQ(linkset::IsEchoReply(reinterpret_cast<const unsigned char*>(c.bytes.constData()),
                                       size_t(c.bytes.size()), c.withIpHeader, 0x1234, 7),
                  c.expected)
            << c.name;
    }
}

TEST(PingSystem, ResolvesAddressesAndRefusesWhatItCannotPing)
{
    linkset::IcmpEcho& echo = linkset::IcmpEcho::system();
    EXPECT_EQ(echo.resolve(QStringLiteral(" 192.168.0.1 ")).toString(), QStringLiteral("192.168.0.1"));
    // The value is in host order: 127 shifted left by 24, plus 1, gives 0x7f000001.
    EXPECT_EQ(echo.resolve(QStringLiteral("127.0.0.1")).value(), 0x7f000001u);
    struct Refused {
        const char* host;
        const char* message;
    };
    // An IPv6 literal is refused before any lookup. Names under the reserved .invalid domain never
    // resolve, so the lookup fails with its own message.
    for (const Refused& c : {Refused{"::1", "只能Ping IPv4地址：::1"},
                             Refused{"no-such-host.invalid", "无法解析主机名“no-such-host.invalid”："}}) {
        try {
            echo.resolve(QString::fromUtf8(c.host));
            ADD_FAILURE() << c.host << " resolved";
        } catch (const linkset::IcmpError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
}
