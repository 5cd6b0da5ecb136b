#pragma once
// Keeps the text of a PDF that Qt wrote searchable. Qt names each glyph in
// a font's ToUnicode map by the lowest code point the font's character map
// gives for it. CJK fonts draw several code points with one glyph: a Kangxi
// radical and its ideograph (⽬ and 目, ⻚ and 页), an Extension A ideograph
// and a common one (Noto CJK's 㬵 and 胶). The page shows 胶, but a search, a
// copy or pdftotext finds 㬵. The mend names such glyphs by the character
// the report's texts hold. Each entry keeps its length, so the file's
// cross-reference offsets stay valid.
#include "ReportDocument.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace platform::report {

class PdfTextMap {
public:
    /// The name Qt writes → the character printed.
    using Names = QHash<char16_t, char16_t>;

    /// The lower code points the document's fonts draw with the glyph of a
    /// character its texts hold, each with that character (for Chinese text
    /// a font lacks, the font Qt draws it with instead). A code point the
    /// texts print themselves is left as it is.
    static Names sharedGlyphs(const ReportDocument& document);

    /// Mends the ToUnicode maps of a PDF held in memory; returns how many
    /// entries it changed. Only single names change: a range counting up
    /// from such a name would name its other glyphs wrongly once its start
    /// changed.
    static int mend(QByteArray& pdf, const Names& names);
    /// The same for a PDF file, rewritten in place only when something
    /// changed. False when the file cannot be read or written.
    static bool mendFile(const QString& path, const Names& names);
};

}  // namespace platform::report
