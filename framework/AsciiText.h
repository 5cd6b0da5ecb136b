#pragma once
// Letter case as the stored codes and file names were written: only the
// ASCII letters change, every other character stays as it is.
#include <QString>

namespace framework {

QString AsciiUpper(const QString& text);

}  // namespace framework
