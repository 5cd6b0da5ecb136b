#pragma once
// An in-memory static cursor over one SELECT, after the datasets the windows
// were built on: SQL with ":name" parameters, fields with display properties,
// navigation with begin/end flags, locate, a client filter, browse/edit/insert
// states with before/after events, master-detail parameters, and write-back
// of posted rows to the SELECT's one base table by its key.
//
// Writing back: an insert writes the fields that were assigned (an
// auto-increment key left Null is filled by the database and read back); an
// edit updates the changed fields of the row found by its key's old values;
// a delete removes the row by its key. A write that finds no row is an error.
//
// A long list may be read in pages (setPageRows): opening then reads the key
// of every row alone, and a row's values are read, a page at a time, when
// its position is first asked for (DatasetPages). Everything else behaves
// as when every row is read at open; a client filter reads every row first.
#include "Connection.h"
#include "DatasetPages.h"
#include "Field.h"
#include "RowStore.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class DatasetState { Inactive, Browse, Edit, Insert };

class Dataset;
class DatasetWriter;

/// Read-only view of one record, handed to client filters.
class RecordView {
public:
    RecordView(const Dataset& ds, const RowStore& store, int rowId) : m_ds(ds), m_store(store), m_row(rowId) {}
    QVariant value(const QString& field) const;
    QVariant value(int field) const;

private:
    const Dataset& m_ds;
    const RowStore& m_store;
    int m_row;
};

class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Dataset&)>;
    using RecordFilter = std::function<bool(const RecordView&)>;

    /// Before- and after- events; a before-handler may call Dataset::abort()
    /// to stop the operation silently, or throw to stop it with an error.
    struct Events {
        Handler beforeOpen, afterOpen, beforeClose, afterClose;
        Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
        Handler beforePost, afterPost, beforeCancel, afterCancel;
        Handler beforeDelete, afterDelete, beforeScroll, afterScroll;
    };

    explicit Dataset(QObject* parent = nullptr);
    explicit Dataset(Connection* connection, QObject* parent = nullptr);
    ~Dataset() override;

    // --- SQL, parameters, write-back target ---------------------------------
    void setConnection(Connection* connection);
    Connection* connection() const { return m_connection; }
    /// Replacing the SQL closes the dataset.
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    /// Parameter names found in the SQL, in order of first appearance.
    QStringList paramNames() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    /// The table posted rows are written to; found from the SQL when not set.
    void setUpdateTable(const QString& table);
    QString updateTable() const;
    /// Key columns for write-back; found from the table (primary key, else nID, else sID).
    void setKeyFields(const QStringList& fields);
    QStringList keyFields() const;
    /// Reads the rows in pages of this many when the dataset opens (0, the
    /// default: every row at open). The SQL must then be one SELECT without
    /// a "Limit" of its own (its columns are read by adding one). Pages are
    /// read over a table with a one-column key, on a database whose dialect
    /// allows it; otherwise every row is read.
    void setPageRows(int rows) { m_pageRows = std::max(rows, 0); }
    int pageRows() const { return m_pageRows; }
    /// Rows not read yet (always 0 unless the rows are read in pages).
    int unreadCount() const { return m_unread; }
    /// A read-only dataset refuses insert, edit and delete.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // --- life cycle ------------------------------------------------------------
    void open();
    void close();
    /// Runs the SQL again and returns to the record with the same key, if any.
    void requery();
    bool isOpen() const { return m_state != DatasetState::Inactive; }
    DatasetState state() const { return m_state; }
    bool isEditing() const { return m_state == DatasetState::Edit || m_state == DatasetState::Insert; }

    // --- fields ------------------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    const Field& field(int index) const { return m_fields.at(index); }
    Field& field(int index) { return m_fields.at(index); }
    /// Index of the first field with this name, ignoring case; -1 when none.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    const std::vector<Field>& fields() const { return m_fields; }

    // --- navigation ------------------------------------------------------------------
    /// Records passing the filter (the inserted record included).
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    /// 0-based position of the current record, -1 when there is none.
    int recNo() const { return m_current; }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool hasCurrent() const { return m_current >= 0; }
    void first();
    void last();
    void next();
    void prior();
    /// Moves by n records (negative: back); returns how far it moved.
    int moveBy(int n);
    void setRecNo(int position);
    /// Makes the first record whose fields equal the values current.
    /// fields: names separated by ';'. Texts compare ignoring case when
    /// caseInsensitive, and by prefix when partialKey. False: nothing moves.
    bool locate(const QString& fields, const QVariantList& values,
                bool caseInsensitive = false, bool partialKey = false);
    bool locate(const QString& field, const QVariant& value) { return locate(field, QVariantList{value}); }

    // --- client filter ------------------------------------------------------------------
    void setFilter(RecordFilter filter);
    void clearFilter() { setFilter({}); }
    bool isFiltered() const { return bool(m_filter); }

    // --- values ---------------------------------------------------------------------------
    QVariant value(int field) const;
    QVariant value(const QString& field) const;
    /// Writes a value into the current record; the dataset must be editing.
    void setValue(int field, const QVariant& value);
    void setValue(const QString& field, const QVariant& value);
    /// The value the current record had when editing began (or as read).
    QVariant oldValue(const QString& field) const;
    /// True once a value of the record being edited or inserted was assigned.
    bool isModified() const { return m_modified; }
    /// Value of any record by its position (for grids and reports). On a
    /// list read in pages this may read the page first, and throws DbError
    /// when it cannot, as value() then does too.
    QVariant valueAt(int position, int field) const;
    /// The memory the rows take: the store's bytes and the cursor's order
    /// beside the bytes of the values themselves.
    RowStore::Footprint footprint() const;

    // --- editing -------------------------------------------------------------------------
    /// A new record before the current one. Its after-insert handler runs
    /// before rowInserted / currentChanged tell anyone of it, so nothing can
    /// post it without its defaults. When the handler throws, the new record
    /// is discarded and the error passed on.
    void insert();
    /// A new record at the end.
    void append();
    void edit();
    void post();
    void cancel();
    /// Deletes the current record (from the database too). A record being
    /// edited is deleted as stored; when the delete is refused or fails, it
    /// is left in its editing state as typed.
    void remove();
    /// Posts when editing; nothing otherwise.
    void checkBrowseMode();

    // --- events --------------------------------------------------------------------------
    Events& events() { return m_events; }
    /// A check post() runs before the before-post event, for as long as the
    /// owner lives (or until removePostChecks): an editor whose typed text
    /// cannot be read yet throws (DbError with the message) so that nothing
    /// is posted, whichever command posts.
    void addPostCheck(const QObject* owner, std::function<void()> check);
    void removePostChecks(const QObject* owner);
    /// Stops the running operation without an error (call from a before-event).
    [[noreturn]] static void abort();

    // --- master-detail -------------------------------------------------------------------
    /// Parameters of this dataset named after the master's fields take the
    /// values of the master's current record; the dataset is requeried
    /// whenever the master moves or reopens.
    void setMaster(Dataset* master);
    Dataset* master() const { return m_master; }

