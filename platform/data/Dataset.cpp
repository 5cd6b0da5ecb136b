#include "Dataset.h"

#include "FailureText.h"

#include "DatasetReader.h"
#include "DatasetWriter.h"
#include "DataErrorReporter.h"
#include "DbError.h"
#include "SqlParams.h"
#include "Variants.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <utility>

namespace platform {

QVariant RecordView::value(const QString& field) const
{
    const int i = m_ds.fieldIndex(field);
    if (i < 0)
        throw DbError(withDetails(QStringLiteral("要用的字段不存在。"), QStringLiteral("字段 ") + field));
    return value(i);
}

QVariant RecordView::value(int field) const
{
    return fromStorage(m_ds.field(field).kind, m_store.get(m_row, field));
}

namespace {

/// Puts a value that is already in the field's kind, as entry code mostly
/// gives it, straight into its cell; false when it must be converted first.
bool storeAsIs(RowStore& store, int row, int column, FieldKind kind, const QVariant& value)
{
    // Read from the variant's inline data: posting a row sets every field,
    // and QVariant's own isNull() and typeId() are calls into Qt each.
    const QVariant::DataPtr& d = value.data_ptr();
    if (d.is_null)
        return false;  // a Null is typed for the field first
    const void* data = d.storage();
    switch (d.typeId()) {
    case QMetaType::QString:
        if (!isTextKind(kind))
            return false;
        store.setText(row, column, *static_cast<const QString*>(data));
        return true;
    case QMetaType::Double:
        if (!isNumericKind(kind))
            return false;
        store.setReal(row, column, *static_cast<const double*>(data));
        return true;
    case QMetaType::LongLong:
        if (kind != FieldKind::Integer && kind != FieldKind::AutoInc)
            return false;
        store.setInteger(row, column, *static_cast<const qlonglong*>(data));
        return true;
    case QMetaType::Bool:
        if (kind != FieldKind::Boolean)
            return false;
        store.setInteger(row, column, *static_cast<const bool*>(data) ? 1 : 0);
        return true;
    default:
        return false;
    }
}

/// "“text”不是有效的数值（caption）。" with the field's name as its detail:
/// the clerk reads the caption the windows show, never the field's name.
QString notANumberText(const Field& f, const QString& text, const char* what)
{
    const bool captioned = !f.displayLabel.isEmpty() && f.displayLabel != f.name;
    const QString sentence = captioned ? QStringLiteral("“%1”不是有效的%2（%3）。").arg(text, QString::fromUtf8(what), f.displayLabel)
                                       : QStringLiteral("“%1”不是有效的%2。").arg(text, QString::fromUtf8(what));
    return withDetails(sentence, f.name);
}

/// A value assigned to a field, in the field's kind. Text that is no number
/// cannot go into a numeric field: that is the user's input error.
QVariant coerce(const Field& f, const QVariant& value)
{
    if (var::isNullOrEmpty(value))
        return fromStorage(f.kind, var::null());
    if (isNumericKind(f.kind) && value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return fromStorage(f.kind, var::null());
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            throw DbError(notANumberText(f, text, "数值"));
        if (f.kind == FieldKind::Integer || f.kind == FieldKind::AutoInc) {
            if (d != double(qlonglong(d)))
                throw DbError(notANumberText(f, text, "整数"));
            return QVariant(qlonglong(d));
        }
        return QVariant(d);
    }
    if ((f.kind == FieldKind::Integer || f.kind == FieldKind::AutoInc) && value.metaType().id() == QMetaType::Double)
        return value;  // kept as given; the database stores what it can
    return fromStorage(f.kind, value);
}

}  // namespace

Dataset::Dataset(QObject* parent) : QObject(parent), m_writer(std::make_unique<DatasetWriter>(*this)) {}

Dataset::Dataset(Connection* connection, QObject* parent)
    : QObject(parent), m_connection(connection), m_writer(std::make_unique<DatasetWriter>(*this))
{
}

Dataset::~Dataset() = default;

void Dataset::setConnection(Connection* connection)
{
    if (connection == m_connection)
        return;
    close();
    m_connection = connection;
}

void Dataset::setSql(const QString& sql)
{
    close();
    m_sql = sql;
    m_paramNames = parseNamedParams(sql).names;
}

QStringList Dataset::paramNames() const
{
    return m_paramNames;
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    m_params.insert(name.toLower(), value);
}

QVariant Dataset::param(const QString& name) const
{
    return m_params.value(name.toLower(), var::null());
}

void Dataset::setUpdateTable(const QString& table)
{
    m_updateTable = table;
    m_writer->reset();
}

QString Dataset::updateTable() const
{
    return m_updateTable;
}

void Dataset::setKeyFields(const QStringList& fields)
{
    m_keyFields = fields;
    m_writer->reset();
}

QStringList Dataset::keyFields() const
{
    return m_keyFields;
}

// --- events ---------------------------------------------------------------------

void Dataset::abort()
{
    throw AbortSignal();
}

void Dataset::fire(const Handler& handler)
{
    if (handler)
        handler(*this);
}

bool Dataset::fireBefore(const Handler& handler)
{
    if (!handler)
        return true;
    try {
        handler(*this);
    } catch (const AbortSignal&) {
        return false;
    }
    return true;
}

void Dataset::setState(DatasetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (isHeard())
        emit stateChanged(state);
}

void Dataset::requireOpen(const char* operation) const
{
    if (!isOpen())
        throw DbError(QStringLiteral("数据集没有打开，不能%1。").arg(QString::fromUtf8(operation)));
}

void Dataset::requireBrowse(const char* operation)
{
    requireOpen(operation);
    if (m_readOnly)
        throw DbError(QStringLiteral("数据集是只读的，不能%1。").arg(QString::fromUtf8(operation)));
    checkBrowseMode();
}

// --- life cycle --------------------------------------------------------------------

void Dataset::open()
{
    if (isOpen())
        return;
    if (!fireBefore(m_events.beforeOpen))
        return;
    if (m_master)
        syncFromMaster();
    // Display settings made on the fields survive a reopen of the same SQL,
    // and a failed open keeps them for the next try.
    const std::vector<Field> previous = m_fields;
    fetch();
    adoptFieldSettings(previous);
    m_writer->reset();
    rebuildView();
    m_current = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    m_assigned.assign(m_fields.size(), false);
    setState(DatasetState::Browse);
    emit layoutReset();
    emit currentChanged(m_current);
    fire(m_events.afterOpen);
    fire(m_events.afterScroll);
}

void Dataset::close()
{
    if (!isOpen())
        return;
    fire(m_events.beforeClose);
    m_store.reset(0);
    m_pages.clear();
    m_unread = 0;
    m_order.clear();
    m_view.clear();
    m_oldRow.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_modified = false;
    setState(DatasetState::Inactive);
    emit layoutReset();
    emit currentChanged(-1);
    fire(m_events.afterClose);
}

void Dataset::requery()
{
    requireOpen("刷新");
    checkBrowseMode();
    // Come back to the same record (by key) after reading the rows again.
    QVariantList key;
    std::vector<int> keyIdx;
    if (hasCurrent()) {
        try {
            keyIdx = DatasetWriter::keyIndexes(*this);
        } catch (const DbError&) {
            keyIdx.clear();
        }
        for (int k : keyIdx)
            key << value(k);
    }
    const int oldPos = m_current;
    if (m_master)
        syncFromMaster();
    const std::vector<Field> previous = m_fields;
    fetch();
    adoptFieldSettings(previous);
    m_writer->reset();
    m_assigned.assign(m_fields.size(), false);
    rebuildView();
    int pos = m_view.empty() ? -1 : std::clamp(oldPos, 0, int(m_view.size()) - 1);
    if (!key.isEmpty()) {
        const int found = positionOfKey(keyIdx, key);
        if (found >= 0)
            pos = found;
    }
    m_current = pos;
    m_bof = pos <= 0;
    m_eof = m_view.empty();
    emit layoutReset();
    emit currentChanged(m_current);
    fire(m_events.afterScroll);
}

void Dataset::fetch()
{
    if (!m_connection)
        throw DbError(QStringLiteral("数据集没有指定数据库连接。"));
    try {
        fetchRows();
    } catch (const DbError& e) {
        // The start-up notice told what is wrong with this database.
        if (m_connection->failureReported())
            throw e.asReported();
        throw;
    }
}

void Dataset::fetchRows()
{
    // Nothing read replaces what the dataset holds until the whole result
    // stands: a read that fails (another program holding the database, say)
    // leaves the fields, the rows and their order as they were, for every
    // view still showing them.
    if (m_pageRows > 0 && !m_filter && DatasetPages::canPage(*m_connection) && fetchKeys())
        return;
    RowStore rows;
    std::vector<Field> fields = DatasetReader::fetch(*m_connection, m_sql, m_params, rows);
    m_fields = std::move(fields);
    m_store.swap(rows);
    m_pages.clear();
    m_unread = 0;
    m_order.resize(static_cast<std::size_t>(m_store.rowCount()));
    for (int i = 0; i < m_store.rowCount(); ++i)
        m_order[static_cast<std::size_t>(i)] = i;
}

bool Dataset::fetchKeys()
{
    // The key is found among the new fields; the old ones come back unless
    // the keys are read.
    std::vector<Field> previous = std::exchange(m_fields, DatasetPages::describe(*m_connection, m_sql, m_params));
    DatasetPages pages;
    int key = -1;
    try {
        std::vector<int> keys;
        try {
            keys = DatasetWriter::keyIndexes(*this);
        } catch (const DbError&) {
            keys.clear();  // a key field named that the SELECT lacks
        }
        if (keys.size() == 1 && m_fields[std::size_t(keys[0])].kind != FieldKind::Blob) {
            key = keys[0];
            pages.readKeys(*m_connection, m_sql, m_params, m_fields[std::size_t(key)].name);
        }
    } catch (...) {
        m_fields = std::move(previous);
        throw;
    }
    if (key < 0) {
        m_fields = std::move(previous);
        return false;
    }
    m_pageKey = key;
    m_pages.swap(pages);
    m_store.reset(fieldCount());
    m_unread = m_pages.keyCount();
    m_order.resize(std::size_t(m_unread));
    for (int i = 0; i < m_unread; ++i)
        m_order[std::size_t(i)] = -(i + 1);
    return true;
}

int Dataset::readPage(int position) const
{
    const DatasetPages::Window window = m_pages.window(position, int(m_view.size()), m_pageRows);
    if (window.everyRow) {
        readEveryRow();
        return m_view[std::size_t(position)];
    }
    std::vector<int> places;
    std::vector<int> keys;
    for (int p = window.first; p < window.last; ++p) {
        if (m_view[std::size_t(p)] < 0) {
            places.push_back(p);
            keys.push_back(-m_view[std::size_t(p)] - 1);
        }
    }
    const std::vector<int> ids = m_pages.readRows(*m_connection, m_sql, m_params, keys, m_pageKey, m_store);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        m_view[std::size_t(places[i])] = ids[i];
        m_order[std::size_t(places[i])] = ids[i];
    }
    m_unread -= int(ids.size());
    return m_view[std::size_t(position)];
}

