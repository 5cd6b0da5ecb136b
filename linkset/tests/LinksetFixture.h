#pragma once
// The configuration tool started over a temporary installation, driven as
// a user drives it: typing into its editors, clicking its buttons and tabs,
// answering its dialogs from the strict script, and reading SysData.MDB back.
#include "FakeEcho.h"
#include "LinksetStartup.h"

#include "ProcessEvents.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestInstallation.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

class QComboBox;
class QLineEdit;

namespace linksettest {

/// The KtConfig rows the installation came with, put back between the
/// cases of a table.
struct InstalledRows {
    explicit InstalledRows(platform::Connection& db);
    /// KtConfig as installed, or empty.
    void restore(bool empty = false);

    platform::Connection& db;
};

struct LinksetWindow : ::testing::Test {
    explicit LinksetWindow(bool withDatabase = true);
    ~LinksetWindow() override;

    clinictest::Installation inst;
    clinictest::ScriptedDialogs dialogs;
    FakeEcho echo;
    std::unique_ptr<linkset::LinksetProgram> program;

    /// Starts the tool (again) from a program folder (default: the
    /// installation's) and runs its first activation.
    void start(const QString& programFolder = QString());
    linkset::TFrm_MDI& window() const { return *program->window; }

    template <typename T>
    T* named(const char* name) const
    {
        T* found = window().template findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no " << name;
        return found;
    }
    void type(const char* editor, const QString& text);
    void typeDatabase(const char* dropDown, const QString& text);
    void click(const char* button);
    /// Clicks the tab of a page (0-based).
    void showPage(int index);
    void answer(platform::DialogButton button) { dialogs.answerMessage(button); }

    /// The value column of a KtConfig row; an invalid QVariant when missing.
    QVariant row(const QString& name, const char* column = "SValue");
    int rowCount();
    /// Every KtConfig row as text, in name order: what is stored.
    QString table();
};

}  // namespace linksettest
