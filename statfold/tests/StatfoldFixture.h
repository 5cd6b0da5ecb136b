#pragma once
// The statistics program started on a temporary demo installation: the
// embedded main database with its sample sections and department links,
// the outside library from the build folder, a launcher that records what
// it was asked to start, and a dialog script that fails the test on any
// dialog it was not told about.
#include "StatfoldStartup.h"

#include "ProgramLauncher.h"
#include "ScriptedDialogs.h"
#include "TestInstallation.h"

#include <QDialog>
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
    /// A report of a type with its rows (cells from column 2) in the main database.
    void addReport(const QString& sID, const QString& type, const QDate& date, int day,
                   const QList<std::pair<QString, QStringList>>& rows);
};

/// Types text into a grid cell as a user does: select it and type.
void typeIntoCell(platform::TextGrid* grid, int column, int row, const QString& text);

}  // namespace stattest
