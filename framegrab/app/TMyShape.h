#pragma once
// The crop frame over the still: a red dotted outline the user drags
// sideways. A move that would put its left edge at 5 or less, or at 152 or
// more (in the parent's coordinates), is ignored rather than clamped; the
// frame never moves vertically.
#include <QWidget>

namespace framegrab {

class TMyShape : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 172;
    static constexpr int kHeight = 240;
    static constexpr int kMinLeft = 5;    ///< exclusive
    static constexpr int kMaxLeft = 152;  ///< exclusive

    explicit TMyShape(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_dragging = false;
    int m_pressedX = 0;
};

}  // namespace framegrab
