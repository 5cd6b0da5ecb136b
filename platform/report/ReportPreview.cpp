#include "ReportPreview.h"

#include "DocumentXlsxExport.h"
#include "PageRenderer.h"
#include "PdfExport.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportPrinter.h"

#include "DialogService.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace platform::report {

namespace {

const QString kErrorCaption = QStringLiteral("报表");

}  // namespace

ReportPreview::ReportPreview(Report& report, QWidget* parent) : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    const QString title = report.reportTemplate().title;
    setWindowTitle(title.isEmpty() ? QStringLiteral("打印预览") : QStringLiteral("打印预览 - %1").arg(title));
    resize(900, 700);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    addAction("act_ZoomIn", QStringLiteral("放大"), &ReportPreview::zoomIn);
    addAction("act_ZoomOut", QStringLiteral("缩小"), &ReportPreview::zoomOut);
    addAction("act_FitWidth", QStringLiteral("适合宽度"), &ReportPreview::fitWidth);
    addAction("act_FitPage", QStringLiteral("整页"), &ReportPreview::fitPage);
    m_toolBar->addSeparator();
    addAction("act_PriorPage", QStringLiteral("上一页"), &ReportPreview::priorPage);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_toolBar->addWidget(m_pageLabel);
    addAction("act_NextPage", QStringLiteral("下一页"), &ReportPreview::nextPage);
    m_toolBar->addSeparator();
    addAction("act_PageSetup", QStringLiteral("页面设置"), &ReportPreview::pageSetup);
    addAction("act_Print", QStringLiteral("打印"), &ReportPreview::printReport);
    addAction("act_ExportPdf", QStringLiteral("导出PDF"), &ReportPreview::exportPdf);
    addAction("act_ExportXlsx", QStringLiteral("导出Excel"), &ReportPreview::exportXlsx);
    m_toolBar->addSeparator();
    m_findText = new QLineEdit(this);
    m_findText->setObjectName(QStringLiteral("ed_FindText"));
    m_findText->setPlaceholderText(QStringLiteral("查找内容"));
    m_findText->setMaximumWidth(160);
    m_toolBar->addWidget(m_findText);
    addAction("act_Find", QStringLiteral("查找"), &ReportPreview::findNext);
    connect(m_findText, &QLineEdit::returnPressed, this, &ReportPreview::findNext);
    // Ctrl+F goes to the box, F3 finds the next, as in other programs.
    findChild<QAction*>(QStringLiteral("act_Find"))->setShortcut(QKeySequence::FindNext);
    auto* toFindBox = new QShortcut(QKeySequence::Find, this);
    connect(toFindBox, &QShortcut::activated, this, [this] {
        m_findText->setFocus(Qt::ShortcutFocusReason);
        m_findText->selectAll();
    });
    m_toolBar->addSeparator();
    if (m_report.designHandler())
        addAction("act_Design", QStringLiteral("设计"), &ReportPreview::design);
    addAction("act_Close", QStringLiteral("关闭"), &ReportPreview::reject);

    ReportPrinter::preparePrinter(m_report.document(), m_report.printer());
    m_view = new QPrintPreviewWidget(&m_report.printer(), this);
    m_view->setObjectName(QStringLiteral("PreviewWidget"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    m_view->updatePreview();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::addAction(const char* name, const QString& text, void (ReportPreview::*slot)())
{
    QAction* action = m_toolBar->addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::paintPages(QPrinter* printer)
{
    const ReportDocument& document = m_report.document();
    QPainter painter(printer);
    const double dpmm = PageRenderer::dotsPerMm(painter);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            printer->newPage();
        PageRenderer::render(painter, document.pages.at(i), dpmm);
        if (m_found.page == i) {
            // The found item is marked on the screen only: printing and
            // saving take the document, not this painting.
            const QRectF mm = document.pages.at(i).items.at(std::size_t(m_found.item)).rectMm;
            const QRectF mark(mm.x() * dpmm, mm.y() * dpmm, mm.width() * dpmm, mm.height() * dpmm);
            painter.fillRect(mark, QColor(255, 220, 0, 110));
        }
    }
}

void ReportPreview::zoomIn() { m_view->zoomIn(); }
void ReportPreview::zoomOut() { m_view->zoomOut(); }
void ReportPreview::fitWidth() { m_view->fitToWidth(); }
void ReportPreview::fitPage() { m_view->fitInView(); }

void ReportPreview::priorPage()
{
    m_view->setCurrentPage(m_view->currentPage() - 1);
    updatePageLabel();
}

void ReportPreview::nextPage()
{
    m_view->setCurrentPage(m_view->currentPage() + 1);
    updatePageLabel();
}

void ReportPreview::findNext()
{
    const QString text = m_findText->text();
    if (text.isEmpty()) {
        m_findText->setFocus();
        return;
    }
    // The same text again goes on from the item found last; a new text
    // starts on the page shown.
    const FoundText after = text == m_foundFor ? m_found : FoundText{};
    const FoundText found = findNextText(m_report.document(), text, after, m_view->currentPage() - 1);
    const bool markChanged = found != m_found;
    m_found = found;
    m_foundFor = found.found() ? text : QString();
    if (markChanged)
        m_view->updatePreview();
    if (!found.found()) {
        platform::dialogs().information(QStringLiteral("没有找到“%1”。").arg(text), QStringLiteral("查找"));
        return;
    }
    m_view->setCurrentPage(found.page + 1);
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void ReportPreview::design()
{
    if (!m_report.designHandler() || !m_report.designHandler()(this))
        return;
    // The handler reloaded the saved template: show it with the same data.
    try {
        m_report.prepare();
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
        return;
    }
    refresh();
}

void ReportPreview::refresh()
{
    ReportPrinter::preparePrinter(m_report.document(), m_report.printer());
    m_view->updatePreview();
}

void ReportPreview::pageSetup()
{
    QPrinter& printer = m_report.printer();
    QPageSetupDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    if (platform::dialogs().execModal(dialog) != QDialog::Accepted)
        return;
    const PageSetup before = m_report.reportTemplate().page;
    m_report.setPageSetup(PageSetup::fromPageLayout(printer.pageLayout()));
    try {
        m_report.prepare();
    } catch (const ReportError& e) {
        // The new paper does not take the report: keep the old one.
        m_report.setPageSetup(before);
        m_report.prepare();
        platform::dialogs().error(e.message(), kErrorCaption);
    }
    refresh();
}

void ReportPreview::printReport()
{
    try {
        // The report's own choice holds here too: without the print dialog
        // the pages go straight to the printer.
        if (m_report.showPrintDialog())
            ReportPrinter::printWithDialog(m_report.document(), m_report.printer(), this);
        else
            ReportPrinter::print(m_report.document(), m_report.printer());
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
    }
}

QString ReportPreview::suggestedFileName(const QString& suffix) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString title = m_report.reportTemplate().title.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("报表");
    // A title is no path: characters a file name cannot hold become "_".
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    title.replace(unsafe, QStringLiteral("_"));
    return QDir(folder).filePath(QStringLiteral("%1_%2.%3")
                                     .arg(title, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), suffix));
}

QString ReportPreview::askFileName(const QString& caption, const QString& filter, const QString& suffix)
{
    return platform::dialogs().saveFile(
        {.caption = caption, .folder = suggestedFileName(suffix), .filter = filter, .defaultSuffix = suffix});
}

void ReportPreview::tellWhereSaved(const QString& caption, const QString& fileName)
{
    platform::dialogs().information(
        QStringLiteral("文件已保存到：\n%1").arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())),
        caption);
}

void ReportPreview::exportPdf()
{
    const QString fileName = askFileName(QStringLiteral("导出PDF"), QStringLiteral("PDF文件 (*.pdf)"),
                                         QStringLiteral("pdf"));
    if (fileName.isEmpty())
        return;
    try {
        PdfExport::write(m_report.document(), fileName, m_report.reportTemplate().title);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
        return;
    }
    tellWhereSaved(QStringLiteral("导出PDF"), fileName);
}

void ReportPreview::exportXlsx()
{
    const QString fileName = askFileName(QStringLiteral("导出Excel"), QStringLiteral("Excel文件 (*.xlsx)"),
                                         QStringLiteral("xlsx"));
    if (fileName.isEmpty())
        return;
    try {
        DocumentXlsxExport::write(m_report.document(), fileName);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
        return;
    }
    tellWhereSaved(QStringLiteral("导出Excel"), fileName);
}

}  // namespace platform::report
