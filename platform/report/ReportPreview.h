#pragma once
// The preview window of a prepared report: zoom, page turning, page
// set-up, print, and saving as PDF or spreadsheet. Its tool-bar actions
// carry object names (act_ZoomIn, act_ZoomOut, act_FitWidth, act_FitPage,
// act_PriorPage, act_NextPage, act_PageSetup, act_Print, act_ExportPdf,
// act_ExportXlsx, act_Close) so tests can drive them.
//
// Printing follows the report's showPrintDialog(). Saving suggests the
// report's title and today's date as file name, in the user's documents
// folder, and says where the file went.
#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace platform::report {

class Report;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    /// The report must have been prepared; the preview shows its document.
    explicit ReportPreview(Report& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    QPrintPreviewWidget* previewWidget() const { return m_view; }
    /// Page shown, from 1.
    int currentPage() const;

private:
    void addAction(const char* name, const QString& text, void (ReportPreview::*slot)());
    void paintPages(QPrinter* printer);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    void priorPage();
    void nextPage();
    void pageSetup();
    void printReport();
    void exportPdf();
    void exportXlsx();
    void refresh();
    void updatePageLabel();
    QString suggestedFileName(const QString& suffix) const;
    QString askFileName(const QString& caption, const QString& filter, const QString& suffix);
    static void tellWhereSaved(const QString& caption, const QString& fileName);

    Report& m_report;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QToolBar* m_toolBar = nullptr;
};

}  // namespace platform::report
