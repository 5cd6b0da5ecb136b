#pragma once
// The preview window of a prepared report: zoom, page turning, page
// set-up, print, and saving as PDF or spreadsheet. Its tool-bar actions
// carry object names (act_ZoomIn, act_ZoomOut, act_FitWidth, act_FitPage,
// act_PriorPage, act_NextPage, act_PageSetup, act_Print, act_ExportPdf,
// act_ExportXlsx, act_Find, act_Close) so tests can drive them. A report
// with a design handler (Report::setDesignHandler) also has act_Design
// (设计): the designer opens on its template, and a template saved there is
// shown at once with the same data.
//
// Find: the text typed in the tool bar's box (ed_FindText) is looked for in
// the prepared pages; 查找 (or Enter in the box) turns to the page of the
// next item holding it and marks that item, or says nothing was found.
// Ctrl+F goes to the box, F3 finds the next.
//
// Printing follows the report's showPrintDialog(). Saving suggests the
// report's title and today's date as file name, in the user's documents
// folder, and says where the file went.
#include "ReportFind.h"

#include <QDialog>

class QLabel;
class QLineEdit;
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
    /// The item the last find marked; not found when none is marked.
    FoundText foundText() const { return m_found; }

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
    void findNext();
    void design();
    void refresh();
    void updatePageLabel();
    QString suggestedFileName(const QString& suffix) const;
    QString askFileName(const QString& caption, const QString& filter, const QString& suffix);
    static void tellWhereSaved(const QString& caption, const QString& fileName);

    Report& m_report;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLineEdit* m_findText = nullptr;
    QString m_foundFor;  ///< the text m_found was found for
    FoundText m_found;
};

}  // namespace platform::report
