#pragma once
// How the master-data windows show the fields of their base query: a
// caption, a display width and whether the grid shows the field.
#include <QList>
#include <QString>

namespace platform {
class Dataset;
}

namespace masterdata {

struct FieldView {
    QString field;
    QString label;
    int width = 10;
    bool visible = true;
};

/// Gives the listed fields their label, width and visibility (writable);
/// the dataset's other fields are left as they are. Listed fields the
/// dataset lacks are skipped.
void SetFieldViews(platform::Dataset* dataset, const QList<FieldView>& views);

/// Hides every field and sets every display width to 10, then shows the
/// listed ones with their labels: the grid shows exactly those, in the
/// table's field order.
void ShowOnlyFields(platform::Dataset* dataset, const QList<FieldView>& views);

}  // namespace masterdata
