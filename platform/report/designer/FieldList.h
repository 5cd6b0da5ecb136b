#pragma once
// The variables and dataset fields the opening window answers, and the page
// numbers, as a tree. An entry dragged onto a band adds a text holding its
// expression; activated (double-click, Enter) it asks for insertion
// (insertRequested) - into the selected text, or as a new one.
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace platform::report {

struct DesignerData;

class FieldList : public QTreeWidget {
    Q_OBJECT
public:
    explicit FieldList(QWidget* parent = nullptr);

    void showData(const DesignerData& designerData);
    /// The item holding an expression ("[RDD_Main.sName]"), nullptr when none.
    QTreeWidgetItem* itemFor(const QString& expression) const;

signals:
    /// An expression such as "[药品费用]" is to go into the template.
    void insertRequested(const QString& expression);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

private:
    void addEntry(QTreeWidgetItem* group, const QString& caption, const QString& expression);
};

}  // namespace platform::report
