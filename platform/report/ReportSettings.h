#pragma once
// What the report component keeps for the next preview, per user, in the
// desktop's settings (QSettings, group "ReportSettings"):
//   Zoom/Mode, Zoom/Factor     the preview's zoom: fit-width, fit-page or a factor
//   PageSetup/<template>/...   paper, orientation and margins chosen in the
//                              preview's page set-up, per template file (used
//                              whenever that template is loaded again)
//   Folders/<command>          the folder 保存, 打开 and each export used last
// A value that is missing or can no longer be used (a folder since removed,
// a page whose margins leave nothing to print on) counts as none.
#include "PageSetup.h"

#include <QString>

#include <optional>

namespace platform::report {

class ReportSettings {
public:
    static constexpr const char* kGroup = "ReportSettings";

    enum class Folder { SaveReport, OpenReport, ExportPdf, ExportXlsx, ExportCsv };
    /// The folder last used for that command; "" when none (or gone).
    static QString folder(Folder command);
    /// Keeps the folder of a file just written or opened.
    static void setFolderOf(Folder command, const QString& fileName);

    struct Zoom {
        enum class Mode { FitWidth, FitPage, Factor };
        Mode mode = Mode::FitWidth;
        double factor = 1;  ///< Mode::Factor: 1 is true size
    };
    static constexpr double kMinZoom = 0.05;
    static constexpr double kMaxZoom = 20;
    /// The zoom last left in a preview; none before the first.
    static std::optional<Zoom> zoom();
    static void setZoom(const Zoom& zoom);

    /// The page set-up last chosen for a template file (its path as loaded).
    static std::optional<PageSetup> pageSetup(const QString& templateFile);
    static void setPageSetup(const QString& templateFile, const PageSetup& page);
    /// The template was changed in the designer: it prints on its own page again.
    static void forgetPageSetup(const QString& templateFile);
};

}  // namespace platform::report
