/*
 * Turns report blobs into pictures: LoadOleBlob wraps a blob's bytes in a container stream and
 * loads it into an OLE container. The decoder does the same on a fresh container for each blob and
 * renders what that container shows.
 */
#include "OleObjectView.h"

#include "OleContainer.h"
#include "TOleContainerStream.h"

#include <QBuffer>

namespace framegrab {

namespace {
constexpr QSize kEmptyFrameSize(200, 150);
}

void LoadOleBlob(OleContainer& container, const QVariant& blob, bool loadNothing)
{
    if (loadNothing || !blob.isValid() || blob.isNull()) {
        container.DestroyObject();
        return;
    }
    QByteArray bytes = blob.toByteArray();
    QBuffer memory(&bytes);
    memory.open(QIODevice::ReadOnly);
    TOleContainerStream stream;
    // Size 0 takes the whole blob from its start, without inflating.
    stream.LoadFromContainerStream(memory, false, 0);
    stream.LoadIntoContainer(&container);
}

std::function<QImage(const QByteArray&)> oleBlobDecoder()
{
    return [](const QByteArray& bytes) {
        OleContainer container;
        LoadOleBlob(container, QVariant(bytes));
        // Without a bitmap the frame is drawn 200 by 150.
        return container.render(container.presentation().isNull() ? kEmptyFrameSize
                                                                  : container.presentation().size());
    };
}

}  // namespace framegrab
