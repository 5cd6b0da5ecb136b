#pragma once
// Our own background pictures: the splash picture and the brush behind the
// MDI children. Drawn at run time; no picture files ship with the programs.
#include <QBrush>
#include <QGradientStops>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace platform {

class Backdrop {
public:
    /// A calm landscape-like picture (sky gradient, hills, sun) of any size.
    static QPixmap splashPicture(const QSize& size);
    /// A soft vertical gradient for the empty MDI workspace.
    static QBrush workspaceBrush();

    /// An opaque picture whose colour runs from top to bottom through the
    /// stops (positions 0..1, padded beyond the first and last), one colour
    /// per line written straight into the image. Qt's gradient fills of an
    /// area this big start a pool of painting threads, which costs more at
    /// start-up than the painting itself.
    static QImage verticalGradient(const QSize& size, const QGradientStops& stops);
};

}  // namespace platform
