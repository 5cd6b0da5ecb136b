/*
 * Builds the medication-guidance entry window on TFrm_CaseEntry: a header for the patient,
 * guardian, diagnosis, doctor and date, and a tree list of prescription rows in five columns. The
 * patient is set either by SetPatientHeader, from the patient file, or by the name box's picker.
 * The picker reloads the patient through loadPatient and readGuardian. m_storedGuardian and
 * m_storedGuardianPhone hold the guardian as stored, and guardianChanged compares the boxes with
 * them, both for hasUnsavedWork and for saveWork's question. saveWork passes the rows and any
 * guardian change to CaseBatch::SaveServList in one call, then clears the list.
 */
#include "TFrm_ServList.h"

#include "CaseClock.h"
#include "CaseInput.h"
#include "WorkLookups.h"

#include "ButtonEdit.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "DbDateEdit.h"
#include "DialogService.h"
#include "Glyph.h"
#include "GuardedCommand.h"
#include "PlainMessage.h"
#include "TFrm_BaseMDI.h"
#include "TreeList.h"
#include "Variants.h"

#include <QLineEdit>
#include <QToolBar>

namespace carewick {

namespace {
using platform::Glyph;

// ToolBar1.
const framework::MenuItem kTools[] = {
    {.name = "cmp_Add", .caption = "&I增加", .command = &TFrm_ServList::cmp_AddClick, .glyph = Glyph::New},
    {.name = "cmp_Save", .caption = "&S保存", .command = &TFrm_ServList::cmp_SaveClick, .glyph = Glyph::Save},
    {.name = "cmp_History", .caption = "调用历史记录", .command = &TFrm_ServList::cmp_HistoryClick, .glyph = Glyph::Find},
    {.name = "cmp_Print", .caption = "打印", .command = &TFrm_ServList::cmp_PrintClick, .glyph = Glyph::Print},
    {.name = "cmp_Delete", .caption = "&D删除", .command = &TFrm_ServList::cmp_DeleteClick, .glyph = Glyph::Delete},
    {.name = "cmp_Quit", .caption = "&Q退出", .command = &TFrm_ServList::cmp_QuitClick, .glyph = Glyph::Quit},
};
using platform::var::toText;

// The position of nCount in kColumns; focusRefusedDose moves the cursor to this column.
constexpr int kDoseColumn = 1;

// saveWork takes each row's values by these positions, 0 to 4, into ServRow, so the order here is
// also the field order of each saved row.
const char* const kColumns[][2] = {
    {"sName", "药品名称"}, {"nCount", "剂量"}, {"sUnit", "单位"}, {"sUse", "用法"}, {"sComment", "注意事项"}};
}  // namespace

TFrm_ServList::TFrm_ServList(QWidget* parent)
    : TFrm_CaseEntry(parent, QStringLiteral("用药指导"), QStringLiteral("TL_main"), QStringLiteral("处方信息"),
                     QStringLiteral("主治医生："), QStringLiteral("处方时间："))
{
    setObjectName(QStringLiteral("Frm_ServList"));
    QToolBar* tools = toolBar();
    addTools(tools, kTools);

    de_dcreate->setDate(CaseClock::today());
    // The editor keeps its own button handler (set before the binding); the
    // picker offers only patients neither in hospital nor deceased.
    be_sName->setButtonHandler(
        [this](platform::ButtonEdit&, int) { framework::RunCommand([this] { be_sNamePropertiesButtonClick(); }); });
    SetLookupEdit(be_sName, QStringLiteral("patient"), QStringLiteral("lHospital=0 and lDie=0"));
    for (const auto& column : kColumns) {
        platform::TreeListColumn c;
        // Column names carry the list name as a prefix, for example "TL_mainnCount".
        c.name = QStringLiteral("TL_main") + QString::fromLatin1(column[0]);
        c.caption = QString::fromUtf8(column[1]);
        list()->addColumn(c);
    }
    FillBaseInfoItems(*Qry_R, *cb_sDiagnose, QStringLiteral("ill"));
    finishLayout(QStringLiteral("用药指导"));
}

void TFrm_ServList::SetPatientHeader(const QString& key, const QString& name, const QString& guardian,
                                     const QString& guardianPhone, const QString& diagnosisText)
{
    be_sName->setText(name);
    // vUserValue1 holds the key just as the picker leaves it, so both ways of choosing a patient
    // end in the same state.
    be_sName->values().vUserValue1 = key;
    ed_sID->setText(key);
    ed_sJianHuRen->setText(guardian);
    ed_sJianHuDianHua->setText(guardianPhone);
    // As the patient file showed them: only a change typed here is unsaved work.
    m_storedGuardian = guardian;
    m_storedGuardianPhone = guardianPhone;
    // Here the diagnosis is matched by its shown text, while the picker matches it by stored
    // value; an unmatched text gives index -1.
    cb_sDiagnose->setCurrentIndex(cb_sDiagnose->findText(diagnosisText));
}

void TFrm_ServList::readGuardian()
{
    // With no current row both texts become empty, so any guardian typed afterwards counts as
    // changed.
    m_storedGuardian = toText(Qry_Main->hasCurrent() ? Qry_Main->value(QStringLiteral("sJianHuRen")) : QVariant());
    m_storedGuardianPhone =
        toText(Qry_Main->hasCurrent() ? Qry_Main->value(QStringLiteral("sJianHuDianHua")) : QVariant());
}

void TFrm_ServList::be_sNamePropertiesButtonClick()
{
    // The dialog runs only when the MDI frame exists. Either way, the key is then read back from
    // vUserValue1, the patient is reloaded, and the guardian and diagnosis boxes are overwritten
    // from the loaded row.
    if (framework::Frm_MDI)
        framework::Frm_MDI->ShowLookupDialog(be_sName, 0);
    ed_sID->setText(toText(be_sName->values().vUserValue1));
    loadPatient(ed_sID->text());
    readGuardian();
    cb_sDiagnose->setCurrentIndex(
        cb_sDiagnose->findValue(Qry_Main->hasCurrent() ? toText(Qry_Main->value(QStringLiteral("sDiagnose"))) : QString()));
    ed_sJianHuRen->setText(m_storedGuardian);
    ed_sJianHuDianHua->setText(m_storedGuardianPhone);
}

void TFrm_ServList::cmp_AddClick()
{
    insertCommand();
    list()->setFocus();
}

void TFrm_ServList::cmp_DeleteClick()
{
    deleteFocusedRow();
}

bool TFrm_ServList::guardianChanged() const
{
    return ed_sJianHuRen->text() != m_storedGuardian || ed_sJianHuDianHua->text() != m_storedGuardianPhone;
}

bool TFrm_ServList::hasUnsavedWork() const
{
    // Without a key, a guardian edit never counts as unsaved, since there is no patient to write
    // it to.
    return TFrm_CaseEntry::hasUnsavedWork() || (!ed_sID->text().isEmpty() && guardianChanged());
}

void TFrm_ServList::cmp_SaveClick()
{
    saveWork();
}

bool TFrm_ServList::saveWork()
{
    if (be_sName->isEnabled())
        be_sName->setFocus();
    // An open cell edit is committed before rows() reads the list below.
    list()->commitEditing();
    const QString key = ed_sID->text();
    // An empty key stores nothing and returns false without a message.
    if (key.isEmpty())
        return false;
    requirePatient();
    // The patient file hands over the key on its screen, stored or not: rows
    // go only under a patient the database holds, or nobody finds them again.
    if (!loadPatient(key))
        throw CaseInputError(QStringLiteral("编号为“%1”的病人还没有保存，请先保存病人档案，再保存用药指导！").arg(key));
    // Re-reads the guardian from the row just loaded, so the comparison is with the database and
    // not with what the patient file handed over.
    readGuardian();
    std::optional<GuardianChange> guardian;
    if (guardianChanged()) {
        // Answering no returns false before anything is stored.
        if (!platform::dialogs().confirm(QStringLiteral("监护人姓名或电话更改，是否保存？"), QStringLiteral("确认")))
            return false;
        guardian = GuardianChange{ed_sJianHuRen->text(), ed_sJianHuDianHua->text()};
    }
    const QList<QVariantList> typed = rows();
    // With no rows typed and no guardian change, the save counts as done: it returns true with no
    // write and no message.
    if (typed.isEmpty() && !guardian)
        return true;
    QList<ServRow> batch;
    for (const QVariantList& row : typed)
        batch << ServRow{row.value(0), row.value(1), row.value(2), row.value(3), row.value(4)};
    // The guardian and the rows are stored together or not at all; the
    // error says which of them failed.
    try {
        CaseBatch::SaveServList(*Qry_R->connection(), key, batch, ed_sDoctor->text(), de_dcreate->date(), guardian);
    } catch (const CaseInputError&) {
        // The refused row's dose cell gets the focus before the error goes on to the caller's
        // message.
        focusRefusedDose(batch);
        throw;
    }
    // After success the stored guardian equals the boxes, so guardianChanged becomes false again.
    if (guardian) {
        m_storedGuardian = guardian->name;
        m_storedGuardianPhone = guardian->phone;
    }
    framework::ShowPlainMessage(QStringLiteral("保存成功!"));
    // Clearing the rows means hasUnsavedWork no longer counts them.
    list()->clearNodes();
    return true;
}

void TFrm_ServList::focusRefusedDose(const QList<ServRow>& batch)
{
    // The clerk corrects the dose the message named, in its own cell.
    for (int i = 0; i < batch.size(); ++i) {
        // DoseReader numbers rows from 1: the third row is checked as row 3 and, if refused,
        // focused at node index 2. Only the first refused dose is focused; if none is refused, the
        // focus stays where it was.
        if (!DoseReader(i + 1).read(platform::var::toText(batch[i].nCount)).ok()) {
            list()->setFocus(Qt::OtherFocusReason);
            list()->setCurrentItem(list()->nodeAt(i), kDoseColumn);
            return;
        }
    }
}

void TFrm_ServList::cmp_PrintClick()
{
    printBatch(BatchKind::ServList, QStringLiteral("用药指导"));
}

QStringList TFrm_ServList::ReportVariableNames() const
{
    // These are the six names that Rpt_MainGetValue answers.
    return {QStringLiteral("diagnose"), QStringLiteral("sName"), QStringLiteral("JianHuRen"),
            QStringLiteral("JianHuDianHua"), QStringLiteral("sDoctor"), QStringLiteral("dCreate")};
}

std::optional<QVariant> TFrm_ServList::Rpt_MainGetValue(const QString& Name)
{
    // Case is ignored, so "sName" and "SNAME" both give the name box text; any other name gives
    // nullopt.
    const QString name = Name.toLower();
    if (name == u"diagnose")
        return cb_sDiagnose->currentText();
    if (name == u"sname")
        return be_sName->text();
    if (name == u"jianhuren")
        return ed_sJianHuRen->text();
    if (name == u"jianhudianhua")
        return ed_sJianHuDianHua->text();
    if (name == u"sdoctor")
        return ed_sDoctor->text();
    if (name == u"dcreate")
        return de_dcreate->text();
    return std::nullopt;
}

void TFrm_ServList::cmp_HistoryClick()
{
    openHistory(QStringLiteral("ServList"), QStringLiteral("servlist"));
}

void TFrm_ServList::cmp_QuitClick()
{
    close();
}

}  // namespace carewick
