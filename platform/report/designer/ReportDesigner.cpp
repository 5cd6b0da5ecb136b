/*
 * Edits one report template in a modal dialog. The constructor opens a DesignSession on the path
 * and builds a DesignScene on it. It then wires the toolbar, palette, field list, view and
 * property panel. Every change goes through the session and its undo stack, and the scene holds
 * the selection and the current band. design() runs the dialog. After a save it forgets the page
 * setup and reloads the caller's report if that report uses the same file. preview() lends the
 * edited template to that report and puts its own back afterwards.
 */
#include "ReportDesigner.h"

#include "BandItem.h"
#include "DesignPalette.h"
#include "DesignScene.h"
#include "DesignSession.h"
#include "DesignView.h"
#include "FieldList.h"
#include "PropertyPanel.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportSettings.h"
#include "TemplateWriter.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "DialogService.h"
#include "ScreenPlacement.h"

namespace platform::report {

namespace {

// Title of every message box raised here, so all of the designer's errors and questions carry one
// caption.
const QString kCaption = QStringLiteral("报表设计");
/// How far a pasted copy lies from what was copied, in mm.
constexpr double kPasteOffsetMm = 2;

}  // namespace

// The session is created and opened before the scene, because the scene is built on it. A
// ReportError thrown while building the dialog leaves the constructor and is reported by design().
ReportDesigner::ReportDesigner(const QString& path, DesignerData designerData, QWidget* parent)
    : QDialog(parent), m_data(std::move(designerData))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    platform::FitOnScreen(*this, QSize(1200, 800));
    m_session = new DesignSession(this);
    m_session->open(path);
    m_scene = new DesignScene(*m_session, this);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("DesignToolBar"));
    QAction* saveAction = m_toolBar->addAction(QStringLiteral("保存"));
    saveAction->setObjectName(QStringLiteral("act_Save"));
    saveAction->setShortcut(QKeySequence::Save);
    // A lambda is used here rather than addTool, because save() returns bool and addTool only
    // takes void member slots.
    connect(saveAction, &QAction::triggered, this, [this] { save(); });
    QAction* previewAction = addTool("act_Preview", QStringLiteral("预览"), &ReportDesigner::preview);
    // Preview needs the caller's report. Without one the action stays disabled, and preview() also
    // returns at once.
    previewAction->setEnabled(m_data.report != nullptr);
    m_toolBar->addSeparator();
    // The undo and redo actions come from the session's undo stack, so their enabled state and
    // text follow that stack.
    QAction* undo = m_session->undoStack().createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("act_Undo"));
    undo->setShortcut(QKeySequence::Undo);
    m_toolBar->addAction(undo);
    QAction* redo = m_session->undoStack().createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("act_Redo"));
    // Ctrl+Y as in the other programs, and the desktop's own keys besides.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    // The desktop's redo keys are appended only if missing, so Ctrl+Y is not registered twice
    // where the platform already binds it.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(k))
            redoKeys << k;
    }
    redo->setShortcuts(redoKeys);
    m_toolBar->addAction(redo);
    m_toolBar->addSeparator();
    addTool("act_Copy", QStringLiteral("复制"), &ReportDesigner::copy)->setShortcut(QKeySequence::Copy);
    addTool("act_Paste", QStringLiteral("粘贴"), &ReportDesigner::paste)->setShortcut(QKeySequence::Paste);
    addTool("act_Delete", QStringLiteral("删除"), &ReportDesigner::deleteSelection);
    QAction* snap = m_toolBar->addAction(QStringLiteral("对齐网格"));
    snap->setObjectName(QStringLiteral("act_SnapToGrid"));
    snap->setCheckable(true);
    // The toggle starts at the scene's current setting, and each change repaints the scene so the
    // grid shows the new state.
    snap->setChecked(m_scene->snapToGrid());
    connect(snap, &QAction::toggled, this, [this](bool on) {
        m_scene->setSnapToGrid(on);
        m_scene->update();
    });
    m_toolBar->addSeparator();
    buildBandMenu();
    addTool("act_RemoveBand", QStringLiteral("删除区段"), &ReportDesigner::removeBand);
    m_toolBar->addSeparator();
    // Close goes through the reject() override, so a modified template is asked about before the
    // dialog goes.
    addTool("act_Close", QStringLiteral("关闭"), &ReportDesigner::reject);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("对象（拖到区段上）"), left));
    m_palette = new DesignPalette(left);
    m_palette->setMaximumHeight(130);
    connect(m_palette, &DesignPalette::addRequested, this, &ReportDesigner::addFromPalette);
    leftLayout->addWidget(m_palette);
    m_fields = new FieldList(left);
    // The field list is filled from the caller's data, and a request from it goes to
    // insertExpression().
    m_fields->showData(m_data);
    leftLayout->addWidget(m_fields, 1);
    connect(m_fields, &FieldList::insertRequested, this, &ReportDesigner::insertExpression);

    m_view = new DesignView(*m_scene, this);
    m_properties = new PropertyPanel(*m_scene, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_properties);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(280);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(m_view);
    splitter->addWidget(scroll);
    // Only the design view takes extra width when the dialog is resized; the side panes keep their
    // set sizes.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 700, 300});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(splitter, 1);

    // The caption's " *" marker follows the undo stack's clean state.
    connect(&m_session->undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateCaption);
    updateCaption();
    m_view->setFocus(Qt::OtherFocusReason);
}

