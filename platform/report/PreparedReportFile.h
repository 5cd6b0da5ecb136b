#pragma once
// A prepared report kept in a file of its own (".rpd"), so it can be opened
// in the preview later and viewed, searched, printed and exported exactly as
// it was laid out, changes made in the preview included. The format is
// described in README.md ("Prepared report files"): a magic header, a format
// version, then one CBOR map holding the page set-up and every page item
// (pictures as PNG bytes).
//
// Reading trusts nothing in the file: its size is bounded before it is read,
// and every field is checked for its kind and range. A file that is not a
// prepared report, or one that is damaged or cut short, is a ReportError
// with a message for the user; nothing of it is shown.
#include "ReportDocument.h"

#include <QByteArray>
#include <QString>

namespace platform::report {

struct PreparedReport {
    QString title;  ///< the report's title, as the preview shows it
    ReportDocument document;
};

class PreparedReportFile {
public:
    static constexpr const char* kSuffix = "rpd";
    /// The format written; files of a later version are refused.
    static constexpr quint32 kVersion = 1;
    /// Larger files are refused before they are read.
    static constexpr qint64 kMaxFileBytes = 100 * 1024 * 1024;

    /// Writes atomically: the old file stays when writing fails. Throws
    /// ReportError, also for a report reading would refuse: pictures beyond
    /// 64 million pixels each (four times as many in all), or a file over
    /// kMaxFileBytes; nothing is written then.
    static void write(const PreparedReport& report, const QString& fileName);
    /// Throws ReportError naming the file when it cannot be read or is not
    /// a prepared report of a version this program knows.
    static PreparedReport read(const QString& fileName);

    /// The file's bytes, and back (fileName only names the file in messages).
    /// Both throw as write() and read() do.
    static QByteArray toBytes(const PreparedReport& report);
    static PreparedReport fromBytes(const QByteArray& bytes, const QString& fileName);
};

}  // namespace platform::report
