#include "MainTestSupport.h"

#include "InstallationBuilder.h"
#include "KtCommDataLibrary.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>

#include <memory>

namespace maintest {

namespace {

// The one QApplication of the test program, created before the first test.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[32] = "billwright_main_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

Installation::Installation()
{
    InstallationBuilder(base).build();
    EXPECT_TRUE(QFile::copy(QStringLiteral(KTCOMMDATA_LIBRARY), base + QStringLiteral("libKtCommData.so")));
    framework::KtCommDataLibrary::setFolder(base);
    db.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(localDatabase()));
    db.open();
}

Installation::~Installation()
{
    framework::KtCommDataLibrary::setFolder(QString());
}

void Installation::touch(const QString& name) const
{
    QFile file(base + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}

void Installation::addBill(const QString& id, const QString& kind, const QDateTime& date, const QString& user,
                           double money, const QString& custName)
{
    db.exec(QStringLiteral("Insert Into CBill (sID, OutID, sUseage, dDate, sUser, nMoney, sCustName) "
                           "Values (:id, :id, :kind, :date, :user, :money, :cust)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("kind"), kind},
             {QStringLiteral("date"), date},
             {QStringLiteral("user"), user},
             {QStringLiteral("money"), money},
             {QStringLiteral("cust"), custName}});
}

void Installation::addLine(const QString& billId, const QString& kind, double count, double money)
{
    db.exec(QStringLiteral("Insert Into CList (sID, sItemID, sName, sUseage, nCount, nPrice, nRate, nMoney) "
                           "Values (:id, 'X', 'X', :kind, :count, 0, 1, :money)"),
            {{QStringLiteral("id"), billId},
             {QStringLiteral("kind"), kind},
             {QStringLiteral("count"), count},
             {QStringLiteral("money"), money}});
}

void Installation::addEmployee(const QString& id, const QString& name)
{
    db.exec(QStringLiteral("Insert Into Employee (sID, OutID, sName, lEnable) Values (:id, :id, :name, 1)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

void Installation::addTemplate(const QString& name, const QString& xml) const
{
    QDir().mkpath(base + QStringLiteral("Reports"));
    QFile file(base + QStringLiteral("Reports/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
}

ScriptedDialogs::ScriptedDialogs()
{
    onUnexpected([](const QString& what) { ADD_FAILURE() << "unexpected dialog: " << what.toStdString(); });
}

void ScriptedDialogs::expectModal(QStringList* names)
{
    answerModal([names](QDialog& dialog) {
        // A deep copy: the name of a dialog of the outside library may point
        // into the library, which is unloaded after the call.
        const QString name = dialog.objectName();
        *names << QString(name.constData(), name.size());
        return int(QDialog::Rejected);
    });
}

void processEvents()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace maintest
