#pragma once
// Check-box objects of templates: a square drawn ticked when its value is
// true. On the page a check box is a framed text holding "√" or nothing, so
// every output takes it as it is: the screen, the printer and PDF draw the
// box and its tick, a spreadsheet or CSV cell holds "√" or stays empty, and
// prepared report files keep it, as does the preview's text change.
#include "PageItem.h"

#include <QString>
#include <QVariant>

namespace platform::report {

class CheckBox {
public:
    /// The tick printed in a checked box.
    static const QString kTick;

    /// Whether a value ticks the box. Null, false, the number 0 and the
    /// texts "", "0", "false", "no", "f", "n", "否", "假" (letters in any
    /// case, blanks around ignored) leave it empty; anything else ticks it.
    static bool isTrue(const QVariant& value);

    /// Makes `item` the printed box over item.rectMm: a frame, and the tick
    /// centred in `font`'s family, sized to the box.
    static void layOut(PageItem& item, bool checked, const QFont& font);
};

}  // namespace platform::report
