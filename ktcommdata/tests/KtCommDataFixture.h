#pragma once
// A temporary program folder the wrappers load the outside library from,
// a dialog script that fails the test on any dialog it was not told about,
// and a small SQLite database opened through the programs' connection.
#include "Connection.h"
#include "ScriptedDialogService.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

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

struct ScriptedDialogs : platform::ScriptedDialogService {
    ScriptedDialogs();
    /// Queues an OK for a message box the test expects.
    void expectMessage() { answerMessage(platform::DialogButton::Ok); }
    /// The last message shown, as caption and text.
    QString lastCaption() const;
    QString lastText() const;
    platform::DialogIcon lastIcon() const;
};

/// A SQLite database file with the given schema, open on `conn`.
struct TestDatabase {
    QTemporaryDir dir;
    platform::Connection conn;
    explicit TestDatabase(const QString& schema);
};

/// A named child of a dialog the library shows; fails the test when missing.
template <typename T>
T* child(QDialog& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << "no " << name << " in " << dialog.objectName().toStdString();
    return widget;
}
