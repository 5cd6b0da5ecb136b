/*
 * Captures from a V4L2 device through libv4l2 in non-blocking mode. devices lists /dev/videoN
 * entries by number and keeps those that report video capture. start opens the device, asks for
 * 640×480 RGB24, sizes a buffer, and lets a socket notifier call readFrame whenever the descriptor
 * is readable. A whole frame is copied into m_frame and announced; a short or interrupted read is
 * ignored; any other error stops the source and emits failed. stop runs from the destructor and at
 * the top of start, and drops the notifier before closing the descriptor.
 */
#include "V4l2Source.h"

#include <QDir>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::video {

namespace {

constexpr int kWantedWidth = 640;
constexpr int kWantedHeight = 480;

int xioctl(int fd, unsigned long request, void* arg)
{
    int rc = 0;
    // Retries only while the call is interrupted by a signal; any other result is returned with
    // errno as the call left it.
    do {
        rc = v4l2_ioctl(fd, request, arg);
    } while (rc == -1 && errno == EINTR);
    return rc;
}

// The card name when the device captures video, else an empty string.
QString captureCard(const QString& path)
{
    const int fd = v4l2_open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
    if (fd < 0)
        return {};
    v4l2_capability cap{};
    QString card;
    if (xioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
        // When the driver fills device_caps, those describe this node rather than the whole
        // physical device, so they take precedence.
        const __u32 caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        if (caps & V4L2_CAP_VIDEO_CAPTURE)
            card = QString::fromUtf8(reinterpret_cast<const char*>(cap.card),
                                     static_cast<qsizetype>(strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card)));
    }
    v4l2_close(fd);
    // A device with an empty card name also yields an empty string, so devices skips it like a
    // non-capture node.
    return card.isEmpty() ? QString() : card;
}

}  // namespace

V4l2Source::ReadOutcome V4l2Source::classifyRead(qint64 bytesRead, int error, qint64 frameBytes)
{
    // A read counts as a frame only if at least frameBytes arrived and frameBytes is positive. At
    // 640×480 with 1920 bytes per line that is 921600 bytes, so a 1000-byte read is a Wait.
    if (bytesRead >= frameBytes && frameBytes > 0)
        return ReadOutcome::Frame;
    if (bytesRead >= 0)
        return ReadOutcome::Wait;  // a short frame: the next one may be whole
    // A negative read with a would-block or interrupt errno waits for the next notification; every
    // other errno is fatal.
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR ? ReadOutcome::Wait : ReadOutcome::Failed;
}

QString V4l2Source::formatFailure(int error)
{
    switch (error) {
    case 0:
    case EINVAL:
        // 0 is passed when the ioctl succeeded but the driver substituted another pixel format.
        return QStringLiteral("不支持 RGB24 图像");
    case EBUSY:
        return QStringLiteral("设备正被其他程序使用");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

V4l2Source::V4l2Source(QString path, QString card, QObject* parent)
    : VideoSource(parent), m_path(std::move(path)), m_card(std::move(card))
{
}

V4l2Source::~V4l2Source() { stop(); }

std::vector<std::unique_ptr<VideoSource>> V4l2Source::devices()
{
    // Entries are sorted by their numeric suffix so video10 follows video2, which a plain name
    // sort would not do.
    static const QRegularExpression videoN(QStringLiteral("^video(\\d+)$"));
    std::vector<std::pair<int, QString>> numbered;
    for (const QString& entry : QDir(QStringLiteral("/dev")).entryList(QDir::System | QDir::Files)) {
        const QRegularExpressionMatch m = videoN.match(entry);
        if (m.hasMatch())
            numbered.emplace_back(m.captured(1).toInt(), QStringLiteral("/dev/") + entry);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::unique_ptr<VideoSource>> sources;
    for (const auto& [number, path] : numbered) {
        const QString card = captureCard(path);
        if (!card.isEmpty())
            sources.push_back(std::make_unique<V4l2Source>(path, card));
    }
    return sources;
}

bool V4l2Source::start(QString* error)
{
    // Stopping first lets start be called on a running source without leaving the old descriptor
    // or notifier open.
    stop();
    const auto failWith = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("无法打开视频设备 %1：%2").arg(m_card, why);
        stop();
        return false;
    };
    m_fd = v4l2_open(QFile::encodeName(m_path).constData(), O_RDWR | O_NONBLOCK);
    if (m_fd < 0)
        return failWith(QString::fromLocal8Bit(std::strerror(errno)));
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = kWantedWidth;
    format.fmt.pix.height = kWantedHeight;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may adjust width and height, and the values it writes back are the ones used
    // below.
    if (xioctl(m_fd, VIDIOC_S_FMT, &format) != 0)
        return failWith(formatFailure(errno));
    if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24)
        return failWith(formatFailure(0));
    m_width = static_cast<int>(format.fmt.pix.width);
    m_height = static_cast<int>(format.fmt.pix.height);
    // The line length is at least width*3 in case the driver reports a smaller bytesperline. The
    // buffer takes the larger of the driver's image size and stride*height, so one read can hold a
    // whole frame.
    m_bytesPerLine = std::max(static_cast<int>(format.fmt.pix.bytesperline), m_width * 3);
    m_buffer.resize(std::max<qsizetype>(format.fmt.pix.sizeimage, qsizetype(m_bytesPerLine) * m_height));
    // The notifier watches m_fd, so stop resets it before closing the descriptor.
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &V4l2Source::readFrame);
    // The first read starts streaming in libv4l2's read emulation.
    readFrame();
    return true;
}

void V4l2Source::stop()
{
    m_notifier.reset();
    if (m_fd >= 0) {
        v4l2_close(m_fd);
        m_fd = -1;
    }
}

void V4l2Source::readFrame()
{
    if (m_fd < 0)
        return;
    // errno is cleared before the read and copied right after, so the classification sees this
    // read's error and not a stale one.
    errno = 0;
    const ssize_t n = v4l2_read(m_fd, m_buffer.data(), static_cast<size_t>(m_buffer.size()));
    const int error = errno;
    switch (classifyRead(n, error, qint64(m_bytesPerLine) * m_height)) {
    case ReadOutcome::Wait:
        return;
    case ReadOutcome::Failed:
        // Reading on would spin on a dead descriptor with a frozen picture.
        stop();
        emit failed(QStringLiteral("视频设备 %1 读取出错，已停止预览：%2。请检查摄像头是否已连接。")
                        .arg(m_card, QString::fromLocal8Bit(std::strerror(error))));
        return;
    case ReadOutcome::Frame:
        break;
    }
    // The image wraps the buffer without owning it; copy detaches the pixels before the next read
    // overwrites the buffer.
    QImage frame(reinterpret_cast<const uchar*>(m_buffer.constData()), m_width, m_height, m_bytesPerLine,
                 QImage::Format_RGB888);
    m_frame = frame.copy();
    emit frameArrived();
}

}  // namespace platform::video
