#include "ProcessEvents.h"

#include <QCoreApplication>
#include <QEvent>

namespace clinictest {

void processEvents()
{
    // A few rounds: a close run now may leave a deletion for the next one.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace clinictest
