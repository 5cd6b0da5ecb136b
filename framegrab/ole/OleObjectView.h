#pragma once
// The report's OLE object view: a picture object whose database blob holds
// a bare OLE storage image. The blob is wrapped in a container stream and
// loaded into an OLE container, which supplies the picture.
#include <QByteArray>
#include <QImage>
#include <QVariant>

#include <functional>

namespace framegrab {

class OleContainer;

/// Loads `blob` into `container`: a Null or empty blob, or `loadNothing`
/// (the report is not filling data), empties it. Errors of the stream or the
/// container reach the caller as OleStreamError.
void LoadOleBlob(OleContainer& container, const QVariant& blob, bool loadNothing = false);

/// A blob decoder for report pictures marked OLE: the object's presentation,
/// or an empty frame when it has none that can be drawn here.
std::function<QImage(const QByteArray&)> oleBlobDecoder();

}  // namespace framegrab
