#pragma once
// Works out the text of template objects against the report's sources:
// field values of each dataset's current record, sums, page numbers and
// the caller's variables.
//
// Sums: SUM(ds.f) of the dataset the master-data band repeats for is the
// running total of the records printed so far (the grand total once the
// data is done); of any other dataset it is the total of all its records.
#include "ReportSources.h"
#include "ReportTemplate.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVariant>

namespace platform::report {

class ExpressionEvaluator {
public:
    /// Stands in the text for the page count until the last page is known.
    static const QChar kPageCountMarker;

    explicit ExpressionEvaluator(const ReportSources& sources);

    /// Checks that every dataset and field the template names is there, so
    /// a report fails before the first variable is asked; sets the sums of
    /// the master-data band's dataset to zero.
    void validate(const ReportTemplate& tmpl);

    /// The text of a template text; `value` receives the value when the
    /// text is a single expression, and `valueFormat` the display format
    /// that expression was shown with.
    QString text(const TextTemplate& text, const QString& objectFormat, QVariant* value = nullptr,
                 QString* valueFormat = nullptr);
    /// A picture's image; a Null or empty blob, or an empty path, gives a null image.
    QImage picture(const ReportObject& object);

    void setPageNumber(int page) { m_page = page; }
    /// Adds the master dataset's current record to its running sums.
    void accumulate();

private:
    struct Resolved {
        ReportCursor* cursor = nullptr;
        int field = -1;
    };

    QVariant evaluate(const Expression& e);
    Resolved resolve(const QString& dataset, const QString& field);
    void check(const QString& dataset, const QString& field);
    void check(const TextTemplate& text);
    double totalOf(const Resolved& r);
    /// Loads a blob through the program's OLE loader (validate() made sure there is one).
    QImage oleObject(const QByteArray& bytes) const;
    static QString key(const QString& dataset, const QString& field);

    const ReportSources& m_sources;
    int m_page = 1;
    QString m_masterDataset;
    QHash<QString, Resolved> m_resolved;
    QHash<QString, double> m_runningSums;   // master dataset, by key
    QHash<QString, double> m_totals;        // other datasets, by key
};

}  // namespace platform::report
