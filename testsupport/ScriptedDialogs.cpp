#include "ScriptedDialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace clinictest {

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

}  // namespace clinictest
