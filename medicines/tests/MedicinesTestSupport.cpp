/*
 * Test support for the medicine register: it fills a test installation's database with categories
 * and medicines, supplies a clock whose waits return at once, and starts the program so a test can
 * press its commands by object name. Installation::addRegister builds the common data from
 * addCategory and addMedicine, which both write through db.exec with named parameters. Program
 * hands its InstantClock to StartMedicines and runs pending events after start-up and before
 * teardown, so queued work has finished before a test looks and before the program is destroyed. A
 * global test environment points the outside library at the build folder before any test runs.
 */
#include "MedicinesTestSupport.h"

#include "KtCommDataLibrary.h"
#include "TFrm_MDI.h"

#include <QAbstractButton>
#include <QAction>

namespace medtest {

namespace {

// Every test of the program loads the outside library from the build.
class OutsideLibraryEnvironment : public ::testing::Environment {
public:
    // Runs once, before the first test of the binary, so every Installation and Program finds the
    // library in the folder named by the build's KTCOMMDATA_LIBRARY_DIR.
    void SetUp() override { framework::KtCommDataLibrary::setFolder(QStringLiteral(KTCOMMDATA_LIBRARY_DIR)); }
};

// Registering in a static initialiser adds the environment before main runs the tests; googletest
// takes ownership of the object, and the pointer is kept only so the call is made.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new OutsideLibraryEnvironment);

}  // namespace

void Installation::addCategory(const QString& id, const QString& name)
{
    // The named parameter :id is used twice, filling both sID and OutID from the same value; every
    // category is stored enabled.
    db.exec(QStringLiteral("Insert Into FitType (sID, OutID, sName, lEnable, sUseage) "
                           "Values (:id, :id, :name, 1, '1201013')"),
            {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

void Installation::addMedicine(const QString& id, const QString& name, const QString& type,
                               const QString& shortCode, const QString& aliasShort, bool valid)
{
    // The valid flag fills lEnable, so a medicine added with valid false is stored but not
    // enabled.
    db.exec(QStringLiteral("Insert Into Fittings (sID, OutID, sName, sShort, sShort2, sType, lEnable, sUseage) "
                           "Values (:id, :id, :name, :short, :alias, :type, :valid, '1201003')"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("name"), name},
             {QStringLiteral("short"), shortCode},
             {QStringLiteral("alias"), aliasShort},
             {QStringLiteral("type"), type},
             {QStringLiteral("valid"), valid}});
}

void Installation::addRegister()
{
    addCategory(QStringLiteral("00001"), QStringLiteral("西药"));
    addCategory(QStringLiteral("00002"), QStringLiteral("中成药"));
    addCategory(QStringLiteral("00003"), QStringLiteral("器械"));
    const QString western[] = {QStringLiteral("阿莫西林胶囊"), QStringLiteral("头孢拉定胶囊"), QStringLiteral("布洛芬片"),
                               QStringLiteral("维生素C片"),   QStringLiteral("甲硝唑片"),     QStringLiteral("氯雷他定片"),
                               QStringLiteral("奥美拉唑胶囊"), QStringLiteral("旧版青霉素")};
    const QString westernShort[] = {QStringLiteral("AMXL"), QStringLiteral("TBLD"), QStringLiteral("BLF"),
                                    QStringLiteral("WSSC"), QStringLiteral("JXZ"),  QStringLiteral("LLTD"),
                                    QStringLiteral("AMLZ"), QStringLiteral("JBQM")};
    for (int i = 0; i < 8; ++i) {
        // The argument is padded to ten digits with zeros, so i = 0 gives "YP0000000001" and i = 7
        // gives "YP0000000008"; i != 7 stores only the eighth medicine, 旧版青霉素, as not valid.
        addMedicine(QStringLiteral("YP%1").arg(i + 1, 10, 10, QLatin1Char('0')), western[i], QStringLiteral("00001"),
                    westernShort[i], QString(), i != 7);
    }
    addMedicine(QStringLiteral("YP0000000009"), QStringLiteral("板蓝根颗粒"), QStringLiteral("00002"),
                QStringLiteral("BLGK"), QStringLiteral("KGCJ"));
    addMedicine(QStringLiteral("YP0000000010"), QStringLiteral("六味地黄丸"), QStringLiteral("00002"),
                QStringLiteral("LWDH"), QStringLiteral("DHW"));
    addMedicine(QStringLiteral("YP0000000011"), QStringLiteral("感冒清热颗粒"), QStringLiteral("00002"),
                QStringLiteral("GMQR"), QStringLiteral("QRKL"));
    addMedicine(QStringLiteral("YP0000000012"), QStringLiteral("银翘解毒片"), QStringLiteral("00002"),
                QStringLiteral("YQJD"), QStringLiteral("JDP"));
    // The type 00099 matches none of the three categories added above, so this medicine points at
    // a category that does not exist.
    addMedicine(QStringLiteral("YP0000000099"), QStringLiteral("无类别药品"), QStringLiteral("00099"),
                QStringLiteral("WLB"), QStringLiteral("GDYP"));
}

void InstantClock::waitUntil(const QDateTime& deadline)
{
    // Events run before the deadline is reached, so timers and queued work that a real wait would
    // let run still run; duringWait then lets a test act in the middle of the wait.
    processEvents();
    if (duringWait)
        duringWait();
    // No real time passes: now() simply returns the deadline from here on, so a wait of any length
    // ends at once.
    current = deadline;
}

Program::Program(const Installation& installation)
    : program(medicines::StartMedicines(clock, installation.base))
{
    // Events queued by start-up are handled here, so the main window is settled before the test's
    // first click.
    processEvents();
}

Program::~Program()
{
    // Runs remaining events while program and clock still exist; the members are destroyed only
    // after this body returns.
    processEvents();
}

void Program::click(const QString& name) const
{
    // A child button with that object name is tried first; only when none exists is the name
    // looked up among the main window's menu actions.
    if (auto* button = window().findChild<QAbstractButton*>(name)) {
        button->click();
        return;
    }
    QAction* action = window().menuAction(name);
    // A failed ASSERT_NE returns from click at once, so a missing command ends with a test failure
    // and never dereferences a null action.
    ASSERT_NE(action, nullptr) << "no command " << name.toStdString();
    action->trigger();
}

}  // namespace medtest