ReportDesigner::~ReportDesigner()
{
    // The undo stack says it is clean as it goes; this window is half gone by then.
    disconnect(&m_session->undoStack(), nullptr, this, nullptr);
}

// Names the action and connects it to a member slot. The action is returned so callers can set a
// shortcut or enable it.
QAction* ReportDesigner::addTool(const char* name, const QString& text, void (ReportDesigner::*slot)())
{
    QAction* action = m_toolBar->addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void ReportDesigner::buildBandMenu()
{
    m_addBand = m_toolBar->addAction(QStringLiteral("添加区段"));
    m_addBand->setObjectName(QStringLiteral("act_AddBand"));
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnu_AddBand"));
    // The menu's actions are added in this array's order. aboutToShow pairs actions[i] with
    // kinds[i] by position, so another action in this menu would shift the pairing.
    const BandKind kinds[] = {BandKind::Title,        BandKind::PageHeader, BandKind::ColumnHeader,
                              BandKind::MasterData,   BandKind::ColumnFooter, BandKind::Summary,
                              BandKind::PageFooter};
    for (const BandKind kind : kinds) {
        QAction* add = menu->addAction(BandItem::caption(kind));
        add->setObjectName(QStringLiteral("act_AddBand_") + Band::kindTag(kind));
        connect(add, &QAction::triggered, this, [this, kind] {
            try {
                QString dataset;
                // A master data band needs a dataset. The prompt is prefilled with the first
                // dataset's name, or left empty when there is none, and cancelling adds nothing.
                if (kind == BandKind::MasterData) {
                    const QString first = m_data.datasets.empty() ? QString() : m_data.datasets.front().first;
                    const auto answer = platform::dialogs().inputText(kCaption, QStringLiteral("主数据区段的数据集："), first);
                    if (!answer)
                        return;
                    dataset = *answer;
                }
                // The new band becomes current, so later pastes and additions land in it.
                m_scene->setCurrentBand(m_session->addBand(kind, dataset));
            } catch (const ReportError& e) {
                platform::dialogs().error(e.message(), kCaption);
            }
        });
    }
    // Only the bands the template lacks can be added.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, kinds] {
        // The kinds array is captured by value, so the lambda keeps its own copy after this method
        // returns.
        const QList<QAction*> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setEnabled(m_session->bandIndex(kinds[i]) < 0);
    });
    m_addBand->setMenu(menu);
    // Clicking the button itself, not just its arrow, pops the menu up at the dialog's centre.
    connect(m_addBand, &QAction::triggered, this, [menu, this] {
        menu->popup(mapToGlobal(rect().center()));
    });
}

void ReportDesigner::updateCaption()
{
    const QString name = QFileInfo(m_session->fileName()).fileName();
    // For a modified template at "…/sales.xml" the title reads "报表设计 - sales.xml *". Without
    // changes the " *" is left off.
    setWindowTitle(QStringLiteral("报表设计 - %1%2").arg(name, m_session->isModified() ? QStringLiteral(" *") : QString()));
}

// m_saved stays true once any save has succeeded, even if later edits are discarded; design()
// reads it through wasSaved().
bool ReportDesigner::save()
{
    try {
        m_session->save();
        m_saved = true;
        return true;
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kCaption);
        return false;
    }
}

bool ReportDesigner::confirmClose()
{
    if (!m_session->isModified())
        return true;
    // An unmodified template closes without asking. "Save" closes only if the save succeeds, so a
    // failed save keeps the dialog open.
    switch (platform::dialogs().askToLeave(
        QStringLiteral("报表模板“%1”").arg(QFileInfo(m_session->fileName()).fileName()))) {
    case platform::LeaveAnswer::Save: return save();
    case platform::LeaveAnswer::Discard: return true;
    case platform::LeaveAnswer::Stay: return false;
    }
    return false;
}

void ReportDesigner::reject()
{
    if (confirmClose())
        QDialog::reject();
}

// The report's template, file name and design handler are held before the swap. They are restored
// after the preview, whether it ends normally or with a ReportError. The two-argument setTemplate
// puts the file name back as well.
void ReportDesigner::preview()
{
    Report* report = m_data.report;
    if (!report)
        return;
    // The report goes back to what its window had loaded; a preview from
    // here offers no designer of its own.
    const ReportTemplate held = report->reportTemplate();
    const QString heldFile = report->fileName();
    const Report::DesignHandler handler = report->designHandler();
    report->setDesignHandler(nullptr);
    report->setTemplate(m_session->reportTemplate());
    try {
        report->showPreview(this);
    } catch (const ReportError& e) {
        platform::dialogs().error(QStringLiteral("预览出错！\r") + e.message(), kCaption);
    }
    report->setTemplate(held, heldFile);
    report->setDesignHandler(handler);
}

