#pragma once
#include <QString>
#include <stdexcept>

namespace platform {

/// A failure of the data layer. The text is safe to show: connection strings
/// in it are masked before it is thrown.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

/// Thrown by Dataset::abort() from a before-event: the operation stops silently.
class AbortSignal : public std::exception {
public:
    const char* what() const noexcept override { return "aborted"; }
};

}  // namespace platform
