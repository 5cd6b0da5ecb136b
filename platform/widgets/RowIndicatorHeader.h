#pragma once
// The row indicator column at the left of a DataGrid. Only the current
// record's section holds anything (its state's mark); every other section
// is blank and so exactly as big as any other. The column is therefore as
// wide as the larger of one blank section and the current one: measuring
// those two gives the width Qt's header finds by measuring up to two
// hundred sections each time the current record moves.
#include <QHeaderView>

namespace platform {

class DatasetModel;

class RowIndicatorHeader : public QHeaderView {
    Q_OBJECT
public:
    RowIndicatorHeader(DatasetModel* model, QWidget* parent);

    QSize sizeHint() const override;

private:
    DatasetModel* m_model;
};

}  // namespace platform
