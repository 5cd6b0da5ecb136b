/*
 * A DialogService for tests that answers every dialog from queues filled beforehand. It installs
 * itself on construction, so it is built after the application object exists. Each answer call
 * appends to one first-in, first-out queue per kind (buttons, inputs, files, modal drivers), and
 * each dialog takes the oldest answer of its kind. Every dialog shown is recorded in m_shown
 * whether or not an answer waits. When a queue is empty, the dialog is reported as unexpected and
 * gets a declining default.
 */
#include "ScriptedDialogService.h"

#include <QDialog>
#include <QTimer>

namespace platform {

namespace {

// Texts may come from the outside library, whose literal strings vanish when
// it is unloaded after the call: the log keeps its own copies.
QString owned(const QString& text)
{
    // Building from the characters makes a new string, so nothing refers to the other library's
    // literal data once it is unloaded.
    return QString(text.constData(), text.size());
}

}  // namespace

ScriptedDialogService::ScriptedDialogService()
{
    DialogService::setInstance(this);
}

ScriptedDialogService::~ScriptedDialogService()
{
    // Uninstalls only if still current, so a later-installed service is not removed.
    if (&DialogService::instance() == this)
        DialogService::setInstance(nullptr);
}

void ScriptedDialogService::answerMessage(DialogButton button) { m_buttons.push_back(button); }

void ScriptedDialogService::answerLeave(LeaveAnswer answer)
{
    // The reverse of askToLeave's mapping: Save is Yes, Discard is No, and Stay is Cancel.
    answerMessage(answer == LeaveAnswer::Save      ? DialogButton::Yes
                  : answer == LeaveAnswer::Discard ? DialogButton::No
                                                   : DialogButton::Cancel);
}
void ScriptedDialogService::answerInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }
void ScriptedDialogService::answerFile(const QString& path) { m_files.push_back(path); }
void ScriptedDialogService::answerModal(std::function<int(QDialog&)> driver) { m_modals.push_back(std::move(driver)); }

QStringList ScriptedDialogService::messages() const
{
    QStringList texts;
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Message)
            texts << s.text;
    return texts;
}

QStringList ScriptedDialogService::messageDetails() const
{
    QStringList texts;
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Message)
            texts << s.details;
    return texts;
}

int ScriptedDialogService::pendingAnswers() const
{
    // Zero after a test means every scripted answer was used.
    return int(m_buttons.size() + m_inputs.size() + m_files.size() + m_modals.size());
}

void ScriptedDialogService::reportUnexpected(const QString& what)
{
    m_unexpected << what;
    // The callback is optional; the text is logged in m_unexpected either way.
    if (m_onUnexpected)
        m_onUnexpected(what);
}

DialogButton ScriptedDialogService::message(const QString& text, const QString& caption, DialogIcon icon,
                                            const QList<DialogButton>& buttons, DialogButton defaultButton,
                                            const QString& details)
{
    // Recorded before the queue is checked, so unexpected boxes also appear in messages().
    m_shown.push_back({Kind::Message, owned(caption), owned(text), icon, {}, {}, defaultButton, owned(details)});
    if (m_buttons.empty()) {
        reportUnexpected(QStringLiteral("message box \"%1\": %2").arg(owned(caption), owned(text)));
        // An unscripted question declines: {Yes, No} gets No and {Ok} gets Cancel.
        return buttons.contains(DialogButton::No) ? DialogButton::No : DialogButton::Cancel;
    }
    const DialogButton b = m_buttons.front();
    m_buttons.pop_front();
    return b;
}

std::optional<QString> ScriptedDialogService::inputText(const QString& caption, const QString& prompt,
                                                        const QString&)
{
    m_shown.push_back({Kind::Input, owned(caption), owned(prompt), DialogIcon::None, {}, {}, {}, {}});
    if (m_inputs.empty()) {
        reportUnexpected(QStringLiteral("input box \"%1\": %2").arg(caption, prompt));
        return std::nullopt;
    }
    // Built in place rather than copied from the queue: GCC's optimiser
    // takes a copied optional<QString> for uninitialised.
    const bool answered = m_inputs.front().has_value();
    QString text = answered ? *m_inputs.front() : QString();
    m_inputs.pop_front();
    if (!answered)
        return std::nullopt;
    return text;
}

QString ScriptedDialogService::answerFileDialog(Kind kind, const FileDialogRequest& request)
{
    // Records the filter that would be selected and the default suffix, so a test can check what
    // the dialog was asked to show.
    m_shown.push_back({kind, owned(request.caption), owned(request.folder), DialogIcon::None,
                       selectedFileFilter(request.filter, request.filterIndex), request.defaultSuffix, {}, {}});
    if (m_files.empty()) {
        const QString dialog = kind == Kind::OpenFile ? QStringLiteral("open-file") : QStringLiteral("save-file");
        reportUnexpected(QStringLiteral("%1 dialog \"%2\"").arg(dialog, request.caption));
        return QString();
    }
    const QString path = m_files.front();
    m_files.pop_front();
    // Adds the default suffix as the Qt dialog would, so "out" with "csv" is returned as
    // "out.csv".
    return withDefaultSuffix(path, request.defaultSuffix);
}

QString ScriptedDialogService::openFile(const FileDialogRequest& request)
{
    return answerFileDialog(Kind::OpenFile, request);
}

QString ScriptedDialogService::saveFile(const FileDialogRequest& request)
{
    return answerFileDialog(Kind::SaveFile, request);
}

int ScriptedDialogService::execModal(QDialog& dialog)
{
    m_shown.push_back({Kind::Modal, owned(dialog.windowTitle()), owned(dialog.objectName()), DialogIcon::None, {}, {}, {}, {}});
    if (m_modals.empty()) {
        reportUnexpected(QStringLiteral("modal window \"%1\" (%2)").arg(dialog.windowTitle(), dialog.objectName()));
        return QDialog::Rejected;
    }
    // Moved out before the pop, so the driver outlives its queue entry.
    std::function<int(QDialog&)> driver = std::move(m_modals.front());
    m_modals.pop_front();
    // The driver runs inside the window's own modal loop, as a user would act
    // on it; whatever it returns closes the window unless the window already
    // closed itself.
    QTimer::singleShot(0, &dialog, [&dialog, driver = std::move(driver)] {
        const int result = driver(dialog);
        // A driver that already closed the window, for example through accept(), keeps its own
        // result.
        if (dialog.isVisible())
            dialog.done(result);
    });
    // exec() may delete a window that frees itself on close: use only its return value.
    return dialog.exec();
}

}  // namespace platform
