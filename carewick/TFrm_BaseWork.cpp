/*
 * Supplies the work-window base. It creates the scratch queries Qry_R and Qry_R2, the main query
 * Qry_Main and a report bound to it, and default bill hooks that subclasses override, most of
 * which only close a scratch query. Around WorkTreeList, whose columns are named sColumnPrefix
 * plus a field name, it reads and writes node cells and looks up names for keys. Control helpers
 * fill editors, look-ups, dates, check boxes and combos from the current row of a query (Qry_R by
 * default) and check required values. Shared parts build tool bars, a status bar and an Excel
 * export.
 */
#include "TFrm_BaseWork.h"

#include "CaseClock.h"
#include "EditorText.h"
#include "NearBillSql.h"
#include "WorkLookups.h"

#include "ButtonEdit.h"
#include "CommandBars.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "DbDateEdit.h"
#include "DesignOffer.h"
#include "DevProcess.h"
#include "DialogService.h"
#include "KtError.h"
#include "LikePattern.h"
#include "Kt_DataFunction.h"
#include "PlainMessage.h"
#include "Report.h"
#include "SqlParams.h"
#include "TDMain.h"
#include "TFrm_BaseMDI.h"
#include "Variants.h"

#include "ExportToExcel.h"
#include "GuardedCommand.h"
#include "ImageList.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace carewick {

namespace {

using platform::var::isNullOrEmpty;
using platform::var::toText;

const QString kDefaultBillTable = QStringLiteral("MattBill");
const QString kDefaultListTable = QStringLiteral("Mattist");

}  // namespace

TFrm_BaseWork::TFrm_BaseWork(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V2, parent)
{
    setObjectName(QStringLiteral("Frm_BaseWork"));
    setWindowTitle(QStringLiteral("Frm_BaseWork:脱离数据库的工作表基类"));
    // Qry_R and Qry_R2 are scratch queries: the hooks, look-ups and setters below close and reuse
    // them freely, so they should not hold rows a caller still needs.
    Qry_R = newQuery(QStringLiteral("Qry_R"));
    Qry_R2 = newQuery(QStringLiteral("Qry_R2"));
    Rpt_Main = new platform::report::Report(this);
    Rpt_Main->setObjectName(QStringLiteral("Rpt_Main"));
    Qry_Main = newQuery(QStringLiteral("Qry_Main"));
    // The report sees Qry_Main under the dataset name RDD_Main.
    Rpt_Main->setDataset(QStringLiteral("RDD_Main"), Qry_Main);
    // Variables a template asks for go to Rpt_MainGetValue, which subclasses override; the base
    // supplies no value for any name.
    Rpt_Main->setVariableHandler([this](const QString& name) { return Rpt_MainGetValue(name); });
    // RMDesigner_Main: the preview's 设计 opens the template it shows.
    platform::report::OfferDesign(*Rpt_Main, [this] { return ReportVariableNames(); });
    // Tree columns are found by this prefix plus the field name; for example, field sItemID is
    // column TL_List_sItemID.
    sColumnPrefix = QStringLiteral("TL_List_");
    setEscapeCloses(true);  // through the window's save question
}

TFrm_BaseWork::~TFrm_BaseWork()
{
    // The window's handlers must not run while its children go down.
    DisconnectChildren(this);
}

void DisconnectChildren(QObject* window)
{
    // Only connections from a child to this window are cut; connections among children or to other
    // receivers stay.
    for (QObject* child : window->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, window, nullptr);
}

platform::Dataset* TFrm_BaseWork::newQuery(const QString& name)
{
    // Without DMain the query has no connection, and FindNearBillID then throws its own message
    // instead of running.
    auto* query = new platform::Dataset(framework::DMain ? framework::DMain->Conn_Main : nullptr, this);
    query->setObjectName(name);
    return query;
}

std::optional<QVariant> TFrm_BaseWork::Rpt_MainGetValue(const QString&)
{
    return std::nullopt;
}

// --- bill hooks -----------------------------------------------------------------------

