/*
 * Builds a QIcon whose engine calls a factory only when a picture, size or name is first asked
 * for. Each query goes through made(), which runs the factory once and keeps its icon in a Shared
 * block. Clones point at the same block, so every copy of the icon shares one made icon.
 */
#include "DeferredIconEngine.h"

#include <QPainter>

namespace platform {

QIcon DeferredIconEngine::icon(MakeIcon make)
{
    // The Shared block starts with the factory and no icon yet.
    return QIcon(new DeferredIconEngine(std::make_shared<Shared>(Shared{std::move(make), std::nullopt})));
}

DeferredIconEngine::DeferredIconEngine(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

const QIcon& DeferredIconEngine::made()
{
    // The factory runs the first time only; later calls, from any clone, reuse the stored icon.
    if (!m_shared->made)
        m_shared->made = m_shared->make();
    return *m_shared->made;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The made icon is drawn centred in the rect.
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // size is in device pixels; QIcon::pixmap takes it in logical ones.
    const QSize logical = scale > 0 ? (QSizeF(size) / scale).toSize() : size;
    return made().pixmap(logical, scale, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return made().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName()
{
    return made().name();
}

bool DeferredIconEngine::isNull()
{
    return made().isNull();
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine* DeferredIconEngine::clone() const
{
    // The clone gets the same Shared pointer, not a copy, so nothing is made twice.
    return new DeferredIconEngine(m_shared);
}

}  // namespace platform
