/*
 * Implements the grid's table model on top of a Dataset. setDataset wires the dataset's signals to
 * private handlers, and reload resets the row count, rebuilds automatic columns and resolves each
 * column's field index in one model reset. data, headerData, flags and setData then read through
 * fieldIndexOf from those resolved indexes, while row signals adjust the cached m_rowCount one row
 * at a time or fall back to reload. Edits parse the typed text, then move the dataset to the row,
 * enter edit state and write the value inside runDataAction.
 */
#include "DatasetModel.h"

#include "DataAction.h"
#include "Dataset.h"
#include "DialogService.h"
#include "FieldText.h"
#include "Variants.h"

namespace platform {

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(Dataset* dataset)
{
    // Old connections go first, so a previous dataset's signals no longer reach this model; reload
    // runs even for a null dataset, which empties the model.
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    if (m_dataset)
        connectDataset();
    reload();
}

void DatasetModel::connectDataset()
{
    Dataset* ds = m_dataset;
    // destroyed also leads to reload: m_dataset is a QPointer, so by then it reads null and the
    // model drops every row and automatic column.
    m_connections << connect(ds, &Dataset::layoutReset, this, &DatasetModel::reload)
                  << connect(ds, &Dataset::rowInserted, this, &DatasetModel::rowInserted)
                  << connect(ds, &Dataset::rowRemoved, this, &DatasetModel::rowRemoved)
                  << connect(ds, &Dataset::rowChanged, this, &DatasetModel::rowChanged)
                  << connect(ds, &Dataset::valueChanged, this, &DatasetModel::valueChanged)
                  << connect(ds, &Dataset::currentChanged, this, &DatasetModel::currentMoved)
                  << connect(ds, &Dataset::stateChanged, this, &DatasetModel::stateChanged)
                  << connect(ds, &QObject::destroyed, this, &DatasetModel::reload);
}

int DatasetModel::liveRowCount() const
{
    // A missing or closed dataset counts as no rows. data and setData check rows against this live
    // count rather than m_rowCount, because the dataset changes before its signal reaches the
    // model.
    return m_dataset && m_dataset->isOpen() ? m_dataset->recordCount() : 0;
}

void DatasetModel::reload()
{
    // Count, columns and field indexes all change inside one reset, so a view never sees columns
    // whose fields are not yet resolved.
    beginResetModel();
    m_rowCount = liveRowCount();
    if (!m_ownColumns)
        m_columns = m_dataset && m_dataset->isOpen() ? GridColumn::fromFields(*m_dataset, true) : QList<GridColumn>();
    resolveFields();
    // The indicator row is remembered so currentMoved can later repaint the header that loses the
    // mark.
    m_indicatorRow = m_dataset ? m_dataset->recNo() : -1;
    endResetModel();
    emit columnsChanged();
}

void DatasetModel::setColumns(const QList<GridColumn>& columns)
{
    // An empty list clears m_ownColumns, and reload then rebuilds the columns from the fields.
    m_ownColumns = !columns.isEmpty();
    if (m_ownColumns) {
        beginResetModel();
        m_columns = columns;
        resolveFields();
        endResetModel();
        emit columnsChanged();
    } else {
        reload();
    }
}

void DatasetModel::setColumn(int column, const GridColumn& value)
{
    if (column < 0 || column >= m_columns.size())
        return;
    if (!m_ownColumns)
        m_ownColumns = true;  // a column set by hand is no longer rebuilt from the fields
    m_columns[column] = value;
    resolveFields();
    // Only this column's header and cells repaint, since the row count is unchanged. With no rows
    // the dataChanged is skipped, because index(-1, column) would be invalid.
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (m_rowCount > 0)
        emit dataChanged(index(0, column), index(m_rowCount - 1, column));
    emit columnsChanged();
}

int DatasetModel::columnOfField(const QString& fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // The match ignores case, and the first match wins when two columns share a field.
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DatasetModel::resolveFields()
{
    // Every column starts at -1, so with a closed dataset all columns stay unresolved; afterwards
    // the vector always has one entry per column.
    m_fieldOfColumn.assign(static_cast<std::size_t>(m_columns.size()), -1);
    if (!m_dataset || !m_dataset->isOpen())
        return;
    for (int column = 0; column < m_columns.size(); ++column)
        m_fieldOfColumn[static_cast<std::size_t>(column)] = m_dataset->fieldIndex(m_columns[column].fieldName);
}

int DatasetModel::fieldIndexOf(int column) const
{
    if (!m_dataset || !m_dataset->isOpen() || column < 0 || column >= static_cast<int>(m_fieldOfColumn.size()))
        return -1;
    const int field = m_fieldOfColumn[static_cast<std::size_t>(column)];
    // A stored index at or past the dataset's current field count is treated as no field.
    return field < m_dataset->fieldCount() ? field : -1;
}

bool DatasetModel::isCellEditable(int column) const
{
    const int field = fieldIndexOf(column);
    // fieldIndexOf returns -1 without an open dataset, and it is tested before m_dataset is
    // dereferenced, so this order matters.
    if (m_readOnly || field < 0 || !m_columns[column].editable || m_dataset->isReadOnly())
        return false;
    const Field& f = m_dataset->field(field);
    return !f.readOnly && !f.isAutoIncrement();
}

void DatasetModel::setContentStyle(const GridStyle& style)
{
    m_content = style;
    refreshAll();
}

void DatasetModel::refreshAll()
{
    if (m_rowCount > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rowCount - 1, int(m_columns.size()) - 1));
}

void DatasetModel::setLookup(const QString& fieldName, const LookupList& lookup)
{
    // The look-up is keyed by lower-cased field name, so it survives column rebuilds and a second
    // call for the same field replaces it. UniqueConnection keeps one refresh per list signal even
    // when the list is set again.
    m_lookups.insert(fieldName.toLower(), lookup);
    if (Dataset* list = lookup.list()) {
        // The names shown change with the list's rows.
        connect(list, &Dataset::layoutReset, this, &DatasetModel::refreshAll, Qt::UniqueConnection);
        connect(list, &Dataset::rowChanged, this, &DatasetModel::refreshAll, Qt::UniqueConnection);
    }
    const int column = columnOfField(fieldName);
    if (column >= 0 && m_rowCount > 0)
        emit dataChanged(index(0, column), index(m_rowCount - 1, column));
}

void DatasetModel::setColumnLookup(const QString& columnName, const LookupList& lookup)
{
    m_columnLookups.insert(columnName.toLower(), lookup);
    if (Dataset* list = lookup.list()) {
        connect(list, &Dataset::layoutReset, this, &DatasetModel::refreshAll, Qt::UniqueConnection);
        connect(list, &Dataset::rowChanged, this, &DatasetModel::refreshAll, Qt::UniqueConnection);
    }
    // A column name may match any number of columns, so every cell repaints.
    refreshAll();
}

LookupList DatasetModel::lookupOf(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return LookupList();
    const GridColumn& c = m_columns[column];
    // Only a named column can have a look-up of its own, and that one wins. Otherwise value()
    // gives the field's look-up, or a default LookupList when there is none.
    if (!c.name.isEmpty()) {
        if (const auto own = m_columnLookups.constFind(c.name.toLower()); own != m_columnLookups.constEnd())
            return own.value();
    }
    return m_lookups.value(c.fieldName.toLower());
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    const int field = fieldIndexOf(index.column());
    // An invalid index has column -1, so fieldIndexOf already yields -1 for it.
    if (!index.isValid() || field < 0 || index.row() >= liveRowCount())
        return QVariant();
    const Field& f = m_dataset->field(field);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVariant value = m_dataset->valueAt(index.row(), field);
        const LookupList lookup = lookupOf(index.column());
        // The display role shows the list's text while the edit role keeps the raw key, so an
        // editor works with keys. Boolean cells return no text, leaving only the check box.
        if (lookup.isValid())
            return role == Qt::EditRole ? value : QVariant(lookup.textFor(value));
        if (f.kind == FieldKind::Boolean)
            return QVariant();
        return fieldtext::display(f, value);
    }
    case Qt::CheckStateRole: {
        if (f.kind != FieldKind::Boolean)
            return QVariant();
        const QVariant value = m_dataset->valueAt(index.row(), field);
        // A null or empty boolean shows as the third, partially checked state.
        if (var::isNullOrEmpty(value))
            return Qt::PartiallyChecked;
        return value.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return isNumericKind(f.kind) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return m_content.background.isValid() ? QVariant(m_content.background) : QVariant();
    case Qt::ForegroundRole:
        return m_content.textColor.isValid() ? QVariant(m_content.textColor) : QVariant();
    case Qt::FontRole:
        return m_content.font ? QVariant(*m_content.font) : QVariant();
    default:
        return QVariant();
    }
}

