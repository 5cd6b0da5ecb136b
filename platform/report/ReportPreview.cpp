/*
 * Shows a prepared report in a dialog built round Qt's print preview widget, and acts on the
 * preview's own copy of the pages. The constructor builds a wrapping bar of tool buttons, each
 * backed by a named QAction, then the preview widget, whose paintRequested signal repaints
 * m_document through PageRenderer. The copy changes in three ways: refresh takes the report's
 * document again after design or page set-up, openReport swaps in a file's pages, and editTextAt
 * rewrites one text item. m_opened, m_textsChanged, m_found and m_foundFor follow those swaps and
 * are reset with each new document.
 */
#include "ReportPreview.h"

#include "CsvExport.h"
#include "DocumentXlsxExport.h"
#include "PageRenderer.h"
#include "PdfExport.h"
#include "PreparedReportFile.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportPrinter.h"
#include "ReportSettings.h"
#include "TextItemDialog.h"

#include "DialogService.h"
#include "FlowLayout.h"
#include "ScreenPlacement.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::report {

namespace {

// Caption of the error boxes shown when a report command fails.
const QString kErrorCaption = QStringLiteral("报表");
const QString kReportFilter = QStringLiteral("报表文件 (*.rpd)");

QString previewTitle(const QString& title)
{
    // An empty title gives the bare caption, with no trailing dash.
    return title.isEmpty() ? QStringLiteral("打印预览") : QStringLiteral("打印预览 - %1").arg(title);
}

}  // namespace

ReportPreview::ReportPreview(Report& report, QWidget* parent)
    : QDialog(parent), m_report(report), m_document(report.document()), m_title(report.reportTemplate().title)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(previewTitle(m_title));

    // The bar wraps onto a second row in a narrow window: no command hides
    // behind an overflow arrow.
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    m_toolBarLayout = new platform::FlowLayout(m_toolBar);
    // Buttons appear in call order, and the page label sits between the previous and next buttons.
    addAction("act_ZoomIn", QStringLiteral("放大"), &ReportPreview::zoomIn);
    addAction("act_ZoomOut", QStringLiteral("缩小"), &ReportPreview::zoomOut);
    addAction("act_FitWidth", QStringLiteral("适合宽度"), &ReportPreview::fitWidth);
    addAction("act_FitPage", QStringLiteral("整页"), &ReportPreview::fitPage);
    addSeparator();
    addAction("act_PriorPage", QStringLiteral("上一页"), &ReportPreview::priorPage);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_toolBarLayout->addWidget(m_pageLabel);
    addAction("act_NextPage", QStringLiteral("下一页"), &ReportPreview::nextPage);
    addSeparator();
    addAction("act_OpenReport", QStringLiteral("打开"), &ReportPreview::openReport);
    addAction("act_SaveReport", QStringLiteral("保存"), &ReportPreview::saveReport);
    addAction("act_PageSetup", QStringLiteral("页面设置"), &ReportPreview::pageSetup);
    addAction("act_Print", QStringLiteral("打印"), &ReportPreview::printReport);
    addAction("act_ExportPdf", QStringLiteral("导出PDF"), &ReportPreview::exportPdf);
    addAction("act_ExportXlsx", QStringLiteral("导出Excel"), &ReportPreview::exportXlsx);
    addAction("act_ExportCsv", QStringLiteral("导出CSV"), &ReportPreview::exportCsv);
    addSeparator();
    m_findText = new QLineEdit(this);
    m_findText->setObjectName(QStringLiteral("ed_FindText"));
    m_findText->setPlaceholderText(QStringLiteral("查找内容"));
    m_findText->setMaximumWidth(160);
    m_toolBarLayout->addWidget(m_findText);
    addAction("act_Find", QStringLiteral("查找"), &ReportPreview::findNext);
    connect(m_findText, &QLineEdit::returnPressed, this, &ReportPreview::findNext);
    // Ctrl+F goes to the box, F3 finds the next (setCommandKeys), as in other programs.
    auto* toFindBox = new QShortcut(QKeySequence::Find, this);
    connect(toFindBox, &QShortcut::activated, this, [this] {
        m_findText->setFocus(Qt::ShortcutFocusReason);
        m_findText->selectAll();
    });
    addSeparator();
    // Without a design handler no act_Design exists, which setCommandKeys allows for.
    if (m_report.designHandler())
        addAction("act_Design", QStringLiteral("设计"), &ReportPreview::design);
    addAction("act_Close", QStringLiteral("关闭"), &ReportPreview::reject);
    // This must follow every addAction, because keys are attached by looking the actions up by
    // object name.
    setCommandKeys();

    // The printer is prepared for this document before the preview widget is built on it;
    // showDocument repeats this for every new document.
    ReportPrinter::preparePrinter(m_document, m_report.printer());
    m_view = new QPrintPreviewWidget(&m_report.printer(), this);
    m_view->setObjectName(QStringLiteral("PreviewWidget"));
    // Each updatePreview asks for a new painting, so any change to m_document or m_found shows
    // only after it.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);
    // A double click on the page changes the text under it.
    if (auto* pageView = m_view->findChild<QGraphicsView*>())
        pageView->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view, 1);
    // The kept zoom is applied before the first painting.
    applyKeptZoom();
    m_view->updatePreview();
    // Wide enough for the whole bar on one row where the screen allows.
    platform::FitOnScreen(*this, QSize(std::max(900, m_toolBar->sizeHint().width()), 700));
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::addAction(const char* name, const QString& text, void (ReportPreview::*slot)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
    // The call is qualified because this class's own addAction hides QWidget's.
    QWidget::addAction(action);  // its key works wherever the focus is in the preview
    auto* button = new QToolButton(m_toolBar);
    button->setObjectName(QLatin1String(name) + QStringLiteral("_Button"));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // The button takes no focus, so a click leaves the keyboard focus where it was, for instance
    // in the find box.
    button->setFocusPolicy(Qt::NoFocus);
    m_toolBarLayout->addWidget(button);
}

