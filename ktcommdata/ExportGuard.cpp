#include "ExportGuard.h"

#include "OwnedText.h"

#include "DbError.h"

#include <exception>

namespace ktcommdata {

namespace {

void report(QString* error, const QString& text)
{
    if (!error)
        return;
    try {
        *error = ownedText(text);
    } catch (...) {
        // Out of memory for the message itself: the caller gets no text.
    }
}

}  // namespace

bool runGuarded(QString* error, const std::function<void()>& work) noexcept
{
    try {
        work();
        return true;
    } catch (const platform::DbError& e) {
        report(error, e.message());
    } catch (const std::exception& e) {
        report(error, QString::fromUtf8(e.what()));
    } catch (...) {
        report(error, QString::fromUtf8("未知错误"));
    }
    return false;
}

}  // namespace ktcommdata
