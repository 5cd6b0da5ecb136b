#pragma once
// The picture behind the MDI children, drawn over the whole workspace
// whenever it changes size. The picture is drawn by the program itself
// (platform::Backdrop); no picture file ships with it.
#include <QObject>

class QMdiArea;
class QWidget;

namespace medicines {

class WorkspacePicture : public QObject {
    Q_OBJECT
public:
    /// Dresses the area at once and after every resize; owned by the area.
    explicit WorkspacePicture(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stretch();

    QMdiArea* m_area;
    QWidget* m_viewport;
};

}  // namespace medicines
