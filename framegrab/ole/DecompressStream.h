#pragma once
// Inflates a zlib stream (RFC 1950: header, deflate data, checksum).
#include <QtGlobal>

class QBuffer;
class QIODevice;

namespace framegrab {

/// The most bytes one call inflates (256 MiB); a stream that would inflate
/// to more is refused, so a small crafted blob cannot exhaust memory.
inline constexpr qint64 kDecompressLimit = qint64(256) * 1024 * 1024;

/// Inflates `count` bytes of `source`, read from its current position
/// (count < 0: up to its end), into `destination`, which then holds exactly
/// the inflated bytes from position 0 and stands at its end. Returns the
/// destination's size. Throws OleStreamError, tagged "[DecompressStream]",
/// when the source holds fewer than `count` bytes, the data is not zlib, is
/// truncated, is followed by further bytes, or inflates beyond `limit`.
/// Reads nothing beyond `count` bytes of the source.
qint64 DecompressStream(QIODevice& source, QBuffer& destination, qint64 count,
                        qint64 limit = kDecompressLimit);

}  // namespace framegrab
