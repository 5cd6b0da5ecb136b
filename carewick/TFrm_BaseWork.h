#pragma once
// Base of the case-record program's work windows (patient file, medication
// guidance, check records, history, appraisal query). A version-2 child
// window with three queries on the main connection - Qry_Main (the window's
// data and the report's), the scratch queries Qry_R and Qry_R2 - and the
// report Rpt_Main whose data set RDD_Main is Qry_Main.
//
// It offers the operations a bill-style window overrides or calls: the bill
// hooks (load, save, delete, approve, new number, text, draw, select), which
// do nothing of substance here; the neighbour bill; printing by template
// name; reading and writing the cells of a work tree list (WorkTreeList,
// columns named sColumnPrefix + field); the required-value check; binding
// look-up editors and setting them from a key; and setters that show a
// query field in a control. Esc closes the window, through its close query.
//
// Every value that reaches SQL is bound; table and field names are checked
// against [A-Za-z0-9_] before they are spliced. The statements and look-ups
// are in NearBillSql.* and WorkLookups.*; how each kind of editor shows and
// holds text is in EditorText.*.
#include "CommandBars.h"
#include "TFrm_Base.h"
#include "TreeList.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>

class QAction;
class QCheckBox;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;

namespace platform {
class ButtonEdit;
class Dataset;
class DbComboBox;
class DbDateEdit;
namespace report {
class Report;
}
}  // namespace platform

namespace carewick {

/// Cuts every connection from the window's children to the window, so that
/// no handler runs on a window that is being destroyed.
void DisconnectChildren(QObject* window);

class TFrm_BaseWork : public framework::TFrm_Base {
    Q_OBJECT
public:
    using Node = platform::TreeList::Node;

    explicit TFrm_BaseWork(QWidget* parent = nullptr);
    ~TFrm_BaseWork() override;

    platform::Dataset* Qry_R;
    platform::Dataset* Qry_R2;
    platform::report::Report* Rpt_Main;
    platform::Dataset* Qry_Main;

    /// The tree list the tree operations act on; none unless a subclass sets it.
    platform::TreeList* WorkTreeList = nullptr;
    QString sColumnPrefix;
    QString sReportName;

    // --- bill hooks (the base only closes its scratch query) ------------------
    virtual bool LoadData();
    virtual bool SaveData();
    virtual bool DeleteData(const QVariantList& Arguments = {});
    virtual bool PassData();
    virtual QString BuildNewBillID(platform::Dataset* Query = nullptr);
    virtual QString GetBillText();
    /// The bill number next to CurrentBillID within the window's usage code
    /// (the statement: NearBillSql.h); CurrentBillID itself when there is none.
    virtual QString FindNearBillID(platform::Dataset* Query, const QString& Operator,
                                   const QString& CurrentBillID, bool UsePrefix,
                                   const QString& ExtraCondition, bool JoinList);
    virtual bool DrawBill(const QVariant& Argument = {});
    virtual bool DrawList(const QVariant& Argument = {});
    virtual bool DrawTreeData(platform::Dataset* DataSet, platform::TreeList* TreeList);
    virtual bool SelectToList(const QVariantList& Arguments = {});
    /// Loads the template (the name given, else sReportName) from the report
    /// folder and previews or prints it. A missing file: "打印文件[path]丢失或路径错误！";
    /// one that cannot be read is shown under "打印出错！"; false for both.
    virtual bool PrintReport(bool Preview, const QString& ReportName = QString());

    // --- tree operations --------------------------------------------------------
    platform::TreeListColumn* GetTreeColumn(const QString& FieldName) const;
    int GetTreeColumnIndex(const QString& FieldName) const;
    QVariant GetTreeValue(int RecordIndex, const QString& FieldName, const QVariant& Default);
    QVariant GetNodeValue(const Node* ANode, const QString& FieldName, const QVariant& Default);
    QVariant GetTopNodeValue(int NodeIndex, const QString& FieldName, const QVariant& Default);
    QVariant GetColumnLookupKey(int NodeIndex, const QString& FieldName, const QVariant& Default);
    /// Writes a cell; with a look-up table the cell shows the name of the
    /// row whose key is Value (the key kept as the column's vUserValue1).
    /// The column's index, -1 without list or column.
    int SetTreeFieldValue(Node* ANode, const QString& FieldName, const QVariant& Value,
                          platform::Dataset* Query = nullptr, const QString& LookupTable = QString(),
                          const QString& KeyField = QStringLiteral("sID"));
    int SetTreeKeyAndName(Node* ANode, const QString& KeyFieldName, const QString& NameFieldName,
                          const QVariant& Value, platform::Dataset* Query = nullptr,
                          const QString& LookupTable = QString(), const QString& KeyField = QStringLiteral("sID"));
    bool SetTreeNodeValue(Node* ANode, platform::Dataset* DataSet = nullptr, bool InitDefaults = false);
    bool AssignObject(QObject* Dest, QObject* Source);
    Node* GetBlankNode(const QStringList& KeyFields, bool IgnoreFocused, bool TopLevelOnly);
    Node* FindTreeNode(const QString& FieldName, const QVariant& Value, int Level);
    Node* InitNodeDefaults(Node* ANode);

