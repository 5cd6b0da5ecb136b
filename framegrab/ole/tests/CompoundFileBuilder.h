#pragma once
// Builds small compound-file images (512-byte sectors) holding one stream,
// and OLE presentation streams, for the OLE tests.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace framegrab::test {

/// One storage with a root entry and the stream `name`; a stream under
/// 4096 bytes lies in the mini stream, as real files place it.
QByteArray compoundFile(const QString& name, const QByteArray& data);

/// A presentation stream holding `image` as a 24-bit DIB (CF_DIB).
QByteArray dibPresentation(const QImage& image);

/// The little-endian offset of the FAT's first entry in a built image.
inline constexpr int kFatOffset = 512;

}  // namespace framegrab::test
