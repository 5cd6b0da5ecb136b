#pragma once
// Helpers shared by the sources of Kt_DataFunction.h; not for windows.
#include "Dataset.h"

#include <QString>

namespace framework::detail {

/// Shows a routine's own failure message (plain message box, no caption).
void showErrorMessage(const QString& text);
/// Throws KtError unless the name is a non-empty [A-Za-z0-9_]+ (names of
/// tables and columns are spliced into SQL, so nothing else may pass).
void requireSqlName(const QString& name, const QString& what);
/// Cancels an insert or edit the routine itself began; never throws.
void cancelPending(platform::Dataset* dataset);
/// Reads the dataset again after a rollback so it shows what the table holds; never throws.
void rereadQuietly(platform::Dataset* dataset);

}  // namespace framework::detail
