// A save the database refuses, through a real window: the clerk gets one box
// whose text is a Chinese sentence (no English, no statement, no field
// name), and the engine's own text waits in the box's details.
#include "MasterDataFixture.h"

#include "TFrm_Fittings.h"
#include "TFrm_Section.h"

#include "Connection.h"
#include "DamagedDatabase.h"
#include "EngineFailure.h"
#include "Dataset.h"
#include "HeldLock.h"
#include "TDMain.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <QRegularExpression>
#include <QtEndian>

#include <functional>
#include <memory>

namespace masterdata::test {
namespace {

using EngineFailureBoxTest = MasterDataTest;

struct BusyTimeout {
    int saved = platform::Connection::busyTimeout();
    explicit BusyTimeout(int milliseconds) { platform::Connection::setBusyTimeout(milliseconds); }
    ~BusyTimeout() { platform::Connection::setBusyTimeout(saved); }
};

/// Tells every connection on the file that another writer changed it (the
/// file change counter of the database header), as a disk fault's repair
/// would not: their cached pages are read again.
void markChanged(const QString& databaseFile)
{
    QFile file(databaseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(24);
    const QByteArray counter = file.read(4);
    ASSERT_EQ(counter.size(), 4);
    const quint32 next = qFromBigEndian<quint32>(counter.constData()) + 1;
    QByteArray bytes(4, '\0');
    qToBigEndian(next, bytes.data());
    file.seek(24);
    file.write(bytes);
}

TEST_F(EngineFailureBoxTest, ARefusedSaveShowsOneChineseBoxWithTheEngineTextAsDetails)
{
    const BusyTimeout timeout(60);
    platform::Connection* conn = dataModule->Conn_Main;  // the windows' connection
    ASSERT_NE(conn, nullptr);
    const QString file = installation.db.target().filePath;  // the same database, SysData.MDB
    // Reopened so that the short wait applies to it.
    conn->close();
    conn->open();
    exec(QStringLiteral("Insert Into Section (sID, sName) Values ('BM00001', '内科')"));

    struct Case {
        const char* what;
        const char* typedName;
        const char* engineText;                           ///< in the details
        std::function<std::shared_ptr<void>()> arrange;   ///< returns what undoes it
    };
    const auto undoWith = [](std::function<void()> undo) {
        return std::shared_ptr<void>(nullptr, [undo](void*) { undo(); });
    };
    const Case cases[] = {
        {"another program writes", "外科", "locked",
         [&] { return std::shared_ptr<void>(std::make_shared<clinictest::HeldLock>(file)); }},
        {"opened read-only", "外科", "readonly",
         [&] {
             conn->exec(QStringLiteral("PRAGMA query_only = 1"));
             return undoWith([conn] { conn->exec(QStringLiteral("PRAGMA query_only = 0")); });
         }},
        {"disk full", "外科", "full",
         [&] {
             // Every new section brings a row that needs new pages, and the
             // file may not grow.
             exec(QStringLiteral("Create Table Filler (b Blob)"));
             exec(QStringLiteral("Create Trigger fill After Insert On Section Begin "
                                 "Insert Into Filler Values (zeroblob(200000)); End"));
             const int pages = conn->scalar(QStringLiteral("PRAGMA page_count")).toInt();
             conn->exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
             return undoWith([this, conn] {
                 conn->exec(QStringLiteral("PRAGMA max_page_count = 1073741823"));
                 exec(QStringLiteral("Drop Trigger fill"));
                 exec(QStringLiteral("Drop Table Filler"));
             });
         }},
        {"a name stored already", "内科", "UNIQUE constraint",
         [&] {
             exec(QStringLiteral("Create Unique Index uq_section_name On Section (sName)"));
             return undoWith([this] { exec(QStringLiteral("Drop Index uq_section_name")); });
         }},
        {"damaged file", "外科", "malformed",
         [&] {
             clinictest::DamageTablePages(file, QStringLiteral("Section"));
             markChanged(file);
             return std::shared_ptr<void>();
         }},
    };
    static const QRegularExpression asciiWord(QStringLiteral("[A-Za-z]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* window = open<TFrm_Section>();
        const int before = count(QStringLiteral("Section"));
        press(window, "nbInsert");
        type(window, "txt_sName", QString::fromUtf8(c.typedName));
        const std::shared_ptr<void> undo = c.arrange();
        dialogs.clearLog();
        dialogs.expectMessage();
        press(window, "nbPost");

        const QStringList texts = dialogs.messages();
        ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();  // one failure, one box
        const QString text = texts.constFirst();
        const QString details = dialogs.messageDetails().constFirst();
        EXPECT_FALSE(text.contains(asciiWord)) << "English, SQL or a field name: " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Insert"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QStringLiteral("sName")));
        EXPECT_TRUE(details.contains(QString::fromUtf8(c.engineText), Qt::CaseInsensitive)) << details.toStdString();
        dialogs.clearLog();
        if (std::string(c.what) == "damaged file")
            continue;  // nothing can be read back from it
        EXPECT_EQ(count(QStringLiteral("Section")), before);
        press(window, "nbCancel");
        window->close();
    }
}

}  // namespace
}  // namespace masterdata::test

namespace masterdata::test {
namespace {

// A master-data window (科室部门, 药品资料) opened while another program holds
// the database says so, keeps 刷新 at hand, and 刷新 reads the rows once the
// lock has gone.
TEST_F(EngineFailureBoxTest, AWindowOpenedWhileTheDatabaseIsHeldReadsAgainOnRefresh)
{
    exec(QStringLiteral("Insert Into Section (sID, sName) Values ('BM00001', '内科')"));
    exec(QStringLiteral("Insert Into Fittings (sID, sName) Values ('YP0000000001', '阿司匹林')"));
    const BusyTimeout timeout(60);
    platform::Connection* conn = dataModule->Conn_Main;
    conn->close();
    conn->open();
    const std::pair<std::function<QWidget*()>, QString> windows[] = {
        {[this] { return open<TFrm_Section>(); }, QStringLiteral("内科")},
        {[this] { return open<TFrm_Fittings>(); }, QStringLiteral("阿司匹林")},
    };
    for (const auto& [openWindow, firstName] : windows) {
        SCOPED_TRACE(firstName.toStdString());
        auto lock = std::make_unique<clinictest::HeldLock>(installation.db.target().filePath,
                                                           clinictest::HeldLock::Hold::Everything);
        dialogs.clearLog();
        dialogs.expectMessage();
        QWidget* window = openWindow();
        auto* rows = part<platform::Dataset>(window, "Qry_Base");
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QString said = dialogs.messages().constFirst();
        EXPECT_TRUE(said.contains(platform::failureSentence(platform::EngineFailure::Busy))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("刷新"))) << said.toStdString();
        EXPECT_FALSE(rows->isOpen());
        auto* refresh = part<QAbstractButton>(window, "DBNavigator_MReread");
        ASSERT_TRUE(refresh->isVisible() && refresh->isEnabled());
        EXPECT_EQ(refresh->text(), QStringLiteral("刷新"));

        // Still held: said once more, and 刷新 stays.
        dialogs.clearLog();
        dialogs.expectMessage();
        QTest::mouseClick(refresh, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(refresh->isVisible());

        lock.reset();
        dialogs.clearLog();
        QTest::mouseClick(refresh, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_FALSE(refresh->isVisible());
        ASSERT_TRUE(rows->isOpen());
        EXPECT_EQ(rows->value(QStringLiteral("sName")).toString(), firstName);
        EXPECT_TRUE(part<QAbstractButton>(window, "nbInsert")->isEnabled());
        window->close();
    }
}

}  // namespace
}  // namespace masterdata::test
