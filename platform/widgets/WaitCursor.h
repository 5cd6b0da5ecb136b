#pragma once
// The wait cursor for the length of a scope: shown at construction, taken
// back however the scope ends (a return, an exception). The one way the
// programs show that long work is under way.
//
//     const platform::WaitCursor wait;
//     runLongQuery();
namespace platform {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace platform
