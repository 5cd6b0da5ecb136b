#pragma once
// One video capture device. A source is started, delivers frames on the GUI
// thread (frameArrived) and keeps the latest one as an RGB24 image.
#include <QImage>
#include <QObject>
#include <QString>

namespace platform::video {

class VideoSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VideoSource() override;

    /// The device's name as the user sees it in the device list.
    virtual QString name() const = 0;
    /// Starts capturing; false, with a message in `error`, when it cannot.
    virtual bool start(QString* error) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    /// The latest frame (QImage::Format_RGB888); null before the first one.
    virtual QImage latestFrame() const = 0;

signals:
    void frameArrived();
    /// The source stopped on its own (the camera was unplugged, a read
    /// failed); why says so in a sentence the user can act on.
    void failed(const QString& why);
};

}  // namespace platform::video
