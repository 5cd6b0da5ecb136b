#pragma once
// The picture behind the MDI children, drawn over the whole workspace at the
// size it is shown at. The picture is drawn by the program itself
// (platform::Backdrop); no picture file ships with it.
#include <QObject>
#include <QSize>

class QMdiArea;
class QWidget;

namespace medicines {

class WorkspacePicture : public QObject {
    Q_OBJECT
public:
    /// Dresses the area whenever it is painted at a size not drawn yet;
    /// owned by the area.
    explicit WorkspacePicture(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stretch();

    QMdiArea* m_area;
    QWidget* m_viewport;
    QSize m_drawnSize;
};

}  // namespace medicines
