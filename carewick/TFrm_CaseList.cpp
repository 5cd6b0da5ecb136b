/*
 * Builds and drives one editable list window from a CaseListLayout. The constructor makes the main
 * and scratch queries, routes three query events to this window, and lays out a title, an editor
 * panel, a navigator and a grid. A subclass constructor then calls FormCreate, which runs
 * prepareQuery and openQuery, gives every field a default view followed by the layout's own views,
 * and sizes the window to the columns. New, deleted and posted rows pass through
 * Qry_MainAfterInsert, Qry_MainBeforeDelete and Qry_MainBeforePost, and each of these can stop the
 * step by calling Dataset::abort.
 */
#include "TFrm_CaseList.h"

#include "CaseKeys.h"
#include "GridFit.h"
#include "TFrm_BaseWork.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "DbCheckBox.h"
#include "DbError.h"
#include "DbLineEdit.h"
#include "DbNavigator.h"
#include "DialogService.h"
#include "EditorPanel.h"
#include "KtError.h"
#include "Kt_DataFunction.h"
#include "MainQuery.h"
#include "PlainMessage.h"
#include "LeaveSession.h"
#include "RowSession.h"
#include "Variants.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace carewick {

// The view has an empty caption and width 10, and its last flag is false. RegionFieldViews gives
// the same false flag to the sParent column.
masterdata::FieldView HiddenCounterView()
{
    return {QStringLiteral("nID"), QString(), 10, false};
}

