#pragma once
// The OLE container control of this system. No OLE server runs here, so an
// object is not activated: the container checks the stream it is given (the
// 12-byte header, then the compound-file image) and shows the object's
// cached presentation when that is a device-independent bitmap; any other
// object shows as an empty frame.
#include <QImage>
#include <QWidget>

class QIODevice;

namespace framegrab {

class OleContainer : public QWidget {
    Q_OBJECT
public:
    explicit OleContainer(QWidget* parent = nullptr);

    /// Loads the object from a container stream at its current position.
    /// Throws OleStreamError, tagged "[OleContainer]" or "[CompoundFile]",
    /// on a wrong signature, a short stream or an unsound storage image;
    /// the container then holds no object.
    void LoadFromStream(QIODevice& stream);
    /// Drops the object.
    void DestroyObject();

    bool hasObject() const { return m_hasObject; }
    qint32 drawAspect() const { return m_drawAspect; }
    /// The cached presentation; a null image when it is not a bitmap.
    const QImage& presentation() const { return m_presentation; }
    /// What the container shows, at `size` (the presentation or a frame).
    QImage render(QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hasObject = false;
    qint32 m_drawAspect = 0;
    QImage m_presentation;
};

/// The cached presentation stream of an OLE object when it holds a
/// device-independent bitmap (CF_DIB), as an image; a null image otherwise.
QImage presentationBitmap(const QByteArray& presentationStream);

}  // namespace framegrab
