#pragma once
// Prefecture-level cities ("地市资料"): keys typed by the user. Their
// counties are kept in 县区资料 (TFrm_XianQu.h).
#include "TFrm_CaseList.h"

namespace carewick {

/// The grid columns of a region list: the key column given, then the
/// columns cities and counties share.
QList<masterdata::FieldView> RegionFieldViews(const masterdata::FieldView& key);

class TFrm_DiShi : public TFrm_CaseList {
    Q_OBJECT
public:
    explicit TFrm_DiShi(QWidget* parent = nullptr);
};

}  // namespace carewick
