#pragma once
// What the picker shows the user instead of the database's names: a Chinese
// caption for each column a request may ask for (key, name, short code and
// the extra fields), and a title for the picker.
#include "KtDefineTypes.h"

#include <QString>

namespace ktcommdata {

/// The column's caption ("sUnit" → "单位"), compared ignoring case; the
/// column's own name when it has none.
QString PickerColumnCaption(const QString& column);

/// The picker's title: the request's caption; else the selection
/// catalogue's caption of the table; else the caption of one of the
/// suite's tables the catalogue does not list; else the table's name.
QString PickerTitle(const framework::_SelectBase& request);

}  // namespace ktcommdata
