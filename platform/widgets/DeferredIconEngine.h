#pragma once
// An icon whose pictures are made the first time one is needed.
//
// Some widgets ask their style for pictures as they are built, for buttons
// that seldom show (the arrow of a menu bar or toolbar too narrow for its
// items). Qt's own pictures are image files whose first reading makes Qt
// load every image-format plugin on the machine; deferring that reading to
// the first paint keeps it out of every program's start.
#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class DeferredIconEngine : public QIconEngine {
public:
    using MakeIcon = std::function<QIcon()>;

    /// An icon drawing what make() returns, called once, on first use.
    static QIcon icon(MakeIcon make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    /// Copies share the made icon, so it is made once for all of them.
    struct Shared {
        MakeIcon make;
        std::optional<QIcon> made;
    };
    explicit DeferredIconEngine(std::shared_ptr<Shared> shared);
    const QIcon& made();

    std::shared_ptr<Shared> m_shared;
};

}  // namespace platform
