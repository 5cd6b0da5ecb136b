#pragma once
// The dialog script of the tests: a scripted dialog service that fails the
// test on any dialog it was not told about.
#include "ScriptedDialogService.h"

#include <QStringList>

namespace clinictest {

struct ScriptedDialogs : platform::ScriptedDialogService {
    ScriptedDialogs();
    /// Queues an OK for a message box the test expects.
    void expectMessage() { answerMessage(platform::DialogButton::Ok); }
    /// Queues a driver that notes the modal window's name and closes it.
    void expectModal(QStringList* names);
    /// Queues a pick in the base-data picker: the first row the search finds.
    void pick(const QString& search);
};

}  // namespace clinictest
