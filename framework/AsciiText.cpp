/*
 * Copies the text and turns only the letters a to z into A to Z.
 */
#include "AsciiText.h"

namespace framework {

QString AsciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return out;
}

}  // namespace framework