signals:
    void stateChanged(platform::DatasetState state);
    /// The current record moved (or changed identity).
    void currentChanged(int position);
    /// Rows appeared, vanished or were reordered: views reload.
    void layoutReset();
    void rowChanged(int position);
    void rowInserted(int position);
    void rowRemoved(int position);
    void valueChanged(int field);

protected:
    /// Someone listens from now on. Until then editing and posting, row
    /// after row in bulk work, send no signals nobody would receive.
    void connectNotify(const QMetaMethod& signal) override;

private:
    bool isHeard() const { return m_heard.load(std::memory_order_relaxed); }
    void fire(const Handler& handler);
    bool fireBefore(const Handler& handler);
    void runPostChecks();
    void setState(DatasetState state);
    void requireOpen(const char* operation) const;
    void requireBrowse(const char* operation);
    /// Runs the SQL: fields, rows and the cursor order afresh.
    void fetch();
    void fetchRows();
    /// Reads the fields and the keys alone, leaving every row unread;
    /// false when the list cannot be read in pages.
    bool fetchKeys();
    /// Reads the page holding a position not read yet; its row id.
    int readPage(int position) const;
    /// Reads every row not read yet.
    void readEveryRow() const;
    /// The position of the record with these key values; -1 when none.
    int positionOfKey(const std::vector<int>& keyIdx, const QVariantList& key) const;
    void rebuildView();
    /// Makes a position current with the begin/end flags it has there; the
    /// flags are set before anyone hears of the move. False when a
    /// before-scroll handler stopped it (nothing changes then).
    bool moveTo(int position, bool bof, bool eof);
    void syncFromMaster();
    void startNewRecord(int viewPosition);
    /// The row id (in m_store) of a position in the view, read now when
    /// it was not read yet.
    int rowId(int position) const
    {
        const int id = m_view.at(std::size_t(position));
        return id >= 0 ? id : readPage(position);
    }
    int currentRowId() const { return rowId(m_current); }
    QVariant cell(int rowId, int field) const;
    void adoptFieldSettings(const std::vector<Field>& previous);
    void removeFromView(int position);
    /// announced: the views were told of the record (rowInserted).
    void discardNewRecord(bool announced);

    Connection* m_connection = nullptr;
    QString m_sql;
    QStringList m_paramNames;
    QVariantMap m_params;              // keys lower-cased
    QString m_updateTable;
    QStringList m_keyFields;
    bool m_readOnly = false;

    DatasetState m_state = DatasetState::Inactive;
    std::vector<Field> m_fields;
    // Reading a page fills rows in while the values stay what they are, so
    // the rows and their order may change on a const read.
    mutable RowStore m_store;          // every row read or added, by id
    // A row not read yet stands in the order as -(its place in the keys + 1);
    // the view then equals the order (a filter reads every row first).
    mutable std::vector<int> m_order;  // ids of the live rows, in cursor order
    mutable std::vector<int> m_view;   // ids of the rows passing the filter, in order
    int m_pageRows = 0;
    mutable DatasetPages m_pages;      // the keys of a list read in pages
    mutable int m_unread = 0;          // rows of the order not read yet
    int m_pageKey = -1;                // the key field pages are read by
    int m_current = -1;
    bool m_bof = true;
    bool m_eof = true;
    RecordFilter m_filter;

    RowStore::Snapshot m_oldRow;       // the current record before edit()
    std::unique_ptr<DatasetWriter> m_writer;  // write-back to the base table
    std::vector<bool> m_assigned;      // fields assigned since edit()/insert()
    bool m_modified = false;

    Events m_events;
    struct PostCheck {
        QPointer<const QObject> owner;
        std::function<void()> check;
    };
    std::vector<PostCheck> m_postChecks;
    std::atomic<bool> m_heard{false};  // a receiver was ever connected
    QPointer<Dataset> m_master;
    QMetaObject::Connection m_masterMoved;
    QMetaObject::Connection m_masterReset;
};

}  // namespace platform
