/*
 * Writes one worksheet through libxlsxwriter, reached via XlsxLibrary, into a temporary file
 * beside the target; only save copies the finished bytes to the target path. The constructor makes
 * the workbook, the sheet, and the header and plain cell formats. Date and number formats are made
 * on first use and then reused. Every format is unlocked, so cells stay editable after protect.
 * Each library error passes through check and becomes a ReportError. A workbook that is never
 * saved is freed by the destructor.
 */
#include "XlsxExport.h"

#include "FileWriter.h"
#include "ReportError.h"
#include "ValueFormatter.h"
#include "XlsxLibrary.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTime>

namespace platform::report {

const char* const XlsxExport::kHeaderFont = "宋体";

namespace {

// Excel keeps at most this many characters in a cell.
constexpr int kMaxCellText = 32767;

lxw_datetime toLxw(const QDateTime& dt)
{
    lxw_datetime out{};
    out.year = dt.date().year();
    out.month = dt.date().month();
    out.day = dt.date().day();
    out.hour = dt.time().hour();
    out.min = dt.time().minute();
    // Milliseconds become a fraction of a second, so 12:30:05.250 gives sec 5.25.
    out.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return out;
}

}  // namespace

XlsxExport::XlsxExport(const QString& fileName, const QString& sheetName)
    : m_fileName(fileName), m_lib(&XlsxLibrary::get())
{
    const QFileInfo target(fileName);
    // The temporary file sits in the target's directory under a hidden name: for report.xlsx,
    // ".report.xlsx." followed by six random characters.
    m_temp = std::make_unique<QTemporaryFile>(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX")
                                                                                 .arg(target.fileName())));
    // Opening creates the file and fixes its name. It is closed again because the library writes
    // to it by path.
    if (!m_temp->open())
        throw ReportError(QStringLiteral("无法在[%1]创建文件：%2").arg(target.absolutePath(), m_temp->errorString()));
    m_temp->close();

    const QByteArray tempPath = QFile::encodeName(m_temp->fileName());
    m_workbook = m_lib->workbook_new(tempPath.constData());
    if (!m_workbook)
        throw ReportError(QStringLiteral("无法创建工作簿[%1]").arg(fileName));
    const QByteArray name = sheetName.toUtf8();
    // An empty sheet name is passed as null, leaving the name to the library.
    m_sheet = m_lib->workbook_add_worksheet(m_workbook, sheetName.isEmpty() ? nullptr : name.constData());
    if (!m_sheet) {
        // A constructor that throws runs no destructor: free the workbook here.
        m_lib->lxw_workbook_free(m_workbook);
        m_workbook = nullptr;
        throw ReportError(QStringLiteral("无法创建工作表[%1]").arg(sheetName));
    }

    m_header = m_lib->workbook_add_format(m_workbook);
    m_lib->format_set_bg_color(m_header, kHeaderFill);
    m_lib->format_set_pattern(m_header, LXW_PATTERN_SOLID);
    m_lib->format_set_border(m_header, LXW_BORDER_THIN);
    m_lib->format_set_font_name(m_header, kHeaderFont);
    // Both formats are unlocked, so protect later guards no cell contents.
    m_lib->format_set_unlocked(m_header);
    m_cell = m_lib->workbook_add_format(m_workbook);
    m_lib->format_set_unlocked(m_cell);
}

XlsxExport::~XlsxExport()
{
    // Not saved: the half-built workbook is dropped; the temporary file goes with m_temp.
    if (m_workbook)
        m_lib->lxw_workbook_free(m_workbook);
}

void XlsxExport::check(int error, const QString& what) const
{
    // The message is what, a full-width colon, then the library's text for the error code.
    if (error != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("%1：%2").arg(what, QString::fromUtf8(m_lib->lxw_strerror(lxw_error(error)))));
}

lxw_format* XlsxExport::dateFormat(bool withTime)
{
    // Two cached formats, with time and without, each made when the first such date is written.
    lxw_format*& format = withTime ? m_dateTime : m_date;
    if (!format) {
        format = m_lib->workbook_add_format(m_workbook);
        m_lib->format_set_num_format(format, withTime ? "yyyy-mm-dd hh:mm:ss" : "yyyy-mm-dd");
        m_lib->format_set_unlocked(format);
    }
    return format;
}

lxw_format* XlsxExport::numberFormat(const QString& format)
{
    if (format.isEmpty())
        return m_cell;
    // One format per distinct format string, made on first use. The string goes to Excel unchanged
    // as its number format.
    lxw_format*& cached = m_numberFormats[format];
    if (!cached) {
        cached = m_lib->workbook_add_format(m_workbook);
        m_lib->format_set_num_format(cached, format.toUtf8().constData());
        m_lib->format_set_unlocked(cached);
    }
    return cached;
}