void Dataset::readEveryRow() const
{
    if (m_unread == 0)
        return;
    // The rows read already stay as they are (edited, maybe): their second
    // reading is left unused.
    const std::vector<int> ids = m_pages.readEveryRow(*m_connection, m_sql, m_params, m_pageKey, m_store);
    for (std::size_t p = 0; p < m_view.size(); ++p) {
        const int id = m_view[p];
        if (id < 0)
            m_view[p] = m_order[p] = ids[std::size_t(-id - 1)];
    }
    m_unread = 0;
}

int Dataset::positionOfKey(const std::vector<int>& keyIdx, const QVariantList& key) const
{
    // A row not read yet is known by its key alone.
    const bool byKeys = m_unread > 0 && keyIdx.size() == 1 && keyIdx[0] == m_pageKey;
    for (int p = 0; p < int(m_view.size()); ++p) {
        const int id = m_view[std::size_t(p)];
        if (byKeys && id < 0) {
            if (var::equals(fromStorage(m_fields[std::size_t(m_pageKey)].kind, m_pages.key(-id - 1)), key[0]))
                return p;
            continue;
        }
        bool same = true;
        for (int k = 0; k < int(keyIdx.size()) && same; ++k)
            same = var::equals(valueAt(p, keyIdx[k]), key[k]);
        if (same)
            return p;
    }
    return -1;
}

