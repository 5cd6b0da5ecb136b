// A new user's first session on an empty register: a category and a
// medicine entered through the master-data windows, then the medicine found
// in the search by its short code and by its alias code.
#include "MedicinesTestSupport.h"

#include "Dataset.h"
#include "DbNavigator.h"
#include "TFrm_Base.h"
#include "TFrm_FindMedical.h"
#include "TFrm_MDI.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

/// Inserts a row in a master-data window, types the texts into its editors and posts.
void enterRow(QDialog& window, const QList<std::pair<const char*, const char*>>& typed)
{
    // The window opens its data when it is first activated, as the user's first look at it does.
    if (auto* form = window.findChild<framework::TFrm_Base*>())
        form->FormActivate();
    auto* navigator = medtest::child<platform::DbNavigator>(window, QStringLiteral("DBNavigator_M"));
    navigator->click(platform::NavButton::Insert);
    for (const auto& [editor, text] : typed) {
        if (auto* edit = medtest::child<QLineEdit>(window, QString::fromLatin1(editor))) {
            // Typed as an input method commits it, Chinese text included.
            edit->selectAll();
            QInputMethodEvent typing;
            typing.setCommitString(QString::fromUtf8(text));
            QCoreApplication::sendEvent(edit, &typing);
        }
    }
    navigator->click(platform::NavButton::Post);
}

/// Answers the next picker by typing the text and taking the row offered.
void pickTyping(medtest::ScriptedDialogs& dialogs, const QString& text)
{
    dialogs.answerModal([text](QDialog& d) {
        medtest::child<QLineEdit>(d, QStringLiteral("txt_Search"))->setText(text);
        EXPECT_EQ(medtest::child<QTableView>(d, QStringLiteral("Grd_Base"))->model()->rowCount(), 1) << text.toStdString();
        medtest::child<QPushButton>(d, QStringLiteral("cmd_OK"))->click();
        return int(QDialog::Rejected);
    });
}

}  // namespace

TEST(NewMedicine, EnteredInTheMasterWindowIsFoundByShortCodeAndByAlias)
{
    medtest::ScriptedDialogs dialogs;
    medtest::Installation inst;
    medtest::Program program(inst);

    dialogs.answerModal([](QDialog& d) {
        enterRow(d, {});
        return int(QDialog::Accepted);
    });
    program.click(QStringLiteral("Mnu_MainBase_FitType"));
    dialogs.answerModal([](QDialog& d) {
        enterRow(d, {{"txt_sName", "复方甘草片"}, {"txt_sShort", "FFGC"}, {"txt_sShort2", "GCP"}});
        return int(QDialog::Accepted);
    });
    program.click(QStringLiteral("cmd_SaleOut"));
    ASSERT_EQ(dialogs.pendingAnswers(), 0);
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QString key = inst.db.scalar(QStringLiteral("Select sID From Fittings Where sShort2 = 'GCP'")).toString();
    EXPECT_EQ(key, QStringLiteral("YP0000000001"));

    program.click(QStringLiteral("Bar_MainItem2"));
    medicines::TFrm_FindMedical& search = *medicines::Frm_FindMedical;
    search.cmd_Refresh->click();
    ASSERT_EQ(search.Qry_Main->recordCount(), 1);
    EXPECT_EQ(search.Qry_Main->value(QStringLiteral("sName")).toString(), QStringLiteral("复方甘草片"));

    pickTyping(dialogs, QStringLiteral("ffgc"));
    search.cmd_Find1->click();
    pickTyping(dialogs, QStringLiteral("GCP"));
    search.cmd_Find2->click();
    EXPECT_EQ(search.Qry_Main->value(QStringLiteral("sID")).toString(), key);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
