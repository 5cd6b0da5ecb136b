#pragma once
// The cell editor of the monthly entry grids: what the clerk typed reaches
// the cell only when the figure rule takes it (see FigureRule), cleaned
// (full-width digits as ASCII, blanks trimmed). A refused text is said
// once, naming section and column, and the cell keeps what it had -
// whether the editor was left with Enter, Tab, a click elsewhere or a
// command that takes the figure being typed. After a refusal the focus is
// back on the refused cell, whatever closed the message: the clerk types
// the figure again where it belongs, never into the next cell or a box
// outside the grid.
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

namespace statfold {

class FigureCellDelegate : public QStyledItemDelegate {
public:
    /// Why `text` cannot stand in the cell at (column, row); "" when it can.
    using Rule = std::function<QString(int column, int row, const QString& text)>;
    /// Shows a refusal to the clerk.
    using Say = std::function<void(const QString& message)>;

    /// Cells of columns before firstFigure (the section's key and name) take any text.
    /// The delegate's parent is the grid it serves.
    FigureCellDelegate(int firstFigure, Rule rule, Say say, QAbstractItemView* grid);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    /// True once a typed text was refused since the last call; clears it.
    bool takeRefused();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    /// Says why the editor's text cannot stand in the cell; false when it can.
    bool refused(QWidget* editor, const QModelIndex& index) const;
    /// The refused cell becomes the grid's current one again, with the focus.
    void backToCell(const QModelIndex& index) const;

    int m_firstFigure;
    Rule m_rule;
    Say m_say;
    QAbstractItemView* m_grid;
    mutable QPointer<QWidget> m_editor;  ///< the open editor and the cell it edits
    mutable QPersistentModelIndex m_editedCell;
    mutable bool m_refused = false;
    mutable bool m_saying = false;  ///< the message box took the focus from the editor: no second word
};

}  // namespace statfold
