/*
 * A patient-case entry window: the constructor builds a patient header (key, name picker,
 * diagnosis, guardian and phone), a tree list of entry rows and a doctor-and-date box, but lays
 * none of them out; finishLayout stacks them and must follow construction once. Rows are added
 * with Insert, removed with Delete, and read back cell by cell through rows(). Printing reopens
 * Qry_Main with a batch statement limited to the patient key in the header. Closing asks to save
 * while any cell holds text. The history window opens modally with the same patient.
 */
#include "TFrm_CaseEntry.h"

#include "CaseInput.h"
#include "TFrm_History.h"

#include "ButtonEdit.h"
#include "ChildWindowHost.h"
#include "Dataset.h"
#include "DbComboBox.h"
#include "DbDateEdit.h"
#include "DialogService.h"
#include "GuardedCommand.h"
#include "TreeList.h"
#include "Variants.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolBar>
#include <QVBoxLayout>

namespace carewick {

namespace {

/// The editor never gets narrower than the sample text needs: a clerk reads
/// a key, a name or a telephone number whole whatever else the header holds.
void holdText(QLineEdit* editor, const QString& sample)
{
    QStyleOptionFrame option;
    option.initFrom(editor);
    // The frame width goes into the option so that sizeFromContents adds the border to the text
    // size.
    option.lineWidth = editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, editor);
    const QMargins margins = editor->textMargins();
    const int ownMargins = 2 * 2;  // QLineEdit's space at each side of its text
    // The content width is the sample's advance plus the line edit's own 4 pixels plus any text
    // margins; for example, a 49-pixel sample with no margins gives 53, and the style then adds
    // its frame around that.
    const QSize text(editor->fontMetrics().horizontalAdvance(sample) + ownMargins + margins.left() + margins.right(),
                     editor->sizeHint().height());
    editor->setMinimumWidth(editor->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, editor).width());
}

}  // namespace

TFrm_CaseEntry::TFrm_CaseEntry(QWidget* parent, const QString& title, const QString& listName,
                               const QString& infoTitle, const QString& doctorCaption, const QString& dateCaption)
    : TFrm_BaseWork(parent)
{
    setWindowTitle(title);
    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("ToolBar1"));

    m_header = new QGroupBox(QStringLiteral("病人信息"), this);
    m_header->setObjectName(QStringLiteral("GroupBox1"));
    ed_sID = new QLineEdit(m_header);
    ed_sID->setObjectName(QStringLiteral("ed_sID"));
    ed_sID->setReadOnly(true);
    ed_sID->setEnabled(false);
    be_sName = new platform::ButtonEdit(m_header);
    be_sName->setObjectName(QStringLiteral("be_sName"));
    // Only the picker chooses the patient: the name shown, the key saved and
    // the printout then belong to one patient.
    be_sName->setReadOnly(true);
    cb_sDiagnose = new platform::DbComboBox(m_header);
    cb_sDiagnose->setObjectName(QStringLiteral("cb_sDiagnose"));
    ed_sJianHuRen = new QLineEdit(m_header);
    ed_sJianHuRen->setObjectName(QStringLiteral("ed_sJianHuRen"));
    ed_sJianHuDianHua = new QLineEdit(m_header);
    ed_sJianHuDianHua->setObjectName(QStringLiteral("ed_sJianHuDianHua"));
    auto* header = new QGridLayout(m_header);
    header->addWidget(new QLabel(QStringLiteral("编号:"), m_header), 0, 0);
    header->addWidget(ed_sID, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("姓名："), m_header), 0, 2);
    header->addWidget(be_sName, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("诊断："), m_header), 0, 4);
    header->addWidget(cb_sDiagnose, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("监护人姓名："), m_header), 1, 0);
    header->addWidget(ed_sJianHuRen, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("监护人电话："), m_header), 1, 2);
    header->addWidget(ed_sJianHuDianHua, 1, 3);
    header->setColumnStretch(5, 1);
    holdText(ed_sID, QStringLiteral("0000000"));
    holdText(be_sName, QStringLiteral("姓名姓名姓名"));
    holdText(ed_sJianHuRen, QStringLiteral("姓名姓名姓名"));
    holdText(ed_sJianHuDianHua, QStringLiteral("0000-00000000"));

    m_list = new platform::TreeList(this);
    m_list->setObjectName(listName);
    // The last column takes the width the others leave.
    m_list->header()->setStretchLastSection(true);
    m_list->setToolTip(QStringLiteral("按下delete键可删除项目\r按下insert键可新增项目"));
    // Delete and Insert are consumed (true) and run under framework::RunCommand, as saving does in
    // closeEvent, so an error they throw is handled there and does not leave the key handler;
    // every other key returns false and passes on.
    m_list->setKeyHandler([this](int key) {
        if (key == Qt::Key_Delete) {
            framework::RunCommand([this] { deleteCommand(); });
            return true;
        }
        if (key == Qt::Key_Insert) {
            framework::RunCommand([this] { insertCommand(); });
            return true;
        }
        return false;
    });

    m_info = new QGroupBox(infoTitle, this);
    m_info->setObjectName(QStringLiteral("GroupBox2"));
    ed_sDoctor = new QLineEdit(m_info);
    ed_sDoctor->setObjectName(QStringLiteral("ed_sDoctor"));
    de_dcreate = new platform::DbDateEdit(m_info);
    de_dcreate->setObjectName(QStringLiteral("de_dcreate"));
    auto* info = new QHBoxLayout(m_info);
    info->addWidget(new QLabel(doctorCaption, m_info));
    info->addWidget(ed_sDoctor);
    info->addWidget(new QLabel(dateCaption, m_info));
    info->addWidget(de_dcreate);
    info->addStretch(1);
}

