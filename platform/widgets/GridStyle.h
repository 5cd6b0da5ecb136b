#pragma once
// A named look for part of a grid or an editor: background, text colour and
// font, each optional (an invalid colour or no font leaves that aspect as
// the widget has it).
#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace platform {

struct GridStyle {
    QString name;
    QColor background;
    QColor textColor;
    std::optional<QFont> font;

    bool isEmpty() const { return !background.isValid() && !textColor.isValid() && !font; }
};

/// The parts of a grid a style can dress.
enum class GridStyleRole { Background, Content, Header, Footer };

}  // namespace platform
