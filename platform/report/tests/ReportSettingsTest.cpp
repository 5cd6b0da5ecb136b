// The report component's settings: written, read back, and used by the
// next preview. The test program's settings lie in a folder of its own
// (clinic_test_application), never in the user's.
#include "Report.h"
#include "ReportPreview.h"
#include "ReportSettings.h"
#include "TestSupport.h"

#include "ScriptedDialogService.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

// This template has only a title band. Its file serves as the key under which the page set-up is
// stored.
const char* kTemplate = R"(<clinic-report version="1" title="业务统计表">
  <page paper="A5" margins="8"/>
  <band type="title" height="10"><text x="0" y="0" width="100" height="10">业务统计表</text></band>
</clinic-report>)";

// The group is removed before each test so that reads start from nothing stored. It is removed
// after each test so that no values leak into later tests.
struct SettingsTest : ::testing::Test {
    void SetUp() override { QSettings().remove(QLatin1String(ReportSettings::kGroup)); }
    void TearDown() override { QSettings().remove(QLatin1String(ReportSettings::kGroup)); }
};

}  // namespace

TEST_F(SettingsTest, AreWrittenAndReadBack)
{
    QTemporaryDir dir;
    // With nothing stored, zoom() gives an empty optional and folder() gives an empty string.
    EXPECT_FALSE(ReportSettings::zoom());
    EXPECT_TRUE(ReportSettings::folder(ReportSettings::Folder::ExportCsv).isEmpty());

    // setFolderOf takes a file path and keeps only its folder, so reading it back gives dir.path()
    // without the file name.
    ReportSettings::setFolderOf(ReportSettings::Folder::ExportCsv, dir.filePath(QStringLiteral("表.csv")));
    EXPECT_EQ(ReportSettings::folder(ReportSettings::Folder::ExportCsv), dir.path());
    EXPECT_TRUE(ReportSettings::folder(ReportSettings::Folder::SaveReport).isEmpty()) << "each command its own";
    // The folder "gone" is never created. folder() checks that the folder exists when it is read,
    // and answers empty if it does not.
    ReportSettings::setFolderOf(ReportSettings::Folder::OpenReport, dir.filePath(QStringLiteral("gone/x.rpd")));
    EXPECT_TRUE(ReportSettings::folder(ReportSettings::Folder::OpenReport).isEmpty()) << "a folder since removed";

    using Mode = ReportSettings::Zoom::Mode;
    // All three modes are stored in turn, and each read must return the one just written. The two
    // fit modes carry a factor of 1.
    for (const ReportSettings::Zoom zoom : {ReportSettings::Zoom{Mode::FitPage, 1}, ReportSettings::Zoom{Mode::Factor, 1.75},
                                            ReportSettings::Zoom{Mode::FitWidth, 1}}) {
        ReportSettings::setZoom(zoom);
        ASSERT_TRUE(ReportSettings::zoom());
        EXPECT_EQ(ReportSettings::zoom()->mode, zoom.mode);
        EXPECT_EQ(ReportSettings::zoom()->factor, zoom.factor);
    }

    // Page set-up is stored per template file path. Until it is set, this path has none, and a
    // different path in the same folder stays without one after it is set.
    const QString file = dir.filePath(QStringLiteral("Reports/业务统计表.rmf"));
    EXPECT_FALSE(ReportSettings::pageSetup(file));
    PageSetup page;
    page.paperWidthMm = 148;
    page.paperHeightMm = 210;
    page.landscape = true;
    // QMarginsF takes left, top, right and bottom in that order. The four values differ so that a
    // mix-up of sides would show.
    page.marginsMm = QMarginsF(5, 6.5, 7, 8);
    ReportSettings::setPageSetup(file, page);
    const auto back = ReportSettings::pageSetup(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->paperWidthMm, 148);
    EXPECT_EQ(back->paperHeightMm, 210);
    EXPECT_TRUE(back->landscape);
    EXPECT_EQ(back->marginsMm, QMarginsF(5, 6.5, 7, 8));
    EXPECT_FALSE(ReportSettings::pageSetup(dir.filePath(QStringLiteral("Reports/other.rmf"))));
    ReportSettings::forgetPageSetup(file);
    EXPECT_FALSE(ReportSettings::pageSetup(file));

    // Values edited by hand into what no page or preview takes count as none.
    QSettings settings;
    settings.beginGroup(QLatin1String(ReportSettings::kGroup));
    // These keys are written straight into the group that zoom() reads from. A factor that is not
    // a number, or is as large as 1e9, makes zoom() report nothing stored.
    settings.setValue(QStringLiteral("Zoom/Mode"), QStringLiteral("factor"));
    settings.setValue(QStringLiteral("Zoom/Factor"), QStringLiteral("nan"));
    EXPECT_FALSE(ReportSettings::zoom());
    settings.setValue(QStringLiteral("Zoom/Factor"), 1e9);
    EXPECT_FALSE(ReportSettings::zoom());
    settings.endGroup();
    // The side margins total 110 + 110 = 220 mm. That is more than both the 148 mm and 210 mm
    // sides, so no width is left whichever way the page is turned.
    page.marginsMm = QMarginsF(110, 0, 110, 0);  // nothing left between them
    ReportSettings::setPageSetup(file, page);
    EXPECT_FALSE(ReportSettings::pageSetup(file));
}

