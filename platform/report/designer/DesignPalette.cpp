/*
 * Lists the object kinds a template can hold and turns them into drags or add requests. Each item
 * stores its NewObject value under kKindRole. mimeData builds a drag from the first item through
 * objectMime, and readMime parses one back on the dropping side, so both share one payload: the
 * kind as a decimal number, a newline, then UTF-8 content. Activation by Enter, double click, or
 * Insert through keyPressEvent emits addRequested instead.
 */
#include "DesignPalette.h"

#include <QKeyEvent>
#include <QMimeData>

namespace platform::report {

namespace {

constexpr int kKindRole = Qt::UserRole;

}  // namespace

DesignPalette::DesignPalette(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("lst_Palette"));
    const std::pair<DesignSession::NewObject, QString> entries[] = {
        {DesignSession::NewObject::Text, QStringLiteral("文本")},
        {DesignSession::NewObject::Frame, QStringLiteral("方框")},
        {DesignSession::NewObject::Picture, QStringLiteral("图片")},
        {DesignSession::NewObject::HorizontalLine, QStringLiteral("横线")},
        {DesignSession::NewObject::VerticalLine, QStringLiteral("竖线")},
        {DesignSession::NewObject::CheckBox, QStringLiteral("复选框")},
    };
    for (const auto& [kind, caption] : entries) {
        auto* item = new QListWidgetItem(caption, this);
        item->setData(kKindRole, int(kind));
    }
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setToolTip(QStringLiteral("拖到区段上添加对象，或按回车键、Insert键添加到区段左上角"));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item)
            emit addRequested(DesignSession::NewObject(item->data(kKindRole).toInt()));
    });
}

void DesignPalette::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked off, so the Insert key on the number pad counts too.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier && currentItem()) {
        event->accept();
        // Emitting itemActivated sends Insert through the same handler as Enter and double click.
        emit itemActivated(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

QMimeData* DesignPalette::mimeDataFor(int row) const
{
    // mimeData is protected; this gives code outside the list the drag for a row.
    return mimeData({item(row)});
}

QMimeData* DesignPalette::mimeData(const QList<QListWidgetItem*>& items) const
{
    if (items.isEmpty() || !items.first())
        return nullptr;
    return objectMime(DesignSession::NewObject(items.first()->data(kKindRole).toInt()));
}

QStringList DesignPalette::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType)};
}

QMimeData* DesignPalette::objectMime(DesignSession::NewObject kind, const QString& content)
{
    auto* mime = new QMimeData;
    // A kind whose value is 2 with content "abc" gives the bytes "2\nabc". The plain text copy
    // lets ordinary text targets take the content.
    mime->setData(QLatin1String(kMimeType), QString::number(int(kind)).toUtf8() + '\n' + content.toUtf8());
    mime->setText(content);
    return mime;
}

bool DesignPalette::readMime(const QMimeData* mime, DesignSession::NewObject& kind, QString& content)
{
    if (!mime || !mime->hasFormat(QLatin1String(kMimeType)))
        return false;
    const QByteArray data = mime->data(QLatin1String(kMimeType));
    // Only the first newline splits, so the content may hold newlines of its own.
    const int newline = int(data.indexOf('\n'));
    if (newline < 0)
        return false;
    bool ok = false;
    const int k = data.left(newline).toInt(&ok);
    // Only values from Text to CheckBox are taken; a missing or non-numeric number rejects the
    // drag.
    if (!ok || k < int(DesignSession::NewObject::Text) || k > int(DesignSession::NewObject::CheckBox))
        return false;
    kind = DesignSession::NewObject(k);
    content = QString::fromUtf8(data.mid(newline + 1));
    return true;
}

}  // namespace platform::report