namespace {

// What a bill hook does when closing its query fails: show the tagged
// text and report failure, or raise it to the caller.
enum class OnFailure { Show, Raise };

// The base's bill hooks only close a scratch query; the tag names the hook.
bool closeForHook(platform::Dataset* query, const QString& tag, OnFailure onFailure)
{
    try {
        query->close();
        return true;
    } catch (const std::exception& e) {
        // The hook's tag comes first, then a carriage return and the error text, so the message
        // names which hook failed.
        const QString text = tag + u'\r' + framework::ErrorText(e);
        if (onFailure == OnFailure::Raise)
            throw framework::KtError(text);
        // Show swallows the failure after displaying it; the hook's caller only sees false.
        framework::ShowPlainMessage(text);
        return false;
    }
}

}  // namespace

bool TFrm_BaseWork::LoadData()
{
    // Loading reports failure with a message and false. Saving, deleting and passing raise
    // instead, so the command that called them stops.
    return closeForHook(Qry_R, QStringLiteral("[LoadData]加载数据出错！"), OnFailure::Show);
}

bool TFrm_BaseWork::SaveData()
{
    return closeForHook(Qry_R, QStringLiteral("[SaveData]保存数据出错！"), OnFailure::Raise);
}

bool TFrm_BaseWork::DeleteData(const QVariantList&)
{
    return closeForHook(Qry_R, QStringLiteral("[DeleteData]删除单据出错！"), OnFailure::Raise);
}

bool TFrm_BaseWork::PassData()
{
    return closeForHook(Qry_R, QStringLiteral("[PassData]审核数据出错！"), OnFailure::Raise);
}

QString TFrm_BaseWork::BuildNewBillID(platform::Dataset* Query)
{
    // The close result is ignored: the base builds no number and always returns an empty one.
    closeForHook(Query ? Query : Qry_R, QStringLiteral("[BuildNewBillID]生成新单据号出错！"), OnFailure::Show);
    return QString();
}

QString TFrm_BaseWork::GetBillText()
{
    return QString();
}

QString TFrm_BaseWork::FindNearBillID(platform::Dataset* Query, const QString& Operator,
                                      const QString& CurrentBillID, bool UsePrefix,
                                      const QString& ExtraCondition, bool JoinList)
{
    // Checked before anything else so a query without a connection fails with this text rather
    // than on open.
    if (!Query || !Query->connection())
        throw framework::KtError(QStringLiteral("[FindNearBillID]没有可用的查询。"));
    // Blank table names in WorkTable fall back to MattBill and Mattist.
    const QString billTable = WorkTable().sBillTable.isEmpty() ? kDefaultBillTable : WorkTable().sBillTable;
    const QString listTable = WorkTable().sListTable.isEmpty() ? kDefaultListTable : WorkTable().sListTable;
    Query->close();
    Query->setSql(FindNearBillIDSql(Query->connection()->dialect(), billTable, listTable, Operator,
                                    !CurrentBillID.isEmpty(), UsePrefix, ExtraCondition, JoinList));
    Query->setParam(QStringLiteral("useage"), sUseage());
    // The prefix is LIKE-escaped here to match the escape clause the statement carries for
    // :prefix.
    if (UsePrefix)
        Query->setParam(QStringLiteral("prefix"), platform::likePrefix(WorkTable().sIDPrefix).value);
    // Same test as the statement builder's comparison, so :current is set exactly when the
    // statement contains it.
    if (!Operator.trimmed().isEmpty() && !CurrentBillID.isEmpty())
        Query->setParam(QStringLiteral("current"), CurrentBillID);
    Query->open();
    // With no neighbour the current number comes back unchanged, so a step past either end stays
    // put.
    if (Query->isEmpty() || Query->fieldCount() == 0)
        return CurrentBillID;
    // The only column selected is Bill.sID.
    return toText(Query->value(0));
}

bool TFrm_BaseWork::DrawBill(const QVariant&)
{
    return true;
}

bool TFrm_BaseWork::DrawList(const QVariant&)
{
    return true;
}

