/*
 * Produces synthetic RGB frames. setFrameNumber renders frame(number) into m_frame and emits
 * frameArrived only while running. Once started, a 40 ms timer advances the number by one per
 * tick. stop halts the timer but keeps the last number and frame, so a restart resumes from there.
 */
#include "TestPatternSource.h"

namespace platform::video {

namespace {
constexpr int kFrameIntervalMs = 40;
}

TestPatternSource::TestPatternSource(QObject* parent) : VideoSource(parent)
{
    m_timer.setInterval(kFrameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { setFrameNumber(m_number + 1); });
}

QString TestPatternSource::name() const { return QStringLiteral("测试图案"); }

bool TestPatternSource::start(QString*)
{
    m_running = true;
    // Rendering the current number on start delivers a frame at once instead of after the first 40
    // ms tick.
    setFrameNumber(m_number);
    m_timer.start();
    return true;
}

void TestPatternSource::stop()
{
    m_timer.stop();
    m_running = false;
}

void TestPatternSource::setFrameNumber(int number)
{
    m_number = number;
    m_frame = frame(number);
    if (m_running)
        emit frameArrived();
}

QRgb TestPatternSource::pixel(int x, int y, int number)
{
    // Each channel wraps at 256; for example, pixel(5, 5, 1) is (6, 16, 0).
    return qRgb((x + number) & 0xFF, (y * 3 + number) & 0xFF, (x ^ y) & 0xFF);
}

QImage TestPatternSource::frame(int number)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        // Writing through scanLine respects the image's own row stride.
        uchar* line = image.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            const QRgb p = pixel(x, y, number);
            line[3 * x] = static_cast<uchar>(qRed(p));
            line[3 * x + 1] = static_cast<uchar>(qGreen(p));
            line[3 * x + 2] = static_cast<uchar>(qBlue(p));
        }
    }
    return image;
}

void TestPatternSource::fail(const QString& why)
{
    // Stopping first means no frame can follow the failed signal.
    stop();
    emit failed(why);
}

}  // namespace platform::video
