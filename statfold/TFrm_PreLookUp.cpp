/*
 * Collects the conditions of the report query in a dialog: an optional date range, a report type
 * chosen through the picker or typed into the box, a day count, and year and month fields that
 * stay hidden and empty. OK checks the day count, turns a typed type into a found one and refuses
 * a reversed range. Only then does it store ResultFilter and close as accepted. ShowQueryFilter
 * runs the dialog modally and copies that filter out only on acceptance. The chosen type's key
 * lives in one function-static string shared by every dialog of the run while the box shows only
 * the name, so GetFilter reads whatever key was last picked or found.
 */
#include "TFrm_PreLookUp.h"

#include "OptionalDateEdit.h"
#include "ReportTypePicker.h"
#include "StatFormulas.h"
#include "TFrm_Else.h"

#include "ButtonEdit.h"
#include "ChildWindowHost.h"
#include "GuardedCommand.h"
#include "NarrowText.h"
#include "NumberReader.h"
#include "PlainMessage.h"
#include "iPublic.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

namespace statfold {

namespace {

/// The 当月天数 condition: a whole day count (0 matches reports without one).
platform::NumberReader dayReader()
{
    // One reader serves both the refusal check in Rbtn_OkClick and the conversion in GetFilter, so
    // a text that passes the check is converted under the same bounds.
    return platform::NumberReader::whole(QStringLiteral("当月天数"), 0, formulas::kMaxDays);
}

}  // namespace

QString& QueryFilterSelectedType()
{
    // Created on the first call and kept for the whole run; handing out a reference lets the
    // picker and the typed lookup assign the key in place.
    static QString selected;
    return selected;
}

TFrm_PreLookUp::TFrm_PreLookUp(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V2, parent)
{
    setObjectName(QStringLiteral("Frm_PreLookUp"));
    setWindowTitle(QStringLiteral("查询条件设置"));
    resize(380, 220);

    // The object names let lookups by name find these widgets.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    Dat_Begin = new OptionalDateEdit(this);
    named(Dat_Begin, "Dat_Begin");
    Dat_End = new OptionalDateEdit(this);
    named(Dat_End, "Dat_End");
    Cbx_Type = new platform::ButtonEdit(this);
    named(Cbx_Type, "Cbx_Type");
    Cbx_Type->setButtonHandler(
        [this](platform::ButtonEdit&, int) { framework::RunCommand([this] { Cbx_TypePropertiesButtonClick(); }); });
    Txt_Day = new QLineEdit(this);
    named(Txt_Day, "Txt_Day");
    platform::narrowWhileTyping(Txt_Day);
    Txt_Year = new QLineEdit(this);
    named(Txt_Year, "Txt_Year");
    Txt_Month = new QLineEdit(this);
    named(Txt_Month, "Txt_Month");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("日期从"), Dat_Begin);
    form->addRow(QStringLiteral("至"), Dat_End);
    form->addRow(QStringLiteral("报表名称"), Cbx_Type);
    form->addRow(QStringLiteral("当月天数"), Txt_Day);
    // Year and month stay hidden and empty, as do their labels.
    const std::tuple<QLineEdit*, const char*, const char*> hidden[] = {{Txt_Year, "年：", "Lbl_Year"},
                                                                        {Txt_Month, "月：", "Lbl_Month"}};
    for (const auto& [editor, caption, name] : hidden) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setBuddy(editor);
        label->setVisible(false);
        editor->setVisible(false);
    }

    auto* ok = new QPushButton(QStringLiteral("&O确定"), this);
    ok->setObjectName(QStringLiteral("Rbtn_Ok"));
    ok->setDefault(true);
    framework::ConnectCommand(ok, &QPushButton::clicked, this, &TFrm_PreLookUp::Rbtn_OkClick);
    auto* cancel = new QPushButton(QStringLiteral("&C取消"), this);
    cancel->setObjectName(QStringLiteral("Rbtn_Cancel"));
    // Closing with Rejected makes ShowQueryFilter return false and leave the caller's filter
    // untouched.
    framework::ConnectCommand(cancel, &QPushButton::clicked, this,
            [this] { platform::ChildWindowHost::closeWithResult(this, QDialog::Rejected); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // ResultFilter starts initialised, so it holds defined values even before OK first fills it.
    framework::InitQmFilter(ResultFilter);
}

void TFrm_PreLookUp::Cbx_TypePropertiesButtonClick()
{
    // An empty result (nothing picked) leaves the box, the shared key and m_pickedName as they
    // were.
    if (const auto picked = PickReportType()) {
        Cbx_Type->setText(picked->name);
        QueryFilterSelectedType() = picked->key;
        // Remembered so that takeTypedReportType can tell the box still shows the picked name and
        // skip a second lookup.
        m_pickedName = picked->name;
    }
}

bool TFrm_PreLookUp::takeTypedReportType()
{
    const QString typed = Cbx_Type->text().trimmed();
    // Empty text sets no type condition, because GetFilter leaves sTypeID alone. Text equal to the
    // name last put there is already resolved. Neither case needs a lookup.
    if (typed.isEmpty() || typed == m_pickedName)
        return true;
    bool found = false;
    // If FindReportType fails, RunCommand reports it and the lambda stops before found is set, so
    // OK is refused.
    framework::RunCommand([&] {
        const PickedType type = FindReportType(typed);
        // Writing back the found name makes the next OK see text equal to m_pickedName and skip
        // the lookup.
        Cbx_Type->setText(type.name);
        QueryFilterSelectedType() = type.key;
        m_pickedName = type.name;
        found = true;
    });
    if (!found)
        Cbx_Type->setFocus();
    return found;
}

framework::_QmFilter TFrm_PreLookUp::GetFilter() const
{
    framework::_QmFilter filter;
    framework::InitQmFilter(filter);
    filter.dBegin = Dat_Begin->dateTimeOrNone();
    filter.dEnd = Dat_End->dateTimeOrNone();
    // The key is taken only while the box shows text: clearing the box drops the type condition
    // even though the shared key still holds the old one.
    if (!Cbx_Type->text().isEmpty())
        filter.sTypeID = QueryFilterSelectedType();
    filter.sYear = Txt_Year->text();
    filter.sMonth = Txt_Month->text();
    // The day as the number it reads as ("３０" is 30), for the query to match.
    const platform::NumberReader::Reading day = dayReader().read(Txt_Day->text());
    // A reading such as "３０" becomes "30". Other text falls back to its trimmed form, which
    // Rbtn_OkClick has already refused before it calls GetFilter.
    filter.sDay = day.isNumber() ? QString::number(qint64(day.value)) : Txt_Day->text().trimmed();
    return filter;
}

void TFrm_PreLookUp::Rbtn_OkClick()
{
    // A day that is not a whole number would read as 0 and match reports without one.
    if (const QString refusal = dayReader().read(Txt_Day->text()).refusal; !refusal.isEmpty()) {
        framework::ShowPlainMessage(refusal);
        Txt_Day->setFocus();
        Txt_Day->selectAll();
        return;
    }
    if (!takeTypedReportType())
        return;
    const framework::_QmFilter filter = GetFilter();
    // A reversed range would list nothing without a word.
    if (filter.dBegin.isValid() && filter.dEnd.isValid()) {
        if (const QString reversed = ReversedRangeText(filter.dBegin.date(), filter.dEnd.date()); !reversed.isEmpty()) {
            framework::ShowPlainMessage(reversed);
            return;
        }
    }
    // Assigned only after every check passed, so a refused OK leaves the earlier ResultFilter in
    // place.
    ResultFilter = filter;
    platform::ChildWindowHost::closeWithResult(this, QDialog::Accepted);
}

bool ShowQueryFilter(framework::_QmFilter& filter)
{
    auto* dialog = new TFrm_PreLookUp;
    framework::_QmFilter result;
    // The filter is copied inside the close callback and only for an Accepted code; the caller's
    // filter is written afterwards from that copy.
    const int answer = platform::ChildWindowHost::execModal(dialog, nullptr, [&](int code) {
        if (code == QDialog::Accepted)
            result = dialog->ResultFilter;
    });
    // Any answer other than Accepted, Cancel included, returns false without touching filter.
    if (answer != QDialog::Accepted)
        return false;
    filter = result;
    return true;
}

}  // namespace statfold
