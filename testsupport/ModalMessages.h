#pragma once
// A dialog script whose message boxes are real: each one is a modal
// QMessageBox with its own event loop, and the focus moves into it, as with
// the programs' own dialog service. The script's queued answer is given as a
// clerk gives it, from inside that loop: by Enter on the box's focused button
// or by a click on the answer's button (确定 for OK). Code that reacts to
// the focus leaving an editor, or that runs queued work while a message is
// up, is then tested as it runs for the clerk.
#include "ScriptedDialogs.h"

namespace clinictest {

// Notes the dialog service installed before, to give it back afterwards.
struct EarlierDialogs {
    platform::DialogService* earlier = &platform::DialogService::instance();
};

/// Installed for its lifetime over a script a fixture may hold; the earlier
/// service is the one again afterwards.
class ModalMessages : private EarlierDialogs, public ScriptedDialogs {
public:
    enum class Answer { EnterKey, Click };
    explicit ModalMessages(Answer how = Answer::EnterKey) : m_how(how) {}
    ~ModalMessages() override;
    void setAnswer(Answer how) { m_how = how; }

    platform::DialogButton message(const QString& text, const QString& caption, platform::DialogIcon icon,
                                   const QList<platform::DialogButton>& buttons,
                                   platform::DialogButton defaultButton = platform::DialogButton::None,
                                   const QString& details = QString()) override;

private:
    Answer m_how;
};

}  // namespace clinictest
