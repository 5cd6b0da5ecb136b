#pragma once
// Binds one editor to one field of a Dataset by name. The link tells its
// editor when to show the value again (the record moved, the rows were
// reloaded, the field's value or the dataset's state changed) and writes
// what the user entered: a dataset that is browsing is put into edit state
// first, then the value goes in through Dataset::setValue. Posting stays with
// the window (navigator, save command).
#include "Dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform {

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    /// Binds to a field of a dataset (nullptr unbinds). The field is looked
    /// up by name whenever it is needed, so the dataset may be closed yet.
    void bind(Dataset* dataset, const QString& fieldName);
    Dataset* dataset() const { return m_dataset; }
    const QString& fieldName() const { return m_fieldName; }

    /// Index of the field in the open dataset; -1 when unbound, closed or missing.
    int fieldIndex() const;
    /// The bound field, or nullptr (see fieldIndex()).
    const Field* field() const;
    /// The current record's value; Empty without a record or field.
    QVariant value() const;
    /// True when the user may change the value: the field exists and is
    /// writable, the dataset is not read-only and has a record to change.
    bool canModify() const;

    /// Puts a browsing dataset into edit state and writes the value. When
    /// that is refused (an error is shown; a field that cannot change
    /// refuses silently) the editor is told to show the stored value again
    /// and the result is false.
    bool write(const QVariant& value);
    /// Puts a browsing dataset into edit state without writing (the user
    /// started typing). False when that was refused.
    bool beginEdit();

    /// Runs whenever the bound dataset is about to post, whichever command
    /// posts; it throws (DbError with the message) to refuse the post.
    void setPostCheck(std::function<void()> check) { m_postCheck = std::move(check); }

signals:
    /// The editor should show value() (and canModify()) again.
    void refreshNeeded();

private:
    void connectDataset();
    void notify();

    QPointer<Dataset> m_dataset;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
    bool m_writing = false;
    std::function<void()> m_postCheck;
};

}  // namespace platform
