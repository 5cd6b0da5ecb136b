#pragma once
// An unbound tree list: columns with a name, a caption and a value type
// ("String", "Integer", "Float", "Currency", "DateTime", "Boolean",
// "Variant"), nodes holding one value per column, with a level (0 for
// top-level nodes) and a parent. The tree also keeps a flat list of its nodes
// in display order: the node with record index i stands at position i. A
// column may edit in a button editor; such a column carries the six user
// values of a ButtonEdit (the key chosen last in it, a table, a filter ...).
//
// Used as a flat editable list, it is a grid of rows the program reads when
// it saves. A cell never filled holds Null. A cell being edited keeps what
// was typed when the focus leaves it (commitEditing() does it on demand).
// Cells of "Integer", "Float" and "Currency" columns are typed as text and
// hold numbers (blank: Null); full-width digits, signs and points read as
// ASCII, thousands separators are dropped. A text that is no number is named
// in a message and the editor stays open with it; Escape drops it.
// The window may handle keys first (Insert/Delete) through setKeyHandler.
//
// Keys, as in a spreadsheet: Tab, Shift+Tab and Enter go from cell to cell,
// row by row (an open cell editor is committed first); the arrows go to the
// neighbouring cell (Up/Down also out of an open editor, Left/Right move in
// its text). Enter stays inside the list; Tab past the last cell and
// Shift+Tab before the first leave it, so the keyboard still reaches the
// window's other editors. Typing starts an edit of the focused cell.
#include "ButtonEdit.h"
#include "Field.h"

#include <QTreeWidget>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace platform {

class DialogService;

struct TreeListColumn {
    QString name;                            ///< the component name of the column
    QString caption;
    QString valueType = QStringLiteral("String");
    int width = 100;
    bool buttonEditor = false;               ///< cells edit in a button editor
    ButtonEditValues values;                 ///< the button editor's user values
};

class TreeList : public QTreeWidget {
    Q_OBJECT
public:
    using Node = QTreeWidgetItem;
    /// Runs before the list handles a key; true: the key was handled.
    using KeyHandler = std::function<bool(int key)>;

    explicit TreeList(QWidget* parent = nullptr);
    ~TreeList() override;

    // --- columns ------------------------------------------------------------------
    int addColumn(const TreeListColumn& column);
    void clearColumns();
    int treeColumnCount() const { return int(m_columns.size()); }
    TreeListColumn& treeColumn(int index) { return m_columns.at(std::size_t(index)); }
    const TreeListColumn& treeColumn(int index) const { return m_columns.at(std::size_t(index)); }
    /// Index of the column of that name, ignoring case; -1 when none.
    int columnIndex(const QString& name) const;

    // --- nodes --------------------------------------------------------------------
    /// A new node after the last top-level node, every cell Null.
    Node* addTopNode();
    Node* addChildNode(Node* parent);
    /// Every node in display order (parents before their children).
    std::vector<Node*> nodes() const;
    int nodeCount() const { return int(nodes().size()); }
    /// Position of the node in nodes(); -1 when it is not in this tree.
    int recordIndex(const Node* node) const;
    Node* nodeAt(int recordIndex) const;
    static int level(const Node* node);
    static bool hasChildren(const Node* node) { return node && node->childCount() > 0; }
    /// The cell's value; Null when never filled.
    QVariant value(const Node* node, int column) const;
    void setValue(Node* node, int column, const QVariant& value);
    Node* focusedNode() const { return currentItem(); }
    void setFocusedNode(Node* node);
    /// Removes the node and its children.
    void removeNode(Node* node);
    void clearNodes();

    /// Holds repainting while many nodes change; brackets may nest.
    void beginUpdate();
    void endUpdate();

    /// Writes what an open cell editor holds into its cell and closes it.
    /// False (after the message, the editor still open) when a number cell
    /// holds a text that is no number.
    bool commitEditing();

    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }

    enum class CellMove { Next, Previous, Up, Down, Left, Right };
    /// Makes the neighbouring cell the focused one; false (nothing changes)
    /// when there is none. Without a focused cell the first cell is taken.
    bool moveCell(CellMove move);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TreeListDelegate;
    /// Moves as the key asks; false when the key is no cell move.
    /// editing: the key came to an open cell editor (Left/Right are its own).
    bool moveByKey(const QKeyEvent& event, bool editing);
    void editorOpened(QWidget* editor) { m_openEditor = editor; }
    void editorGone(QWidget* editor);
    /// The field a number column's cells follow; none for other columns.
    std::optional<Field> numberField(int column) const;
    /// True unless the open editor of a number cell holds no number; with a
    /// service, the message is shown and the editor gets the focus again.
    bool editorTextFits(DialogService* messages);

    std::vector<TreeListColumn> m_columns;
    KeyHandler m_keyHandler;
    QWidget* m_openEditor = nullptr;
    int m_updateDepth = 0;
    bool m_warning = false;  // our message is up: the editor's focus loss is no leaving
};

}  // namespace platform
