#include "XlsxLibrary.h"

#include "ReportError.h"

#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>

namespace platform::report {

namespace {

// The soname this build was compiled against: libxlsxwriter.so.4.
const char* const kLibraryName = "xlsxwriter";
constexpr int kLibraryVersion = 4;

QString loadError(const QString& detail)
{
    return QStringLiteral("无法加载 Excel 导出库 libxlsxwriter：%1").arg(detail);
}

template <typename Function>
void resolve(QLibrary& library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function)  // QLibrary leaves no useful text for a missing symbol
        throw ReportError(loadError(QStringLiteral("%1 中没有函数 %2").arg(library.fileName(), QLatin1String(name))));
}

std::unique_ptr<XlsxLibrary> open(const QString& fileName)
{
    // QLibrary is never unloaded: the functions stay valid for the process.
    QLibrary library;
    if (fileName.isEmpty())
        library.setFileNameAndVersion(QString::fromLatin1(kLibraryName), kLibraryVersion);
    else
        library.setFileName(fileName);
    if (!library.load())
        throw ReportError(loadError(library.errorString()));

    auto lib = std::make_unique<XlsxLibrary>();
#define XLSX_RESOLVE(name) resolve(library, lib->name, #name)
    XLSX_RESOLVE(workbook_new);
    XLSX_RESOLVE(workbook_add_worksheet);
    XLSX_RESOLVE(workbook_add_format);
    XLSX_RESOLVE(workbook_close);
    XLSX_RESOLVE(lxw_workbook_free);
    XLSX_RESOLVE(lxw_strerror);
    XLSX_RESOLVE(format_set_bg_color);
    XLSX_RESOLVE(format_set_pattern);
    XLSX_RESOLVE(format_set_border);
    XLSX_RESOLVE(format_set_font_name);
    XLSX_RESOLVE(format_set_unlocked);
    XLSX_RESOLVE(format_set_num_format);
    XLSX_RESOLVE(worksheet_write_string);
    XLSX_RESOLVE(worksheet_write_number);
    XLSX_RESOLVE(worksheet_write_boolean);
    XLSX_RESOLVE(worksheet_write_datetime);
    XLSX_RESOLVE(worksheet_set_column);
    XLSX_RESOLVE(worksheet_protect);
#undef XLSX_RESOLVE
    return lib;
}

// Loaded libraries by file name, kept for the life of the process so a
// writer built before a test switched names keeps working.
struct Registry {
    std::mutex mutex;
    QString fileName;  // empty: the installed library
    std::map<QString, std::unique_ptr<XlsxLibrary>> loaded;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

}  // namespace

const XlsxLibrary& XlsxLibrary::get()
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    auto& slot = r.loaded[r.fileName];
    if (!slot)
        slot = open(r.fileName);
    return *slot;
}

void XlsxLibrary::setFileNameForTests(const QString& fileName)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.fileName = fileName;
}

}  // namespace platform::report
