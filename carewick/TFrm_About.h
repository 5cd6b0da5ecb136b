#pragma once
// The case-record program's own About box: a picture, the product and
// maker information, and "&Y确 定", which closes it with OK.
#include <QDialog>

namespace carewick {

class TFrm_About : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_About(QWidget* parent = nullptr);
};

}  // namespace carewick
