#include "DbComboBox.h"

#include "DialogService.h"
#include "EditorCaption.h"
#include "NarrowText.h"
#include "Variants.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>

namespace platform {

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent), m_link(new FieldLink(this)), m_items(new QStandardItemModel(this))
{
    setModel(m_items);
    connect(m_link, &FieldLink::refreshNeeded, this, &DbComboBox::showValue);
    // activated() is the user's choice; index changes made by showValue() do not emit it.
    connect(this, &QComboBox::activated, this, [this](int row) {
        m_typing = false;
        m_refusal.clear();
        if (m_link->field())
            writeIfChanged(valueAt(row));
    });
    showValue();
}

void DbComboBox::setEditable(bool editable)
{
    if (editable == isEditable())
        return;
    QComboBox::setEditable(editable);
    if (!editable)
        return;
    // Qt's own completion: the rest of the first item text that starts with
    // what was typed, whatever its case; typed text never becomes an item.
    setInsertPolicy(QComboBox::NoInsert);
    if (QCompleter* completer = this->completer()) {
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchStartsWith);
        completer->setCompletionMode(QCompleter::InlineCompletion);
    }
    connect(lineEdit(), &QLineEdit::textEdited, this, &DbComboBox::typed);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &DbComboBox::commitTyped);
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
    // Nothing chosen and nothing typed: Enter opens the list. A box the
    // clerk has just emptied takes Enter as the commit of that.
    const bool empty = isEditable() ? lineEdit()->text().isEmpty() && !m_typing : currentIndex() < 0;
    if (enterKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && empty && !isLocked()) {
        event->accept();
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbComboBox::showValue()
{
    m_typing = false;
    m_refusal.clear();
    const int row = findValue(m_link->value());
    if (currentIndex() != row)
        setCurrentIndex(row);
    if (QLineEdit* edit = lineEdit()) {
        const QString shown = row >= 0 ? itemText(row) : QString();
        if (edit->text() != shown)
            edit->setText(shown);
        edit->setReadOnly(isLocked());
    }
}

int DbComboBox::rowForText(const QString& text) const
{
    for (const QString& typed : {text.trimmed(), narrowNumberText(text).trimmed()}) {
        if (typed.isEmpty())
            continue;
        // A value (key) typed in full, else an item's text, else the first
        // text that starts with it; all without regard to case.
        int row = findData(typed, Qt::UserRole, Qt::MatchFixedString);
        if (row < 0)
            row = findText(typed, Qt::MatchFixedString);
        if (row < 0)
            row = findText(typed, Qt::MatchStartsWith);
        if (row >= 0)
            return row;
    }
    return -1;
}

void DbComboBox::typed(const QString& text)
{
    const Field* field = m_link->field();
    if (!field)
        return;
    if (!m_typing) {
        m_typing = true;
        m_beforeTyping = m_link->value();
    }
    QVariant value = m_beforeTyping;
    m_refusal.clear();
    if (text.trimmed().isEmpty()) {
        if (field->required)
            m_refusal = QStringLiteral("请输入或选择%1。").arg(caption());
        else
            value = var::null();
    } else if (const int row = rowForText(text); row >= 0) {
        value = valueAt(row);
    } else {
        m_refusal = QStringLiteral("“%1”不在%2的列表中，请重新输入或从列表中选择。").arg(text.trimmed(), caption());
    }
    writeIfChanged(value);
}

void DbComboBox::writeIfChanged(const QVariant& value)
{
    // Choosing or typing the stored value again leaves an unchanged record unchanged.
    const QVariant stored = m_link->value();
    if (!var::equals(value, stored) && !(var::isNullOrEmpty(value) && var::isNullOrEmpty(stored)))
        m_link->write(value);
}

void DbComboBox::commitTyped()
{
    if (!m_typing)
        return;
    const QString message = m_refusal;
    showValue();  // the stored value's item; a refused text is gone
    if (!message.isEmpty())
        dialogs().warning(message);
}

QString DbComboBox::caption() const
{
    const Field* field = m_link->field();
    const QString label = !field ? QString() : field->displayLabel.isEmpty() ? field->name : field->displayLabel;
    return editorCaption(this, label);
}

}  // namespace platform
