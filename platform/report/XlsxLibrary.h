#pragma once
// The spreadsheet writer library, opened at the first export instead of
// being linked into every program. libxlsxwriter pulls libcrypto and
// libminizip in with it, and loading and relocating the three costs every
// program start a few milliseconds, while few clerks ever export a sheet.
//
// Each member has the type of the library function of the same name, taken
// from <xlsxwriter.h>, so the calls stay checked by the compiler.
#include <QString>

#include <xlsxwriter.h>

namespace platform::report {

struct XlsxLibrary {
    /// The loaded library; opened once per process, on the first call.
    /// Throws ReportError naming the library when it or one of its
    /// functions cannot be found (nothing is cached then: the next call tries
    /// again).
    static const XlsxLibrary& get();

    /// Tests only: open fileName (a path or a name QLibrary searches for)
    /// from the next get() on; an empty name goes back to the installed library.
    static void setFileNameForTests(const QString& fileName);

    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::lxw_workbook_free) lxw_workbook_free = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    decltype(&::format_set_bg_color) format_set_bg_color = nullptr;
    decltype(&::format_set_pattern) format_set_pattern = nullptr;
    decltype(&::format_set_border) format_set_border = nullptr;
    decltype(&::format_set_font_name) format_set_font_name = nullptr;
    decltype(&::format_set_unlocked) format_set_unlocked = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_boolean) worksheet_write_boolean = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_protect) worksheet_protect = nullptr;
};

}  // namespace platform::report