// m_layout is a copy of listLayout, so a layout built on the spot can be passed, as
// TFrm_CheckLevel does with LevelListLayout(...).
TFrm_CaseList::TFrm_CaseList(const CaseListLayout& listLayout, QWidget* parent)
    : framework::TFrm_Base(framework::BaseVersion::V2, parent), m_layout(listLayout)
{
    setObjectName(QString::fromLatin1(listLayout.objectName));
    setWindowTitle(QString::fromUtf8(listLayout.caption));
    m_query = masterdata::NewMainQuery(QString::fromLatin1(listLayout.queryName), this);
    // The scratch query is only used here to draw the next key in Qry_MainAfterInsert; the main
    // query stays on the rows the grid shows.
    m_scratch = masterdata::NewMainQuery(QString::fromLatin1(listLayout.scratchName), this);
    setEscapeCloses(true);  // through the save question of a row being typed
    // The lambdas capture this, which is why the destructor empties the events before anything
    // else.
    m_query->events().afterInsert = [this](platform::Dataset& ds) { Qry_MainAfterInsert(ds); };
    m_query->events().beforeDelete = [this](platform::Dataset& ds) { Qry_MainBeforeDelete(ds); };
    m_query->events().beforePost = [this](platform::Dataset& ds) { Qry_MainBeforePost(ds); };

    auto* title = new QLabel(QString::fromUtf8(listLayout.caption), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(16);
    font.setBold(true);
    title->setFont(font);

    m_panel = new masterdata::EditorPanel(m_query, 2, this);
    // A check box takes only the name, label and field, so readOnly is ignored for entries where
    // check is true.
    for (const CaseListEditor& editor : listLayout.editors) {
        if (editor.check)
            m_panel->addCheck(QString::fromLatin1(editor.name), QString::fromUtf8(editor.label),
                              QString::fromLatin1(editor.field));
        else
            m_panel->addLine(QString::fromLatin1(editor.name), QString::fromUtf8(editor.label),
                             QString::fromLatin1(editor.field), editor.readOnly);
    }

    m_navigator = new platform::DbNavigator(this);
    m_navigator->setObjectName(QString::fromLatin1(listLayout.navigatorName));
    m_navigator->setDataset(m_query);
    m_navigator->setHints(listLayout.navigatorHints);
    // Deleting only removes the row; the confirmation and the in-use check run in
    // Qry_MainBeforeDelete through the beforeDelete event.
    m_navigator->setDeleteHook([](platform::Dataset& ds) { ds.remove(); });

    m_grid = new platform::DataGrid(this);
    m_grid->setObjectName(QString::fromLatin1(listLayout.gridName));
    m_grid->setDataset(m_query);

    // The grid sits in its own layout with stretch 1, and bodyLayout exposes that layout so a
    // subclass can add a list beside the grid.
    m_body = new QVBoxLayout;
    m_body->addWidget(m_grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_panel);
    layout->addWidget(m_navigator);
    layout->addLayout(m_body, 1);
    resize(640, 480);
}

TFrm_CaseList::~TFrm_CaseList()
{
    // The query's events call this window: none may run while it goes down.
    m_query->events() = {};
    DisconnectChildren(this);
}

// A false answer from LeaveSession ignores the event, so the window stays open with the row as it
// was typed.
void TFrm_CaseList::closeEvent(QCloseEvent* event)
{
    masterdata::RowSession row(m_query);
    if (!framework::LeaveSession(row, QStringLiteral("数据"))) {
        event->ignore();
        return;
    }
    framework::TFrm_Base::closeEvent(event);
}

// Order matters here. The query must be open before its fields can be walked, and the default view
// given to every field is then overridden for the fields named in m_layout.fieldViews. A failure
// shows "初始化出错！" with its cause, unless it was already reported, and the window stays up with
// whatever was built.
void TFrm_CaseList::FormCreate()
{
    try {
        prepareQuery();
        openQuery();
        for (int i = 0; i < m_query->fieldCount(); ++i)
            framework::SetFieldProperty(m_query, m_query->field(i).name, QString(), 10, true, false);
        masterdata::SetFieldViews(m_query, m_layout.fieldViews);
        m_grid->drawColumns(true);
        WidenToColumns(*this, *m_grid);
    } catch (const std::exception& e) {
        if (!platform::alreadyReported(e))
            framework::ShowPlainMessage(QStringLiteral("初始化出错！\r") + framework::ErrorText(e));
    }
}

// This only applies when the layout names a kind. A city list (useage null) keeps the select its
// constructor set, and a level list selects the baseinfo rows whose sUseage matches the kind.
void TFrm_CaseList::prepareQuery()
{
    if (!m_layout.useage)
        return;
    SetsUseage(QString::fromLatin1(m_layout.useage));
    m_query->setSql(QStringLiteral("select * from baseinfo where sUseage=:kind"));
    m_query->setParam(QStringLiteral("kind"), sUseage());
}

void TFrm_CaseList::openQuery()
{
    masterdata::OpenOrRequery(m_query);
}

// The steps follow a fixed order. The row is reset first, then lEnable and sUseage are set, then
// the subclass fills its part, then the key is drawn. Each step therefore writes over a cleared
// record. For example, useage "Check" is stored as "CHECK".
void TFrm_CaseList::Qry_MainAfterInsert(platform::Dataset& DataSet)
{
    framework::ClearRecord(&DataSet, {QStringLiteral("nID")});
    if (m_layout.enableNewRows)
        framework::SetFieldValue(&DataSet, QStringLiteral("lEnable"), true);
    if (m_layout.useage)
        framework::SetFieldValue(&DataSet, QStringLiteral("sUseage"), QString::fromLatin1(m_layout.useage).toUpper());
    fillNewRow(DataSet);
    if (m_layout.drawsKeys) {
        try {
            framework::SetFieldValue(&DataSet, QStringLiteral("sID"),
                                     NextCaseKey(m_scratch, QString::fromLatin1(m_layout.table), kListKeyWidth));
        } catch (const std::exception&) {
            // The key routine has said why; the row keeps an empty key and cannot be posted.
        }
    }
    // Focus moves only to an editor that exists under that name and is enabled and focusable;
    // otherwise it stays where it was.
    if (auto* editor = findChild<QWidget*>(QString::fromLatin1(m_layout.focusAfterInsert));
        editor && editor->isEnabled() && editor->focusPolicy() != Qt::NoFocus)
        editor->setFocus();
}

void TFrm_CaseList::fillNewRow(platform::Dataset&) {}

// Two checks run in turn. Answering no to "确认删除吗？" calls abort. After that, a non-empty reason
// from WhyKeyInUse for the row's sID is shown and also aborts the delete.
void TFrm_CaseList::Qry_MainBeforeDelete(platform::Dataset& DataSet)
{
    if (!platform::dialogs().confirmDelete(QStringLiteral("确认删除吗？"), QString::fromUtf8(m_layout.deleteCaption)))
        platform::Dataset::abort();
    const QString why = WhyKeyInUse(*DataSet.connection(), m_layout.keyKind, DataSet.value(QStringLiteral("sID")));
    if (!why.isEmpty()) {
        framework::ShowPlainMessage(why);
        platform::Dataset::abort();
    }
}

// A key that is empty or only spaces is refused for both new and edited rows. Only an edit that
// changes the key goes further. The old key is compared as text against the trimmed new key, so an
// old key "00012" and a typed " 00012 " count as unchanged. When the key did change, the old key
// is checked for use by other rows.
void TFrm_CaseList::Qry_MainBeforePost(platform::Dataset& DataSet)
{
    const QString key = platform::var::toText(DataSet.value(QStringLiteral("sID"))).trimmed();
    if (key.isEmpty()) {
        framework::ShowPlainMessage(QStringLiteral("编号不能为空，请输入编号后再提交。"));
        platform::Dataset::abort();
    }
    if (DataSet.state() != platform::DatasetState::Edit)
        return;
    const QVariant oldKey = DataSet.oldValue(QStringLiteral("sID"));
    if (platform::var::toText(oldKey) == key)
        return;
    const QString why = WhyKeyInUse(*DataSet.connection(), m_layout.keyKind, oldKey);
    if (!why.isEmpty()) {
        framework::ShowPlainMessage(why);
        platform::Dataset::abort();
    }
}

}  // namespace carewick
