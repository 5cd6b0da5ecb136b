#pragma once
// A temporary program folder the wrappers load the outside library from,
// the strict dialog script that also reads back the last message, and the
// shared test pieces: a small SQLite database opened through the programs'
// connection (clinictest::TestDb), named children of the library's dialogs.
#include "NamedChild.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using clinictest::child;

/// The folder the wrappers load libKtCommData.so from, for one test.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    /// Copies a built library into the folder as libKtCommData.so (replacing one there).
    void place(const char* builtLibrary);
    /// Removes libKtCommData.so from the folder.
    void clear();
    /// True while the library file of this folder is loaded in the process.
    bool libraryLoaded() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

struct ScriptedDialogs : clinictest::ScriptedDialogs {
    /// The last message shown, as caption and text.
    QString lastCaption() const;
    QString lastText() const;
    platform::DialogIcon lastIcon() const;
};