TEST_F(SettingsTest, TheNextPreviewStartsWhereTheLastLeftOff)
{
    QTemporaryDir dir;
    // writeFile creates the Reports subfolder as well as the file.
    const QString file = reporttest::writeFile(dir.path(), QStringLiteral("Reports/业务统计表.rmf"), kTemplate);
    const QString exports = dir.filePath(QStringLiteral("exports"));
    ASSERT_TRUE(QDir().mkpath(exports));
    platform::ScriptedDialogService dialogs;
    dialogs.onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });

    Report first;
    first.loadFromFile(file);
    // `zoomed` is filled in while the first preview is open and checked against the second
    // preview.
    qreal zoomed = 0;
    // These are one answer for each dialog the first preview opens: the CSV file name, the message
    // that says where the file went, the preview itself and then the page set-up.
    dialogs.answerFile(QDir(exports).filePath(QStringLiteral("统计.csv")));
    dialogs.answerMessage(platform::DialogButton::Ok);  // where it went
    dialogs.answerModal([&zoomed](QDialog& d) {
        auto& preview = static_cast<ReportPreview&>(d);
        // Two zoom steps leave a custom factor. That factor is what the next preview must restore.
        d.findChild<QAction*>(QStringLiteral("act_ZoomIn"))->trigger();
        d.findChild<QAction*>(QStringLiteral("act_ZoomIn"))->trigger();
        zoomed = preview.previewWidget()->zoomFactor();
        // Exporting to exports/统计.csv records the exports folder for the CSV export command.
        d.findChild<QAction*>(QStringLiteral("act_ExportCsv"))->trigger();
        // Accepting the set-up stores landscape for this template file.
        d.findChild<QAction*>(QStringLiteral("act_PageSetup"))->trigger();
        return int(QDialog::Rejected);
    });
    dialogs.answerModal([](QDialog& setUp) {
        // Qt's own page set-up: its 横向 button.
        auto* landscape = setUp.findChild<QRadioButton*>(QStringLiteral("landscape"));
        EXPECT_NE(landscape, nullptr);
        if (landscape)
            landscape->click();
        return int(QDialog::Accepted);
    });
    first.showPreview();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);

    // Another report on the same template, as the next print of the window makes it.
    Report next;
    next.loadFromFile(file);
    // The stored set-up is applied when the file is loaded. Landscape is kept as a flag and the
    // width is not swapped, so paperWidthMm stays at A5's 148.
    EXPECT_TRUE(next.reportTemplate().page.landscape);
    EXPECT_EQ(next.reportTemplate().page.paperWidthMm, 148) << "the paper stays A5";
    // An empty answer cancels the save dialog, so nothing is written. Only the path it suggested
    // is checked.
    dialogs.answerFile(QString());
    dialogs.answerModal([zoomed](QDialog& d) {
        auto& preview = static_cast<ReportPreview&>(d);
        EXPECT_EQ(preview.previewWidget()->zoomMode(), QPrintPreviewWidget::CustomZoom);
        EXPECT_DOUBLE_EQ(preview.previewWidget()->zoomFactor(), zoomed);
        d.findChild<QAction*>(QStringLiteral("act_ExportCsv"))->trigger();
        return int(QDialog::Rejected);
    });
    next.showPreview();
    // The last dialog shown is the file dialog, and its text is the suggested path. That path must
    // lie in the folder of the first export.
    const QString suggested = dialogs.shown().back().text;
    EXPECT_EQ(QFileInfo(suggested).absolutePath(), QDir(exports).absolutePath()) << suggested.toStdString();
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}
