#pragma once
// Cell editors of a DataGrid: a drop-down of the list for look-up columns,
// a button editor for columns the window gave a button handler, the plain
// text editor otherwise. Before any editor opens the grid announces it
// (DataGrid::editorOpening), so a window can bring the row up to date.
#include <QStyledItemDelegate>

namespace platform {

class DataGrid;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    DataGrid* m_grid;
};

}  // namespace platform
