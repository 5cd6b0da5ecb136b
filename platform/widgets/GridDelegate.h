#pragma once
// Cell editors of a DataGrid: a drop-down of the list for look-up columns,
// a button editor for columns the window gave a button handler, the plain
// text editor otherwise. Before any editor opens the grid announces it
// (DataGrid::editorOpening), so a window can bring the row up to date.
//
// Typed text is checked against the cell's field before it is committed,
// whichever way the clerk leaves the cell (Enter, Tab, a click elsewhere,
// closing the window). Text the field cannot take (letters in a number) is
// named in a message; the editor then stays open with that text, so it can be
// corrected, and the record is left as it was. Escape closes the editor
// without committing. Full-width digits, signs and points typed into a number
// cell show (and are stored) as their ASCII forms.
//
// Enter commits the cell and moves to the next cell of the grid
// (DataGrid::moveToNextCell); Tab commits and opens the next cell's editor.
#include <QPersistentModelIndex>
#include <QPointer>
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

    /// The cell editor now open; nullptr when none.
    QWidget* openEditor() const { return m_openEditor; }
    /// Commits and closes the open cell editor. False (after the message,
    /// the editor still open) when its text does not fit the cell; true when
    /// it was committed or none is open.
    bool commitOpenEditor();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    /// True when the editor's text fits the cell's field (or it is no text
    /// editor); otherwise shows the message, gives the editor the focus
    /// again and returns false.
    bool acceptsText(QWidget* editor);
    /// True unless the editor is a text editor whose text the cell's field
    /// refuses; the message for the refusal goes to message.
    bool textFits(QWidget* editor, const QModelIndex& index, QString* message = nullptr) const;
    bool lookupCell(const QModelIndex& index) const;
    bool focusLeftEditor(QWidget* editor, QEvent* event);

    DataGrid* m_grid;
    mutable QPointer<QWidget> m_openEditor;
    mutable QPersistentModelIndex m_openIndex;
    bool m_busy = false;  // a message or a commit of ours is under way
    mutable bool m_pickerOpen = false;  // a button editor's picker is up
};

}  // namespace platform