// The clipboard holds copies of the objects, not references, so later edits or deletions of the
// originals leave it unchanged.
void ReportDesigner::copy()
{
    m_clipboard.clear();
    for (const ObjectRef& ref : m_scene->selectedRefs())
        m_clipboard.push_back(*m_session->object(ref));
}

// Returns -1 only when the template has no bands, after telling the user to add one first.
int ReportDesigner::bandToAddTo()
{
    // The band last clicked; else the first, so an empty selection still works.
    int band = m_scene->currentBand();
    if (band < 0)
        band = m_session->reportTemplate().bands.empty() ? -1 : 0;
    if (band < 0)
        platform::dialogs().information(QStringLiteral("请先添加区段。"), kCaption);
    return band;
}

void ReportDesigner::paste()
{
    if (m_clipboard.empty())
        return;
    const int band = bandToAddTo();
    if (band < 0)
        return;
    // Offsets are applied to a fresh copy each time, so each paste lands 2 mm from the copied
    // objects, not from the previous paste. An object at (10, 10) pastes at (12, 12) every time.
    // Both the rectangle and the line ends shift, so lines move too.
    std::vector<ReportObject> copies = m_clipboard;
    for (ReportObject& o : copies) {
        o.rectMm.translate(kPasteOffsetMm, kPasteOffsetMm);
        o.lineMm.translate(kPasteOffsetMm, kPasteOffsetMm);
    }
    try {
        // The pasted objects become the new selection.
        m_scene->selectRefs(m_session->addObjects(band, copies, QStringLiteral("粘贴")));
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kCaption);
    }
}

void ReportDesigner::deleteSelection()
{
    m_session->removeObjects(m_scene->selectedRefs());
}

void ReportDesigner::removeBand()
{
    m_session->removeBand(m_scene->currentBand());
}

// There are three cases. A single selected text has the expression appended. A single check box
// has its value replaced. Otherwise a new text object holding the expression is added at the
// band's origin in the template's default font.
void ReportDesigner::insertExpression(const QString& expression)
{
    try {
        const QList<ObjectRef> selection = m_scene->selectedRefs();
        const ReportObject* selected = selection.size() == 1 ? m_session->object(selection.first()) : nullptr;
        if (selected && selected->kind == ReportObject::Kind::Text) {
            ReportObject changed = *selected;
            // The stored template is turned back into source text, the expression is appended, and
            // the result is parsed again. A ReportError from this is shown by the catch below.
            changed.text = TextTemplate::parse(TemplateWriter::textSource(selected->text) + expression);
            m_session->setObject(selection.first(), changed);
            return;
        }
        if (selected && selected->kind == ReportObject::Kind::CheckBox) {
            // A check box holds one value: the field takes its place.
            ReportObject changed = *selected;
            changed.text = TextTemplate::parse(expression);
            m_session->setObject(selection.first(), changed);
            return;
        }
        const int band = bandToAddTo();
        if (band < 0)
            return;
        const ReportObject text = DesignSession::newObject(DesignSession::NewObject::Text, QPointF(0, 0),
                                                           m_session->reportTemplate().defaultFont, expression);
        m_scene->selectRefs(m_session->addObjects(band, {text}, QStringLiteral("插入字段")));
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kCaption);
    }
}

void ReportDesigner::addFromPalette(DesignSession::NewObject kind)
{
    const int band = bandToAddTo();
    if (band < 0)
        return;
    try {
        // New objects start at the band's origin with the template's default font. Focus returns
        // to the view afterwards, so its keys work at once.
        const ReportObject object =
            DesignSession::newObject(kind, QPointF(0, 0), m_session->reportTemplate().defaultFont, QString());
        m_scene->selectRefs(m_session->addObjects(band, {object}, QStringLiteral("添加对象")));
        m_view->setFocus(Qt::OtherFocusReason);
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kCaption);
    }
}

// Runs the designer modally and returns whether anything was saved. The dialog is destroyed at the
// end of the try block, before any reload.
bool ReportDesigner::design(const QString& path, const DesignerData& designerData, QWidget* parent)
{
    bool saved = false;
    try {
        ReportDesigner designer(path, designerData, parent);
        platform::dialogs().execModal(designer);
        saved = designer.wasSaved();
    } catch (const ReportError& e) {
        platform::dialogs().error(e.message(), kCaption);
        return false;
    }
    // What was saved is laid out on its own page again.
    if (saved)
        ReportSettings::forgetPageSetup(path);
    Report* report = designerData.report;
    // The caller's report reloads only if its file is the one just saved, compared through
    // QFileInfo. A reload error is shown, and true is still returned, because the save itself
    // succeeded.
    if (saved && report && QFileInfo(report->fileName()) == QFileInfo(path)) {
        try {
            report->loadFromFile(path);
        } catch (const ReportError& e) {
            platform::dialogs().error(e.message(), kCaption);
        }
    }
    return saved;
}

}  // namespace platform::report
