#pragma once
// Time as the start-up waits see it: the current moment, and a wait until a
// deadline during which the application keeps handling its events (so a
// splash window stays responsive). The system clock waits in an event loop
// that a timer ends; tests give a clock of their own that moves time on
// when they say so.
#include <QDateTime>

namespace framework {

class WaitClock {
public:
    virtual ~WaitClock();

    virtual QDateTime now() const = 0;
    /// Returns once now() has reached the deadline, handling the
    /// application's events meanwhile.
    virtual void waitUntil(const QDateTime& deadline) = 0;

    /// The wall clock, waiting in an event loop (no busy loop).
    static WaitClock& system();
};

}  // namespace framework
