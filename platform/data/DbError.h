#pragma once
#include "EngineFailure.h"
#include "ReportedError.h"

#include <QString>
#include <stdexcept>

namespace platform {

/// A failure of the data layer. Every error text leaves the data layer as a
/// DbError, and the constructor masks every password in it (a connection
/// string, a value swallowed by a misplaced quote, an ODBC string), so the
/// text is safe to show or log wherever it ends up. A failed statement also
/// carries the class of the engine's failure, so a caller can tell a busy
/// database from a damaged one without reading the text. An error can be
/// marked as shown already (platform::alreadyReported): a read failing on a
/// database whose start-up notice told the user what is wrong with it.
class DbError : public std::runtime_error, public ReportedMark {
public:
    explicit DbError(const QString& message, EngineFailure failure = EngineFailure::Other);
    /// The same error, marked as shown already.
    DbError asReported() const;
    const QString& message() const { return m_message; }
    /// What kind of failure the engine reported (Other for the data
    /// layer's own errors), so a window can act on it: try again later on Busy.
    EngineFailure failure() const { return m_failure; }

private:
    struct Reported {};
    DbError(const DbError& error, Reported);

    QString m_message;
    EngineFailure m_failure;
};

/// Thrown by Dataset::abort() from a before-event: the operation stops silently.
class AbortSignal : public std::exception {
public:
    const char* what() const noexcept override { return "aborted"; }
};

}  // namespace platform
