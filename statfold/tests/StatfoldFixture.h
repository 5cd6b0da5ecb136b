#pragma once
// The statistics program started on a temporary demo installation: the
// embedded main database with its sample sections and department links,
// the outside library from the build folder, a launcher that records what
// it was asked to start, and a dialog script that fails the test on any
// dialog it was not told about.
#include "StatfoldStartup.h"
#include "TFrm_Hospital.h"
#include "TFrm_MonthEntry.h"

#include "ProgramLauncher.h"
#include "ScriptedDialogs.h"
#include "TestInstallation.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

namespace platform {
class Connection;
class TextGrid;
}  // namespace platform

namespace stattest {

struct RecordingLauncher : platform::ProgramLauncher {
    QStringList started;
    bool startDetached(const QString& programFile) override
    {
        started << programFile;
        return true;
    }
};

struct StatDialogs : clinictest::ScriptedDialogs {
    /// Queues the report preview, closed after a look at its pages.
    void expectPreview(int* pages = nullptr);
};

struct StatfoldTest : ::testing::Test {
    clinictest::Installation inst{true, true};
    StatDialogs dialogs;
    RecordingLauncher launcher;
    statfold::StatfoldProgram program;

    StatfoldTest();
    ~StatfoldTest() override;

    statfold::TFrm_MDI& mdi() { return *program.mainWindow; }
    /// The main database (Conn_Main).
    platform::Connection& db();
    int count(const QString& sql);
    /// Department 00002's link to the section \a before now goes to 00004
    /// (儿科), and nothing was shown on the way.
    void expectLinkMovedSilently(const QString& before);
    /// A report of a type with its rows (cells from column 2) in the main database.
    void addReport(const QString& sID, const QString& type, const QDate& date, int day,
                   const QList<std::pair<QString, QStringList>>& rows);
};

/// The entry windows, opened from the report chooser on a report type.
struct EntryTest : StatfoldTest {
    QPointer<statfold::TFrm_Hospital> chooser = new statfold::TFrm_Hospital;

    EntryTest();
    ~EntryTest() override;

    template <typename Window>
    Window* open(const char* type)
    {
        chooseType(type);
        auto* window = new Window(chooser->querys());
        window->show();
        window->FormActivate();
        return window;
    }
    void chooseType(const char* type);

    /// Clicks a tool button of the window as a user does.
    static void click(QWidget* window, const char* button);
    /// Types the day count into 当月天数.
    static void typeDay(QWidget* window, const QString& day);
    /// Closes the window (any question answered beforehand) and frees it.
    static void closeWithoutQuestion(statfold::TFrm_MonthEntry* window);
};

/// Types text into a grid cell as a user does: select it and type.
void typeIntoCell(platform::TextGrid* grid, int column, int row, const QString& text);

}  // namespace stattest
