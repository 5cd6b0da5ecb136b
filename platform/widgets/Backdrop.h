#pragma once
// Our own background pictures: the splash picture and the brush behind the
// MDI children. Drawn at run time; no picture files ship with the programs.
#include <QBrush>
#include <QPixmap>
#include <QSize>

namespace platform {

class Backdrop {
public:
    /// A calm landscape-like picture (sky gradient, hills, sun) of any size.
    static QPixmap splashPicture(const QSize& size);
    /// A soft vertical gradient for the empty MDI workspace.
    static QBrush workspaceBrush();
};

}  // namespace platform
