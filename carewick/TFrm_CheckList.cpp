/*
 * Runs the check-record window. A patient picked through be_sName fills the read-only guardian
 * fields, the diagnosis and the deceased box. Notes are added as rows with 增加 or the Insert key,
 * and saveWork passes the notes, the doctor and the date to CaseBatch::SaveCheckList. A successful
 * save empties the list, so print and export read the saved batch back through openBatch rather
 * than from the list. The report variables sName and sID come from the header.
 */
#include "TFrm_CheckList.h"

#include "CaseClock.h"
#include "CaseInput.h"
#include "WorkLookups.h"

#include "ButtonEdit.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "DbDateEdit.h"
#include "Glyph.h"
#include "GuardedCommand.h"
#include "KtError.h"
#include "PlainMessage.h"
#include "TFrm_BaseMDI.h"
#include "TreeList.h"
#include "Variants.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolBar>

namespace carewick {

namespace {
using platform::Glyph;

// ToolBar1.
const framework::MenuItem kTools[] = {
    {.name = "cmp_Add", .caption = "&I增加", .command = &TFrm_CheckList::cmp_AddClick, .glyph = Glyph::New},
    {.name = "cmp_Save", .caption = "&S保存", .command = &TFrm_CheckList::cmp_SaveClick, .glyph = Glyph::Save},
    {.name = "cmp_History", .caption = "查看原始记录取", .command = &TFrm_CheckList::cmp_HistoryClick, .glyph = Glyph::Find},
    {.name = "cmp_Print", .caption = "打印", .command = &TFrm_CheckList::cmp_PrintClick, .glyph = Glyph::Print},
    {.name = "cmp_Export", .caption = "导出excel", .command = &TFrm_CheckList::cmp_ExportClick, .glyph = Glyph::Save},
    {.name = "cmp_Delete", .caption = "&D删除", .command = &TFrm_CheckList::cmp_DeleteClick, .glyph = Glyph::Delete},
    {.name = "Cmp_Quit", .caption = "&Q退出", .command = &TFrm_CheckList::Cmp_QuitClick, .glyph = Glyph::Quit},
};
using platform::var::toText;
}  // namespace

TFrm_CheckList::TFrm_CheckList(QWidget* parent)
    : TFrm_CaseEntry(parent, QStringLiteral("查治记录"), QStringLiteral("TL_Main"), QStringLiteral("查治信息"),
                     QStringLiteral("主治医生："), QStringLiteral("查治时间："))
{
    setObjectName(QStringLiteral("Frm_CheckList"));
    QToolBar* tools = toolBar();
    addTools(tools, kTools);

    ed_sJianHuRen->setReadOnly(true);
    ed_sJianHuDianHua->setReadOnly(true);
    // The deceased box is only displayed: it is disabled and set from the patient record. It is
    // placed at row 1, column 4 of the header, which relies on the header group's layout being a
    // QGridLayout.
    cb_lDie = new QCheckBox(QStringLiteral("已去逝"), headerGroup());
    cb_lDie->setObjectName(QStringLiteral("cb_lDie"));
    cb_lDie->setEnabled(false);
    static_cast<QGridLayout*>(headerGroup()->layout())->addWidget(cb_lDie, 1, 4);
    // The date starts empty, so the first Insert of a batch receives today's date in
    // insertCommand.
    de_dcreate->setEmpty();

    framework::ConnectCommand(be_sName, &platform::ButtonEdit::changed, this, [this] { be_sNamePropertiesChange(); });
    // Two patients may share a name: a pick that leaves the text as it was
    // must still bring the picked patient's header (set before the binding).
    be_sName->setButtonHandler(
        [this](platform::ButtonEdit&, int) { framework::RunCommand([this] { be_sNamePropertiesButtonClick(); }); });
    SetLookupEdit(be_sName, QStringLiteral("patient"), QString());
    platform::TreeListColumn note;
    note.name = QStringLiteral("TL_MainsComment");
    note.caption = QStringLiteral("查治情况");
    note.width = 600;
    list()->addColumn(note);
    // The diagnosis choices are the BaseInfo items of kind "ill", read through the scratch query.
    FillBaseInfoItems(*Qry_R, *cb_sDiagnose, QStringLiteral("ill"));
    finishLayout(QStringLiteral("查治记录"));
}

// After the dialog, the header is loaded again only when the picked key differs from the one in
// ed_sID, so a key already shown is not read twice.
void TFrm_CheckList::be_sNamePropertiesButtonClick()
{
    if (framework::Frm_MDI)
        framework::Frm_MDI->ShowLookupDialog(be_sName, 0);
    if (toText(be_sName->values().vUserValue1) != ed_sID->text())
        be_sNamePropertiesChange();
}

// When loadPatient finds no patient, every field reads as Null. The guardian fields are then
// cleared, the diagnosis is looked up with empty text and the deceased box is unchecked.
void TFrm_CheckList::be_sNamePropertiesChange()
{
    const QString key = toText(be_sName->values().vUserValue1);
    ed_sID->setText(key);
    const bool found = loadPatient(key);
    const auto field = [this, found](const char* name) {
        return found ? Qry_Main->value(QString::fromLatin1(name)) : QVariant();
    };
    ed_sJianHuRen->setText(toText(field("sJianHuren")));
    ed_sJianHuDianHua->setText(toText(field("sJianHuDianHua")));
    cb_sDiagnose->setCurrentIndex(cb_sDiagnose->findValue(toText(field("sDiagnose"))));
    cb_lDie->setChecked(field("lDie").toBool());
}

// 增加 starts a new batch: the date is set to today and the doctor is cleared. Insert differs
// because it keeps both. requirePatient throws before any of this changes.
void TFrm_CheckList::cmp_AddClick()
{
    requirePatient();
    de_dcreate->setDate(CaseClock::today());
    ed_sDoctor->clear();
    appendRow();
    list()->setFocus();
}

void TFrm_CheckList::insertCommand()
{
    // Insert adds a row to the batch under way: the doctor typed stays, and
    // a batch started by the key gets today's date as 增加 gives it.
    requirePatient();
    if (de_dcreate->isEmpty())
        de_dcreate->setDate(CaseClock::today());
    appendRow();
}

void TFrm_CheckList::cmp_DeleteClick()
{
    deleteFocusedRow();
}

void TFrm_CheckList::cmp_SaveClick()
{
    saveWork();
}

// Nothing typed returns true without storing anything and without a message, so the close question
// treats the window as saved. Only the first cell of each row becomes a note, and an empty date is
// passed as a null QDate.
bool TFrm_CheckList::saveWork()
{
    try {
        if (be_sName->isEnabled())
            be_sName->setFocus();
        const QList<QVariantList> typed = rows();
        if (typed.isEmpty())
            return true;
        const QString key = toText(be_sName->values().vUserValue1);
        QStringList notes;
        for (const QVariantList& row : typed)
            notes << toText(row.value(0));
        CaseBatch::SaveCheckList(*Qry_R->connection(), key, notes, ed_sDoctor->text(),
                                 de_dcreate->isEmpty() ? QDate() : de_dcreate->date());
    } catch (const CaseInputError&) {
        throw;  // says itself what to do
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[CheckList]保存出错!\r") + framework::ErrorText(e));
    }
    framework::ShowPlainMessage(QStringLiteral("保存成功!"));
    // Emptying the list after success means hasUnsavedWork no longer sees rows, and the next print
    // shows the batch that was just stored.
    list()->clearNodes();
    return true;
}

void TFrm_CheckList::cmp_PrintClick()
{
    printBatch(BatchKind::CheckList, QStringLiteral("查治记录"));
}

QStringList TFrm_CheckList::ReportVariableNames() const
{
    return {QStringLiteral("sName"), QStringLiteral("sID")};
}

// sName is the visible name and sID the picked key; any other name gets no value from here.
std::optional<QVariant> TFrm_CheckList::Rpt_MainGetValue(const QString& Name)
{
    if (Name == u"sName")
        return be_sName->text();
    if (Name == u"sID")
        return toText(be_sName->values().vUserValue1);
    return std::nullopt;
}

void TFrm_CheckList::cmp_ExportClick()
{
    // The sheet holds what 打印 shows, the last batch of the patient in the
    // header, never whatever look-up ran last.
    openBatch(BatchKind::CheckList);
    exportMainQuery();
}

// Without a picked key nothing opens. The history table is CheckList and the load table is
// "Checklist".
void TFrm_CheckList::cmp_HistoryClick()
{
    if (toText(be_sName->values().vUserValue1).isEmpty())
        return;
    openHistory(QStringLiteral("CheckList"), QStringLiteral("Checklist"));
}

// close goes through closeEvent, so unsaved rows still raise the save question.
void TFrm_CheckList::Cmp_QuitClick()
{
    close();
}

}  // namespace carewick