bool TFrm_BaseWork::DrawTreeData(platform::Dataset* DataSet, platform::TreeList* TreeList)
{
    if (TreeList)
        TreeList->beginUpdate();
    try {
        // Each row claims a blank top-level node by sItemID, even when nCount is zero. Only rows
        // with a non-zero nCount fill it, so a zero row leaves its node blank and the next row
        // picks the same node again.
        DataSet->first();
        while (!DataSet->eof() && DataSet->hasCurrent()) {
            Node* node = GetBlankNode({QStringLiteral("sItemID")}, true, true);
            if (platform::var::toDouble(DataSet->value(QStringLiteral("nCount"))) != 0) {
                if (!node || !WorkTreeList)
                    throw framework::KtError(QStringLiteral("没有可填写的节点。"));
                for (int i = 0; i < DataSet->fieldCount(); ++i) {
                    // Fields with no matching prefixed column are skipped, so the dataset may
                    // carry extra fields.
                    const int column = WorkTreeList->columnIndex(sColumnPrefix + DataSet->field(i).name);
                    if (column >= 0)
                        WorkTreeList->setValue(node, column, DataSet->value(i));
                }
            }
            DataSet->next();
        }
    } catch (const std::exception& e) {
        // endUpdate runs on both the failing and the normal path, so the tree is not left
        // mid-update.
        if (TreeList)
            TreeList->endUpdate();
        throw framework::KtError(QStringLiteral("[DrawTreeData]画明细项目列出错了！\r") + framework::ErrorText(e));
    }
    if (TreeList)
        TreeList->endUpdate();
    return true;
}

bool TFrm_BaseWork::SelectToList(const QVariantList&)
{
    return closeForHook(Qry_R, QStringLiteral("[SelectToList]选取项目出错！"), OnFailure::Show);
}

bool TFrm_BaseWork::PrintReport(bool Preview, const QString& ReportName)
{
    // An empty name falls back to sReportName; when the MDI frame exists it turns the name into
    // the file path.
    const QString name = ReportName.isEmpty() ? sReportName : ReportName;
    const QString path = framework::Frm_MDI ? framework::Frm_MDI->PrintFile(name) : name;
    // A missing file gets a plain OK box and nothing is loaded; false tells the caller nothing was
    // shown.
    if (!QFileInfo(path).isFile()) {
        platform::dialogs().message(QStringLiteral("打印文件[") + path + QStringLiteral("]丢失或路径错误！"),
                                    QStringLiteral("打印出错！"), platform::DialogIcon::None,
                                    {platform::DialogButton::Ok});
        return false;
    }
    // A template that cannot be read or laid out is shown under "打印出错！"
    // by the guarded path, and nothing is printed blank.
    return framework::RunCommand(
        [this, &path, Preview] {
            Rpt_Main->loadFromFile(path);
            if (Preview) {
                Rpt_Main->showPreview(this);
            } else if (!Rpt_Main->prepare().pages.empty()) {
                // The direct print runs without a print dialog, and only when preparation produced
                // at least one page.
                Rpt_Main->setShowPrintDialog(false);
                Rpt_Main->print(this);
            }
        },
        QStringLiteral("打印出错！"));
}

// --- tree operations -----------------------------------------------------------------------

platform::TreeListColumn* TFrm_BaseWork::GetTreeColumn(const QString& FieldName) const
{
    const int index = GetTreeColumnIndex(FieldName);
    // An index of -1 yields null, which callers check before using the column.
    return index < 0 ? nullptr : &WorkTreeList->treeColumn(index);
}

int TFrm_BaseWork::GetTreeColumnIndex(const QString& FieldName) const
{
    // No tree gives -1, the same result as an unknown field.
    return WorkTreeList ? WorkTreeList->columnIndex(sColumnPrefix + FieldName) : -1;
}

