#include "DbComboBox.h"

#include "Variants.h"

#include <QKeyEvent>
#include <QStandardItemModel>

namespace platform {

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent), m_link(new FieldLink(this)), m_items(new QStandardItemModel(this))
{
    setModel(m_items);
    connect(m_link, &FieldLink::refreshNeeded, this, &DbComboBox::showValue);
    // activated() is the user's choice; index changes made by showValue() do not emit it.
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (m_link->field())
            m_link->write(valueAt(row));
    });
    showValue();
}

void DbComboBox::addValueItem(const QString& text, const QVariant& value)
{
    auto* item = new QStandardItem(text);
    item->setData(value, Qt::UserRole);
    item->setEditable(false);
    m_items->appendRow(item);
    showValue();
}

void DbComboBox::clearValueItems()
{
    m_items->clear();
    showValue();
}

int DbComboBox::findValue(const QVariant& value) const
{
    if (var::isNullOrEmpty(value))
        return -1;
    for (int row = 0; row < m_items->rowCount(); ++row) {
        if (var::equals(valueAt(row), value))
            return row;
    }
    return -1;
}

QVariant DbComboBox::valueAt(int row) const
{
    return m_items->data(m_items->index(row, 0), Qt::UserRole);
}

bool DbComboBox::isLocked() const
{
    return m_link->dataset() && !m_link->canModify();
}

void DbComboBox::showPopup()
{
    if (!isLocked())
        QComboBox::showPopup();
}

void DbComboBox::keyPressEvent(QKeyEvent* event)
{
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enterKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex() < 0 &&
        !isLocked()) {
        event->accept();
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbComboBox::showValue()
{
    const int row = findValue(m_link->value());
    if (currentIndex() != row)
        setCurrentIndex(row);
}

}  // namespace platform
