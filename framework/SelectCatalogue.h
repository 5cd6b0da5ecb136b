#pragma once
// The catalogue of the suite's base tables: for each selection key the table,
// picker caption, key and name columns, key type, key prefix and row filter
// that the base-data picker and the master-data windows need.
//
// A selection key is either an entry's catalogue name ("sSelectSection",
// compared ignoring case) or its usage code written as text ("1201005").
#include "KtDefineTypes.h"

#include <QString>

namespace framework {

/// The test applied to each catalogue entry: true when selectKey equals the
/// entry's name ignoring case, or when keyValue (selectKey read as an integer,
/// 0 when it is not one) is not 0 and equals the entry's code.
bool MatchSelectKey(const QString& catalogueName, int code, const QString& selectKey, int keyValue);

/// Fills a picker request from the catalogue. Whatever the key, nKind becomes
/// 2, sKeyField "sID", sNameField "sName" and sKeyType "S". When the key names
/// an entry (the first match in catalogue order wins), its table, caption and
/// prefix are set, its own name or key column replace the defaults, and its
/// filter is added to the request's (an existing condition C and the entry's
/// F give "(C) And (F)"); returns true. An unknown key returns false and
/// changes nothing more.
bool DefineSelectBase(const QString& selectKey, _SelectBase& request);

/// The caption of the first catalogue entry on that table (compared
/// ignoring case), as pickers are titled; "" when no entry names it.
QString CatalogueCaptionOf(const QString& table);

}  // namespace framework
