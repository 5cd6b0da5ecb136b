#pragma once
// What the two list windows of the medicine register read and how their
// fields are labelled: the medicine list (every medicine with its
// category's name) and the count of medicines per category. Both read
// Fittings and FitType and change nothing.
//
// The texts are fixed: no value from the user ever reaches them.
#include <QList>
#include <QString>

namespace platform {
class Dataset;
}

namespace medicines {

struct FieldLabel {
    QString field;
    QString label;
};

/// A footer summary: the field and the kind SetColumnSummary takes (1 sum, 4 count).
struct FooterSummary {
    QString field;
    int kind;
};

/// What a list window reads, which of its fields it shows and what its footer sums.
struct ListDefinition {
    QString sql;
    QList<FieldLabel> labels;
    QList<FooterSummary> summaries;
};

/// The medicine list: every medicine whose category exists, with the
/// category's name as sFitTypeName followed by all columns of Fittings (a
/// medicine whose sType names no category is not listed), the fields the
/// list shows, and the count of the medicines in its footer.
ListDefinition FindMedicalList();
/// The count per category: one row per category that has medicines
/// (whatever their valid flag) with sBaseName, nCount and sBaseID; the
/// footer sums the counts and counts the categories.
ListDefinition TypeCountList();

/// Hides every field of the dataset, then shows each listed field with its
/// label, display width 10 and writable. Fields the dataset lacks are passed over.
void ApplyFieldLabels(platform::Dataset* dataset, const QList<FieldLabel>& labels);

}  // namespace medicines