int DatasetModel::indicatorRow() const
{
    return m_dataset ? m_dataset->recNo() : -1;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        return QVariant();
    }
    // The row indicator: the current record, marked by what is happening to it.
    if (role != Qt::DisplayRole || !m_dataset || section != indicatorRow())
        return QVariant();
    // The current record's header shows "*" while inserting, a pencil while editing, and an arrow
    // otherwise.
    switch (m_dataset->state()) {
    case DatasetState::Insert: return QStringLiteral("*");
    case DatasetState::Edit: return QStringLiteral("✎");
    default: return QStringLiteral("▶");
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (isCellEditable(index.column())) {
        // Boolean cells are toggled through the check box and never open an editor; other editable
        // cells do.
        const bool logical = m_dataset->field(fieldIndexOf(index.column())).kind == FieldKind::Boolean;
        flags |= logical ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    }
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !isCellEditable(index.column()) || index.row() >= liveRowCount())
        return false;
    const int field = fieldIndexOf(index.column());
    const Field& f = m_dataset->field(field);
    QVariant stored;
    if (f.kind == FieldKind::Boolean) {
        if (role != Qt::CheckStateRole)
            return false;
        // Only Checked stores true; any other check state stores false.
        stored = value.toInt() == Qt::Checked;
    } else if (lookupOf(index.column()).isValid()) {
        if (role != Qt::EditRole)
            return false;
        // An unchanged key reports success without writing, so choosing the same entry never puts
        // the dataset into edit state.
        if (var::equals(value, m_dataset->valueAt(index.row(), field)))
            return true;
        stored = value;
    } else {
        if (role != Qt::EditRole)
            return false;
        const QString text = value.toString();
        // The text is compared with what the cell displays. For example, a number shown as "1.50"
        // and returned as "1.50" changes nothing.
        if (text == fieldtext::display(f, m_dataset->valueAt(index.row(), field)))
            return true;  // the editor closed without a change
        bool ok = false;
        stored = fieldtext::parse(f, text, &ok);
        // Text that does not parse gives a warning naming the column's caption and returns false
        // with nothing written.
        if (!ok) {
            dialogs().warning(fieldtext::invalidInputMessage(f, text, m_columns[index.column()].caption));
            return false;
        }
    }
    Dataset* ds = m_dataset;
    const int row = index.row();
    // The order matters: move to the row, enter edit state, and write only if edit state was
    // actually reached, since the dataset may refuse edit(). runDataAction's result becomes
    // setData's result.
    return runDataAction([ds, row, field, &stored] {
        if (ds->recNo() != row)
            ds->setRecNo(row);
        if (!ds->isEditing())
            ds->edit();
        if (ds->isEditing())
            ds->setValue(field, stored);
    });
}

