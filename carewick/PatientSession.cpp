/*
 * Implements the patient session by hooking the patient query's before-post and before-delete
 * events. Every command that leaves the shown record goes through storeEdits, which runs the
 * window's typed-input check and posts. During that post the before-post hook checks the figures
 * and clears a death date for a living patient. It then either draws a key for a keyless new
 * record or refuses an empty key or a change to a key that is in use. The scratch query is used
 * only to draw keys.
 */
#include "PatientSession.h"

#include "CaseClock.h"
#include "CaseKeys.h"
#include "CaseReferences.h"
#include "VitalSigns.h"

#include "Dataset.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "Variants.h"

namespace carewick {

namespace {

const QString kKey = QStringLiteral("sID");
const QString kDieTime = QStringLiteral("dDieTime");

}  // namespace

PatientSession::PatientSession(platform::Dataset* patients, platform::Dataset* scratch)
    : m_patients(patients), m_scratch(scratch)
{
    // From here on every post and delete of the patient query, from any caller, passes through the
    // checks below.
    m_patients->events().beforePost = [this](platform::Dataset&) { beforePost(); };
    m_patients->events().beforeDelete = [this](platform::Dataset&) { beforeDelete(); };
}

PatientSession::~PatientSession()
{
    // The handlers capture this; clearing them stops a query that outlives the session from
    // calling into a destroyed object.
    m_patients->events().beforePost = {};
    m_patients->events().beforeDelete = {};
}

void PatientSession::setTypedInputCheck(std::function<void()> check)
{
    m_typedInputCheck = std::move(check);
}

void PatientSession::open(const QString& patientKey)
{
    // Closed first so the new SQL and parameter take effect on the next open.
    m_patients->close();
    if (patientKey.isEmpty()) {
        m_patients->setSql(QStringLiteral("select * from Patient "));
    } else {
        m_patients->setSql(QStringLiteral("select * from Patient where sID=:sID"));
        m_patients->setParam(kKey, patientKey);
    }
    m_patients->open();
}

PatientSession::State PatientSession::state() const
{
    switch (m_patients->state()) {
    case platform::DatasetState::Insert:
        return State::New;
    case platform::DatasetState::Edit:
        // Edit state counts as Edited only once a field has changed; an edit that changed nothing
        // reads as Stored.
        return m_patients->isModified() ? State::Edited : State::Stored;
    case platform::DatasetState::Browse:
        return m_patients->hasCurrent() ? State::Stored : State::Nothing;
    case platform::DatasetState::Inactive:
        break;
    }
    return State::Nothing;
}


QString PatientSession::currentKey() const
{
    // A record being inserted has no stored key yet, even when one is typed, so it reports an
    // empty key.
    if (!m_patients->hasCurrent() || m_patients->state() == platform::DatasetState::Insert)
        return QString();
    return platform::var::toText(m_patients->value(kKey));
}

void PatientSession::startNew()
{
    // A second startNew keeps the record being entered instead of posting it and starting another.
    if (m_patients->state() == platform::DatasetState::Insert)
        return;
    // If storing the shown record throws, no new record is started.
    storeEdits();
    m_patients->insert();
    framework::ClearRecord(m_patients, {QStringLiteral("nID")});
    // One date for all four fields, so a record started just before midnight gets the same day in
    // each.
    const QDate today = CaseClock::today();
    for (const char* field : {"dBorn", "dDate", "dShouZhi", "dBingShiJiLu"})
        m_patients->setValue(QString::fromLatin1(field), today);
    // A living patient has no date of death.
    m_patients->setValue(kDieTime, QVariant());
    // What the sex, marriage, deceased and in-hospital boxes show goes into the record.
    m_patients->setValue(QStringLiteral("lSex"), true);
    m_patients->setValue(QStringLiteral("sHunYin"), QStringLiteral("已婚"));
    m_patients->setValue(QStringLiteral("lDie"), false);
    m_patients->setValue(QStringLiteral("lHospital"), false);
}

bool PatientSession::save()
{
    // Browse state means there is nothing to store; false lets the caller tell that apart from a
    // store.
    if (!m_patients->isEditing())
        return false;
    storeEdits();
    return true;
}

PatientSession::Step PatientSession::prior()
{
    storeEdits();
    // At the start nothing moves and AtStart is returned, but the store above has already
    // happened.
    if (m_patients->bof())
        return Step::AtStart;
    m_patients->prior();
    return Step::Moved;
}

PatientSession::Step PatientSession::next()
{
    storeEdits();
    if (m_patients->eof())
        return Step::AtEnd;
    m_patients->next();
    return Step::Moved;
}

void PatientSession::find(const QString& name)
{
    storeEdits();
    // An exact, case-sensitive text match on the name; an empty name shows only patients whose
    // name is empty.
    m_patients->setFilter([name](const platform::RecordView& record) {
        return platform::var::toText(record.value(QStringLiteral("sName"))) == name;
    });
}

void PatientSession::clearFind()
{
    storeEdits();
    m_patients->clearFilter();
}

bool PatientSession::isFiltered() const
{
    return m_patients->isFiltered();
}

bool PatientSession::remove()
{
    if (!m_patients->hasCurrent())
        return false;
    if (m_patients->state() == platform::DatasetState::Insert) {
        // The record on screen was never stored: it goes, and the stored
        // record it was started over stays.
        m_patients->cancel();
        return true;
    }
    m_patients->remove();  // as stored; its edits stay when the delete fails
    return true;
}

bool PatientSession::settle(platform::LeaveAnswer answer)
{
    if (!m_patients->isEditing())
        return true;
    // An edit that changed nothing is cancelled without reading the answer, so the window may
    // close even when the answer is Stay.
    if (!hasUnsavedChanges()) {
        m_patients->cancel();
        return true;
    }
    switch (answer) {
    case platform::LeaveAnswer::Save:
        storeEdits();
        return true;
    case platform::LeaveAnswer::Discard:
        m_patients->cancel();
        return true;
    // Stay leaves the edits in place and returns false, so the window stays open.
    case platform::LeaveAnswer::Stay:
        break;
    }
    return false;
}

void PatientSession::storeEdits()
{
    if (!m_patients->isEditing())
        return;
    if (m_typedInputCheck)
        m_typedInputCheck();
    // Recorded before posting because beforePost fills a blank key during the post. Only a key
    // drawn for this post is cleared on failure, so a key the user typed survives.
    const bool drawsKey = m_patients->state() == platform::DatasetState::Insert
                          && platform::var::toText(m_patients->value(kKey)).trimmed().isEmpty();
    try {
        m_patients->post();
    } catch (...) {
        // The key drawn for this post goes back: the next store draws afresh.
        if (drawsKey && m_patients->state() == platform::DatasetState::Insert)
            m_patients->setValue(kKey, QString());
        throw;
    }
}

void PatientSession::beforePost()
{
    // Runs first, so refused figures throw before any key is drawn.
    CheckPatientFigures(*m_patients, CaseClock::today());
    // The date of death means something only once 已去世 is ticked; a date
    // left in the box of a living patient would read as a death.
    if (!m_patients->value(QStringLiteral("lDie")).toBool() && !m_patients->value(kDieTime).isNull())
        m_patients->setValue(kDieTime, QVariant());
    if (m_patients->state() == platform::DatasetState::Insert) {
        // A key typed by the user is kept. Only a blank key is drawn from the scratch query, at
        // the patient key width.
        if (platform::var::toText(m_patients->value(kKey)).trimmed().isEmpty())
            m_patients->setValue(kKey, NextCaseKey(m_scratch, QStringLiteral("Patient"), kPatientKeyWidth));
        return;
    }
    // A stored patient keeps a number: a record without one could never be
    // found again, and its history and checks would point at nothing.
    if (platform::var::toText(m_patients->value(kKey)).trimmed().isEmpty())
        throw framework::KtError(QStringLiteral("系统编号不能为空，请输入病例的系统编号。"));
    // oldValue is the key as stored; an unchanged key needs no use check.
    const QVariant oldKey = m_patients->oldValue(kKey);
    if (platform::var::toText(oldKey) == platform::var::toText(m_patients->value(kKey)))
        return;
    // Checks the stored key's references, because rows tied to the old key would lose their
    // patient if it changed.
    const QString why = WhyKeyInUse(*m_patients->connection(), CaseKeyKind::Patient, oldKey);
    if (!why.isEmpty())
        throw framework::KtError(why);
}

void PatientSession::beforeDelete()
{
    // Any reference found makes the hook throw, which stops the delete before anything is removed.
    const QString why = WhyKeyInUse(*m_patients->connection(), CaseKeyKind::Patient, m_patients->value(kKey));
    if (!why.isEmpty())
        throw framework::KtError(why);
}

}  // namespace carewick