// --- fields and values -----------------------------------------------------------------

int Dataset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Dataset::cell(int rowId, int field) const
{
    return fromStorage(m_fields[std::size_t(field)].kind, m_store.get(rowId, field));
}

void Dataset::adoptFieldSettings(const std::vector<Field>& previous)
{
    // Display settings made on the fields survive a reopen of the same SQL.
    for (Field& f : m_fields) {
        for (const Field& old : previous) {
            if (old.name.compare(f.name, Qt::CaseInsensitive) == 0) {
                f.displayLabel = old.displayLabel;
                f.displayWidth = old.displayWidth;
                f.visible = old.visible;
                f.readOnly = old.readOnly;
                break;
            }
        }
    }
}

QVariant Dataset::value(int field) const
{
    if (field < 0 || field >= fieldCount())
        throw DbError(withDetails(QStringLiteral("要用的字段不存在。"), QStringLiteral("字段序号 %1").arg(field)));
    if (!hasCurrent())
        return fromStorage(m_fields[field].kind, var::null());
    return cell(currentRowId(), field);
}

QVariant Dataset::value(const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(withDetails(QStringLiteral("要用的字段不存在。"), QStringLiteral("字段 ") + field));
    return value(i);
}

QVariant Dataset::valueAt(int position, int field) const
{
    return cell(rowId(position), field);
}