void ReportPreview::addSeparator()
{
    auto* line = new QFrame(m_toolBar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // Separators match the text height plus 6 px, so they scale with the font.
    line->setFixedHeight(m_toolBar->fontMetrics().height() + 6);
    m_toolBarLayout->addWidget(line);
}

void ReportPreview::setCommandKeys()
{
    // The commands a clerk reaches for without the mouse; each button's tip
    // names its key.
    const struct {
        const char* action;
        QKeySequence key;
    } keys[] = {
        {"act_OpenReport", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"act_SaveReport", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"act_Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"act_ExportPdf", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"act_ExportXlsx", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
        {"act_ExportCsv", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"act_Design", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"act_Find", QKeySequence(QKeySequence::FindNext)},
    };
    for (const auto& k : keys) {
        auto* action = findChild<QAction*>(QLatin1String(k.action));
        if (!action)
            continue;  // 设计 only where the window can design
        action->setShortcut(k.key);
        // The tip shows the key in the platform's own notation, e.g. 打印（Ctrl+P）.
        action->setToolTip(QStringLiteral("%1（%2）").arg(action->text(), k.key.toString(QKeySequence::NativeText)));
    }
}

int ReportPreview::currentPage() const
{
    return m_view->currentPage();
}

void ReportPreview::paintPages(QPrinter* printer)
{
    const ReportDocument& document = m_document;
    QPainter painter(printer);
    // One millimetre in the painter's device units; page items are positioned in millimetres.
    const double dpmm = PageRenderer::dotsPerMm(painter);
    for (int i = 0; i < document.pageCount(); ++i) {
        // A new sheet comes before each page but the first, so the number of sheets matches
        // pageCount.
        if (i > 0)
            printer->newPage();
        PageRenderer::render(painter, document.pages.at(i), dpmm);
        if (m_found.page == i) {
            // The found item is marked on the screen only: printing and
            // saving take the document, not this painting.
            const QRectF mm = document.pages.at(i).items.at(std::size_t(m_found.item)).rectMm;
            // Millimetres become dots; e.g. at 11.8 dots per mm, an item at x 20 mm starts at 236
            // dots.
            const QRectF mark(mm.x() * dpmm, mm.y() * dpmm, mm.width() * dpmm, mm.height() * dpmm);
            // The mark is translucent yellow, so the found text stays readable under it.
            painter.fillRect(mark, QColor(255, 220, 0, 110));
        }
    }
}

void ReportPreview::zoomIn()
{
    m_view->zoomIn();
    // Each zoom command keeps the mode it leaves behind, so the next preview opens the same way.
    keepZoom();
}

void ReportPreview::zoomOut()
{
    m_view->zoomOut();
    keepZoom();
}

void ReportPreview::fitWidth()
{
    m_view->fitToWidth();
    keepZoom();
}

void ReportPreview::fitPage()
{
    m_view->fitInView();
    keepZoom();
}

void ReportPreview::applyKeptZoom()
{
    const std::optional<ReportSettings::Zoom> zoom = ReportSettings::zoom();
    // Nothing is kept yet, so the widget's own default zoom stays.
    if (!zoom)
        return;
    switch (zoom->mode) {
    case ReportSettings::Zoom::Mode::FitWidth: m_view->fitToWidth(); break;
    case ReportSettings::Zoom::Mode::FitPage: m_view->fitInView(); break;
    case ReportSettings::Zoom::Mode::Factor: m_view->setZoomFactor(zoom->factor); break;
    }
}

void ReportPreview::keepZoom()
{
    using Mode = ReportSettings::Zoom::Mode;
    // Fit modes are kept as modes, so a reopened window fits again at its own size; only a custom
    // zoom keeps its factor.
    switch (m_view->zoomMode()) {
    case QPrintPreviewWidget::FitToWidth: ReportSettings::setZoom({Mode::FitWidth, 1}); break;
    case QPrintPreviewWidget::FitInView: ReportSettings::setZoom({Mode::FitPage, 1}); break;
    case QPrintPreviewWidget::CustomZoom: ReportSettings::setZoom({Mode::Factor, m_view->zoomFactor()}); break;
    }
}

void ReportPreview::priorPage()
{
    // The label is updated here as well, not left to previewChanged.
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
    // An empty box finds nothing, so the focus goes there for typing instead.
    if (text.isEmpty()) {
        m_findText->setFocus();
        return;
    }
    // The same text again goes on from the item found last; a new text
    // starts on the page shown.
    const FoundText after = text == m_foundFor ? m_found : FoundText{};
    // currentPage counts from 1 and findNextText from 0, so with page 3 shown a new search starts
    // at index 2.
    const FoundText found = findNextText(m_document, text, after, m_view->currentPage() - 1);
    // The preview repaints only when the mark moves, including when a miss clears it.
    const bool markChanged = found != m_found;
    m_found = found;
    // A miss forgets the text, so the next find starts on the shown page again.
    m_foundFor = found.found() ? text : QString();
    if (markChanged)
        m_view->updatePreview();
    if (!found.found()) {
        platform::dialogs().information(QStringLiteral("没有找到“%1”。").arg(text), QStringLiteral("查找"));
        return;
    }
    // The page number goes back to counting from 1 for the widget.
    m_view->setCurrentPage(found.page + 1);
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    // Example: the third of twelve pages reads " 3 / 12 "; the spaces pad the label in the bar.
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void ReportPreview::design()
{
    // A missing handler, or one returning false, leaves the preview untouched.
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
    m_document = m_report.document();
    m_title = m_report.reportTemplate().title;
    // The new document's items have other indices, so a mark or an edit flag from the old one
    // would point nowhere.
    m_opened = false;
    m_textsChanged = false;
    m_found = {};
    m_foundFor.clear();
    showDocument();
}

void ReportPreview::showDocument()
{
    setWindowTitle(previewTitle(m_title));
    ReportPrinter::preparePrinter(m_document, m_report.printer());
    m_view->updatePreview();
    updatePageLabel();
}

void ReportPreview::pageSetup()
{
    // Refused for an opened file: page set-up works by preparing the report again, which would
    // drop the file's pages.
    if (m_opened) {
        platform::dialogs().information(QStringLiteral("打开的报表文件已经排好版面，不能更改页面设置。"),
                                        QStringLiteral("页面设置"));
        return;
    }
    if (m_textsChanged
        && !platform::dialogs().confirm(
            QStringLiteral("页面设置后报表将重新排版，在预览中修改的文字将不再保留。是否继续？"),
            QStringLiteral("页面设置")))
        return;
    QPrinter& printer = m_report.printer();
    // The dialog edits the report's printer directly, and its page layout becomes the new set-up.
    QPageSetupDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    if (platform::dialogs().execModal(dialog) != QDialog::Accepted)
        return;
    // Kept so it can be restored if the new paper cannot hold the report.
    const PageSetup before = m_report.reportTemplate().page;
    m_report.setPageSetup(PageSetup::fromPageLayout(printer.pageLayout()));
    try {
        m_report.prepare();
    } catch (const ReportError& e) {
        // The new paper does not take the report: keep the old one.
        m_report.setPageSetup(before);
        // Prepared again with the old set-up, so the report's document is rebuilt before refresh
        // takes it.
        m_report.prepare();
        platform::dialogs().error(e.message(), kErrorCaption);
        refresh();
        return;
    }
    // The next preview of this template starts on the same paper.
    if (!m_report.fileName().isEmpty())
        ReportSettings::setPageSetup(m_report.fileName(), m_report.reportTemplate().page);
    refresh();
}

void ReportPreview::printReport()
{
    try {
        // The report's own choice holds here too: without the print dialog
        // the pages go straight to the printer.
        if (m_report.showPrintDialog())
            ReportPrinter::printWithDialog(m_document, m_report.printer(), this);
        else
            ReportPrinter::print(m_document, m_report.printer());
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
    }
}

QString ReportPreview::documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system names no documents folder or it is not a
    // directory.
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

QString ReportPreview::folderFor(ReportSettings::Folder command)
{
    const QString kept = ReportSettings::folder(command);
    // An empty kept folder falls back to the documents folder.
    return kept.isEmpty() ? documentsFolder() : kept;
}

QString ReportPreview::suggestedFileName(ReportSettings::Folder command, const QString& suffix) const
{
    const QString folder = folderFor(command);
    QString title = m_title.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("报表");
    // A title is no path: characters a file name cannot hold become "_".
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    title.replace(unsafe, QStringLiteral("_"));
    return QDir(folder).filePath(QStringLiteral("%1_%2.%3")
                                     .arg(title, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), suffix));
}

QString ReportPreview::askFileName(ReportSettings::Folder command, const QString& caption, const QString& filter,
                                   const QString& suffix)
{
    // The suggested full path goes in as the dialog's folder, and an empty result makes every
    // caller stop.
    return platform::dialogs().saveFile({.caption = caption,
                                         .folder = suggestedFileName(command, suffix),
                                         .filter = filter,
                                         .defaultSuffix = suffix});
}

void ReportPreview::tellWhereSaved(const QString& caption, const QString& fileName)
{
    // Shows the absolute path with the platform's separators.
    platform::dialogs().information(
        QStringLiteral("文件已保存到：\n%1").arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())),
        caption);
}

