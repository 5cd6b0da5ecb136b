#pragma once
// The conditions of the report query ("查询条件设置"): a date range, a
// report type picked from Querys or typed (its name, part of it, or its
// key), and a day count (a whole number).
// ShowQueryFilter runs it and hands back the conditions on OK.
#include "KtDefineTypes.h"
#include "TFrm_Base.h"

class QLineEdit;
class QPushButton;

namespace platform {
class ButtonEdit;
}

namespace statfold {

class OptionalDateEdit;

class TFrm_PreLookUp : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_PreLookUp(QWidget* parent = nullptr);

    framework::_QmFilter ResultFilter;

    void Cbx_TypePropertiesButtonClick();
    /// Fills ResultFilter and closes with OK; a day count that is not a
    /// whole number, or a typed report type that no single type fits, is
    /// refused (the dialog stays).
    void Rbtn_OkClick();
    framework::_QmFilter GetFilter() const;

private:
    /// A report type typed rather than picked becomes the chosen one; false,
    /// with a message and the focus on the box, when no single type fits.
    bool takeTypedReportType();

    QString m_pickedName;  ///< the name the picker (or a typed text found) last put in the box
    OptionalDateEdit* Dat_Begin;
    OptionalDateEdit* Dat_End;
    platform::ButtonEdit* Cbx_Type;
    QLineEdit* Txt_Day;
    QLineEdit* Txt_Year;
    QLineEdit* Txt_Month;
};

/// Runs the dialog; on OK copies its conditions into filter and returns true.
bool ShowQueryFilter(framework::_QmFilter& filter);

/// The report type last picked in the dialog (one for the program's run).
QString& QueryFilterSelectedType();

}  // namespace statfold
