#pragma once
// A fresh installation (the installation builder with every schema script)
// in a temporary folder, a main window over it as the program would have
// one, its data module, the outside library's folder, and a dialog script
// that fails the test on any dialog it was not told about. Windows are
// opened as the program opens them and driven through their named parts.
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestInstallation.h"
#include "TestMainWindow.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

class QWidget;

namespace platform {
class Dataset;
}

namespace framework {
class TDMain;
}

namespace masterdata::test {

class MasterDataTest : public ::testing::Test {
protected:
    /// version: V1 for the billing programs' windows (local database),
    /// V2 for the statistics program (its main database). demoData: the
    /// sample rows of the demo installation too.
    explicit MasterDataTest(framework::BaseVersion version = framework::BaseVersion::V1, bool demoData = false);
    ~MasterDataTest() override;

    /// Shows a window on its own and runs its first activation, as the
    /// programs' modal run does; the fixture frees it if the test does not.
    template <typename Window>
    Window* open()
    {
        auto* window = new Window;
        show(window);
        return window;
    }

    /// A named child of the window; fails the test when missing.
    template <typename T>
    T* part(QWidget* window, const char* name)
    {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << "no " << name;
        return child;
    }

    /// Statements on the database the windows work on (read back, fixtures).
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    void exec(const QString& sql, const QVariantMap& params = {});
    int count(const QString& table);
    /// Values of one column, ordered by sID.
    QStringList column(const QString& table, const QString& field);

    /// Empties the table and gives it rows with these keys (and the extra
    /// columns' values, SQL literals of the test's own).
    void fillKeys(const QString& table, const QStringList& keys, const QString& extraColumns = QString(),
                  const QString& extraValues = QString());
    /// The key a new row gets: presses `insert`, reads the key editor and
    /// cancels the new row again.
    QString newKey(QWidget* window, const char* insert, const char* keyEditor = "txt_sID");
    /// The dataset an editor of the window is bound to.
    platform::Dataset* datasetOf(QWidget* window, const char* editor);

    /// Presses a navigator or tool button (a QToolButton, or a QAbstractButton) by name.
    void press(QWidget* window, const char* name);
    /// Replaces the text of a line editor as typing would.
    void type(QWidget* window, const char* editor, const QString& text);
    /// Captions of the grid's visible columns, in order.
    static QStringList visibleColumns(QWidget* grid);

    /// Points the find commands at the real outside library, or at a folder without it.
    void useOutsideLibrary(bool present);

    clinictest::Installation installation;  ///< its db: on the database the windows work on
    clinictest::ScriptedDialogs dialogs;
    std::unique_ptr<clinictest::TestMainWindow> mainWindow;
    framework::TDMain* dataModule = nullptr;

private:
    void show(QWidget* window);

    QList<QPointer<QWidget>> m_windows;
    QTemporaryDir m_emptyFolder;
};

}  // namespace masterdata::test
