/*
 * Drags the crop frame sideways: a press notes the pointer's x inside the frame, each move while
 * dragging shifts the frame by the pointer's distance from that spot, and a release ends the drag.
 */
#include "TMyShape.h"

#include <QMouseEvent>
#include <QPainter>

namespace framegrab {

TMyShape::TMyShape(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setCursor(Qt::SizeHorCursor);
}

void TMyShape::mousePressEvent(QMouseEvent* event)
{
    m_pressedX = event->position().toPoint().x();
    m_dragging = true;
}

void TMyShape::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // Left edge 50, pressed at 10, pointer now at 30: newLeft is 70.
    const int newLeft = x() + event->position().toPoint().x() - m_pressedX;
    if (newLeft > kMinLeft && newLeft < kMaxLeft)
        move(newLeft, y());
}

void TMyShape::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

void TMyShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::red, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace framegrab