void ReportPreview::exportPdf()
{
    const QString fileName = askFileName(ReportSettings::Folder::ExportPdf, QStringLiteral("导出PDF"),
                                         QStringLiteral("PDF文件 (*.pdf)"), QStringLiteral("pdf"));
    // With an empty name, nothing is written.
    if (fileName.isEmpty())
        return;
    try {
        PdfExport::write(m_document, fileName, m_title);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
        return;
    }
    // The folder is kept, and the message shown, only after a successful write.
    ReportSettings::setFolderOf(ReportSettings::Folder::ExportPdf, fileName);
    tellWhereSaved(QStringLiteral("导出PDF"), fileName);
}

void ReportPreview::exportXlsx()
{
    const QString fileName = askFileName(ReportSettings::Folder::ExportXlsx, QStringLiteral("导出Excel"),
                                         QStringLiteral("Excel文件 (*.xlsx)"), QStringLiteral("xlsx"));
    if (fileName.isEmpty())
        return;
    try {
        DocumentXlsxExport::write(m_document, fileName);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
        return;
    }
    ReportSettings::setFolderOf(ReportSettings::Folder::ExportXlsx, fileName);
    tellWhereSaved(QStringLiteral("导出Excel"), fileName);
}

void ReportPreview::exportCsv()
{
    const QString fileName = askFileName(ReportSettings::Folder::ExportCsv, QStringLiteral("导出CSV"),
                                         QStringLiteral("CSV文件 (*.csv)"), QStringLiteral("csv"));
    if (fileName.isEmpty())
        return;
    try {
        CsvExport::write(m_document, fileName);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
        return;
    }
    ReportSettings::setFolderOf(ReportSettings::Folder::ExportCsv, fileName);
    tellWhereSaved(QStringLiteral("导出CSV"), fileName);
}

