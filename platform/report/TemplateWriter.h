#pragma once
// Writes a template in our format (TEMPLATES.md): the inverse of
// TemplateReader. Reading what it writes gives the same template back,
// value for value, so the designer can open any template and save it
// without changing what prints, and an edit that would lose a character is
// refused rather than saved without it. Attributes that hold their default are
// left out, as a person writing the file by hand would.
#include "ReportTemplate.h"

#include <QByteArray>
#include <QString>

namespace platform::report {

class TemplateWriter {
public:
    /// The template as the text of a template file (UTF-8 XML). Every
    /// character is kept (a carriage return as "&#13;"); a text holding one
    /// XML cannot (NUL and other control characters, U+FFFE, U+FFFF, half
    /// a surrogate pair) is a ReportError saying which.
    static QByteArray toText(const ReportTemplate& tmpl);
    /// A text object's content as written in a template: literal text with
    /// bracketed expressions, "[[" for a literal "[".
    static QString textSource(const TextTemplate& text);
    /// One expression as written between the brackets.
    static QString expressionSource(const Expression& expression);
    /// A number as templates write it: the shortest form that reads back
    /// to the same value, never with an exponent.
    static QString number(double value);
};

}  // namespace platform::report
