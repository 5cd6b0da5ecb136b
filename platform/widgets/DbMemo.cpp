#include "DbMemo.h"

#include "Variants.h"

namespace platform {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbMemo::showValue);
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::userEdited);
    showValue();
}

void DbMemo::showValue()
{
    const QString text = var::toText(m_link->value());
    if (toPlainText() != text) {
        m_showing = true;
        setPlainText(text);
        m_showing = false;
    }
    setReadOnly(!m_link->canModify());
}

void DbMemo::userEdited()
{
    if (!m_showing && m_link->field())
        m_link->write(toPlainText());
}

}  // namespace platform