QVariant TFrm_BaseWork::GetTreeValue(int RecordIndex, const QString& FieldName, const QVariant& Default)
{
    if (!WorkTreeList)
        return Default;
    const int index = GetTreeColumnIndex(FieldName);
    if (index < 0) {
        // The missing-column message is held back until the first activation has run, so reads
        // during set-up fall back to Default silently.
        if (!isFirstActivationPending())
            framework::ShowPlainMessage(QStringLiteral("[GetTreeValue]找不到列") + FieldName
                                        + QStringLiteral(",使用默认值"));
        return Default;
    }
    const QVariant value = WorkTreeList->value(WorkTreeList->nodeAt(RecordIndex), index);
    // A null or empty cell also gives Default, so a blank cell and a missing column read the same.
    return isNullOrEmpty(value) ? Default : value;
}

QVariant TFrm_BaseWork::GetNodeValue(const Node* ANode, const QString& FieldName, const QVariant& Default)
{
    if (!ANode || !WorkTreeList)
        return Default;
    return GetTreeValue(WorkTreeList->recordIndex(ANode), FieldName, Default);
}

QVariant TFrm_BaseWork::GetTopNodeValue(int NodeIndex, const QString& FieldName, const QVariant& Default)
{
    if (!WorkTreeList)
        return Default;
    const Node* node = WorkTreeList->nodeAt(NodeIndex);
    if (!node)
        return Default;
    // Only a node with children is walked up to its top-level ancestor; a leaf is read where it
    // is.
    if (platform::TreeList::hasChildren(node))
        while (node->parent())
            node = node->parent();
    return GetNodeValue(node, FieldName, Default);
}

QVariant TFrm_BaseWork::GetColumnLookupKey(int, const QString& FieldName, const QVariant& Default)
{
    const platform::TreeListColumn* column = GetTreeColumn(FieldName);
    // Only button-editor columns keep a look-up key, in vUserValue1, beside the name the cells
    // show.
    if (!column || !column->buttonEditor)
        return Default;
    return isNullOrEmpty(column->values.vUserValue1) ? Default : column->values.vUserValue1;
}

int TFrm_BaseWork::SetTreeFieldValue(Node* ANode, const QString& FieldName, const QVariant& Value,
                                     platform::Dataset* Query, const QString& LookupTable, const QString& KeyField)
{
    const int index = GetTreeColumnIndex(FieldName);
    if (!ANode || index < 0)
        return -1;
    // The raw value goes in first, so a column without a button editor, or a call naming no
    // look-up table, shows the value as given.
    WorkTreeList->setValue(ANode, index, Value);
    platform::TreeListColumn& column = WorkTreeList->treeColumn(index);
    if (!column.buttonEditor)
        return index;
    try {
        platform::Dataset* query = Query ? Query : Qry_R2;
        query->close();
        if (!LookupTable.isEmpty()) {
            // The key is kept on the column, not the node. The cell shows the looked-up name, or
            // the key when no name is found.
            column.values.vUserValue1 = Value;
            const QVariant name = LookUpName(*query, LookupTable, KeyField, Value);
            WorkTreeList->setValue(ANode, index, platform::var::isNull(name) ? Value : name);
        }
    } catch (const std::exception& e) {
        throw framework::KtError(QStringLiteral("[SetTreeFieldValue]写入值出错：\r\n") + framework::ErrorText(e));
    }
    return index;
}

int TFrm_BaseWork::SetTreeKeyAndName(Node* ANode, const QString& KeyFieldName, const QString& NameFieldName,
                                     const QVariant& Value, platform::Dataset* Query, const QString& LookupTable,
                                     const QString& KeyField)
{
    // The key cell is written without a look-up so it keeps the raw key; the name then goes into
    // its own column.
    const int result = SetTreeFieldValue(ANode, KeyFieldName, Value, nullptr, QString(), QStringLiteral("sID"));
    if (result < 0 || NameFieldName.isEmpty() || LookupTable.isEmpty())
        return result;
    const int nameIndex = GetTreeColumnIndex(NameFieldName);
    // A missing name column gives -1 even though the key cell was already written.
    if (nameIndex < 0)
        return -1;
    const QVariant name = LookUpName(Query ? *Query : *Qry_R2, LookupTable, KeyField, Value);
    WorkTreeList->setValue(ANode, nameIndex, isNullOrEmpty(name) ? Value : name);
    return nameIndex;
}

