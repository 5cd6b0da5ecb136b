// Fuzz target: the configuration reader of the SQL Server programs. The
// input is the four KtConfig rows it reads, one a line (sMachineID,
// sNetConnectionString, sDefaultDataBase, sRemoteConnectionString; a row
// not given is missing). It runs the start-up's first call, which points
// the main connection at what the rows say without opening it, so nothing
// here ever reaches a network.
#include "Connection.h"
#include "ConnectionDialect.h"
#include "Dataset.h"
#include "FuzzSupport.h"
#include "InstallationBuilder.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "iPublic.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char* const kRows[] = {"sMachineID", "sNetConnectionString", "sDefaultDataBase", "sRemoteConnectionString"};

struct Reader {
    QTemporaryDir dir;
    QString base = dir.path() + QStringLiteral("/inst/");
    platform::Connection local;
    std::unique_ptr<framework::TFrm_BaseMDI> mdi;
    std::unique_ptr<framework::TDMain> dm;

    Reader()
    {
        InstallationBuilder(base).build();
        local.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1SysData.MDB").arg(base));
        local.open();
        // The data layer keeps a process-wide pool for the rows of its
        // datasets; using it once here makes it outlive this reader's
        // datasets when the process ends.
        platform::Dataset warmUp(&local);
        warmUp.setSql(QStringLiteral("Select 1"));
        warmUp.open();
        mdi = std::make_unique<framework::TFrm_BaseMDI>(framework::BaseVersion::V2, nullptr, base);
        framework::Frm_MDI = mdi.get();
        dm = std::make_unique<framework::TDMain>(framework::TDM_Base::Layout::Server);
        framework::DMain = dm.get();
    }
};

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_config_reader: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Reader reader;
    const QStringList rows =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    reader.local.exec(QStringLiteral("Delete From KtConfig Where sName In ('sMachineID', 'sNetConnectionString', "
                                     "'sDefaultDataBase', 'sRemoteConnectionString')"));
    for (qsizetype i = 0; i < rows.size() && i < qsizetype(std::size(kRows)); ++i) {
        reader.local.exec(QStringLiteral("Insert Into KtConfig (sName, sType, SValue, lEnable, nSysFlag) "
                                         "Values (:name, 'S', :value, 1, 0)"),
                          {{QStringLiteral("name"), QString::fromLatin1(kRows[i])}, {QStringLiteral("value"), rows[i]}});
    }
    framework::TFrm_BaseMDI& mdi = *reader.mdi;
    mdi.sMachineID = QStringLiteral("00001");
    mdi.sNetConnectionString.clear();
    mdi.sDefaultDataBase.clear();
    mdi.sRemoteConnectionString.clear();

    if (framework::ReadConfigs(true, false, true)) {
        const QString machine = rows.isEmpty() ? QString() : rows[0].trimmed();
        require(rows.isEmpty() || mdi.sMachineID == machine, "the machine id is not the row's, trimmed");
        require(reader.dm->Conn_Main->connectionString() == mdi.sNetConnectionString,
                "the main connection is not what the row says");
        require(!reader.dm->Conn_Main->isOpen(), "the main connection was opened");
        framework::DialectOf(*reader.dm->Conn_Main);
    }
    return 0;
}
