#pragma once
// Draws a prepared page on any paint device (PDF, printer, preview): the
// page's millimetres become device units; font sizes stay in points.
#include "ReportDocument.h"

class QPainter;

namespace platform::report {

class PageRenderer {
public:
    /// dotsPerMm: device units per millimetre, measured from the paper's corner.
    static void render(QPainter& painter, const ReportPage& page, double dotsPerMm);
    /// Device units per millimetre of the painter's device.
    static double dotsPerMm(const QPainter& painter);

private:
    static void drawText(QPainter& painter, const PageItem& item, double dpmm);
    static void drawFrame(QPainter& painter, const PageItem& item, double dpmm);
    static void drawPicture(QPainter& painter, const PageItem& item, double dpmm);
    static void drawLine(QPainter& painter, const PageItem& item, double dpmm);
};

}  // namespace platform::report
