#pragma once
// The failure the report layer raises: a template that is missing or not
// ours, a template that refers to data it was not given, a page or file
// that cannot be written. The text is meant for the user's message box.
#include <QString>

#include <stdexcept>

namespace platform::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace platform::report
