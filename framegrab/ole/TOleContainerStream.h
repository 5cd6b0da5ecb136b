#pragma once
// A memory stream that puts the 12-byte container header in front of a bare
// OLE storage image, so an OLE container can load the object from it.
//
// Layout (32-bit little-endian integers): signature 0x434F4442 ("BDOC" in
// stream order), draw aspect, data size, then data-size bytes of data.
#include <QBuffer>
#include <QtGlobal>

#include <array>

class QWidget;

namespace framegrab {

class TOleContainerStream : public QBuffer {
public:
    static constexpr qint32 kSignature = 0x434F4442;
    static constexpr qint32 kContentAspect = 1;
    static constexpr qint64 kHeaderSize = 12;

    struct Header {
        qint32 signature = 0;
        qint32 drawAspect = 0;
        qint32 dataSize = 0;
    };

    TOleContainerStream();

    /// Signature, this stream's draw aspect, data size 0.
    void InitHeader(Header& header) const;

    /// Fills this stream with the header and `size` bytes of `source` from its
    /// current position (size <= 0: all of `source`, from its start). With
    /// `decompress` the source's bytes from there to its end are inflated
    /// first and the inflated bytes are the data. The header's data size is
    /// the number of bytes copied. True when at least one byte was copied;
    /// the stream is left at position 0. A size beyond the source, or over
    /// 2 GiB, and any failed read or inflate throw OleStreamError tagged
    /// "[LoadFromContainerStream]".
    bool LoadFromContainerStream(QIODevice& source, bool decompress, qint64 size);

    /// Loads this stream into `control` when it is an OLE container (see
    /// OleContainer); otherwise does nothing. Returns 0.
    int LoadIntoContainer(QWidget* control);

    const Header& header() const { return m_header; }
    qint32 drawAspect() const { return m_drawAspect; }

private:
    qint32 m_drawAspect = kContentAspect;
    Header m_header;
};

}  // namespace framegrab
