#pragma once
// A check box bound to a logical field by name. Null shows as partly
// checked; a click always gives a definite true or false.
#include "FieldLink.h"

#include <QCheckBox>

namespace platform {

class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr);
    explicit DbCheckBox(const QString& text, QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& fieldName) { m_link->bind(dataset, fieldName); }
    FieldLink* link() const { return m_link; }

protected:
    void nextCheckState() override;

private:
    void showValue();

    FieldLink* m_link;
};

}  // namespace platform
