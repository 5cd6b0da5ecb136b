#include "FigureCellDelegate.h"

#include "FigureRule.h"

#include <QLineEdit>

namespace statfold {

FigureCellDelegate::FigureCellDelegate(int firstFigure, Rule rule, Say say, QObject* parent)
    : QStyledItemDelegate(parent), m_firstFigure(firstFigure), m_rule(std::move(rule)), m_say(std::move(say))
{
}

void FigureCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (m_saying)
        return;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || index.column() < m_firstFigure) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString text = figures::cleaned(line->text());
    if (text == index.data(Qt::EditRole).toString())
        return;  // left without a change: nothing to judge
    if (const QString refusal = m_rule(index.column(), index.row(), text); !refusal.isEmpty()) {
        m_refused = true;
        m_saying = true;
        m_say(refusal);
        m_saying = false;
        return;
    }
    model->setData(index, text, Qt::EditRole);
}

bool FigureCellDelegate::takeRefused()
{
    const bool refused = m_refused;
    m_refused = false;
    return refused;
}

}  // namespace statfold
