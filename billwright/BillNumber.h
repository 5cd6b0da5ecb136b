#pragma once
// Bill numbers: a prefix ("XS_" or "JS_" + machine id + "_") and a counter
// of a fixed width. A new number is the highest counter of the prefix plus
// one, counted over the stored bills and over the bill lines as well, so a
// number that lines left by an older version of the program still carry is
// not handed out again.
#include <QString>

namespace platform {
class Connection;
class Dataset;
}  // namespace platform

namespace billwright {

class BillNumber {
public:
    /// The next number of the prefix over billTable and listTable (key
    /// column sID in both), drawn through BuildNewSID on the scratch query.
    /// Throws framework::KtError (already shown to the user) when no number
    /// can be drawn.
    static QString Draw(platform::Dataset* scratch, const QString& billTable, const QString& listTable,
                        const QString& prefix, int width);

    /// True when a stored bill of billTable has this number.
    static bool IsTaken(platform::Connection& connection, const QString& billTable, const QString& number);
};

}  // namespace billwright
