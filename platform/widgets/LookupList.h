#pragma once
// A list of key/text pairs read live from another dataset: the key field
// and the field shown for it (a section's sID and sName, say). Used by grid
// columns that store a key and show its name.
#include <QPointer>
#include <QString>
#include <QVariant>

namespace platform {

class Dataset;

class LookupList {
public:
    LookupList() = default;
    LookupList(Dataset* list, const QString& keyField, const QString& displayField);

    bool isValid() const;
    Dataset* list() const;

    /// The display text of the list row whose key equals key; "" when none.
    QString textFor(const QVariant& key) const;
    int count() const;
    QVariant keyAt(int position) const;
    QString textAt(int position) const;

private:
    QPointer<Dataset> m_list;
    QString m_keyField;
    QString m_displayField;
};

}  // namespace platform
