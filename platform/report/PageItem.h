#pragma once
// One thing placed on a prepared page, in millimetres from the paper's
// top-left corner. Renderers draw these; tests and exports read them.
#include "Band.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace platform::report {

struct PageItem {
    enum class Kind { Text, Picture, Line };

    Kind kind = Kind::Text;
    QString name;             ///< the template object's name
    BandKind band = BandKind::Title;
    QRectF rectMm;            ///< Text, Picture
    QLineF lineMm;            ///< Line
    double penWidthMm = 0.2;

    QString text;             ///< Text: what is printed
    QVariant value;           ///< Text made of one expression: its value (numbers stay numbers)
    QString valueFormat;      ///< ... and the display format it was shown with ("" for none)
    QFont font;
    int flags = 0;            ///< Qt alignment and wrap flags for QPainter::drawText
    int frame = FrameNone;

    QImage image;             ///< Picture; null when there was nothing to show
    bool keepAspect = true;
};

}  // namespace platform::report
