#pragma once
// The parts of a template: bands of a fixed height holding positioned
// objects (text, picture, line, check box). Positions are millimetres from the band's
// top-left corner, which lies on the page's left margin.
#include "TextTemplate.h"

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

namespace platform::report {

enum class BandKind { Title, PageHeader, ColumnHeader, MasterData, ColumnFooter, Summary, PageFooter };

/// Sides of a text object's frame.
enum FrameSide { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportObject {
    enum class Kind { Text, Picture, Line, CheckBox };

    Kind kind = Kind::Text;
    QString name;
    QRectF rectMm;            ///< Text, Picture and CheckBox
    QLineF lineMm;            ///< Line
    double penWidthMm = 0.2;  ///< Line and frames

    // Text; a CheckBox's value (checked when it is true, CheckBox.h)
    TextTemplate text;
    QString format;           ///< for expressions without their own format
    QFont font;               ///< Text; a CheckBox draws its tick in the family
    int alignment = 0;        ///< Qt::Alignment flags
    bool wrap = false;
    int frame = FrameNone;

    // Picture: a file path (may hold expressions) or a blob field
    TextTemplate pictureFile;
    QString pictureDataset;
    QString pictureField;
    bool oleObject = false;   ///< the blob holds an OLE object: the sources' OLE loader reads it
    bool keepAspect = true;
};

struct Band {
    BandKind kind = BandKind::Title;
    double heightMm = 0;
    QString dataset;          ///< MasterData: the dataset it repeats for
    std::vector<ReportObject> objects;

    /// Tag used in templates: "title", "page-header", "master-data" ...
    static QString kindTag(BandKind kind);
    /// false when the tag names no band.
    static bool kindFromTag(const QString& tag, BandKind& kind);
};

}  // namespace platform::report