void DatasetModel::rowInserted(int position)
{
    // Example: the model has 10 rows. An insert at position 0 to 10, with the dataset now holding
    // 11 records, is applied as one row; position 11 or a count of 12 leads to a full reload.
    if (liveRowCount() != m_rowCount + 1 || position < 0 || position > m_rowCount) {
        reload();
        return;
    }
    beginInsertRows(QModelIndex(), position, position);
    ++m_rowCount;
    endInsertRows();
}

void DatasetModel::rowRemoved(int position)
{
    // Example: with 10 rows, a removal at position 0 to 9 that leaves the dataset with 9 records
    // is applied; anything else reloads.
    if (liveRowCount() != m_rowCount - 1 || position < 0 || position >= m_rowCount) {
        reload();
        return;
    }
    beginRemoveRows(QModelIndex(), position, position);
    --m_rowCount;
    endRemoveRows();
}

void DatasetModel::rowChanged(int position)
{
    // Positions outside the model's rows are ignored.
    if (position >= 0 && position < m_rowCount && !m_columns.isEmpty())
        emit dataChanged(index(position, 0), index(position, int(m_columns.size()) - 1));
}

void DatasetModel::valueChanged(int field)
{
    if (!m_dataset)
        return;
    // The signal names only a field, so the row is the dataset's current record, and every column
    // bound to that field repaints there.
    const int row = m_dataset->recNo();
    if (row < 0 || row >= m_rowCount)
        return;
    for (int column = 0; column < m_columns.size(); ++column) {
        if (fieldIndexOf(column) == field)
            emit dataChanged(index(row, column), index(row, column));
    }
}

void DatasetModel::currentMoved(int position)
{
    // Both headers repaint: the old row loses the mark and the new one gains it. For example,
    // moving from row 3 to row 5 repaints rows 3 and 5, and -1 is skipped.
    const int old = m_indicatorRow;
    m_indicatorRow = position;
    for (int row : {old, position}) {
        if (row >= 0 && row < m_rowCount)
            emit headerDataChanged(Qt::Vertical, row, row);
    }
}

void DatasetModel::stateChanged(DatasetState)
{
    // Rows and columns follow layoutReset and the row signals, which come
    // right after a state change; here only the row indicator changes.
    currentMoved(m_dataset ? m_dataset->recNo() : -1);
}

}  // namespace platform
