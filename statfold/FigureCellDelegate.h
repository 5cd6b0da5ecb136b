#pragma once
// The cell editor of the monthly entry grids: what the clerk typed reaches
// the cell only when the figure rule takes it (see FigureRule), cleaned
// (full-width digits as ASCII, blanks trimmed). A refused text is said
// once, naming section and column, and the cell keeps what it had -
// whether the editor was left with Enter, Tab, a click elsewhere or a
// command that takes the figure being typed.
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
    FigureCellDelegate(int firstFigure, Rule rule, Say say, QObject* parent = nullptr);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    /// True once a typed text was refused since the last call; clears it.
    bool takeRefused();

private:
    int m_firstFigure;
    Rule m_rule;
    Say m_say;
    mutable bool m_refused = false;
    mutable bool m_saying = false;  ///< the message box took the focus from the editor: no second word
};

}  // namespace statfold
