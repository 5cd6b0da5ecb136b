// The start-up splash: two seconds on an injected clock, a click closing it
// at once while the wait still runs out, and the window freed exactly once.
#include "WindowTestSupport.h"

#include "TFrm_Advertise.h"
#include "WaitClock.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <functional>
#include <map>

using clinictest::ScriptedDialogs;
using framework::TFrm_Advertise;

namespace {

/// A clock that moves only when the wait moves it: at each scheduled offset
/// (milliseconds from the start) it runs the application's events and then
/// the action, and it ends the wait at the deadline.
struct ScriptedClock : framework::WaitClock {
    QDateTime start = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
    QDateTime current = start;
    QDateTime deadline;
    std::map<qint64, std::function<void()>> actions;

    QDateTime now() const override { return current; }
    void waitUntil(const QDateTime& until) override
    {
        deadline = until;
        for (auto& [at, action] : actions) {
            if (start.addMSecs(at) >= until)
                break;
            current = start.addMSecs(at);
            windowtest::processEvents();
            action();
            windowtest::processEvents();
        }
        current = until;
    }
};

TFrm_Advertise* findSplash()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* splash = qobject_cast<TFrm_Advertise*>(w))
            return splash;
    }
    return nullptr;
}

struct Splash : ::testing::Test {
    ScriptedDialogs dialogs;
    ScriptedClock clock;
    QPointer<TFrm_Advertise> seen;
    int destroyed = 0;

    /// At `at` ms: remember the splash, count its destruction, then act.
    void at(qint64 ms, std::function<void(TFrm_Advertise&)> action)
    {
        clock.actions[ms] = [this, action = std::move(action)] {
            TFrm_Advertise* splash = findSplash();
            ASSERT_NE(splash, nullptr);
            if (!seen) {
                seen = splash;
                QObject::connect(splash, &QObject::destroyed, [this] { ++destroyed; });
            }
            action(*splash);
        };
    }
};

}  // namespace

TEST_F(Splash, StaysUpForTwoSecondsThenGoes)
{
    EXPECT_EQ(TFrm_Advertise::splashMilliseconds(), 2000);
    bool visibleMidway = false;
    QPoint offCentre(-1, -1);
    at(1000, [&](TFrm_Advertise& splash) {
        visibleMidway = splash.isVisible();
        offCentre = splash.frameGeometry().center() - splash.screen()->availableGeometry().center();
        EXPECT_EQ(splash.windowTitle(), QStringLiteral("广告显示界面"));
        // Every text shows whole: it fits its label, and the label the window.
        for (const QLabel* label : splash.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->objectName().toStdString();
            EXPECT_TRUE(splash.rect().contains(label->geometry())) << label->objectName().toStdString();
        }
    });
    TFrm_Advertise::ShowSplash(clock);
    EXPECT_TRUE(visibleMidway);
    EXPECT_LE(offCentre.manhattanLength(), 1) << "centred on the screen";
    EXPECT_EQ(clock.start.msecsTo(clock.deadline), 2000);
    windowtest::flushDeletes();
    EXPECT_TRUE(seen.isNull());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(findSplash(), nullptr);
}

TEST_F(Splash, AClickClosesItAtOnceAndTheWaitStillRunsOut)
{
    at(1000, [](TFrm_Advertise& splash) { QTest::mouseClick(&splash, Qt::LeftButton); });
    bool goneAfterClick = false;
    clock.actions[1500] = [&] { goneAfterClick = seen.isNull() && findSplash() == nullptr; };
    TFrm_Advertise::ShowSplash(clock);
    EXPECT_TRUE(goneAfterClick);
    EXPECT_EQ(clock.current, clock.start.addMSecs(2000));
    windowtest::flushDeletes();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Splash, ItsWaitCanBeSetThroughTheEnvironment)
{
    // A machine that times its start-up sets it to 0; anything but a whole
    // number >= 0 leaves the two seconds.
    const struct {
        const char* value;
        qint64 wait;
    } cases[] = {{"0", 0}, {"350", 350}, {" 5 ", 5}, {"", 2000}, {"-5", 2000}, {"1.5", 2000}, {"soon", 2000}};
    for (const auto& c : cases) {
        ScriptedClock timed;
        qputenv("CLINIC_SPLASH_MILLISECONDS", c.value);
        TFrm_Advertise::ShowSplash(timed);
        qunsetenv("CLINIC_SPLASH_MILLISECONDS");
        EXPECT_EQ(timed.start.msecsTo(timed.deadline), c.wait) << c.value;
        windowtest::flushDeletes();
        EXPECT_EQ(findSplash(), nullptr) << c.value;
    }
}

// The texts keep the places and sizes the splash gives them, in whichever
// Chinese font the machine has: each shows whole, in a font that is
// installed (not a stand-in chosen anew for every size).
TEST(SplashTexts, ShowWholeInTheInstalledChineseFont)
{
    TFrm_Advertise splash;
    int texts = 0;
    for (const char* name : {"StaticText1", "StaticText2", "StaticText3", "StaticText4"}) {
        SCOPED_TRACE(name);
        auto* label = splash.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        ++texts;
        const QFontMetrics metrics = label->fontMetrics();
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width()) << "cut at the right";
        EXPECT_LE(metrics.tightBoundingRect(label->text()).height(), label->contentsRect().height()) << "cut in height";
        EXPECT_LE(label->geometry().right(), splash.rect().right()) << "outside the splash";
        EXPECT_EQ(QFontInfo(label->font()).family(), label->font().family());
        EXPECT_TRUE(label->font().bold());
    }
    EXPECT_EQ(texts, 4);
}
