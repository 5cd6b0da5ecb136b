#pragma once
// The block of labelled data-bound editors at the top of a master-data
// window: a caption on the left of each editor, the rows filled column by
// column. Every editor gets the name it is given as its objectName.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <utility>

class QGridLayout;

namespace platform {
class Dataset;
class DbCheckBox;
class DbDateEdit;
class DbLineEdit;
class DbLookupComboBox;
class DbMemo;
}  // namespace platform

namespace masterdata {

class EditorPanel : public QWidget {
    Q_OBJECT
public:
    /// columns: how many label/editor pairs stand side by side.
    EditorPanel(platform::Dataset* dataset, int columns, QWidget* parent = nullptr);

    /// unit: a text shown after the editor ("（张）").
    platform::DbLineEdit* addLine(const QString& name, const QString& label, const QString& field,
                                  bool readOnly = false, const QString& unit = QString());
    /// One line editor per (field, label), each named "txt_" + field.
    void addLines(std::initializer_list<std::pair<const char*, const char*>> fieldsAndLabels);
    /// A check box captioned with its label.
    platform::DbCheckBox* addCheck(const QString& name, const QString& label, const QString& field);
    platform::DbDateEdit* addDate(const QString& name, const QString& label, const QString& field);
    platform::DbMemo* addMemo(const QString& name, const QString& label, const QString& field);
    /// A drop-down of the list's rows, storing keyField and showing listFields.
    platform::DbLookupComboBox* addLookup(const QString& name, const QString& label, const QString& field,
                                          platform::Dataset* list, const QString& keyField,
                                          const QStringList& listFields, const QStringList& captions);
private:
    void place(const QString& label, QWidget* editor);

    platform::Dataset* m_dataset;
    QGridLayout* m_layout;
    int m_columns;
    int m_count = 0;
};

}  // namespace masterdata