void XlsxExport::writeHeader(int column, const QString& label)
{
    const QByteArray text = label.toUtf8();
    // Headers go in row 0 with the header format.
    check(m_lib->worksheet_write_string(m_sheet, 0, lxw_col_t(column), text.constData(), m_header),
          QStringLiteral("写入标题[%1]出错").arg(label));
}

void XlsxExport::writeCell(int row, int column, const QVariant& value, bool asText, const QString& format)
{
    // A null or invalid value leaves the cell empty.
    if (!value.isValid() || value.isNull())
        return;
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    // Row and column are zero-based, but the message counts from 1, so row 0, column 2 reads 第 1
    // 行第 3 列.
    const QString where = QStringLiteral("写入第 %1 行第 %2 列出错").arg(row + 1).arg(column + 1);

    // Unless asText is set, numbers, booleans, dates and date-times keep their type in the sheet.
    // asText sends every value down the string path below.
    if (!asText) {
        if (ValueFormatter::isNumber(value)) {
            check(m_lib->worksheet_write_number(m_sheet, r, c, value.toDouble(), numberFormat(format)), where);
            return;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
            check(m_lib->worksheet_write_boolean(m_sheet, r, c, value.toBool(), m_cell), where);
            return;
        case QMetaType::QDate: {
            lxw_datetime dt = toLxw(QDateTime(value.toDate(), QTime(0, 0)));
            check(m_lib->worksheet_write_datetime(m_sheet, r, c, &dt, dateFormat(false)), where);
            return;
        }
        case QMetaType::QDateTime: {
            const QDateTime v = value.toDateTime();
            lxw_datetime dt = toLxw(v);
            // A date-time at midnight uses the date-only format.
            check(m_lib->worksheet_write_datetime(m_sheet, r, c, &dt, dateFormat(v.time() != QTime(0, 0))), where);
            return;
        }
        case QMetaType::QByteArray:
            return;  // a blob has no text a sheet could show
        default:
            break;
        }
    }
    // Everything else is written as its toString text. Empty text writes nothing, and text over
    // Excel's cell limit is refused rather than cut.
    const QString text = value.toString();
    if (text.isEmpty())
        return;
    if (text.size() > kMaxCellText)
        throw ReportError(QStringLiteral("%1：文字超过 %2 个字符").arg(where).arg(kMaxCellText));
    const QByteArray utf8 = text.toUtf8();
    check(m_lib->worksheet_write_string(m_sheet, r, c, utf8.constData(), m_cell), where);
}

void XlsxExport::setColumnWidth(int column, double width)
{
    // The column gets the unlocked cell format so its blank cells stay editable once the sheet is
    // protected.
    check(m_lib->worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, m_cell),
          QStringLiteral("设置第 %1 列宽度出错").arg(column + 1));
}

void XlsxExport::protect(const QString& password, int usedColumns)
{
    // Columns past the data stay editable too: the protection guards the
    // drawing objects, not the contents.
    if (usedColumns < LXW_COL_MAX)
        m_lib->worksheet_set_column(m_sheet, lxw_col_t(usedColumns), LXW_COL_MAX - 1, LXW_DEF_COL_WIDTH, m_cell);
    // libxlsxwriter's flags say what stays editable: drawing objects are left
    // protected (objects="1"), scenarios free.
    lxw_protection options{};
    options.scenarios = 1;
    const QByteArray pw = password.toUtf8();
    // An empty password is passed as null, so the sheet is protected without one.
    m_lib->worksheet_protect(m_sheet, pw.isEmpty() ? nullptr : pw.constData(), &options);
}

void XlsxExport::save()
{
    // m_workbook is cleared before closing, since workbook_close frees the workbook. The
    // destructor then never frees it a second time, even when check throws.
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr;
    check(m_lib->workbook_close(workbook), QStringLiteral("保存文件[%1]出错").arg(m_fileName));

    // The library wrote the temporary file; the target gets its bytes
    // through the one file writer, which checks every step of the write.
    QFile temp(m_temp->fileName());
    if (!temp.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("保存文件[%1]出错：%2").arg(m_fileName, temp.errorString()));
    // The whole temporary file is read into memory. A read error throws before anything reaches
    // the target.
    const QByteArray bytes = temp.readAll();
    if (temp.error() != QFileDevice::NoError)
        throw ReportError(QStringLiteral("保存文件[%1]出错：%2").arg(m_fileName, temp.errorString()));
    FileWriter::write<ReportError>(m_fileName, bytes);
}

}  // namespace platform::report
