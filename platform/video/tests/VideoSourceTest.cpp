// The test pattern is deterministic and listed only when asked for; a V4L2
// device that fails says why and stops.
#include "TestPatternSource.h"
#include "V4l2Source.h"
#include "VideoSources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

using namespace platform::video;

// Counts the sources named as the test pattern under three settings of the variable, then puts
// back its former value.
TEST(VideoSourcesTest, TestPatternListedOnlyWithTheSetting)
{
    const QByteArray saved = qgetenv("CLINIC_TEST_CAMERA");
    const auto named = [](const std::vector<std::unique_ptr<VideoSource>>& list) {
        return std::count_if(list.begin(), list.end(),
                             [](const auto& s) { return s->name() == QStringLiteral("测试图案"); });
    };
    qunsetenv("CLINIC_TEST_CAMERA");
    EXPECT_EQ(named(VideoSources::system().list()), 0);
    qputenv("CLINIC_TEST_CAMERA", "0");
    EXPECT_EQ(named(VideoSources::system().list()), 0);
    qputenv("CLINIC_TEST_CAMERA", "1");
    // The same shared instance is queried each time, so the list follows the variable at call
    // time.
    const auto list = VideoSources::system().list();
    ASSERT_EQ(named(list), 1);
    EXPECT_EQ(list.back()->name(), QStringLiteral("测试图案"));
    qputenv("CLINIC_TEST_CAMERA", saved);
}

// Drives the pattern source by hand. start emits frame 0 and setFrameNumber(17) emits again. After
// stop the frame stays at 17, and a new number emits nothing.
TEST(TestPatternSourceTest, FramesAreAFunctionOfPositionAndNumber)
{
    TestPatternSource source;
    EXPECT_FALSE(source.isRunning());
    EXPECT_TRUE(source.latestFrame().isNull()) << "no frame before the start";
    int arrived = 0;
    QObject::connect(&source, &VideoSource::frameArrived, [&arrived] { ++arrived; });
    ASSERT_TRUE(source.start(nullptr));
    EXPECT_TRUE(source.isRunning());
    source.setFrameNumber(17);
    source.stop();
    EXPECT_FALSE(source.isRunning());
    // At least two arrivals: one from start and one from setFrameNumber. The timer could add more
    // only through an event loop.
    EXPECT_GE(arrived, 2);
    const QImage frame = source.latestFrame();
    ASSERT_EQ(frame.size(), QSize(320, 240));
    EXPECT_EQ(frame.format(), QImage::Format_RGB888);
    // Two corners and an inner point are compared with the static pixel function for frame 17.
    for (const QPoint p : {QPoint(0, 0), QPoint(319, 239), QPoint(100, 50)})
        EXPECT_EQ(frame.pixel(p), TestPatternSource::pixel(p.x(), p.y(), 17));
    // Different frame numbers must change the pixel, so frames are not all alike.
    EXPECT_NE(TestPatternSource::pixel(5, 5, 1), TestPatternSource::pixel(5, 5, 2));
    const int before = arrived;
    source.setFrameNumber(18);
    EXPECT_EQ(arrived, before) << "a stopped source delivers nothing";
}

// Checks three things: the read classifier against a 921600-byte frame, the two fixed format
// messages, and a start on /dev/null, which must fail with a message that names the card but not
// the pixel format.
TEST(V4l2SourceTest, AReadFailureStopsTheLoopAndAFormatFailureSaysWhy)
{
    using Outcome = platform::video::V4l2Source::ReadOutcome;
    struct Case { qint64 read; int error; Outcome expected; };
    // 921600 is 640×480×3; a 1000-byte read is short and so waits.
    const Case cases[] = {
        {921600, 0, Outcome::Frame},   {1000, 0, Outcome::Wait},      {-1, EAGAIN, Outcome::Wait},
        {-1, EINTR, Outcome::Wait},    {-1, ENODEV, Outcome::Failed}, {-1, EIO, Outcome::Failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::video::V4l2Source::classifyRead(c.read, c.error, 921600), c.expected) << c.read << ' ' << c.error;

    EXPECT_EQ(platform::video::V4l2Source::formatFailure(0), QStringLiteral("不支持 RGB24 图像"));
    EXPECT_EQ(platform::video::V4l2Source::formatFailure(EBUSY), QStringLiteral("设备正被其他程序使用"));

    // Not a camera at all: the message names the cause, not the picture format.
    platform::video::V4l2Source notACamera(QStringLiteral("/dev/null"), QStringLiteral("空设备"));
    QString error;
    EXPECT_FALSE(notACamera.start(&error));
    // The message must give the system's reason, not the RGB24 text that formatFailure returns for
    // 0 or EINVAL.
    EXPECT_FALSE(error.contains(QStringLiteral("RGB24"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("空设备"))) << error.toStdString();
    // A failed start leaves no descriptor open, because failWith calls stop.
    EXPECT_FALSE(notACamera.isRunning());
}