RowStore::Footprint Dataset::footprint() const
{
    RowStore::Footprint out = m_store.footprint();
    // The keys of a list read in pages are what paging costs: held, not values.
    out.held += m_pages.footprint().held + (m_order.capacity() + m_view.capacity()) * sizeof(int);
    return out;
}

void Dataset::setValue(int field, const QVariant& value)
{
    if (field < 0 || field >= fieldCount())
        throw DbError(withDetails(QStringLiteral("要用的字段不存在。"), QStringLiteral("字段序号 %1").arg(field)));
    const Field& f = m_fields[field];
    if (!isEditing())
        throw DbError(withDetails(QStringLiteral("记录不在编辑状态，不能修改。"), QStringLiteral("字段 ") + f.name));
    if (f.readOnly)
        throw DbError(withDetails(QStringLiteral("“%1”是只读的，不能修改。").arg(f.displayLabel.isEmpty() || f.displayLabel == f.name ? QStringLiteral("该项") : f.displayLabel), QStringLiteral("字段 ") + f.name));
    if (!storeAsIs(m_store, currentRowId(), field, f.kind, value))
        m_store.set(currentRowId(), field, coerce(f, value));
    m_assigned[field] = true;
    m_modified = true;
    if (isHeard()) {
        emit valueChanged(field);
        emit rowChanged(m_current);
    }
}

void Dataset::setValue(const QString& field, const QVariant& value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(withDetails(QStringLiteral("要用的字段不存在。"), QStringLiteral("字段 ") + field));
    setValue(i, value);
}

QVariant Dataset::oldValue(const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(withDetails(QStringLiteral("要用的字段不存在。"), QStringLiteral("字段 ") + field));
    if (m_state == DatasetState::Edit && !m_oldRow.empty())
        return fromStorage(m_fields[std::size_t(i)].kind, m_store.get(m_oldRow, i));
    if (m_state == DatasetState::Insert)
        return fromStorage(m_fields[i].kind, var::null());
    return value(i);
}

// --- navigation -----------------------------------------------------------------------

void Dataset::rebuildView()
{
    if (m_filter)
        readEveryRow();  // the filter looks at every row
    if (!m_filter) {
        m_view = m_order;
        return;
    }
    m_view.clear();
    for (int id : m_order)
        if (m_filter(RecordView(*this, m_store, id)))
            m_view.push_back(id);
}

