#pragma once
// One failure, one box. A routine that shows its own failure to the user
// and then stops its caller throws an error marked as reported; every layer
// that shows failures (the guarded command path, the data-action guard, the
// windows' own handlers) asks alreadyReported() first and stays silent.
#include <exception>

namespace platform {

/// The mark an exception class carries (as a second base) when it can say
/// it was shown already.
class ReportedMark {
public:
    explicit ReportedMark(bool reported) : m_reported(reported) {}
    virtual ~ReportedMark() = default;
    bool reported() const { return m_reported; }

private:
    bool m_reported;
};

/// True when the error was shown where it was raised.
bool alreadyReported(const std::exception& error);

}  // namespace platform