void ReportPreview::saveReport()
{
    const QString fileName = askFileName(ReportSettings::Folder::SaveReport, QStringLiteral("保存报表"),
                                         kReportFilter, QLatin1String(PreparedReportFile::kSuffix));
    if (fileName.isEmpty())
        return;
    try {
        // The preview's document is written, so texts changed here are saved with it.
        PreparedReportFile::write({m_title, m_document}, fileName);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kErrorCaption);
        return;
    }
    ReportSettings::setFolderOf(ReportSettings::Folder::SaveReport, fileName);
    tellWhereSaved(QStringLiteral("保存报表"), fileName);
}

void ReportPreview::openReport()
{
    const QString fileName = platform::dialogs().openFile(
        {.caption = QStringLiteral("打开报表"),
         .folder = folderFor(ReportSettings::Folder::OpenReport),
         .filter = kReportFilter + QStringLiteral(";;所有文件 (*)"),
         .filterIndex = 1,
         .defaultSuffix = QString()});
    if (fileName.isEmpty())
        return;
    PreparedReport opened;
    try {
        opened = PreparedReportFile::read(fileName);
    } catch (const ReportError& e) {
        // What is shown stays as it was.
        platform::dialogs().error(e.message(), QStringLiteral("打开报表"));
        return;
    }
    // From here the opened pages replace the report's in every command until refresh.
    ReportSettings::setFolderOf(ReportSettings::Folder::OpenReport, fileName);
    m_document = std::move(opened.document);
    m_title = opened.title;
    // Marks the pages as laid out already, which pageSetup checks.
    m_opened = true;
    m_textsChanged = false;
    m_found = {};
    m_foundFor.clear();
    showDocument();
    // Opens on the first page, counting from 1.
    m_view->setCurrentPage(1);
    updatePageLabel();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            editTextAt(mouse->position().toPoint());
            // The event is consumed so the preview widget does not also act on the double click;
            // other events pass on.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::editTextAt(const QPoint& viewportPos)
{
    auto* pageView = m_view->findChild<QGraphicsView*>();
    if (!pageView || !pageView->scene())
        return;
    // The view's pages are the scene's top items, laid out in reading order;
    // each is drawn in printer dots from the paper's corner (full page).
    std::vector<QGraphicsItem*> pages;
    for (QGraphicsItem* item : pageView->scene()->items()) {
        if (!item->parentItem())
            pages.push_back(item);
    }
    // Any other top-level item would break the match between page and index, so nothing is edited
    // then.
    if (int(pages.size()) != m_document.pageCount())
        return;
    // Sorted by y, then x: e.g. pages side by side in one row go left to right.
    std::sort(pages.begin(), pages.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        return std::pair(a->pos().y(), a->pos().x()) < std::pair(b->pos().y(), b->pos().x());
    });
    const QPointF scenePos = pageView->mapToScene(viewportPos);
    // Scene pages are in printer dots; e.g. at 600 dpi one millimetre is about 23.6 dots.
    const double dotsPerMm = m_report.printer().logicalDpiX() / 25.4;
    for (int p = 0; p < int(pages.size()); ++p) {
        if (!pages.at(std::size_t(p))->contains(pages.at(std::size_t(p))->mapFromScene(scenePos)))
            continue;
        // The click in page coordinates, converted to millimetres from the paper's corner like
        // rectMm.
        const QPointF mm = pages.at(std::size_t(p))->mapFromScene(scenePos) / dotsPerMm;
        auto& items = m_document.pages.at(std::size_t(p)).items;
        // The text drawn last lies on top.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            // Only text items are editable; other kinds are skipped even when hit.
            if (it->kind != PageItem::Kind::Text || !it->rectMm.contains(mm))
                continue;
            TextItemDialog dialog(it->text, this);
            // A cancelled dialog or an unchanged text leaves the document and m_textsChanged as
            // they were.
            if (platform::dialogs().execModal(dialog) != QDialog::Accepted || dialog.text() == it->text)
                return;
            it->text = dialog.text();
            // The value no longer is what is printed: exports take the text.
            it->value = QVariant();
            it->valueFormat.clear();
            // Makes pageSetup ask before a new layout discards this edit.
            m_textsChanged = true;
            m_view->updatePreview();
            return;
        }
        // Only the first page containing the point is tried.
        return;
    }
}

}  // namespace platform::report