bool Dataset::moveTo(int position, bool bof, bool eof)
{
    checkBrowseMode();
    if (position != m_current && !fireBefore(m_events.beforeScroll))
        return false;
    // Handlers of the move see where the cursor stands, flags included.
    const bool moved = position != m_current;
    m_current = position;
    m_bof = bof;
    m_eof = eof;
    if (moved) {
        emit currentChanged(m_current);
        fire(m_events.afterScroll);
    }
    return true;
}

void Dataset::first()
{
    requireOpen("移动记录");
    checkBrowseMode();
    if (m_view.empty())
        m_bof = m_eof = true;
    else
        moveTo(0, true, false);
}

void Dataset::last()
{
    requireOpen("移动记录");
    checkBrowseMode();
    if (m_view.empty())
        m_bof = m_eof = true;
    else
        moveTo(int(m_view.size()) - 1, false, true);
}

void Dataset::next()
{
    requireOpen("移动记录");
    checkBrowseMode();
    if (m_current + 1 < int(m_view.size()))
        moveTo(m_current + 1, false, false);
    else
        m_eof = true;
}

void Dataset::prior()
{
    requireOpen("移动记录");
    checkBrowseMode();
    if (m_current > 0)
        moveTo(m_current - 1, false, false);
    else
        m_bof = true;
}

int Dataset::moveBy(int n)
{
    requireOpen("移动记录");
    checkBrowseMode();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return 0;
    }
    const int target = std::clamp(m_current + n, 0, int(m_view.size()) - 1);
    const int moved = target - m_current;
    if (!moveTo(target, n < 0 && moved != n, n > 0 && moved != n))
        return 0;
    return moved;
}

void Dataset::setRecNo(int position)
{
    requireOpen("移动记录");
    checkBrowseMode();
    if (position < 0 || position >= int(m_view.size()))
        return;
    moveTo(position, false, false);
}

bool Dataset::locate(const QString& fields, const QVariantList& values, bool caseInsensitive, bool partialKey)
{
    requireOpen("查找记录");
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DbError(QStringLiteral("查找的字段数与值的个数不一致。"));
    std::vector<int> idx;
    for (const QString& n : names) {
        const int i = fieldIndex(n.trimmed());
        if (i < 0)
            throw DbError(withDetails(QStringLiteral("要用的字段不存在。"), QStringLiteral("字段 ") + n.trimmed()));
        idx.push_back(i);
    }
    const auto matches = [&](const QVariant& have, const QVariant& want) {
        if (var::isNullOrEmpty(want) || var::isNullOrEmpty(have))
            return var::isNullOrEmpty(want) && var::isNullOrEmpty(have);
        if (have.metaType().id() == QMetaType::QString && (caseInsensitive || partialKey)) {
            const QString h = have.toString();
            const QString w = var::toText(want);
            const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            return partialKey ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
        }
        return var::equals(have, want);
    };
    for (int p = 0; p < int(m_view.size()); ++p) {
        bool all = true;
        for (int k = 0; k < int(idx.size()) && all; ++k)
            all = matches(valueAt(p, idx[k]), values[k]);
        if (all) {
            checkBrowseMode();
            return moveTo(p, false, false);
        }
    }
    return false;
}

void Dataset::setFilter(RecordFilter filter)
{
    if (isOpen())
        checkBrowseMode();
    m_filter = std::move(filter);
    if (!isOpen())
        return;
    rebuildView();
    m_current = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emit layoutReset();
    emit currentChanged(m_current);
    fire(m_events.afterScroll);
}

// --- editing ----------------------------------------------------------------------------