bool TFrm_BaseWork::SetTreeNodeValue(Node* ANode, platform::Dataset* DataSet, bool InitDefaults)
{
    platform::Dataset* source = DataSet ? DataSet : Qry_R;
    // A query with no rows leaves the node untouched and returns false.
    if (HasNoRows(source))
        return false;
    if (InitDefaults)
        InitNodeDefaults(ANode);
    // Kept outside the loop so the catch can name the field that failed.
    QString fieldName;
    try {
        for (int i = 0; i < source->fieldCount(); ++i) {
            fieldName = source->field(i).name;
            QVariant value = source->value(i);
            // A null or empty value becomes the field type's default, so every cell with a
            // matching column is overwritten.
            if (isNullOrEmpty(value))
                value = framework::GetDefaultFieldValue(source->field(i));
            SetTreeFieldValue(ANode, fieldName, value, nullptr, QString(), QStringLiteral("sID"));
        }
    } catch (const std::exception& e) {
        // The clerk reads the column's caption; the field's name is a detail.
        const int column = GetTreeColumnIndex(fieldName);
        const QString caption = column >= 0 ? WorkTreeList->treeColumn(column).caption : QString();
        const QString named = caption.isEmpty() ? QString() : QStringLiteral("“%1”").arg(caption);
        // The message carries the column caption in quotes, then the error text, then the raw
        // field name on its own line.
        throw framework::KtError(QStringLiteral("[SetTreeNodeValue-DB]将数据库内容%1写入节点出错！").arg(named) + u'\r'
                                 + framework::ErrorText(e) + u'\r' + fieldName);
    }
    return true;
}

bool TFrm_BaseWork::AssignObject(QObject* Dest, QObject* Source)
{
    // Qt objects have no general assign: copy what a widget shows.
    if (auto* to = qobject_cast<QLineEdit*>(Dest))
        if (auto* from = qobject_cast<QLineEdit*>(Source))
            to->setText(from->text());
    // Returns true whether or not anything was copied.
    return true;
}

QVariant TFrm_BaseWork::DefaultByValueType(const QString& ValueType)
{
    // Case-insensitive, so 'Boolean' matches BOOLEAN. Unknown types get an empty string, as STRING
    // does.
    const QString type = ValueType.toUpper();
    if (type == u"BOOLEAN")
        return false;
    if (type == u"STRING")
        return QString();
    if (type == u"INTEGER" || type == u"CURRENCY" || type == u"FLOAT")
        return 0;
    // DATETIME defaults to CaseClock's today, a date without a time.
    if (type == u"DATETIME")
        return CaseClock::today();
    return QString();
}

TFrm_BaseWork::Node* TFrm_BaseWork::GetBlankNode(const QStringList& KeyFields, bool IgnoreFocused, bool TopLevelOnly)
{
    if (!WorkTreeList)
        return nullptr;
    // Unless told to ignore it, the focused node is returned without any blank test.
    if (!IgnoreFocused && WorkTreeList->focusedNode())
        return WorkTreeList->focusedNode();
    const int topCount = WorkTreeList->topLevelItemCount();
    // nodeAt(i) and GetTreeValue(i, ...) take the same index, so the node tested is the node
    // returned.
    for (int i = 0; i < topCount; ++i) {
        Node* node = WorkTreeList->nodeAt(i);
        if (!node || (TopLevelOnly && platform::TreeList::level(node) > 0))
            continue;
        for (const QString& key : KeyFields) {
            const int index = GetTreeColumnIndex(key);
            if (key.isEmpty() || index < 0)
                continue;
            const QVariant typeDefault = DefaultByValueType(WorkTreeList->treeColumn(index).valueType);
            // A node counts as blank when any one key column holds its type default; null and
            // empty cells read as that default too. For example, a STRING sItemID holding '' makes
            // the node blank.
            if (platform::var::equals(GetTreeValue(i, key, typeDefault), typeDefault))
                return node;
        }
    }
    // With no blank node found, a new top node is added and filled with defaults.
    Node* node = WorkTreeList->addTopNode();
    InitNodeDefaults(node);
    return node;
}

