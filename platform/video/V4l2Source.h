#pragma once
// A V4L2 capture device read through libv4l2, which converts whatever the
// camera sends to RGB24. Frames are read when the device's descriptor turns
// readable (a socket notifier on the GUI thread), so no thread is needed.
#include "VideoSource.h"

#include <memory>
#include <vector>

class QSocketNotifier;

namespace platform::video {

class V4l2Source final : public VideoSource {
    Q_OBJECT
public:
    V4l2Source(QString path, QString card, QObject* parent = nullptr);
    ~V4l2Source() override;

    /// What one read of the device means: a whole frame, nothing yet (no
    /// frame ready, a short frame, an interrupted call), or a failure that
    /// no further read will mend (the camera gone, an I/O error).
    enum class ReadOutcome { Frame, Wait, Failed };
    static ReadOutcome classifyRead(qint64 bytesRead, int error, qint64 frameBytes);
    /// Why setting the RGB24 format failed, from the ioctl's errno (0: the
    /// device answered with another format).
    static QString formatFailure(int error);

    /// The video-capture devices /dev/video<N>, in number order.
    static std::vector<std::unique_ptr<VideoSource>> devices();

    QString name() const override { return m_card; }
    bool start(QString* error) override;
    void stop() override;
    bool isRunning() const override { return m_fd >= 0; }
    QImage latestFrame() const override { return m_frame; }

private:
    void readFrame();

    QString m_path;
    QString m_card;
    int m_fd = -1;
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerLine = 0;
    QByteArray m_buffer;
    QImage m_frame;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace platform::video
