#pragma once
// The designer's palette: the kinds of object a template holds (文本, 方框,
// 图片, 横线, 竖线, 复选框). An entry dragged onto a band adds that object where it
// is dropped; from the keyboard, Enter or Insert on an entry (or a double
// click) asks for one at the band's top left (addRequested). The field list
// drags texts the same way (objectMime()).
#include "DesignSession.h"

#include <QListWidget>

namespace platform::report {

class DesignPalette : public QListWidget {
    Q_OBJECT
public:
    /// The MIME type of a dragged object.
    static constexpr const char* kMimeType = "application/x-clinic-report-object";

    explicit DesignPalette(QWidget* parent = nullptr);

    /// What dragging entry `row` carries.
    QMimeData* mimeDataFor(int row) const;
    /// A drag of a new object of that kind; `content` for a text's content.
    static QMimeData* objectMime(DesignSession::NewObject kind, const QString& content = QString());
    /// Reads a drag made by objectMime(); false when it is none.
    static bool readMime(const QMimeData* mime, DesignSession::NewObject& kind, QString& content);

signals:
    /// An object of the kind is to be added without a drop.
    void addRequested(platform::report::DesignSession::NewObject kind);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};

}  // namespace platform::report