TFrm_BaseWork::Node* TFrm_BaseWork::FindTreeNode(const QString& FieldName, const QVariant& Value, int Level)
{
    const int index = FieldName.isEmpty() ? -1 : GetTreeColumnIndex(FieldName);
    if (index < 0)
        return nullptr;
    // Returns the first node, in nodes() order, at exactly that level whose cell equals Value.
    for (Node* node : WorkTreeList->nodes())
        if (platform::TreeList::level(node) == Level && platform::var::equals(WorkTreeList->value(node, index), Value))
            return node;
    return nullptr;
}

TFrm_BaseWork::Node* TFrm_BaseWork::InitNodeDefaults(Node* ANode)
{
    if (!ANode || !WorkTreeList)
        return ANode;
    // Only cells are written here (no look-up table is named), so nothing
    // can fail short of a fault, which the command's guard then shows.
    for (int i = 0; i < WorkTreeList->treeColumnCount(); ++i)
        WorkTreeList->setValue(ANode, i, DefaultByValueType(WorkTreeList->treeColumn(i).valueType));
    // nRate is then set to 1 when such a column exists; without that column the call does nothing.
    SetTreeFieldValue(ANode, QStringLiteral("nRate"), 1, nullptr, QString(), QStringLiteral("sID"));
    return ANode;
}

// --- controls ---------------------------------------------------------------------------------

void TFrm_BaseWork::SetPassState(bool Passed, QCheckBox* Control)
{
    if (!Control)
        return;
    Control->setChecked(Passed);
    Control->setText(Passed ? QStringLiteral("已审核") : QStringLiteral("未审核"));
    QPalette palette = Control->palette();
    // Passed text is red and unpassed text green, through the palette's WindowText colour.
    palette.setColor(QPalette::WindowText, Passed ? QColor(0xFF, 0, 0) : QColor(0, 0x80, 0));
    Control->setPalette(palette);
}

bool TFrm_BaseWork::CheckRequiredValue(QString& VarText, QWidget* Control, const QVariant& InvalidValue,
                                       const QString& Caption)
{
    // InvalidValue doubles as the fallback, so a control of no known kind reads as InvalidValue
    // itself.
    QVariant current = InvalidValue;
    // A ButtonEdit is judged by its key in vUserValue1, not by the text it shows.
    if (auto* editor = qobject_cast<platform::ButtonEdit*>(Control))
        current = editor->values().vUserValue1;
    else if (auto* combo = qobject_cast<platform::DbComboBox*>(Control))
        current = combo->currentIndex() >= 0 ? combo->valueAt(combo->currentIndex()) : platform::var::null();
    else if (const std::optional<QString> text = EditorText(Control))
        current = *text;
    VarText = toText(current);
    // The comparison is on text: with InvalidValue '', an empty line editor or a look-up with no
    // key fails.
    const bool valid = !platform::var::equals(QVariant(VarText), InvalidValue);
    if (!valid) {
        framework::ShowPlainMessage(Caption + u'\r' + QStringLiteral("项目值无效！！请输入！！"));
        // Focus moves only to an enabled control that can take it.
        if (Control && Control->isEnabled() && Control->focusPolicy() != Qt::NoFocus)
            Control->setFocus();
    }
    return valid;
}

void TFrm_BaseWork::SetLookupEdit(platform::ButtonEdit* Editor, const QString& Table, const QString& Filter)
{
    framework::BindLookupEdit(Editor, Table, Filter, [](platform::ButtonEdit& editor, int index) {
        // The look-up dialog opens inside RunCommand, so its failures are shown by the command
        // guard; without the MDI frame a press does nothing.
        framework::RunCommand([&editor, index] {
            if (framework::Frm_MDI)
                framework::Frm_MDI->ShowLookupDialog(&editor, index);
        });
    });
}

