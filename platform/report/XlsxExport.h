#pragma once
// Writes one worksheet of an .xlsx workbook (libxlsxwriter, opened at the
// first export: see XlsxLibrary). Values keep their nature: texts stay texts
// ("00123" is not turned into 123), numbers are numbers, dates are dates,
// Null is a blank cell.
//
// The library writes the workbook to a temporary file beside the target;
// save() hands the finished workbook's bytes to FileWriter, so a failure
// keeps the old file; destroying the writer without save() leaves the
// target untouched.
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class QTemporaryFile;

namespace platform::report {

struct XlsxLibrary;

class XlsxExport {
public:
    /// Header cells: thin border, light fill (Excel's ColorIndex 24), font "宋体".
    static constexpr unsigned kHeaderFill = 0xCCCCFF;
    static const char* const kHeaderFont;

    /// Throws ReportError when the spreadsheet library cannot be loaded or the
    /// temporary file cannot be created; nothing is written then.
    explicit XlsxExport(const QString& fileName, const QString& sheetName = QString());
    ~XlsxExport();
    XlsxExport(const XlsxExport&) = delete;
    XlsxExport& operator=(const XlsxExport&) = delete;

    /// Row and column count from 0. Every call throws ReportError on failure.
    void writeHeader(int column, const QString& label);
    /// asText: write the value's text as a text cell whatever its type.
    /// A number is shown with numberFormat (Excel's notation, "0.00") when
    /// one is given, else as Excel shows numbers.
    void writeCell(int row, int column, const QVariant& value, bool asText, const QString& numberFormat = {});
    /// Excel's number format for money: two decimals.
    static constexpr const char* kMoneyFormat = "0.00";
    /// Width in characters, as Excel counts it.
    void setColumnWidth(int column, double width);
    /// Protects the sheet's drawing objects with a password while leaving
    /// the cells editable. Call after the last setColumnWidth.
    void protect(const QString& password, int usedColumns);
    /// Writes the workbook and moves it over the target.
    void save();

    const QString& fileName() const { return m_fileName; }

private:
    void check(int error, const QString& what) const;
    lxw_format* dateFormat(bool withTime);
    lxw_format* numberFormat(const QString& format);

    QString m_fileName;
    const XlsxLibrary* m_lib;
    std::unique_ptr<QTemporaryFile> m_temp;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_header = nullptr;
    lxw_format* m_cell = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
    QHash<QString, lxw_format*> m_numberFormats;
};

}  // namespace platform::report
