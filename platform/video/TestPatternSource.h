#pragma once
// A deterministic camera for tests and the demo: 320×240 frames in which
// every pixel is a fixed function of x, y and the frame number. Frames
// advance on a timer while running; tests set the frame number instead.
#include "VideoSource.h"

#include <QTimer>

namespace platform::video {

class TestPatternSource final : public VideoSource {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    explicit TestPatternSource(QObject* parent = nullptr);

    QString name() const override;
    bool start(QString* error) override;
    void stop() override;
    bool isRunning() const override { return m_running; }
    QImage latestFrame() const override { return m_frame; }

    /// Shows frame `number` now (and emits frameArrived when running).
    void setFrameNumber(int number);
    int frameNumber() const { return m_number; }
    /// Stops as an unplugged camera does, emitting failed(why).
    void fail(const QString& why);

    /// The colour of pixel (x, y) in frame `number`.
    static QRgb pixel(int x, int y, int number);
    static QImage frame(int number);

private:
    QTimer m_timer;
    bool m_running = false;
    int m_number = 0;
    QImage m_frame;
};

}  // namespace platform::video
