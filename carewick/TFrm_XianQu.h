#pragma once
// Counties ("县区资料", five-digit keys drawn for the whole table): the
// window lists the cities on the left and the selected city's counties on
// the right; a new county belongs to the selected city.
#include "TFrm_CaseList.h"

namespace carewick {

class TFrm_XianQu : public TFrm_CaseList {
    Q_OBJECT
public:
    explicit TFrm_XianQu(QWidget* parent = nullptr);

    platform::Dataset* Qry_Mast = nullptr;
    platform::DataGrid* grd_Mast = nullptr;

protected:
    void openQuery() override;
    void fillNewRow(platform::Dataset& DataSet) override;
};

}  // namespace carewick
