// The test pattern is deterministic and listed only when asked for.
#include "TestPatternSource.h"
#include "VideoSources.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::video;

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
    const auto list = VideoSources::system().list();
    ASSERT_EQ(named(list), 1);
    EXPECT_EQ(list.back()->name(), QStringLiteral("测试图案"));
    qputenv("CLINIC_TEST_CAMERA", saved);
}

TEST(TestPatternSourceTest, FramesAreAFunctionOfPositionAndNumber)
{
    TestPatternSource source;
    EXPECT_TRUE(source.latestFrame().isNull() || !source.isRunning());
    int arrived = 0;
    QObject::connect(&source, &VideoSource::frameArrived, [&arrived] { ++arrived; });
    ASSERT_TRUE(source.start(nullptr));
    source.setFrameNumber(17);
    source.stop();
    EXPECT_GE(arrived, 2);
    const QImage frame = source.latestFrame();
    ASSERT_EQ(frame.size(), QSize(320, 240));
    EXPECT_EQ(frame.format(), QImage::Format_RGB888);
    for (const QPoint p : {QPoint(0, 0), QPoint(319, 239), QPoint(100, 50)})
        EXPECT_EQ(frame.pixel(p), TestPatternSource::pixel(p.x(), p.y(), 17));
    EXPECT_NE(TestPatternSource::pixel(5, 5, 1), TestPatternSource::pixel(5, 5, 2));
}