void Dataset::startNewRecord(int viewPosition)
{
    const int id = m_store.addRow();
    // The new row goes before the row now at that place, in the cursor's
    // order as in the view; at the end when it is appended.
    if (viewPosition < int(m_view.size())) {
        const auto before = std::find(m_order.begin(), m_order.end(), m_view[std::size_t(viewPosition)]);
        m_order.insert(before, id);
    } else {
        m_order.push_back(id);
    }
    m_view.insert(m_view.begin() + viewPosition, id);
    m_current = viewPosition;
    m_bof = m_eof = false;
    m_oldRow.clear();
    m_assigned.assign(m_fields.size(), false);
    m_modified = false;
    setState(DatasetState::Insert);
    // Its defaults go in before anyone hears of the new record: a view that
    // moves on as it shows the record (committing a cell editor into
    // another row, say) would post it without them.
    try {
        fire(m_events.afterInsert);
    } catch (...) {
        // A new record whose defaults could not be set (its key not drawn,
        // say) must never be posted: it goes, and the error goes on.
        discardNewRecord(false);
        throw;
    }
    if (isHeard()) {
        emit rowInserted(viewPosition);
        emit currentChanged(m_current);
    }
}

void Dataset::insert()
{
    requireBrowse("新增记录");
    if (!fireBefore(m_events.beforeInsert))
        return;
    startNewRecord(m_current < 0 ? 0 : m_current);
}

void Dataset::append()
{
    requireBrowse("新增记录");
    if (!fireBefore(m_events.beforeInsert))
        return;
    startNewRecord(int(m_view.size()));
}

void Dataset::edit()
{
    requireOpen("修改记录");
    if (isEditing())
        return;
    if (m_readOnly)
        throw DbError(QStringLiteral("数据集是只读的，不能修改记录。"));
    if (!hasCurrent())
        throw DbError(QStringLiteral("没有可修改的记录。"));
    if (!fireBefore(m_events.beforeEdit))
        return;
    // Into the same buffer every time: editing row after row allocates nothing.
    const RowStore::Cell* row = &m_store.at(currentRowId(), 0);
    m_oldRow.assign(row, row + fieldCount());
    m_assigned.assign(m_fields.size(), false);
    m_modified = false;
    setState(DatasetState::Edit);
    fire(m_events.afterEdit);
}

void Dataset::post()
{
    if (!isEditing())
        return;
    runPostChecks();
    if (!fireBefore(m_events.beforePost))
        return;
    const bool inserting = m_state == DatasetState::Insert;
    // A failed write leaves the record in its editing state, as typed.
    if (inserting)
        m_writer->insertRow(m_store, currentRowId(), m_assigned);
    else if (m_modified)
        m_writer->updateRow(m_store, currentRowId(), m_oldRow, m_assigned);
    m_oldRow.clear();
    m_assigned.assign(m_fields.size(), false);
    m_modified = false;
    setState(DatasetState::Browse);
    const int pos = m_current;
    if (isHeard())
        emit rowChanged(pos);
    if (m_filter && !m_filter(RecordView(*this, m_store, rowId(pos)))) {
        m_view.erase(m_view.begin() + pos);
        m_current = m_view.empty() ? -1 : std::min(pos, int(m_view.size()) - 1);
        emit rowRemoved(pos);
        emit currentChanged(m_current);
    } else if (inserting && isHeard()) {
        emit currentChanged(m_current);  // the new record now has its key
    }
    fire(m_events.afterPost);
}

void Dataset::addPostCheck(const QObject* owner, std::function<void()> check)
{
    m_postChecks.push_back({owner, std::move(check)});
}

void Dataset::removePostChecks(const QObject* owner)
{
    std::erase_if(m_postChecks, [owner](const PostCheck& c) { return c.owner == owner; });
}

void Dataset::runPostChecks()
{
    std::erase_if(m_postChecks, [](const PostCheck& c) { return c.owner.isNull(); });
    // A check may add or remove checks (its message may move the focus).
    const std::vector<PostCheck> checks = m_postChecks;
    for (const PostCheck& c : checks) {
        if (c.owner)
            c.check();
    }
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    if (!fireBefore(m_events.beforeCancel))
        return;
    if (m_state == DatasetState::Insert) {
        discardNewRecord(true);
    } else {
        const int pos = m_current;
        m_store.restore(currentRowId(), m_oldRow);
        m_oldRow.clear();
        m_modified = false;
        setState(DatasetState::Browse);
        emit rowChanged(pos);
    }
    m_assigned.assign(m_fields.size(), false);
    fire(m_events.afterCancel);
}

