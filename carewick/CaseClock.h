#pragma once
// Today's date as the case-record program sees it: ages, new records and
// prescription dates read it here, so tests can fix the day.
#include <QDate>

#include <functional>

namespace carewick {

class CaseClock {
public:
    static QDate today();
    /// Replaces the clock; an empty function restores the system date.
    static void set(std::function<QDate()> clock);
};

}  // namespace carewick
