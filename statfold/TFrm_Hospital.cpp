/*
 * Chooses a report type from the Querys table and opens its monthly entry window. Confirming by
 * button, Enter or double click reads the current row's sID as an integer: 1 opens the ward entry
 * and 2 the outpatient entry, each given Qry_Querys. Other child windows are closed first, the
 * entry runs modally, and the chooser then closes itself. Frm_Hospital points at the live chooser
 * from construction until its destructor.
 */
#include "TFrm_Hospital.h"

#include "TFrm_InOne.h"
#include "TFrm_TechnicOne.h"

#include "ChildWindowHost.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "DevProcess.h"
#include "EnterKeyFocus.h"
#include "FramedGrid.h"
#include "GuardedCommand.h"
#include "KtCommDataFunction.h"
#include "MainQuery.h"
#include "PlainMessage.h"
#include "iPublic.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace statfold {

TFrm_Hospital* Frm_Hospital = nullptr;

TFrm_Hospital::TFrm_Hospital(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V2, parent)
{
    setObjectName(QStringLiteral("Frm_Hospital"));
    setWindowTitle(QStringLiteral("请选择所需报表"));
    // Without minimize and maximize buttons the chooser stays a fixed dialog.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint));
    resize(520, 320);
    Frm_Hospital = this;

    Qry_Querys = masterdata::NewMainQuery(QStringLiteral("Qry_Querys"), this,
                                          QStringLiteral("select * from Querys order by sID"));
    Qry_QType = masterdata::NewMainQuery(QStringLiteral("Qry_QType"), this, QStringLiteral("select * from Qtype"));

    const masterdata::FramedGrid grid = masterdata::NewFramedGrid(QStringLiteral("cxGrid1"),
                                                                  QStringLiteral("Cx_QuerysView"), this, {});
    Cx_QuerysView = grid.view;
    // The grid only chooses a row; Querys cannot be edited from it.
    Cx_QuerysView->setDeleteAllowed(false);
    Cx_QuerysView->setInsertAllowed(false);
    Cx_QuerysView->setDataset(Qry_Querys);
    // Enter on a row, or a double click, opens it as 确定 does; Enter stays
    // the chooser's own rather than moving the focus on.
    platform::EnterKeyFocus::keepEnterKey(Cx_QuerysView);
    Cx_QuerysView->installEventFilter(this);
    // A double click on empty space gives an invalid index and opens nothing.
    framework::ConnectCommand(Cx_QuerysView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            RzBitBtn1Click();
    });

    auto* ok = new QPushButton(QStringLiteral("&Y确  定"), this);
    ok->setObjectName(QStringLiteral("RzBitBtn1"));
    ok->setDefault(true);
    framework::ConnectCommand(ok, &QPushButton::clicked, this, &TFrm_Hospital::RzBitBtn1Click);
    auto* back = new QPushButton(QStringLiteral("&Q返  回"), this);
    back->setObjectName(QStringLiteral("RzBitBtn2"));
    framework::ConnectCommand(back, &QPushButton::clicked, this, [this] { close(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid.frame, 1);
    layout->addLayout(buttons);
}

TFrm_Hospital::~TFrm_Hospital()
{
    // Cleared only while it still names this object, so a newer chooser's pointer is not wiped.
    if (Frm_Hospital == this)
        Frm_Hospital = nullptr;
}

bool TFrm_Hospital::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cx_QuerysView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter counts as plain Enter because KeypadModifier is masked out; Shift or Ctrl
        // with Enter fall through to the base filter.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            framework::RunCommand([this] { RzBitBtn1Click(); });
            // Returning true consumes the key, so the grid never sees it.
            return true;
        }
    }
    return framework::TFrm_Base::eventFilter(watched, event);
}

void TFrm_Hospital::InitData()
{
    framework::TFrm_Base::InitData();
    masterdata::OpenOrRequery(Qry_Querys);
    masterdata::OpenOrRequery(Qry_QType);
    framework::SetAFieldView(Qry_Querys);
    QList<platform::GridColumn> columns;
    for (const char* name : {"sID", "sName", "sReportFile"}) {
        const int index = Qry_Querys->fieldIndex(QString::fromLatin1(name));
        if (index >= 0) {
            platform::GridColumn column = platform::GridColumn::fromField(Qry_Querys->field(index), false);
            column.visible = true;
            columns << column;
        }
    }
    // The caption goes to the second column built only when at least two were found.
    if (columns.size() > 1)
        columns[1].caption = QStringLiteral("报表名称");
    Cx_QuerysView->setColumns(columns);
    framework::SetGridReadOnly(Cx_QuerysView);
    Cx_QuerysView->setColumnWidth(1, 180);
    Cx_QuerysView->setColumnWidth(2, 200);
}

void TFrm_Hospital::RzBitBtn1Click()
{
    if (!Qry_Querys->isOpen() || !Qry_Querys->hasCurrent())
        return;
    // The key is trimmed before parsing, so " 2 " gives 2 and opens TFrm_TechnicOne; "A1" is
    // reported as not an integer, and a number other than 1 or 2 returns without a word.
    const QString key = Qry_Querys->value(QStringLiteral("sID")).toString().trimmed();
    bool ok = false;
    const int kind = key.toInt(&ok);
    if (!ok) {
        framework::ShowPlainMessage(QStringLiteral("“%1”不是有效的整数值。").arg(key));
        return;
    }
    TFrm_MonthEntry* entry = nullptr;
    if (kind == 1)
        entry = new TFrm_InOne(Qry_Querys);
    else if (kind == 2)
        entry = new TFrm_TechnicOne(Qry_Querys);
    else
        return;
    framework::RunCommand([&] {
        // A failure while closing the other child windows is shown, but the entry window still
        // opens.
        framework::CloseSubForms(0, 0);
    });
    // execModal blocks until the entry window closes; only then does the chooser close.
    platform::ChildWindowHost::execModal(entry, this);
    close();
}

}  // namespace statfold
