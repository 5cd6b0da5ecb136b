/*
 * Keeps one run-wide date function; today() calls it when one is set and reads
 * QDate::currentDate() otherwise, and set() replaces it.
 */
#include "CaseClock.h"

namespace carewick {

namespace {
std::function<QDate()>& clockFunction()
{
    static std::function<QDate()> clock;
    return clock;
}
}  // namespace

QDate CaseClock::today()
{
    const auto& clock = clockFunction();
    return clock ? clock() : QDate::currentDate();
}

void CaseClock::set(std::function<QDate()> clock)
{
    clockFunction() = std::move(clock);
}

}  // namespace carewick
