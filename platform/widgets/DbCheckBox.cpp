/*
 * Keeps a check box in step with a bound field through a FieldLink: refreshNeeded redraws the box
 * from the field, and a user click writes the new state back.
 */
#include "DbCheckBox.h"

#include "Variants.h"

namespace platform {

DbCheckBox::DbCheckBox(QWidget* parent) : DbCheckBox(QString(), parent) {}

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::refreshNeeded, this, &DbCheckBox::showValue);
    // clicked() comes from the user (mouse, space key or click()), never from showValue().
    connect(this, &QCheckBox::clicked, this, [this] {
        // Without a bound field, a click changes only the box.
        if (m_link->field())
            m_link->write(checkState() == Qt::Checked);
    });
    showValue();
}

void DbCheckBox::showValue()
{
    const QVariant value = m_link->value();
    // A null value shows as partly checked.
    if (var::isNull(value))
        setCheckState(Qt::PartiallyChecked);
    else
        setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
}

void DbCheckBox::nextCheckState()
{
    // The partial state is skipped, so a click on a partly checked box gives Checked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

}  // namespace platform
