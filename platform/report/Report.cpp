/*
 * Holds one window's template, its named data bindings and the last prepared document.
 * loadFromFile and setTemplate fill the template, while setCursor, setDataset and clearData keep
 * the bindings and the owned cursors in step. prepare runs ReportEngine over the template and
 * bindings and keeps the result in m_document, which print, the preview and the exports use after
 * each call it. The printer is made on first use and then kept.
 */
#include "Report.h"

#include "CaseInsensitivePath.h"
#include "DatasetCursor.h"
#include "DocumentXlsxExport.h"
#include "PdfExport.h"
#include "ReportEngine.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "ReportPrinter.h"
#include "ReportSettings.h"
#include "TemplateReader.h"

#include "DialogService.h"

#include <QPrinter>

#include <algorithm>

namespace platform::report {

Report::Report(QObject* parent) : QObject(parent) {}

Report::~Report() = default;

void Report::loadFromFile(const QString& path)
{
    const QString found = CaseInsensitivePath::resolve(path);
    if (found.isEmpty())
        throw ReportError(QStringLiteral("报表模板文件[%1]不存在！").arg(path));
    // readFile runs before anything is assigned, so if it throws, the template and file name stay
    // as they were.
    m_template = TemplateReader::readFile(found);
    m_fileName = found;
    // The paper the clerk chose for this template in a preview before.
    if (const std::optional<PageSetup> page = ReportSettings::pageSetup(found))
        m_template.page = *page;
}

void Report::setTemplate(ReportTemplate tmpl, const QString& fileName)
{
    m_template = std::move(tmpl);
    m_fileName = fileName;
}

std::vector<std::pair<QString, QStringList>> Report::dataFields() const
{
    std::vector<std::pair<QString, QStringList>> fields;
    for (const auto& named : m_sources.cursors)
        fields.emplace_back(named.name, named.cursor ? named.cursor->fieldNames() : QStringList());
    return fields;
}

void Report::setCursor(const QString& name, ReportCursor* cursor)
{
    auto& list = m_sources.cursors;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Names compare without regard to case, so "rdd_main" replaces "RDD_Main". Only the first
        // match is removed, and a cursor owned for it is destroyed.
        if (it->name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        ReportCursor* old = it->cursor;
        list.erase(it);
        m_ownedCursors.erase(std::remove_if(m_ownedCursors.begin(), m_ownedCursors.end(),
                                            [old](const auto& owned) { return owned.get() == old; }),
                             m_ownedCursors.end());
        break;
    }
    // A null cursor only unbinds the name.
    if (cursor)
        list.push_back({name, cursor});
}

void Report::setCursor(const QString& name, std::unique_ptr<ReportCursor> cursor)
{
    // Binds first, which drops any owned cursor the name had, then takes ownership of the new one.
    setCursor(name, cursor.get());
    if (cursor)
        m_ownedCursors.push_back(std::move(cursor));
}

void Report::setDataset(const QString& name, platform::Dataset* dataset)
{
    if (dataset)
        setCursor(name, std::make_unique<DatasetCursor>(dataset));
    else
        setCursor(name, static_cast<ReportCursor*>(nullptr));
}

void Report::clearData()
{
    // The bindings are cleared together with the owned cursors, so no binding is left pointing at
    // a destroyed cursor.
    m_sources.cursors.clear();
    m_ownedCursors.clear();
}

const ReportDocument& Report::prepare()
{
    if (!hasTemplate())
        throw ReportError(QStringLiteral("没有载入报表模板，无法生成报表"));
    // Each call lays out anew from the current data and replaces the previous document.
    m_document = ReportEngine::run(m_template, m_sources);
    return m_document;
}

QPrinter& Report::printer()
{
    // Kept after first use, so choices made in the dialogs carry over to the next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool Report::print(QWidget* dialogParent)
{
    // prepare may throw before any dialog is shown.
    prepare();
    if (m_showPrintDialog)
        return ReportPrinter::printWithDialog(m_document, printer(), dialogParent);
    ReportPrinter::print(m_document, printer());
    return true;
}

int Report::showPreview(QWidget* parent)
{
    prepare();
    ReportPreview preview(*this, parent);
    return platform::dialogs().execModal(preview);
}

void Report::exportPdf(const QString& fileName)
{
    prepare();
    PdfExport::write(m_document, fileName, m_template.title);
}

void Report::exportXlsx(const QString& fileName)
{
    prepare();
    DocumentXlsxExport::write(m_document, fileName);
}

}  // namespace platform::report
