#include "FuzzSupport.h"

#include "DialogService.h"

#include <QApplication>
#include <QDialog>

#include <optional>

namespace fuzzsupport {

namespace {

/// Answers every dialog at once, as a user clicking OK or Cancel would.
class SilentDialogs : public platform::DialogService {
public:
    platform::DialogButton message(const QString&, const QString&, platform::DialogIcon,
                                   const QList<platform::DialogButton>& buttons, platform::DialogButton,
                                   const QString&) override
    {
        return buttons.isEmpty() ? platform::DialogButton::Ok : buttons.first();
    }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFile(const platform::FileDialogRequest&) override { return {}; }
    QString saveFile(const platform::FileDialogRequest&) override { return {}; }
    int execModal(QDialog&) override { return QDialog::Rejected; }
};

// Never destroyed: Qt's own globals may be gone when the exit handlers run.
// Held here, it stays reachable, so the leak checker leaves it alone.
QApplication* g_application = nullptr;

}  // namespace

void startApplication(int* argc, char*** argv)
{
    if (QApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_application = new QApplication(*argc, *argv);
    static SilentDialogs dialogs;
    platform::DialogService::setInstance(&dialogs);
}

}  // namespace fuzzsupport
