// The one QApplication of a test program, created before its first test and
// destroyed after its last: windows, the dialog services and the outside
// library's dialogs need it. Headless unless a platform was chosen. The
// application is named after the test program.
//
// The desktop settings (QSettings) of a test program lie in a folder of its
// own that goes with it, so no test reads or writes the user's settings.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        m_settings = std::make_unique<QTemporaryDir>();
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, m_settings->path());
            QSettings::setPath(format, QSettings::SystemScope, m_settings->path() + QStringLiteral("/system"));
        }
    }
    void TearDown() override
    {
        m_app.reset();
        m_settings.reset();
    }

private:
    int m_argc = 1;
    char* m_argv[2] = {program_invocation_name, nullptr};
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<QTemporaryDir> m_settings;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