// This is the only place the widgets enter a layout. The status bar is made here from the given
// title.
void TFrm_CaseEntry::finishLayout(const QString& title)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tools);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_info);
    layout->addWidget(newStatusBar(title));
    resize(700, 520);
}

// The key is bound, never spliced into the SQL. Whatever Qry_Main held before, such as a batch
// opened for printing, is replaced. The result is true only when a patient row with that key
// exists.
bool TFrm_CaseEntry::loadPatient(const QString& key)
{
    Qry_Main->close();
    Qry_Main->setSql(QStringLiteral("select * from Patient where sid=:sid"));
    Qry_Main->setParam(QStringLiteral("sid"), key);
    Qry_Main->open();
    return !Qry_Main->isEmpty();
}

void TFrm_CaseEntry::appendRow()
{
    // Committing first lands a pending cell edit on the old row before the focus moves to the new
    // one.
    m_list->commitEditing();
    platform::TreeList::Node* node = m_list->addTopNode();
    m_list->setFocusedNode(node);
}

void TFrm_CaseEntry::requirePatient() const
{
    // ed_sID is read-only and disabled, so only code fills it. A key that is empty or only spaces
    // counts as no patient chosen.
    if (ed_sID->text().trimmed().isEmpty())
        throw CaseInputError(kChoosePatient);
}

void TFrm_CaseEntry::insertCommand()
{
    requirePatient();
    appendRow();
}

void TFrm_CaseEntry::deleteFocusedRow()
{
    m_list->removeNode(m_list->focusedNode());
}

// Each row holds one value per tree column, in column order, and the rows come in the order
// nodes() returns them. The commit first makes an edit still open part of the result.
QList<QVariantList> TFrm_CaseEntry::rows()
{
    m_list->commitEditing();
    QList<QVariantList> result;
    for (platform::TreeList::Node* node : m_list->nodes()) {
        QVariantList row;
        for (int column = 0; column < m_list->treeColumnCount(); ++column)
            row << m_list->value(node, column);
        result << row;
    }
    return result;
}

void TFrm_CaseEntry::openBatch(BatchKind kind)
{
    // The header names the patient: the printout carries that patient's rows only.
    QVariantMap params;
    Qry_Main->close();
    // BatchSql fills params with the values it needs bound, including the shown patient key. Each
    // one is then set on the query before it opens.
    Qry_Main->setSql(CaseBatch::BatchSql(kind, CaseBatch::LastBatch(kind), ed_sID->text(), params));
    for (auto it = params.begin(); it != params.end(); ++it)
        Qry_Main->setParam(it.key(), it.value());
    Qry_Main->open();
    CaseBatch::CaptionColumns(*Qry_Main, kind);
}

void TFrm_CaseEntry::printBatch(BatchKind kind, const QString& templateName)
{
    // If opening the batch fails, RunCommand reports the error under "打印出错！" and nothing is
    // printed. Otherwise the template is previewed, not printed directly.
    if (!framework::RunCommand([this, kind] { openBatch(kind); }, QStringLiteral("打印出错！")))
        return;
    PrintReport(true, templateName);
}

bool TFrm_CaseEntry::hasUnsavedWork() const
{
    // Any cell whose value turns into non-empty text counts as work. An empty list, or one whose
    // cells are all blank, lets the window close without asking.
    for (platform::TreeList::Node* node : m_list->nodes())
        for (int column = 0; column < m_list->treeColumnCount(); ++column)
            if (!platform::var::toText(m_list->value(node, column)).isEmpty())
                return true;
    return false;
}

void TFrm_CaseEntry::closeEvent(QCloseEvent* event)
{
    // Committing first makes an edit still in progress count as work.
    m_list->commitEditing();
    bool mayClose = true;
    if (hasUnsavedWork()) {
        const platform::LeaveAnswer answer = platform::dialogs().askToLeave(QStringLiteral("数据"));
        if (answer == platform::LeaveAnswer::Save) {
            bool saved = false;  // a failed save was shown and keeps the window open
            framework::RunCommand([this, &saved] { saved = saveWork(); });
            mayClose = saved;
        } else {
            // Only Discard closes without saving; any other answer keeps the window open.
            mayClose = answer == platform::LeaveAnswer::Discard;
        }
    }
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The base close runs only once closing is allowed, so an ignored event never reaches it.
    TFrm_BaseWork::closeEvent(event);
}

void TFrm_CaseEntry::openHistory(const QString& historyTable, const QString& loadTable)
{
    // The history window receives this window's patient name and key, with sHistoryTable set
    // before LoadHistory reads from loadTable; it then runs modally over this window.
    auto* history = new TFrm_History(this);
    history->sHistoryTable = historyTable;
    history->be_sName->setText(be_sName->text());
    history->ed_sID->setText(ed_sID->text());
    history->LoadHistory(ed_sID->text(), loadTable);
    platform::ChildWindowHost::execModal(history, this);
}

}  // namespace carewick
