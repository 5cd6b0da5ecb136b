#pragma once
// Keeps the text of a PDF that Qt wrote searchable. Qt names each glyph in
// a font's ToUnicode map by the lowest code point the font's character map
// gives for it. Fonts such as Noto Sans/Serif CJK draw a radical (Kangxi
// radicals U+2F00 to U+2FD5, the radicals supplement U+2E80 to U+2EF3) and
// the ideograph it stands for (⽬ and 目, ⻚ and 页) with one glyph, and the
// radical's code point is the lower: the page shows 目, but a search, a copy
// or pdftotext finds ⽬. The mend names such glyphs by the ideograph the
// report's texts hold. Each entry keeps its length, so the file's
// cross-reference offsets stay valid.
#include "ReportDocument.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform::report {

class PdfTextMap {
public:
    /// Radical → ideograph.
    using Names = QHash<char16_t, char16_t>;

    /// The radicals the document's fonts draw with the glyph of an ideograph
    /// its texts hold, each with that ideograph (for Chinese text a font
    /// lacks, the font Qt draws it with instead).
    static Names sharedGlyphs(const ReportDocument& document);

    /// Mends the ToUnicode maps of a PDF held in memory; returns how many
    /// entries it changed. Only single names change: a range counting up
    /// from a radical would name its other glyphs wrongly once its start
    /// changed.
    static int mend(QByteArray& pdf, const Names& names);
    /// The same for a PDF file, rewritten in place only when something
    /// changed. False when the file cannot be read or written.
    static bool mendFile(const QString& path, const Names& names);
};

}  // namespace platform::report
