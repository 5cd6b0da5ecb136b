#pragma once
// Number formatting with the picture strings the windows and footers use,
// e.g. ",0.00;-,0.00". Supported subset of the classic FormatFloat pictures:
//   ;        separates sections: positive;negative;zero. A missing or empty
//            negative section uses the positive one with a leading "-"; a
//            missing or empty zero section uses the positive one.
//   0        digit placeholder, always written
//   #        digit placeholder, written only when significant
//   .        decimal point (the first one of a section)
//   ,        anywhere in the integer part: group thousands with ","
//   '..' ".." quoted literal text
//   other    literal character
// Rounding is half away from zero on the value's 15 significant decimal
// digits, so 1.005 with "0.00" gives "1.01" as a cashier expects. A value that
// rounds to zero takes the zero section and never shows a minus sign. An
// empty picture gives the shortest general form of the value.
#include <QString>

namespace platform {

QString formatFloat(const QString& format, double value);

}  // namespace platform
