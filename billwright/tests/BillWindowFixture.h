#pragma once
// Bill windows on a temporary installation: a main window of the billing
// version (its ViewBill / ViewPayBill open the bill windows as the program's
// main window does), the data module on SysData.MDB, the outside library
// from the build folder, and a dialog script that fails the test on any
// dialog it was not told about.
#include "BillInstallation.h"

#include "Dataset.h"
#include "ScriptedDialogs.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace billwright {
class TFrm_Bill;
}

/// The billing program's main window as far as the bill windows need it.
class BillMainWindow : public framework::TFrm_BaseMDI {
public:
    explicit BillMainWindow(const QString& programFolder);
    bool ViewBill(const QString& BillID) override;
    bool ViewPayBill(const QString& BillID) override;
};

struct BillDialogs : clinictest::ScriptedDialogs {
    /// Queues the print dialog, accepted.
    void acceptPrintDialog();
};

struct BillWindowTest : ::testing::Test {
    BillInstallation inst;
    BillDialogs dialogs;
    std::unique_ptr<BillMainWindow> mdi;
    std::unique_ptr<framework::TDMain> dataModule;

    BillWindowTest();
    ~BillWindowTest() override;

    /// A new window of the kind as an MDI child, its data opened.
    template <typename Window>
    Window* open()
    {
        auto* window = new Window();
        mdi->ShowMdiChild(window);
        window->FormActivate();
        return window;
    }

    static platform::Dataset* dataset(QObject* window, const char* name);
    static void click(QObject* window, const char* button);
    static void trigger(QObject* window, const char* action);
    static QAction* action(QObject* window, const char* name);
    /// Writes a grid cell as typing into it would (the line is put into edit state).
    static void typeCell(billwright::TFrm_Bill* window, const char* field, const QVariant& value);
    /// Closes the window through its close query; true when it went.
    static bool closeWindow(QWidget* window);
};
