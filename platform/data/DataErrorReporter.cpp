/*
 * Keeps one process-wide reporter, replaced by setDataErrorReporter; reportDataError calls it, or
 * logs the message's plain failure text while none is installed.
 */
#include "DataErrorReporter.h"

#include "FailureText.h"

#include <QDebug>

namespace platform {

namespace {

DataErrorReporter& reporter()
{
    static DataErrorReporter installed;
    return installed;
}

}  // namespace

void setDataErrorReporter(DataErrorReporter reporter_)
{
    reporter() = std::move(reporter_);
}

void reportDataError(const QString& message)
{
    if (reporter())
        reporter()(message);
    else
        qWarning().noquote() << plainFailureText(message);
}

}  // namespace platform
