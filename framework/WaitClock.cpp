#include "WaitClock.h"

#include <QEventLoop>
#include <QTimer>

namespace framework {

namespace {

class SystemWaitClock final : public WaitClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    void waitUntil(const QDateTime& deadline) override
    {
        // A timer may fire a little early; wait again for what is left.
        for (qint64 left = now().msecsTo(deadline); left > 0; left = now().msecsTo(deadline)) {
            QEventLoop loop;
            QTimer::singleShot(std::chrono::milliseconds(left), &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
};

}  // namespace

WaitClock::~WaitClock() = default;

WaitClock& WaitClock::system()
{
    static SystemWaitClock clock;
    return clock;
}

}  // namespace framework
