#pragma once
// Helpers shared by the sources of Kt_DataFunction.h; not for windows.
#include "Dataset.h"

#include <QString>

namespace framework::detail {

/// Shows a routine's own failure message (plain message box, no caption).
void showErrorMessage(const QString& text);
/// Cancels an insert or edit the routine itself began; never throws.
void cancelPending(platform::Dataset* dataset);
/// Reads the dataset again after a rollback so it shows what the table holds; never throws.
void rereadQuietly(platform::Dataset* dataset);

}  // namespace framework::detail