    // --- controls ------------------------------------------------------------------
    void SetPassState(bool Passed, QCheckBox* Control);
    /// The chosen key of a look-up editor, the item of a combo box, the text
    /// of a line, memo or date editor, else InvalidValue: valid when its text
    /// differs from InvalidValue; otherwise "…项目值无效！！请输入！！" and the
    /// control takes the focus.
    bool CheckRequiredValue(QString& VarText, QWidget* Control, const QVariant& InvalidValue,
                            const QString& Caption);
    void SetLookupEdit(platform::ButtonEdit* Editor, const QString& Table, const QString& Filter);
    void SetBaseIDText(platform::ButtonEdit* Editor, const QVariant& Key, bool UseDefault, QString& VarText);
    /// The control shows the field of the query's current record as text (a
    /// memo its lines, a date editor the date); Default when the query has no
    /// rows.
    void SetTextFromField(QWidget* Control, const QString& FieldName, const QVariant& Default,
                          platform::Dataset* Query = nullptr);
    /// SetTextFromField under its other names: one operation.
    void SetTextFromField2(QWidget* c, const QString& f, const QVariant& d, platform::Dataset* q = nullptr) { SetTextFromField(c, f, d, q); }
    void SetTextFromField3(QWidget* c, const QString& f, const QVariant& d, platform::Dataset* q = nullptr) { SetTextFromField(c, f, d, q); }
    void SetTextFromField4(QWidget* c, const QString& f, const QVariant& d, platform::Dataset* q = nullptr) { SetTextFromField(c, f, d, q); }
    void SetTextFromField5(QWidget* c, const QString& f, const QVariant& d, platform::Dataset* q = nullptr) { SetTextFromField(c, f, d, q); }
    void SetLookupFromField(platform::ButtonEdit* Editor, const QString& KeyField, const QString& NameField,
                            const QVariant& DefaultKey, const QVariant& DefaultName,
                            platform::Dataset* Query = nullptr);
    void SetBaseIDFromField(platform::ButtonEdit* Editor, const QString& FieldName, const QVariant& Default,
                            platform::Dataset* Query = nullptr);
    void SetDateFromField(platform::DbDateEdit* Editor, const QString& FieldName, const QVariant& Default,
                          platform::Dataset* Query = nullptr);
    void SetCheckFromField(QCheckBox* Editor, const QString& FieldName, bool Default,
                           platform::Dataset* Query = nullptr);
    void SetImageComboFromField(platform::DbComboBox* Editor, const QString& FieldName, const QVariant& Default,
                                platform::Dataset* Query = nullptr);

    /// Default of a column's value type ("Boolean" false, "String" "", numbers 0, "DateTime" today).
    static QVariant DefaultByValueType(const QString& ValueType);

protected:
    /// Answers the report's variables; the base answers none.
    virtual std::optional<QVariant> Rpt_MainGetValue(const QString& Name);
    /// The names Rpt_MainGetValue answers, for the report designer's field list.
    virtual QStringList ReportVariableNames() const { return {}; }
    /// A query of this window on the main connection.
    platform::Dataset* newQuery(const QString& name);

    // --- parts the work windows share -------------------------------------------
    /// The window's tool buttons, captions under their pictures (see
    /// framework::AddWindowTools); returns them in the table's order.
    QList<QAction*> addTools(QToolBar* bar, std::span<const framework::MenuItem> tools);
    /// The status bar sb_Main: "澄川软件", the window's title, "当前时间" and
    /// the moment the window was opened ("yyyy_mm_dd hh:mm:ss").
    QStatusBar* newStatusBar(const QString& title);
    /// Asks "确实要导出数据吗?", lets the user choose an .xlsx file and
    /// exports Qry_Main to it; "导出数据结束!" when done.
    void exportMainQuery();

};

}  // namespace carewick