void TFrm_BaseWork::SetBaseIDText(platform::ButtonEdit* Editor, const QVariant& Key, bool UseDefault,
                                  QString& VarText)
{
    // VarText holds the key as text first, so it keeps that value if the block below throws.
    VarText = toText(Key);
    try {
        Qry_R2->close();
        // The editor carries its look-up table in vUserValue6 and its filter in vUserValue5; the
        // table name must pass safeIdentifier.
        const QString table = platform::safeIdentifier(toText(Editor->values().vUserValue6), QStringLiteral("表名"));
        const QString filter = toText(Editor->values().vUserValue5);
        // The default key and name (vUserValue2, vUserValue3) are looked up once and cached on the
        // editor. An empty field in the default row falls back to Key.
        if (toText(Editor->values().vUserValue2).isEmpty()) {
            if (const std::optional<LookupRow> row = DefaultLookupRow(*Qry_R2, table, filter)) {
                Editor->values().vUserValue2 = isNullOrEmpty(row->sID) ? Key : row->sID;
                Editor->values().vUserValue3 = isNullOrEmpty(row->sName) ? Key : row->sName;
            }
        }
        // An empty key shows the cached default when UseDefault is set; otherwise both key and
        // text are cleared.
        if (toText(Key).isEmpty()) {
            if (UseDefault) {
                Editor->values().vUserValue1 = Editor->values().vUserValue2;
                Editor->setText(toText(Editor->values().vUserValue3));
            } else {
                Editor->values().vUserValue1 = QString();
                Editor->setText(QString());
            }
        } else {
            const std::optional<QVariant> name = NameOfKey(*Qry_R2, table, Key);
            // A key with no name row shows the key itself.
            Editor->setText(name ? toText(*name) : toText(Key));
            Editor->values().vUserValue1 = Key;
        }
        VarText = Editor->text();
    } catch (const std::exception& e) {
        // The statement Qry_R2 last held is appended, so the message shows which look-up failed.
        throw framework::KtError(QStringLiteral("[SetBaseIDText]设置值和显示文字出错！\r") + framework::ErrorText(e)
                                 + QStringLiteral("\r\r") + Qry_R2->sql());
    }
}

void TFrm_BaseWork::SetTextFromField(QWidget* Control, const QString& FieldName, const QVariant& Default,
                                     platform::Dataset* Query)
{
    platform::Dataset* query = Query ? Query : Qry_R;
    // An empty query shows Default; otherwise the field's current value is shown as text.
    SetEditorText(Control, HasNoRows(query) ? toText(Default) : toText(CurrentFieldValue(query, FieldName)));
}

void TFrm_BaseWork::SetLookupFromField(platform::ButtonEdit* Editor, const QString& KeyField,
                                       const QString& NameField, const QVariant& DefaultKey,
                                       const QVariant& DefaultName, platform::Dataset* Query)
{
    platform::Dataset* query = Query ? Query : Qry_R;
    if (HasNoRows(query)) {
        // A null default key is stored as an empty string, so this branch does not leave null in
        // vUserValue1.
        Editor->values().vUserValue1 = platform::var::isNull(DefaultKey) ? QVariant(QString()) : DefaultKey;
        Editor->setText(toText(DefaultName));
        return;
    }
    const QVariant key = CurrentFieldValue(query, KeyField);
    // An empty key from the row falls back to DefaultKey; the name comes through GetFieldValue
    // with its own default.
    Editor->values().vUserValue1 = isNullOrEmpty(key) ? DefaultKey : key;
    Editor->setText(toText(framework::GetFieldValue(query, NameField, DefaultName)));
}

void TFrm_BaseWork::SetBaseIDFromField(platform::ButtonEdit* Editor, const QString& FieldName,
                                       const QVariant& Default, platform::Dataset* Query)
{
    platform::Dataset* query = Query ? Query : Qry_R;
    QString text;
    // UseDefault is true, so an empty key shows the editor's cached default row.
    if (HasNoRows(query))
        SetBaseIDText(Editor, toText(Default), true, text);
    else
        SetBaseIDText(Editor, CurrentFieldValue(query, FieldName), true, text);
}

