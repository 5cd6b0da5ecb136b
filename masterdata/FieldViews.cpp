/*
 * Applies FieldView settings with one framework::SetFieldProperty call per listed field;
 * ShowOnlyFields first hides every field and resets its width to 10, so every unlisted field ends
 * up hidden.
 */
#include "FieldViews.h"

#include "Kt_DataFunction.h"

namespace masterdata {

void SetFieldViews(platform::Dataset* dataset, const QList<FieldView>& views)
{
    for (const FieldView& v : views)
        framework::SetFieldProperty(dataset, v.field, v.label, v.width, v.visible, false);
}

void ShowOnlyFields(platform::Dataset* dataset, const QList<FieldView>& views)
{
    if (!dataset)
        return;
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        platform::Field& field = dataset->field(i);
        field.visible = false;
        field.displayWidth = 10;
    }
    SetFieldViews(dataset, views);
}

}  // namespace masterdata
