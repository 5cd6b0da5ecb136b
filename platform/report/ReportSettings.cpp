/*
 * Stores and reads back per-user preview preferences in QSettings under kGroup: the last folder
 * per command, the preview zoom and a page set-up per template file. Each function opens its own
 * QSettings and enters the group itself, so calls need no order and share nothing but the stored
 * values. Readers check what they find and return an empty result instead of a bad value, while
 * writers store what they are given.
 */
#include "ReportSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <cmath>

namespace platform::report {

namespace {

// As the template reader takes them.
constexpr double kMaxMm = 2000;

// The trailing return is reached only for a value outside the enum, since every enumerator has its
// own case.
const char* folderKey(ReportSettings::Folder command)
{
    switch (command) {
    case ReportSettings::Folder::SaveReport: return "Folders/SaveReport";
    case ReportSettings::Folder::OpenReport: return "Folders/OpenReport";
    case ReportSettings::Folder::ExportPdf: return "Folders/ExportPdf";
    case ReportSettings::Folder::ExportXlsx: return "Folders/ExportXlsx";
    case ReportSettings::Folder::ExportCsv: return "Folders/ExportCsv";
    }
    return "Folders/Other";
}

/// One group per template; the path, slashes and all, is one key.
QString pageGroup(const QString& templateFile)
{
    // The absolute path makes relative names for the same file share one group. Percent-encoding
    // turns each slash into %2F, so QSettings does not read the path as nested groups.
    const QString path = QFileInfo(templateFile).absoluteFilePath();
    return QStringLiteral("PageSetup/") + QString::fromLatin1(QUrl::toPercentEncoding(path));
}

// A missing or non-numeric value leaves ok false. NaN, infinity and anything outside [min, max]
// also fail, with value holding whatever was parsed.
bool readNumber(const QSettings& settings, const char* key, double min, double max, double& value)
{
    bool ok = false;
    value = settings.value(QLatin1String(key)).toDouble(&ok);
    return ok && std::isfinite(value) && value >= min && value <= max;
}

}  // namespace

QString ReportSettings::folder(Folder command)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    const QString folder = settings.value(QLatin1String(folderKey(command))).toString();
    // A remembered folder that has since been removed, or replaced by a file, yields an empty
    // string.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void ReportSettings::setFolderOf(Folder command, const QString& fileName)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    // Stores the file's containing folder, e.g. /data/r/a.xml keeps /data/r.
    settings.setValue(QLatin1String(folderKey(command)), QFileInfo(fileName).absolutePath());
}

std::optional<ReportSettings::Zoom> ReportSettings::zoom()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    const QString mode = settings.value(QStringLiteral("Zoom/Mode")).toString();
    // Fit modes carry factor 1. A factor mode whose stored factor is missing or outside
    // kMinZoom..kMaxZoom (say 25) counts as no saved zoom, as does an unknown mode string.
    if (mode == QLatin1String("fit-width"))
        return Zoom{Zoom::Mode::FitWidth, 1};
    if (mode == QLatin1String("fit-page"))
        return Zoom{Zoom::Mode::FitPage, 1};
    double factor = 0;
    if (mode == QLatin1String("factor") && readNumber(settings, "Zoom/Factor", kMinZoom, kMaxZoom, factor))
        return Zoom{Zoom::Mode::Factor, factor};
    return std::nullopt;
}

void ReportSettings::setZoom(const Zoom& zoom)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    // Fit modes leave any earlier Zoom/Factor in place; zoom() reads it only when the mode is
    // factor.
    switch (zoom.mode) {
    case Zoom::Mode::FitWidth: settings.setValue(QStringLiteral("Zoom/Mode"), QStringLiteral("fit-width")); break;
    case Zoom::Mode::FitPage: settings.setValue(QStringLiteral("Zoom/Mode"), QStringLiteral("fit-page")); break;
    case Zoom::Mode::Factor:
        settings.setValue(QStringLiteral("Zoom/Mode"), QStringLiteral("factor"));
        settings.setValue(QStringLiteral("Zoom/Factor"), zoom.factor);
        break;
    }
}

std::optional<PageSetup> ReportSettings::pageSetup(const QString& templateFile)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    settings.beginGroup(pageGroup(templateFile));
    if (!settings.contains(QStringLiteral("PaperWidth")))
        return std::nullopt;
    PageSetup page;
    double margins[4] = {};
    // Paper sides must be at least 0.01 mm and margins zero or more, all within kMaxMm. One bad
    // value discards the whole set-up.
    const bool ok = readNumber(settings, "PaperWidth", 0.01, kMaxMm, page.paperWidthMm)
                    && readNumber(settings, "PaperHeight", 0.01, kMaxMm, page.paperHeightMm)
                    && readNumber(settings, "MarginLeft", 0, kMaxMm, margins[0])
                    && readNumber(settings, "MarginTop", 0, kMaxMm, margins[1])
                    && readNumber(settings, "MarginRight", 0, kMaxMm, margins[2])
                    && readNumber(settings, "MarginBottom", 0, kMaxMm, margins[3]);
    if (!ok)
        return std::nullopt;
    page.landscape = settings.value(QStringLiteral("Landscape")).toBool();
    // Margins are packed as left, top, right, bottom, the order QMarginsF takes. The room check
    // below then rejects, for example, a page 210 mm wide with 100 and 110 mm side margins.
    page.marginsMm = QMarginsF(margins[0], margins[1], margins[2], margins[3]);
    // Margins that leave no room: the template's own page is kept.
    if (page.marginsMm.left() + page.marginsMm.right() >= page.pageWidthMm()
        || page.marginsMm.top() + page.marginsMm.bottom() >= page.pageHeightMm())
        return std::nullopt;
    return page;
}

void ReportSettings::setPageSetup(const QString& templateFile, const PageSetup& page)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    settings.beginGroup(pageGroup(templateFile));
    // Values are written unchecked; pageSetup() validates them when they are read back.
    settings.setValue(QStringLiteral("PaperWidth"), page.paperWidthMm);
    settings.setValue(QStringLiteral("PaperHeight"), page.paperHeightMm);
    settings.setValue(QStringLiteral("Landscape"), page.landscape);
    settings.setValue(QStringLiteral("MarginLeft"), page.marginsMm.left());
    settings.setValue(QStringLiteral("MarginTop"), page.marginsMm.top());
    settings.setValue(QStringLiteral("MarginRight"), page.marginsMm.right());
    settings.setValue(QStringLiteral("MarginBottom"), page.marginsMm.bottom());
}

void ReportSettings::forgetPageSetup(const QString& templateFile)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    // Removes the template's whole group, so the next pageSetup() returns none.
    settings.remove(pageGroup(templateFile));
}

}  // namespace platform::report
