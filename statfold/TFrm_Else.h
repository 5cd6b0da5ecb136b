#pragma once
// Period summaries ("其他报表打印"): the summary of one report type over any
// date range, quarter, half-year or year, from the table function of its
// type, printed with the type's summary template. The type box is filled
// only by this dialog's picker; nothing is previewed after a failed query
// or for a type without a summary function.
//
// The three dates are the suite's date editors (typing rules, full-width
// digits, 1900-2099); a date box the clerk emptied is named in a message
// and nothing is printed.
#include "TFrm_Base.h"

class QLineEdit;

namespace platform {
class ButtonEdit;
class Dataset;
namespace report {
class Report;
}
}  // namespace platform

namespace statfold {

class OptionalDateEdit;

/// "yyyy年MM月至yyyy年MM月" of a range (the report variable "起止日期").
QString PeriodText(const QDate& begin, const QDate& end);
/// The message for a range whose start lies after its end; "" for a sound range.
QString ReversedRangeText(const QDate& begin, const QDate& end);
/// The summary function and template of a report type; empty for other types.
QString SummaryFunction(const QString& type);
QString SummaryTemplate(const QString& type);

class TFrm_Else : public framework::TFrm_Base {
    Q_OBJECT
public:
    explicit TFrm_Else(QWidget* parent = nullptr);

    void Cbx_TypePropertiesButtonClick();
    void Btn_PrintClick();
    /// The summary rows of the last print (Qry_QList).
    platform::Dataset* summary() const { return Qry_QList; }
    /// The report of the last print, as laid out for the preview.
    const platform::report::Report* report() const { return Rep; }

private:
    std::optional<QVariant> RepGetValue(const QString& name) const;

    OptionalDateEdit* Dat_Begin;
    OptionalDateEdit* Dat_End;
    OptionalDateEdit* Dat_date;
    platform::ButtonEdit* Cbx_Type;
    QLineEdit* Txt_Company;
    QLineEdit* Txt_sName;
    QLineEdit* Txt_Title;
    platform::Dataset* Qry_QList;
    platform::report::Report* Rep;
    QString sSelectedType;
};

}  // namespace statfold
