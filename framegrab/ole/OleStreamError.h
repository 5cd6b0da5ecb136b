#pragma once
// The failure of the OLE stream routines: the text starts with the routine's
// tag in square brackets and is meant for the user's message box.
#include <QString>

#include <stdexcept>

namespace framegrab {

class OleStreamError : public std::runtime_error {
public:
    explicit OleStreamError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace framegrab
