/*
 * Runs the data clearing command: each checked box adds a fixed list of delete statements, and all
 * of them run inside one transaction on the main connection. The run starts only after a Yes to a
 * critical question whose default is No. Any failure is reported and leaves the transaction
 * uncommitted; success ends with "数据清理完毕！".
 */
#include "TFrm_SysClear.h"

#include "GuardedCommand.h"
#include "MainQuery.h"
#include "MasterMessages.h"

#include "Connection.h"
#include "Dataset.h"
#include "DbError.h"
#include "DialogService.h"
#include "Mnemonics.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// Run in this order when "清理基础资料" is checked; each statement empties a whole table with no
// condition.
const char* const kBaseStatements[] = {
    "Delete From [FitType] ", "Delete From [Fittings] ", "Delete From [Employee] ",
    "Delete From [Section] ", "Delete From [Storer] ",   "Delete From [ServItem] ",
};
// The business tables, emptied when "清理业务数据" is checked.
const char* const kWorkStatements[] = {"Delete from [cBill] ", "Delete From [cList] "};

}  // namespace

TFrm_SysClear::TFrm_SysClear(QWidget* parent) : framework::TFrm_Base(framework::BaseVersion::V1, parent)
{
    setObjectName(QStringLiteral("Frm_SysClear"));
    setWindowTitle(QStringLiteral("系统清理"));
    resize(420, 300);

    chk_Base = new QCheckBox(QStringLiteral("清理基础资料"), this);
    chk_Base->setObjectName(QStringLiteral("chk_Base"));
    chk_Work = new QCheckBox(QStringLiteral("清理业务数据"), this);
    chk_Work->setObjectName(QStringLiteral("chk_Work"));
    // Business data starts checked and base data unchecked, so a plain run clears only cBill and
    // cList.
    chk_Work->setChecked(true);
    cmd_Clear = new QPushButton(QStringLiteral("&Y执行清理"), this);
    cmd_Clear->setObjectName(QStringLiteral("cmd_Clear"));
    cmd_Close = new QPushButton(QStringLiteral("&Q返回上级"), this);
    cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
    txt_Info = new QPlainTextEdit(this);
    txt_Info->setObjectName(QStringLiteral("txt_Info"));
    txt_Info->setReadOnly(true);
    txt_Info->setPlainText(QStringList{QString(), QStringLiteral("　　数据清理将清除所有数据，请慎重！"),
                                       QStringLiteral("　　１：基础资料：服务项目、科室、商品类别等。"),
                                       QStringLiteral("　　２：工 作 表：业务单据。"), QString(),
                                       QStringLiteral("          澄川")}
                               .join(u'\n'));
    Qry_R = NewMainQuery(QStringLiteral("Qry_R"), this);

    framework::ConnectCommand(cmd_Clear, &QPushButton::clicked, this, &TFrm_SysClear::cmd_ClearClick);
    framework::ConnectCommand(cmd_Close, &QPushButton::clicked, this, &TFrm_SysClear::cmd_CloseClick);
    platform::BindMnemonic(*cmd_Clear, *this);
    platform::BindMnemonic(*cmd_Close, *this);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chk_Base);
    boxes->addWidget(chk_Work);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmd_Clear);
    buttons->addWidget(cmd_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txt_Info, 1);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

// The statement is set on Qry_R and then run through the query's connection with exec.
void TFrm_SysClear::RunStatement(const QString& sql)
{
    Qry_R->close();
    Qry_R->setSql(sql);
    Qry_R->connection()->exec(sql);
}

void TFrm_SysClear::cmd_ClearClick()
{
    // Enter or a dismissed dialog gives the default No, and then nothing runs.
    const auto answer = platform::dialogs().message(QStringLiteral("确认清理数据吗？操作不能恢复！！！"),
                                                    QStringLiteral("确认"), platform::DialogIcon::Critical,
                                                    {platform::DialogButton::Yes, platform::DialogButton::No},
                                                    platform::DialogButton::No);
    if (answer != platform::DialogButton::Yes)
        return;
    const QString failed = QStringLiteral("清理数据出错！\r");
    try {
        platform::Connection* conn = Qry_R->connection();
        // A missing connection is thrown as DbError, so it is reported through the same catch as a
        // failing statement.
        if (!conn)
            throw platform::DbError(QStringLiteral("没有数据库连接。"));
        if (!conn->isOpen())
            conn->open();
        // Joins a transaction already running, and then leaves its end to
        // its owner; otherwise rolls back unless the whole run committed.
        platform::Transaction transaction(*conn);
        // With neither box checked, the transaction commits with no statement run and the success
        // message still shows.
        if (chk_Base->isChecked()) {
            for (const char* statement : kBaseStatements)
                RunStatement(QString::fromLatin1(statement));
        }
        if (chk_Work->isChecked()) {
            for (const char* statement : kWorkStatements)
                RunStatement(QString::fromLatin1(statement));
        }
        // Reached only when every statement succeeded; an exception before this skips the commit.
        transaction.commit();
    } catch (const std::exception& e) {
        ShowError(failed, e);
        return;
    }
    // Shown only after the commit, since the catch returns.
    ShowMessage(QStringLiteral("数据清理完毕！"));
}

void TFrm_SysClear::cmd_CloseClick()
{
    close();
}

void TFrm_SysClear::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc closes; Esc with any modifier goes on to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmd_Close->click();
        return;
    }
    framework::TFrm_Base::keyPressEvent(event);
}

}  // namespace masterdata
