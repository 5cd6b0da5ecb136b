/*
 * Builds a grid of caption/editor pairs bound to one dataset. Each add method creates a data-bound
 * editor, names it, binds it to a field and hands it to place, which puts it in the next free
 * slot. Slots fill left to right across m_columns pairs, then move down a row, and each pair takes
 * two grid columns: caption, then editor.
 */
#include "EditorPanel.h"

#include "DbCheckBox.h"
#include "DbDateEdit.h"
#include "DbLineEdit.h"
#include "DbLookupComboBox.h"
#include "DbMemo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace masterdata {

EditorPanel::EditorPanel(platform::Dataset* dataset, int columns, QWidget* parent)
    : QWidget(parent), m_dataset(dataset), m_layout(new QGridLayout(this)), m_columns(std::max(1, columns))
{
    m_layout->setContentsMargins(4, 4, 4, 4);
    // Only the editor columns (odd indices) stretch, so captions keep their natural width; with 2
    // columns, grid columns 1 and 3 stretch.
    for (int c = 0; c < m_columns; ++c)
        m_layout->setColumnStretch(2 * c + 1, 1);
}

void EditorPanel::place(const QString& label, QWidget* editor)
{
    // m_count is the number of pairs placed so far; with 2 columns the fifth pair (m_count 4)
    // lands in row 2, caption in grid column 0 and editor in column 1.
    const int row = m_count / m_columns;
    const int column = 2 * (m_count % m_columns);
    // An empty label leaves the caption cell empty but still uses up the pair's slot; setBuddy
    // lets the caption's "&" key move focus to the editor.
    if (!label.isEmpty()) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(editor);
        m_layout->addWidget(caption, row, column, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_layout->addWidget(editor, row, column + 1);
    ++m_count;
}

platform::DbLineEdit* EditorPanel::addLine(const QString& name, const QString& label, const QString& field,
                                           bool readOnly, const QString& unit)
{
    auto* editor = new platform::DbLineEdit(this);
    editor->setObjectName(name);
    editor->setReadOnly(readOnly);
    editor->bind(m_dataset, field);
    if (unit.isEmpty()) {
        place(label, editor);
        return editor;
    }
    // With a unit, the editor and the unit label share one cell widget, the editor taking the
    // spare width; the pointer returned is still the editor itself, not the cell.
    auto* cell = new QWidget(this);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(editor, 1);
    row->addWidget(new QLabel(unit, cell));
    place(label, cell);
    return editor;
}

void EditorPanel::addLines(std::initializer_list<std::pair<const char*, const char*>> fieldsAndLabels)
{
    for (const auto& [field, label] : fieldsAndLabels) {
        const QString name = QString::fromLatin1(field);
        addLine(QStringLiteral("txt_") + name, QString::fromUtf8(label), name);
    }
}

platform::DbCheckBox* EditorPanel::addCheck(const QString& name, const QString& label, const QString& field)
{
    auto* editor = new platform::DbCheckBox(label, this);
    editor->setObjectName(name);
    editor->bind(m_dataset, field);
    place(QString(), editor);
    return editor;
}

platform::DbDateEdit* EditorPanel::addDate(const QString& name, const QString& label, const QString& field)
{
    auto* editor = new platform::DbDateEdit(this);
    editor->setObjectName(name);
    editor->bind(m_dataset, field);
    place(label, editor);
    return editor;
}

platform::DbMemo* EditorPanel::addMemo(const QString& name, const QString& label, const QString& field)
{
    auto* editor = new platform::DbMemo(this);
    editor->setObjectName(name);
    editor->setMaximumHeight(60);
    editor->bind(m_dataset, field);
    place(label, editor);
    return editor;
}

platform::DbLookupComboBox* EditorPanel::addLookup(const QString& name, const QString& label, const QString& field,
                                                   platform::Dataset* list, const QString& keyField,
                                                   const QStringList& listFields, const QStringList& captions)
{
    auto* editor = new platform::DbLookupComboBox(this);
    editor->setObjectName(name);
    editor->setListSource(list, keyField, listFields, captions);
    editor->bind(m_dataset, field);
    place(label, editor);
    return editor;
}

}  // namespace masterdata
