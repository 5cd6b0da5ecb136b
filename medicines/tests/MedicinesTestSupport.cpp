#include "MedicinesTestSupport.h"

#include "InstallationBuilder.h"
#include "KtCommDataLibrary.h"
#include "TFrm_MDI.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>

namespace medtest {

namespace {

QString jet(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path);
}

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        framework::KtCommDataLibrary::setFolder(QStringLiteral(KTCOMMDATA_LIBRARY_DIR));
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "medicines_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

Installation::Installation(bool withDatabase)
{
    if (!withDatabase) {
        QDir().mkpath(base);
        return;
    }
    InstallationBuilder(base).build();
    db.setConnectionString(jet(base + QStringLiteral("SysData.MDB")));
    db.open();
}

void Installation::addCategory(const QString& id, const QString& name)
{
    db.exec(QStringLiteral("Insert Into FitType (sID, OutID, sName, lEnable, sUseage) "
                           "Values (:id, :id, :name, 1, '1201013')"),
            {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

void Installation::addMedicine(const QString& id, const QString& name, const QString& type,
                               const QString& shortCode, const QString& aliasShort, bool valid)
{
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
    addMedicine(QStringLiteral("YP0000000099"), QStringLiteral("无类别药品"), QStringLiteral("00099"),
                QStringLiteral("WLB"), QStringLiteral("GDYP"));
}

ScriptedDialogs::ScriptedDialogs()
{
    onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
}

void InstantClock::waitUntil(const QDateTime& deadline)
{
    processEvents();
    if (duringWait)
        duringWait();
    current = deadline;
}

void processEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

Program::Program(const Installation& installation)
    : program(medicines::StartMedicines(clock, installation.base))
{
    processEvents();
}

Program::~Program()
{
    processEvents();
}

void Program::click(const QString& name) const
{
    if (auto* button = window().findChild<QAbstractButton*>(name)) {
        button->click();
        return;
    }
    QAction* action = window().menuAction(name);
    ASSERT_NE(action, nullptr) << "no command " << name.toStdString();
    action->trigger();
}

}  // namespace medtest
