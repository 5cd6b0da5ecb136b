#pragma once
// Keeps exceptions inside the library: the exports run their work through
// runGuarded, which turns anything thrown into the text the calling wrapper
// shows.
#include <QString>

#include <functional>

namespace ktcommdata {

/// Runs the work. True when it finished; false when it threw, with the
/// error's text in *error (when error is not null). Never throws.
bool runGuarded(QString* error, const std::function<void()>& work) noexcept;

}  // namespace ktcommdata
