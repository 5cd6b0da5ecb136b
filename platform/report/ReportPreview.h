#pragma once
// The preview window of a prepared report: zoom, page turning, page
// set-up, print, saving as PDF, spreadsheet or CSV, and saving and opening
// prepared reports. Its tool-bar actions carry object names (act_ZoomIn,
// act_ZoomOut, act_FitWidth, act_FitPage, act_PriorPage, act_NextPage,
// act_OpenReport, act_SaveReport, act_PageSetup, act_Print, act_ExportPdf,
// act_ExportXlsx, act_ExportCsv, act_Find, act_Close) so tests can drive them.
// The file commands have keys: 打开 Ctrl+O, 保存 Ctrl+S, 打印 Ctrl+P, 导出PDF
// Ctrl+Shift+P, 导出Excel Ctrl+Shift+E, 导出CSV Ctrl+Shift+C, 设计 Ctrl+D. The
// preview opens wide enough for its whole tool bar where the screen allows;
// on a narrower screen the bar wraps onto a second row, so every command
// stays in sight.
// A report with a design handler (Report::setDesignHandler) also has
// act_Design (设计): the designer opens on its template, and a template saved
// there is shown at once with the same data.
//
// The preview shows its own copy of the prepared pages. A double click on a
// printed text opens it in a small window (TextItemDialog) to change it: the
// change shows in printing, PDF, spreadsheet, CSV and saved reports, never
// in the template. Page set-up lays the report out again; after changes it
// asks first, as they would be lost.
//
// 保存 writes the pages to a prepared report file (PreparedReportFile, .rpd);
// 打开 shows such a file instead of the report, to find in, print and export
// again. Its pages are laid out already: page set-up is refused for it. A
// file that is no prepared report is refused with a message.
//
// Find: the text typed in the tool bar's box (ed_FindText) is looked for in
// the prepared pages; 查找 (or Enter in the box) turns to the page of the
// next item holding it and marks that item, or says nothing was found.
// Ctrl+F goes to the box, F3 finds the next.
//
// Printing follows the report's showPrintDialog(). Saving suggests the
// report's title and today's date as file name, in the folder that command
// used last (else the user's documents folder), and says where the file went.
//
// Kept for the next preview (ReportSettings): the zoom last chosen, the page
// set-up of each template, and the folders of 保存, 打开 and the exports.
#include "ReportDocument.h"
#include "ReportFind.h"
#include "ReportSettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;

namespace platform {
class FlowLayout;
}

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
    /// The pages shown, printed and saved: the report's, changed texts
    /// included, or those of the file opened.
    const ReportDocument& document() const { return m_document; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addAction(const char* name, const QString& text, void (ReportPreview::*slot)());
    void addSeparator();
    /// The keys of the commands (保存 Ctrl+S, 打开 Ctrl+O, the exports, 设计 …).
    void setCommandKeys();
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
    void exportCsv();
    void saveReport();
    void openReport();
    /// Changes the text under a point of the page view (viewport pixels).
    void editTextAt(const QPoint& viewportPos);
    /// Shows m_document as it is now.
    void showDocument();
    void findNext();
    void design();
    /// Takes the report's document again after it was prepared anew.
    void refresh();
    void updatePageLabel();
    void applyKeptZoom();
    void keepZoom();
    static QString documentsFolder();
    /// Where a command's file dialog starts.
    static QString folderFor(ReportSettings::Folder command);
    QString suggestedFileName(ReportSettings::Folder command, const QString& suffix) const;
    QString askFileName(ReportSettings::Folder command, const QString& caption, const QString& filter,
                        const QString& suffix);
    static void tellWhereSaved(const QString& caption, const QString& fileName);

    Report& m_report;
    ReportDocument m_document;
    QString m_title;
    bool m_opened = false;       ///< m_document was opened from a file
    bool m_textsChanged = false; ///< texts were changed in this preview
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QWidget* m_toolBar = nullptr;
    platform::FlowLayout* m_toolBarLayout = nullptr;
    QLineEdit* m_findText = nullptr;
    QString m_foundFor;  ///< the text m_found was found for
    FoundText m_found;
};

}  // namespace platform::report