void Dataset::discardNewRecord(bool announced)
{
    const int pos = m_current;
    removeFromView(pos);
    m_current = m_view.empty() ? -1 : std::min(pos, int(m_view.size()) - 1);
    m_eof = m_view.empty();
    m_oldRow.clear();
    m_modified = false;
    m_assigned.assign(m_fields.size(), false);
    setState(DatasetState::Browse);
    if (announced)
        emit rowRemoved(pos);
    emit currentChanged(m_current);
}

void Dataset::remove()
{
    requireOpen("删除记录");
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_readOnly)
        throw DbError(QStringLiteral("数据集是只读的，不能删除记录。"));
    // The record is deleted as stored. Its edits go with it, but only once
    // it is gone: a delete that is refused or fails (another program holds
    // the database) leaves the record as the user was editing it.
    struct Edits {
        RowStore::Snapshot typed, before;
        std::vector<bool> assigned;
        bool modified;
    };
    std::optional<Edits> edits;
    if (m_state == DatasetState::Edit) {
        edits = Edits{m_store.snapshot(currentRowId()), m_oldRow, m_assigned, m_modified};
        m_store.restore(currentRowId(), m_oldRow);
        m_oldRow.clear();
        m_modified = false;
        setState(DatasetState::Browse);
    }
    const auto keepEdits = [&] {
        if (!edits)
            return;
        m_store.restore(currentRowId(), edits->typed);
        m_oldRow = std::move(edits->before);
        m_assigned = std::move(edits->assigned);
        m_modified = edits->modified;
        setState(DatasetState::Edit);
        emit rowChanged(m_current);
    };
    if (!hasCurrent())
        throw DbError(QStringLiteral("没有可删除的记录。"));
    const int pos = m_current;
    try {
        if (!fireBefore(m_events.beforeDelete)) {
            keepEdits();
            return;
        }
        m_writer->deleteRow(m_store, rowId(pos));
    } catch (...) {  // passed on once the edits are back
        keepEdits();
        throw;
    }
    removeFromView(pos);
    m_current = m_view.empty() ? -1 : std::min(pos, int(m_view.size()) - 1);
    m_eof = m_view.empty();
    emit rowRemoved(pos);
    emit currentChanged(m_current);
    fire(m_events.afterDelete);
    fire(m_events.afterScroll);
}

void Dataset::removeFromView(int position)
{
    const int id = rowId(position);
    m_order.erase(std::find(m_order.begin(), m_order.end(), id));
    m_view.erase(m_view.begin() + position);
}

void Dataset::checkBrowseMode()
{
    if (isEditing())
        post();
}

void Dataset::connectNotify(const QMetaMethod& signal)
{
    QObject::connectNotify(signal);
    m_heard.store(true, std::memory_order_relaxed);
}

// --- master-detail -------------------------------------------------------------------------

void Dataset::setMaster(Dataset* master)
{
    if (m_master) {
        disconnect(m_masterMoved);
        disconnect(m_masterReset);
    }
    m_master = master;
    if (!master)
        return;
    // A slot must not let an exception out: a detail that cannot follow
    // says why and keeps the rows it had.
    const auto follow = [this] {
        if (!isOpen())
            return;
        try {
            checkBrowseMode();
            requery();
        } catch (const AbortSignal&) {
            // a before-event stopped it on purpose
        } catch (const DbError& e) {
            reportDataError(e.message());
        } catch (const std::exception& e) {
            reportDataError(QString::fromUtf8(e.what()));
        }
    };
    m_masterMoved = connect(master, &Dataset::currentChanged, this, follow);
    m_masterReset = connect(master, &Dataset::layoutReset, this, follow);
}

void Dataset::syncFromMaster()
{
    for (const QString& name : std::as_const(m_paramNames)) {
        if (m_master->hasField(name))
            m_params.insert(name.toLower(), m_master->isOpen() ? m_master->value(name) : var::null());
    }
}

}  // namespace platform
