#pragma once
// Answers dialogs from a queue and logs every one shown. A dialog with no
// queued answer is "unexpected": it is logged, reported to the handler set
// with onUnexpected() (tests make it a failure) and answered with Cancel/No.
#include "DialogService.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace platform {

class ScriptedDialogService : public DialogService {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Modal };

    struct Shown {
        Kind kind;
        QString caption;
        QString text;        ///< message text, input prompt, a file dialog's starting folder or file,
                             ///< or the modal window's objectName
        DialogIcon icon = DialogIcon::None;
        QString selectedFilter;  ///< file dialogs asked with a request: the filter selected at first
        QString defaultSuffix;   ///< and the suffix a name without one gets
        DialogButton defaultButton = DialogButton::None;  ///< message boxes: the button Enter presses
        QString details;     ///< message boxes: the text shown on request ("显示详细信息…")
    };

    /// Installs itself as DialogService::instance() for its lifetime.
    ScriptedDialogService();
    ~ScriptedDialogService() override;

    // Queue answers, consumed in order by the dialogs of that kind.
    void answerMessage(DialogButton button);
    /// Answers askToLeave (its 是, 否 or 取消).
    void answerLeave(LeaveAnswer answer);
    void answerInput(std::optional<QString> text);
    void answerFile(const QString& path);
    /// The function drives the modal window (it is visible and its event
    /// loop runs) and returns the result; the window closes afterwards.
    void answerModal(std::function<int(QDialog&)> driver);

    const std::vector<Shown>& shown() const { return m_shown; }
    /// Texts of the message boxes shown, in order.
    QStringList messages() const;
    /// Details of the message boxes shown, in order ("" for a box without).
    QStringList messageDetails() const;
    void clearLog() { m_shown.clear(); }
    /// Answers queued but never used.
    int pendingAnswers() const;
    const QStringList& unexpected() const { return m_unexpected; }
    void onUnexpected(std::function<void(const QString&)> handler) { m_onUnexpected = std::move(handler); }

    DialogButton message(const QString& text, const QString& caption, DialogIcon icon,
                         const QList<DialogButton>& buttons,
                         DialogButton defaultButton = DialogButton::None,
                         const QString& details = QString()) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial) override;
    /// The queued path stands for what the user typed: it gets the default suffix.
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    int execModal(QDialog& dialog) override;

private:
    void reportUnexpected(const QString& what);
    /// Logs a file dialog of the kind and answers it with the next queued path.
    QString answerFileDialog(Kind kind, const FileDialogRequest& request);

    std::vector<Shown> m_shown;
    std::deque<DialogButton> m_buttons;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<QString> m_files;
    std::deque<std::function<int(QDialog&)>> m_modals;
    QStringList m_unexpected;
    std::function<void(const QString&)> m_onUnexpected;
};

}  // namespace platform
