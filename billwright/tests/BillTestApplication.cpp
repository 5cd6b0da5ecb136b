// The one QApplication of the bill tests, created before the first test;
// headless unless a platform was chosen.
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class BillTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        QApplication::setApplicationDisplayName(QStringLiteral("门诊收费"));
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "billwright_test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BillTestEnvironment);

}  // namespace
