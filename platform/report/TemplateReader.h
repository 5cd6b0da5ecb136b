#pragma once
// Reads our report-template format (TEMPLATES.md). Whatever is wrong with a
// file - missing, not a template of ours, a version we do not know, a typo
// in an element or attribute - is a ReportError naming the file and line,
// never an empty report. Every number is finite and in a range a printer can
// take (TEMPLATES.md lists them): a NaN size printed blank pages, and a page
// of 1e308 mm a PDF that no reader opens.
#include "ReportTemplate.h"

#include <QString>

class QXmlStreamReader;

namespace platform::report {

class TemplateReader {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kRootElement = "clinic-report";
    /// Our templates are a few kilobytes: a larger file is not one, and is
    /// refused before it is read (a stray 1.5 GB file took all memory).
    static constexpr qint64 kMaxTemplateBytes = qint64(16) * 1024 * 1024;

    /// Reads a template file; the path is used as given (resolve its
    /// letter case first with CaseInsensitivePath).
    static ReportTemplate readFile(const QString& path);
    /// Reads template text; sourceName names it in messages.
    static ReportTemplate readText(const QByteArray& text, const QString& sourceName);

private:
    explicit TemplateReader(const QString& sourceName) : m_source(sourceName) {}

    ReportTemplate read(QXmlStreamReader& xml);
    void readPage(QXmlStreamReader& xml, PageSetup& page);
    void readFont(QXmlStreamReader& xml, QFont& font);
    Band readBand(QXmlStreamReader& xml, const QFont& defaultFont);
    ReportObject readText(QXmlStreamReader& xml, const QFont& defaultFont);
    ReportObject readPicture(QXmlStreamReader& xml);
    ReportObject readLine(QXmlStreamReader& xml);
    ReportObject readCheckBox(QXmlStreamReader& xml, const QFont& defaultFont);

    /// The range a numeric attribute must lie in; NaN and infinities never do.
    struct Range {
        double min;
        double max;
        bool aboveMin;  ///< min itself is not allowed
    };

    void checkAttributes(const QXmlStreamReader& xml, std::initializer_list<const char*> allowed);
    double number(const QXmlStreamReader& xml, const char* name, double fallback, Range range,
                  bool required = false);
    bool flag(const QXmlStreamReader& xml, const char* name, bool fallback);
    QRectF rect(const QXmlStreamReader& xml);
    TextTemplate parseText(const QXmlStreamReader& xml, const QString& text);
    void skipToEnd(QXmlStreamReader& xml);
    [[noreturn]] void fail(const QXmlStreamReader& xml, const QString& what) const;

    QString m_source;
};

}  // namespace platform::report
