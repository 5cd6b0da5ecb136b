#include "BillSession.h"

#include "BillFields.h"
#include "BillMoney.h"
#include "Dataset.h"
#include "DbError.h"
#include "KtError.h"
#include "ReportedError.h"
#include "Kt_DataFunction.h"
#include "NewBillLines.h"
#include "SqlParams.h"
#include "Variants.h"
#include "WithTransaction.h"

#include <QDateTime>

#include <exception>

namespace billwright {

using platform::DatasetState;
using platform::var::toText;

namespace {


// The captions the clerk sees for the values checked before they are stored.
const QString kPriceCaption = QStringLiteral("单价");
const QString kLineMoneyCaption = QStringLiteral("金额");
const QString kStayBegin = QStringLiteral("dBegin");
const QString kStayEnd = QStringLiteral("dEnd");

const QString kLineWithoutBill = QStringLiteral("这一行没有单据编号，不能保存。请先新增单据。");

/// Header amounts typed into the discharge window and stored as typed.
struct TypedAmount {
    QString field;
    QString caption;
};
const TypedAmount kTypedAmounts[] = {{QStringLiteral("nPreMoney"), QStringLiteral("预收金额")},
                                     {QStringLiteral("nReMoney"), QStringLiteral("出院退款")},
                                     {QStringLiteral("nLeftMoney"), QStringLiteral("出院欠款")}};

/// Sets a flag for the length of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

BillSession::BillSession(platform::Connection* connection, BillSetup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup))
{
    const auto make = [this, connection](const char* name) {
        auto* ds = new platform::Dataset(connection, this);
        ds->setObjectName(QString::fromLatin1(name));
        return ds;
    };
    m_bills = make("Qry_Bill");
    m_lines = make("Qry_List");
    m_scratch = make("Qry_R");
    if (connection)
        m_newLines = std::make_unique<NewBillLines>(*connection, m_setup.listTable);

    m_bills->events().afterInsert = [this](platform::Dataset&) { Qry_BillAfterInsert(); };
    m_bills->events().beforePost = [this](platform::Dataset&) { Qry_BillBeforePost(); };
    m_lines->events().beforeInsert = [this](platform::Dataset&) { Qry_ListBeforeInsert(); };
    m_lines->events().afterInsert = [this](platform::Dataset&) { Qry_ListAfterInsert(); };
    m_lines->events().beforePost = [this](platform::Dataset&) { Qry_ListBeforePost(); };
    m_lines->events().afterPost = [this](platform::Dataset&) { Qry_ListAfterPost(); };
    // The lines shown follow the current bill, whatever moved it. A new bill
    // shows its lines once its number is drawn (Qry_BillAfterInsert).
    connect(m_bills, &platform::Dataset::currentChanged, this, [this] {
        if (m_bills->state() == DatasetState::Insert)
            return;
        try {
            followCurrentBill();
        } catch (const std::exception& e) {
            notify(QStringLiteral("[SetBillID]设置单号刷新数据出错！\r") + framework::ErrorText(e));
        }
    });
}

BillSession::~BillSession()
{
    // Nothing of the datasets may call back into a session that is half gone.
    for (platform::Dataset* ds : {m_bills, m_lines}) {
        ds->events() = {};
        ds->disconnect(this);
    }
    m_lineWrite.reset();  // a write whose post failed is rolled back
}

framework::KeyDrawer BillSession::numbers() const
{
    return framework::KeyDrawer(m_scratch, {{m_setup.billTable, m_setup.listTable}, QStringLiteral("sID"),
                                            m_setup.numberPrefix, m_setup.numberWidth, QString(),
                                            QStringLiteral("S")});
}

platform::Connection& BillSession::connection() const
{
    platform::Connection* conn = m_bills->connection();
    if (!conn || !m_newLines)
        throw framework::KtError(QStringLiteral("没有数据库连接。"));
    return *conn;
}

void BillSession::notify(const QString& text) const
{
    if (m_notice)
        m_notice(text);
}

// --- the bills and the lines shown -------------------------------------------------------

void BillSession::open(const QString& extraCondition, const QString& onlyBill)
{
    QString sql = QStringLiteral("Select * From %1 Where sUseage=:sUseage").arg(platform::safeIdentifier(m_setup.billTable));
    if (!extraCondition.trimmed().isEmpty())
        sql += QStringLiteral(" And ") + extraCondition;
    if (!onlyBill.isEmpty())
        sql += QStringLiteral(" And sID=:sBillOnly");
    sql += QStringLiteral(" Order By sID");
    m_bills->setSql(sql);
    m_bills->setParam(fields::sUseage, m_setup.sUseage);
    if (!onlyBill.isEmpty())
        m_bills->setParam(QStringLiteral("sBillOnly"), onlyBill);

    m_opened = true;
    m_lines->close();
    showLines(m_billID);
    if (!m_bills->isOpen())
        m_bills->open();
    m_bills->last();
    followCurrentBill();
}

bool BillSession::isNew() const
{
    return m_bills->state() == DatasetState::Insert;
}

void BillSession::followCurrentBill()
{
    const QString number = m_bills->isOpen() && m_bills->hasCurrent() ? toText(m_bills->value(fields::sID)) : QString();
    if (number != m_billID)
        showLines(number);
}

void BillSession::showLines(const QString& number)
{
    // A line still being typed belongs to the bill shown until now.
    std::exception_ptr unposted;
    try {
        postLine();
    } catch (const std::exception&) {
        unposted = std::current_exception();
        m_lines->cancel();
    }
    m_billID = number;
    if (m_opened) {
        const bool keptHere = isNew() && toText(m_bills->value(fields::sID)) == number;
        const QString table = keptHere ? m_newLines->table() : platform::safeIdentifier(m_setup.listTable);
        const QString sql = QStringLiteral("Select * From %1 Where sID=:sID Order By nID").arg(table);
        if (m_lines->sql() != sql)
            m_lines->setSql(sql);
        m_linesKeptHere = keptHere;
        if (!keptHere && !number.isEmpty())
            m_shownBills.insert(number);
        m_lines->setParam(fields::sID, number);
        if (m_lines->isOpen())
            m_lines->requery();
        else
            m_lines->open();
        emit linesShown();
    }
    if (unposted)
        std::rethrow_exception(unposted);
}

bool BillSession::hasUnsavedChanges() const
{
    const bool line = m_lines->isOpen() && m_lines->isEditing() && m_lines->isModified();
    const DatasetState bill = m_bills->state();
    return line || bill == DatasetState::Insert || (bill == DatasetState::Edit && m_bills->isModified());
}

bool BillSession::currentRowShowsLines() const
{
    return m_bills->isOpen() && m_bills->hasCurrent() && toText(m_bills->value(fields::sID)) == m_billID;
}

// --- money ------------------------------------------------------------------------------------

double BillSession::lineSum()
{
    refreshEditedLineMoney();
    return sumLines();
}

void BillSession::refreshEditedLineMoney()
{
    try {
        if (!m_lines->isOpen() || !m_lines->isEditing() || !m_lines->hasCurrent())
            return;
        const double edited =
            LineMoney(m_lines->value(fields::nCount), m_lines->value(fields::nRate), m_lines->value(fields::nPrice));
        const QVariant stored = m_lines->value(fields::nMoney);
        if (platform::var::isNullOrEmpty(stored) || RoundMoney(platform::var::toDouble(stored)) != edited)
            m_lines->setValue(fields::nMoney, edited);
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[CalcListMoney]计算子表金额出错！\r") + framework::ErrorText(e));
    }
}

double BillSession::sumLines()
{
    try {
        if (!m_lines->isOpen())
            return 0;
        ++m_linesSummed;
        const int count = m_lines->fieldIndex(fields::nCount);
        const int rate = m_lines->fieldIndex(fields::nRate);
        const int price = m_lines->fieldIndex(fields::nPrice);
        double sum = 0;
        for (int row = 0; row < m_lines->recordCount(); ++row)
            sum += LineMoney(m_lines->valueAt(row, count), m_lines->valueAt(row, rate), m_lines->valueAt(row, price));
        return RoundMoney(sum);
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[CalcListMoney]计算子表金额出错！\r") + framework::ErrorText(e));
    }
}

QVariantList BillSession::currentHeaderAmounts() const
{
    QVariantList amounts;
    for (const QString& field : fields::kHeaderAmounts)
        amounts << (m_bills->hasCurrent() ? m_bills->value(field) : QVariant());
    return amounts;
}

QVariantList BillSession::storedHeaderAmounts() const
{
    platform::Dataset stored(m_bills->connection());
    stored.setSql(QStringLiteral("Select nMoney1, nMoney2, nMoney3, nMoney4 From %1 Where sID=:sID")
                      .arg(platform::safeIdentifier(m_setup.billTable)));
    stored.setParam(fields::sID, m_billID);
    stored.open();
    QVariantList amounts;
    for (const QString& field : fields::kHeaderAmounts)
        amounts << (stored.hasCurrent() ? stored.value(field) : QVariant());
    return amounts;
}

double BillSession::total()
{
    try {
        return BillTotal(lineSum(), currentHeaderAmounts());
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[CalcAllMoney]计算总金额出错！\r") + framework::ErrorText(e));
    }
}

// --- dataset events ------------------------------------------------------------------------------

void BillSession::Qry_BillAfterInsert()
{
    QString number;
    try {
        framework::ClearRecord(m_bills, {fields::nID});
        number = numbers().draw();
        m_bills->setValue(fields::sID, number);
        m_bills->setValue(fields::OutID, number);
        m_bills->setValue(fields::sUseage, m_setup.sUseage);
        m_bills->setValue(fields::sUser, m_setup.userName);
        const QDateTime now = QDateTime::currentDateTime();
        m_bills->setValue(fields::dDate, now);
        for (const QString& field : fields::kTodayDates)
            m_bills->setValue(field, now.date());
        m_bills->setValue(fields::dCreate, now);
    } catch (const std::exception& e) {
        // A bill without its number must never be saved: the new row goes.
        const QString text = QStringLiteral("新增后初始化出错！请手工初始化！\r") + framework::ErrorText(e);
        if (!platform::alreadyReported(e))
            notify(text);
        throw framework::KtError(text, true);
    }
    m_redrawnFrom.clear();
    showLines(number);
}

void BillSession::checkHeader() const
{
    for (const TypedAmount& amount : kTypedAmounts) {
        if (m_bills->hasField(amount.field))
            RequireStorableAmount(m_bills->value(amount.field), amount.caption);
    }
    if (!m_setup.recordsStay || !m_bills->hasField(kStayBegin) || !m_bills->hasField(kStayEnd))
        return;
    const QVariant begin = m_bills->value(kStayBegin);
    const QVariant end = m_bills->value(kStayEnd);
    if (platform::var::isNullOrEmpty(begin) || platform::var::isNullOrEmpty(end))
        return;
    if (end.toDate() < begin.toDate())
        throw framework::KtError(QStringLiteral("住院结束日不能早于住院起始日。"));
}

void BillSession::Qry_BillBeforePost()
{
    try {
        checkHeader();
        // A line's write hands over the total it worked out for this row.
        const double newTotal = m_handedTotal ? *m_handedTotal : total();
        RequireStorableAmount(newTotal, m_setup.totalCaption);
        if (isNew()) {
            const QString number = toText(m_bills->value(fields::sID));
            // Stored meanwhile by another window or workstation: this bill
            // takes the next free number and its lines go with it.
            const QString stored = numbers().drawAgainIfTaken(number);
            if (stored != number) {
                m_bills->setValue(fields::sID, stored);
                m_bills->setValue(fields::OutID, stored);
                m_redrawnFrom = number;
            }
            m_newLines->store(number, stored);
        }
        m_bills->setValue(fields::nMoney, newTotal);
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[Qry_BillBeforePost]提交前处理出错！\r") + framework::ErrorText(e));
    }
}

void BillSession::Qry_ListBeforeInsert()
{
    if (m_billID.isEmpty()) {
        notify(QStringLiteral("没有单据！请先新增！"));
        platform::Dataset::abort();
    }
}

void BillSession::Qry_ListAfterInsert()
{
    try {
        framework::ClearRecord(m_lines, {fields::nID});
        m_lines->setValue(fields::sID, m_billID);
        m_lines->setValue(fields::sSection, platform::var::null());  // no section yet: Null, never ''
        m_lines->setValue(fields::sItemID, QString(QLatin1String("")));
        m_lines->setValue(fields::nRate, 1);
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("增加后初始化出错！请手工初始化。\r") + framework::ErrorText(e);
        notify(text);
        throw framework::KtError(text, true);
    }
}

void BillSession::Qry_ListBeforePost()
{
    // A line is kept under its bill's number; without one it would belong
    // to no bill, shown nowhere and counted in no total.
    if (toText(m_lines->value(fields::sID)).trimmed().isEmpty())
        throw framework::KtError(kLineWithoutBill);
    refreshEditedLineMoney();
    RequireStorableAmount(m_lines->value(fields::nPrice), kPriceCaption);
    RequireStorableAmount(m_lines->value(fields::nMoney), kLineMoneyCaption);
    // A line without a section has none (Null): an empty key would match a
    // section stored with an empty key.
    const QVariant section = m_lines->value(fields::sSection);
    if (!platform::var::isNullOrEmpty(section) && toText(section).trimmed().isEmpty())
        m_lines->setValue(fields::sSection, platform::var::null());
    if (m_saving || m_linesKeptHere || m_billID.isEmpty())
        return;
    beginLineWrite();
    try {
        writeShownBillTotal();
    } catch (...) {  // the line is not written either; the error goes to whoever posted
        abandonLineWrite();
        throw;
    }
}

void BillSession::Qry_ListAfterPost()
{
    if (m_lineWrite) {
        commitLineWrite();
    } else if (!m_saving && m_bills->isEditing() && currentRowShowsLines()) {
        // A new bill's header follows its lines; it is stored when saved.
        m_bills->setValue(fields::nMoney, total());
    }
}

// --- one transaction per line write ---------------------------------------------------------------
//
// A line is written by the dataset after its before-post handler and before
// its after-post handler. The transaction begins in the former (with the
// bill's new total) and is committed in the latter. When the line's own
// write fails the after-post handler never runs: the rollback then comes
// from the queued abandonLineWrite, at the latest on the next turn of the
// event loop, and at once wherever this class posts the line itself.

void BillSession::beginLineWrite()
{
    abandonLineWrite();  // one left from a failed post
    m_lineWrite.emplace(connection());
    m_lineWriteMovedBill = false;
    if (m_lineWrite->ownsTransaction())
        QMetaObject::invokeMethod(this, &BillSession::abandonLineWrite, Qt::QueuedConnection);
}

void BillSession::commitLineWrite()
{
    try {
        m_lineWrite->commit();
    } catch (const std::exception&) {
        abandonLineWrite();
        throw;
    }
    m_lineWrite.reset();
}

void BillSession::abandonLineWrite()
{
    if (!m_lineWrite)
        return;
    const bool owned = m_lineWrite->ownsTransaction();
    m_lineWrite.reset();
    if (owned && m_lineWriteMovedBill)
        readBillsAgain();
    m_lineWriteMovedBill = false;
}

void BillSession::readBillsAgain()
{
    try {
        if (!m_bills->isEditing())
            m_bills->requery();
    } catch (const std::exception& e) {
        notify(QStringLiteral("[SetBillID]设置单号刷新数据出错！\r") + framework::ErrorText(e));
    }
}

void BillSession::writeShownBillTotal()
{
    // The bill may have moved on already (a line is posted on the way to
    // another bill): its header amounts are then read as stored.
    // The lines are summed once here; the bill row's post takes this total.
    const bool onScreen = currentRowShowsLines();
    const double newTotal = BillTotal(sumLines(), onScreen ? currentHeaderAmounts() : storedHeaderAmounts());
    RequireStorableAmount(newTotal, m_setup.totalCaption);
    if (onScreen && !m_bills->isEditing()) {
        const QVariant shown = m_bills->value(fields::nMoney);
        if (!platform::var::isNullOrEmpty(shown) && RoundMoney(platform::var::toDouble(shown)) == newTotal)
            return;
        m_bills->edit();
        m_handedTotal = newTotal;
        try {
            m_bills->post();  // the before-post handler writes the total handed to it
        } catch (...) {  // the bill row goes back to what is stored; the error goes on
            m_handedTotal.reset();
            m_bills->cancel();
            throw;
        }
        m_handedTotal.reset();
        m_lineWriteMovedBill = true;
        return;
    }
    connection().exec(QStringLiteral("Update %1 Set nMoney=:nMoney Where sID=:sID").arg(platform::safeIdentifier(m_setup.billTable)),
                      {{fields::nMoney, newTotal}, {fields::sID, m_billID}});
    if (onScreen)
        m_bills->setValue(fields::nMoney, newTotal);  // the header being edited shows it too
}

// --- commands -----------------------------------------------------------------------------------------

void BillSession::postLine()
{
    try {
        m_lines->checkBrowseMode();
    } catch (...) {  // the line stays as typed; its transaction ends now
        abandonLineWrite();
        throw;
    }
}

void BillSession::startNew()
{
    if (!m_bills->isOpen())
        return;
    finishEdits();
    m_bills->append();
}

void BillSession::save()
{
    if (!m_bills->isOpen())
        return;
    if (m_bills->isEmpty())
        m_bills->append();  // nothing to edit yet: a new bill, saved at once
    else if (!m_bills->isEditing())
        m_bills->edit();
    if (m_bills->isEditing())
        postBill();
}

void BillSession::finishEdits()
{
    postLine();
    if (m_bills->isEditing())
        postBill();
}

void BillSession::postBill()
{
    postLine();
    followCurrentBill();
    const bool fresh = isNew();
    {
        FlagScope saving(m_saving);
        platform::withTransaction(
            connection(),
            [this] {
                const int keep = m_lines->recNo();
                const int money = m_lines->fieldIndex(fields::nMoney);
                for (int row = 0; row < m_lines->recordCount(); ++row) {
                    m_lines->setRecNo(row);
                    const double x = LineMoney(m_lines->value(fields::nCount), m_lines->value(fields::nRate),
                                               m_lines->value(fields::nPrice));
                    const QVariant stored = m_lines->value(money);
                    if (platform::var::isNullOrEmpty(stored) || RoundMoney(platform::var::toDouble(stored)) != x) {
                        m_lines->edit();
                        m_lines->setValue(money, x);
                        m_lines->post();
                    }
                }
                if (keep >= 0)
                    m_lines->setRecNo(keep);
                m_bills->post();
            },
            [this] {
                // The bill keeps the number it had; rows on screen as stored.
                if (!m_redrawnFrom.isEmpty() && isNew()) {
                    m_bills->setValue(fields::sID, m_redrawnFrom);
                    m_bills->setValue(fields::OutID, m_redrawnFrom);
                }
                m_redrawnFrom.clear();
                if (!m_bills->isEditing())
                    m_bills->requery();  // posted, but the commit failed
                showLines(currentRowShowsLines() || !m_bills->hasCurrent() ? m_billID
                                                                            : toText(m_bills->value(fields::sID)));
            });
    }
    m_redrawnFrom.clear();
    if (fresh)  // its lines now stand in the line table
        showLines(toText(m_bills->value(fields::sID)));
}

void BillSession::move(int step)
{
    if (!m_bills->isOpen() || m_bills->isEmpty()) {
        showLines(QString());
        return;
    }
    finishEdits();
    if (step < 0)
        m_bills->prior();
    else
        m_bills->next();
    showLines(toText(m_bills->value(fields::sID)));
}

void BillSession::remove()
{
    if (!m_bills->isOpen() || !m_bills->hasCurrent())
        return;
    m_lines->cancel();
    const QString number = toText(m_bills->value(fields::sID));
    if (isNew()) {
        m_newLines->discard(number);
        m_bills->cancel();
    } else {
        bool removed = false;
        platform::withTransaction(
            connection(),
            [&] {
                connection().exec(QStringLiteral("Delete From %1 Where sID=:sID").arg(platform::safeIdentifier(m_setup.listTable)),
                                  {{fields::sID, number}});
                m_bills->remove();
                removed = true;
            },
            [&] {
                if (removed)
                    m_bills->requery();
                m_lines->requery();
            });
    }
    m_shownBills.remove(number);
    if (m_bills->hasCurrent())
        m_bills->prior();
    showLines(m_bills->hasCurrent() ? toText(m_bills->value(fields::sID)) : QString());
}

void BillSession::removeLine()
{
    if (!m_lines->isOpen() || !m_lines->hasCurrent())
        return;
    if (m_linesKeptHere || m_billID.isEmpty()) {
        m_lines->remove();
        if (m_bills->isEditing() && currentRowShowsLines())
            m_bills->setValue(fields::nMoney, total());
        return;
    }
    bool movedBill = false;
    const QVariant line = m_lines->value(fields::nID);
    platform::withTransaction(
        connection(),
        [&] {
            m_lines->remove();
            m_lineWriteMovedBill = false;
            writeShownBillTotal();
            movedBill = m_lineWriteMovedBill;
        },
        [&] {
            // The line is back, and so is the focus on it.
            m_lines->requery();
            m_lines->locate(fields::nID, line);
            if (movedBill)
                m_bills->requery();
        });
}

void BillSession::discardChanges()
{
    m_lines->cancel();
    if (isNew()) {
        const QString number = toText(m_bills->value(fields::sID));
        m_bills->cancel();
        m_newLines->discard(number);
    } else if (m_bills->state() == DatasetState::Edit) {
        // Lines written while the bill was open stay, and so does the total
        // written with them.
        m_bills->cancel();
        readBillsAgain();
    }
}

void BillSession::purgeEmptyLines()
{
    if (m_shownBills.isEmpty() || !m_bills->connection())
        return;
    const QString sql = QStringLiteral(
        "Delete From %1 Where sID=:sID And Coalesce(sItemID,'')='' And Coalesce(sName,'')='' "
        "And Coalesce(sModel,'')='' And Coalesce(sUnit,'')='' And Coalesce(sStand,'')='' "
        "And Coalesce(sSection,'')='' And Coalesce(sComment,'')='' And Coalesce(nPrice,0)=0 "
        "And Coalesce(nCount,0)=0 And Coalesce(nMoney,0)=0").arg(platform::safeIdentifier(m_setup.listTable));
    try {
        platform::Connection& conn = connection();
        for (const QString& number : std::as_const(m_shownBills))
            conn.exec(sql, {{fields::sID, number}});
    } catch (const platform::DbError&) {
        // Empty lines show as nothing and are removed on a later close.
    }
}

}  // namespace billwright
