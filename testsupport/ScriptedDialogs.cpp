#include "ScriptedDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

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

void ScriptedDialogs::pick(const QString& search)
{
    answerModal([search](QDialog& d) {
        auto* text = d.findChild<QLineEdit*>(QStringLiteral("txt_Search"));
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmd_OK"));
        EXPECT_TRUE(text && ok) << "not the picker: " << d.objectName().toStdString();
        if (!text || !ok)
            return int(QDialog::Rejected);
        text->setText(search);
        EXPECT_TRUE(ok->isEnabled()) << "nothing found for " << search.toStdString();
        ok->click();
        return int(QDialog::Accepted);
    });
}

}  // namespace clinictest
