#pragma once
// A report as a window holds it: a loaded template, the named data it is
// bound to, the window's answer to template variables, and the outputs
// (preview, printer, PDF, spreadsheet). Each output prepares the report
// afresh, so it shows the data as it is at that moment.
//
//   Report rpt;
//   rpt.loadFromFile(path);                       // throws ReportError
//   rpt.setDataset("RDD_Main", &qryList);
//   rpt.setVariableHandler([&](const QString& name) -> std::optional<QVariant> { ... });
//   rpt.showPreview(this);                        // or print(), exportPdf()
#include "ReportDocument.h"
#include "ReportSources.h"
#include "ReportTemplate.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPrinter;
class QWidget;

namespace platform {
class Dataset;
}

namespace platform::report {

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    /// Loads a template file, its path matched without regard to letter
    /// case, on the page set-up last chosen for it in a preview
    /// (ReportSettings). Throws ReportError when it is missing or not a
    /// template of ours; the template held before stays loaded then.
    void loadFromFile(const QString& path);
    /// A template made in code, or one put back with the file it came from.
    void setTemplate(ReportTemplate tmpl, const QString& fileName = QString());
    bool hasTemplate() const { return !m_template.isEmpty(); }
    const ReportTemplate& reportTemplate() const { return m_template; }
    /// The file last loaded ("" for a template made in code).
    const QString& fileName() const { return m_fileName; }
    /// Changes paper, orientation and margins (the preview's page set-up).
    void setPageSetup(const PageSetup& page) { m_template.page = page; }

    /// Binds a name the template uses to data. The cursor is not owned.
    void setCursor(const QString& name, ReportCursor* cursor);
    void setCursor(const QString& name, std::unique_ptr<ReportCursor> cursor);
    /// Binds a window's dataset; printing moves through it and puts it back
    /// on the record it was on.
    void setDataset(const QString& name, platform::Dataset* dataset);
    void clearData();
    void setVariableHandler(VariableHandler handler) { m_sources.variables = std::move(handler); }
    /// The loader of pictures marked OLE; without one such a picture is an error.
    void setOleObjectDecoder(OleObjectDecoder decoder) { m_sources.oleObjectDecoder = std::move(decoder); }

    /// Names of the data bound, with their fields (empty while a dataset is closed).
    std::vector<std::pair<QString, QStringList>> dataFields() const;

    /// Opens the report designer on the template (the preview's 设计
    /// button); true when the template was saved, and then reloaded.
    /// A window offering design sets it; without it the preview has no button.
    using DesignHandler = std::function<bool(QWidget* parent)>;
    void setDesignHandler(DesignHandler handler) { m_designHandler = std::move(handler); }
    const DesignHandler& designHandler() const { return m_designHandler; }

    /// Lays the report out now. Throws ReportError (no template, data the
    /// template names but was not given, a band that cannot fit).
    const ReportDocument& prepare();
    /// The result of the last prepare().
    const ReportDocument& document() const { return m_document; }

    /// Whether print() shows the print dialog first.
    void setShowPrintDialog(bool show) { m_showPrintDialog = show; }
    bool showPrintDialog() const { return m_showPrintDialog; }
    /// Prepares and prints; false when the print dialog was cancelled.
    bool print(QWidget* dialogParent = nullptr);
    /// Prepares and shows the preview window modally (through the dialog service).
    int showPreview(QWidget* parent = nullptr);
    void exportPdf(const QString& fileName);
    void exportXlsx(const QString& fileName);

    /// The printer used by print() and the preview; it keeps the choices
    /// made in the print and page set-up dialogs.
    QPrinter& printer();

private:
    ReportTemplate m_template;
    QString m_fileName;
    ReportSources m_sources;
    std::vector<std::unique_ptr<ReportCursor>> m_ownedCursors;
    ReportDocument m_document;
    bool m_showPrintDialog = true;
    std::unique_ptr<QPrinter> m_printer;
    DesignHandler m_designHandler;
};

}  // namespace platform::report
