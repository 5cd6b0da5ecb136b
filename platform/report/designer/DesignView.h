#pragma once
// Shows the designer's page at its true size (a millimetre on paper is a
// millimetre on screen). Objects dragged from the palette or the field list
// are dropped onto the band under the mouse. Keys on the selection:
// arrows move it by a grid step (0.1 mm with the grid off), Shift+arrows
// make it wider/narrower and taller/shorter, Delete removes it.
#include <QGraphicsView>

namespace platform::report {

class DesignScene;

class DesignView : public QGraphicsView {
    Q_OBJECT
public:
    explicit DesignView(DesignScene& scene, QWidget* parent = nullptr);

    /// Screen pixels per millimetre at true size.
    double pixelsPerMm() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DesignScene& m_scene;
};

}  // namespace platform::report
