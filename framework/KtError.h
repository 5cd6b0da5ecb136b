#pragma once
// The one exception type the framework's routines raise. Its text is what a
// handler shows: a bracketed routine tag, a Chinese sentence, "\r" and the
// text of the error that caused it. Data-layer failures keep arriving as
// platform::DbError; ErrorText() reads either.
#include "ReportedError.h"

#include <QString>

#include <exception>
#include <stdexcept>

namespace framework {

class KtError : public std::runtime_error, public platform::ReportedMark {
public:
    /// reported: the routine already showed this text in a message box, so
    /// no handler further up shows it again (platform::alreadyReported).
    explicit KtError(const QString& message, bool reported = false);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// The text of any exception: KtError and platform::DbError by their
/// message, anything else by what() read as UTF-8.
QString ErrorText(const std::exception& e);

}  // namespace framework
