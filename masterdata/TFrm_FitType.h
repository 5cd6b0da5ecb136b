#pragma once
// Item categories ("商品类别"): the rows of FitType of the window's usage
// code (1201013, the item categories of the billing and medicine programs).
// New categories get five-digit keys unique over the whole table, whatever
// their usage, and carry the window's usage code.
//
// Opened modally by the programs' main windows:
//     Frm_MDI->ShowModalForm(new masterdata::TFrm_FitType);
#include "TFrm_BaseMaster.h"

namespace masterdata {

class TFrm_FitType : public TFrm_BaseMaster {
    Q_OBJECT
public:
    explicit TFrm_FitType(QWidget* parent = nullptr);

    /// A catalogue code also sets the caption and the query: the rows of
    /// that usage, opened at once.
    void SetsUseage(const QString& Value) override;

    /// Captions, widths and visibility of the grid columns, each time the query opens.
    void Ado_BaseAfterOpen(platform::Dataset& DataSet);

protected:
    /// Requeries the categories, or opens them.
    void InitData() override;
    /// Keys are counted over every row of the table.
    QString KeyCondition() const override;
    void SetNewRecordDefaults(const QString& key) override;
};

}  // namespace masterdata