void TFrm_BaseWork::SetDateFromField(platform::DbDateEdit* Editor, const QString& FieldName,
                                     const QVariant& Default, platform::Dataset* Query)
{
    platform::Dataset* query = Query ? Query : Qry_R;
    QVariant value = HasNoRows(query) ? Default : CurrentFieldValue(query, FieldName);
    // A null or empty field also falls back to Default.
    if (!HasNoRows(query) && isNullOrEmpty(value))
        value = Default;
    // A date, a date and time, or text such as yyyy-MM-dd (which gives midnight) sets the editor;
    // anything else empties it.
    const QDateTime moment = DateTimeOfValue(value);
    if (moment.isValid())
        Editor->setDateTime(moment);
    else
        Editor->setEmpty();
}

void TFrm_BaseWork::SetCheckFromField(QCheckBox* Editor, const QString& FieldName, bool Default,
                                      platform::Dataset* Query)
{
    platform::Dataset* query = Query ? Query : Qry_R;
    const QVariant value = HasNoRows(query) ? QVariant(Default) : CurrentFieldValue(query, FieldName);
    // Null or empty reads as Default; any other value goes through QVariant::toBool.
    Editor->setChecked(isNullOrEmpty(value) ? Default : value.toBool());
}

void TFrm_BaseWork::SetImageComboFromField(platform::DbComboBox* Editor, const QString& FieldName,
                                           const QVariant& Default, platform::Dataset* Query)
{
    platform::Dataset* query = Query ? Query : Qry_R;
    if (HasNoRows(query)) {
        // Without a row, a non-blank Default selects the item findValue finds for it; a blank
        // Default selects the first item, when there is one.
        if (!toText(Default).isEmpty())
            Editor->setCurrentIndex(Editor->findValue(Default));
        else if (Editor->count() > 0)
            Editor->setCurrentIndex(0);
        return;
    }
    Editor->setCurrentIndex(Editor->findValue(CurrentFieldValue(query, FieldName)));
}

}  // namespace carewick

namespace carewick {

// --- parts the work windows share ------------------------------------------------------------

QList<QAction*> TFrm_BaseWork::addTools(QToolBar* bar, std::span<const framework::MenuItem> tools)
{
    // Every work window's tool bar uses 24-pixel glyphs and buttons at least 73 by 36 pixels.
    return framework::AddWindowTools(*this, bar, tools, {.glyphSize = 24, .minimumButtonSize = QSize(73, 36)});
}

QStatusBar* TFrm_BaseWork::newStatusBar(const QString& title)
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sb_Main"));
    bar->setSizeGripEnabled(false);
    // The panels are the program label, the window title, a time caption and the time the bar was
    // made.
    const std::pair<QString, int> panels[] = {
        {QStringLiteral("澄川软件"), 60},
        {title, 300},
        {QStringLiteral("当前时间"), 60},
        // 50 as designed: the panel still takes the width of the time it shows.
        {QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd hh:mm:ss")), 50},
    };
    for (const auto& [text, width] : panels) {
        auto* label = new QLabel(text, bar);
        label->setMinimumWidth(width);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addWidget(label);
    }
    return bar;
}

void TFrm_BaseWork::exportMainQuery()
{
    // Cancelling either the confirmation or the file dialog ends the export without a message.
    if (!platform::dialogs().confirm(QStringLiteral("确实要导出数据吗?"), QStringLiteral("确认")))
        return;
    // The workbook written is .xlsx: the dialog offers it first and adds it to a bare name.
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("导出excel");
    request.filter = platform::fileFilterFromPairs(QStringLiteral("Excel文件*.xlsx|*.xlsx|所有文件*.*|*.*"));
    // Filter index 1 preselects the Excel entry.
    request.filterIndex = 1;
    request.defaultSuffix = QStringLiteral("xlsx");
    const QString file = platform::dialogs().saveFile(request);
    if (file.isEmpty())
        return;
    // A failure reaches the command's guard, which shows it; the end message is then not shown.
    framework::ExportToExcel(Qry_Main, file, true);
    framework::ShowPlainMessage(QStringLiteral("导出数据结束!"));
}

}  // namespace carewick
