#pragma once
// Settings of the spreadsheet export.
//
// The sheet password used to be built into the programs. It is a setting
// now, with the same value as default so existing sheets open as before:
//   1. the environment variable CLINIC_SHEET_PASSWORD, when set and not empty;
//   2. else the key "Export/SheetPassword" of the application's QSettings;
//   3. else the former value: "vorpin" with its double quotes (8 characters).
#include <QString>

namespace platform::report {

class ExportSettings {
public:
    static constexpr const char* kPasswordVariable = "CLINIC_SHEET_PASSWORD";
    static constexpr const char* kPasswordKey = "Export/SheetPassword";
    static QString defaultSheetPassword();
    static QString sheetPassword();
};

}  // namespace platform::report
