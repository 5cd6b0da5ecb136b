/*
 * Builds one connection profile's editors in a grid and reads them back. The constructor names
 * every widget, adding the "Remote" infix for profile 1. input collects the current values, and
 * applyTrust, connected to the trust check box, switches the login editors on or off.
 * setDatabaseNames refills the database drop-down without losing what was typed.
 */
#include "ProfilePage.h"

#include "EditorStyle.h"
#include "GuardedCommand.h"
#include "ImageList.h"
#include "NarrowText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace linkset {

ProfilePage::ProfilePage(int profile, QWidget* parent) : QWidget(parent), m_profile(profile)
{
    // Any profile other than 0 gets the infix: profile 0 gives txt_Server and profile 1 gives
    // txt_RemoteServer. The refresh button puts the infix at the end instead, as in
    // cmd_RefreshDBRemote.
    const QString infix = profile == 0 ? QString() : QStringLiteral("Remote");
    auto named = [&](QWidget* w, const char* prefix, const char* rest) {
        w->setObjectName(QString::fromLatin1(prefix) + infix + QString::fromLatin1(rest));
    };
    setObjectName(profile == 0 ? QStringLiteral("ts_Normal") : QStringLiteral("ts_Remote"));

    server = new QLineEdit(this);
    named(server, "txt_", "Server");
    server->setToolTip(QStringLiteral("标准SQL92服务器名称\n小数点【.】表示本机，可以用IP地址等连接到服务器。"));
    port = new QLineEdit(this);
    named(port, "txt_", "Port");
    // Room for a port with blanks around it as typed (" 1500 "): it is trimmed when read.
    port->setMaxLength(16);
    platform::narrowWhileTyping(port);
    port->setFixedWidth(72);
    port->setPlaceholderText(QStringLiteral("端口"));
    port->setToolTip(QStringLiteral("登录服务器的端口号，默认为1433。\n若填写了端口号，只能实用TCP/IP协议连接服务器。\n"
                                    "如果不填写，可以用其他协议连接服务器。"));
    user = new QLineEdit(this);
    named(user, "txt_", "User");
    user->setToolTip(QStringLiteral("登录服务器的用户名"));
    pass1 = new QLineEdit(this);
    named(pass1, "txt_", "Pass1");
    pass1->setToolTip(QStringLiteral("登录用户的口令"));
    pass2 = new QLineEdit(this);
    named(pass2, "txt_", "Pass2");
    pass2->setToolTip(QStringLiteral("再确认一次登录用户口令"));
    // Both password fields hide their text; TFrm_MDI::CheckInput compares the two before anything
    // is saved.
    for (QLineEdit* pass : {pass1, pass2})
        pass->setEchoMode(QLineEdit::Password);
    database = new QComboBox(this);
    named(database, "cbx_", "DataBase");
    database->setEditable(true);
    // The box is editable so any name can be typed; setDatabaseNames later replaces these two
    // starting items.
    database->addItems({QStringLiteral("master"), QStringLiteral("temp")});
    database->setToolTip(QStringLiteral("一般不需要选择"));
    refresh = new QToolButton(this);
    refresh->setObjectName(QStringLiteral("cmd_RefreshDB") + infix);
    refresh->setAutoRaise(true);
    refresh->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh"), platform::ImageList::glyphIcon(platform::Glyph::Refresh)));
    refresh->setToolTip(QStringLiteral("刷新"));
    trust = new QCheckBox(QStringLiteral("信任连接"), this);
    named(trust, "chk_", "Trust");
    encrypt = new QCheckBox(QStringLiteral("协议加密"), this);
    named(encrypt, "chk_", "Encrypt");

    auto* grid = new QGridLayout(this);
    auto label = [&](int row, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        grid->addWidget(l, row, 0, Qt::AlignRight);
    };
    label(0, "数据库服务器IP地址", server);
    grid->addWidget(server, 0, 1);
    grid->addWidget(port, 0, 2, 1, 2);
    label(1, "登 录 用 户:", user);
    grid->addWidget(user, 1, 1, 1, 3);
    label(2, "用 户 口 令:", pass1);
    grid->addWidget(pass1, 2, 1, 1, 3);
    label(3, "口 令 确 认:", pass2);
    grid->addWidget(pass2, 3, 1, 1, 3);
    label(4, "默认数据库名:", database);
    grid->addWidget(database, 4, 1, 1, 2);
    grid->addWidget(refresh, 4, 3);
    grid->addWidget(trust, 5, 1);
    grid->addWidget(encrypt, 5, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);

    // A setChecked that leaves the state unchanged emits no toggled signal, so code that loads a
    // stored value calls applyTrust itself as well.
    framework::ConnectCommand(trust, &QCheckBox::toggled, this, &ProfilePage::applyTrust);
}

QString ProfilePage::profileTitle() const
{
    return m_profile == 0 ? QStringLiteral("普通连接") : QStringLiteral("远程连接");
}

ProfileInput ProfilePage::input() const
{
    // pass2 is left out because it only confirms pass1. The database is the combo's current text,
    // so a typed name counts even when it is not in the list.
    return ProfileInput{server->text(),   port->text(),       user->text(),         pass1->text(),
                        database->currentText(), trust->isChecked(), encrypt->isChecked()};
}

void ProfilePage::applyTrust()
{
    // A checked trust box disables the user and both password editors; the text they hold is kept.
    const bool enabled = !trust->isChecked();
    for (QLineEdit* editor : {user, pass1, pass2})
        editor->setEnabled(enabled);
}

void ProfilePage::setDatabaseNames(const QStringList& names)
{
    // clear() empties an editable combo's text, and addItems would then show the first new name.
    // Saving the typed text first and putting it back keeps the user's entry.
    const QString typed = database->currentText();
    database->clear();
    database->addItems(names);
    database->setEditText(typed);
}

}  // namespace linkset

namespace linkset {

void ProfilePage::applyEditorStyle(const platform::GridStyle& style)
{
    // The refresh button and the check boxes are left unstyled.
    platform::ApplyEditorStyle(style, {server, port, user, pass1, pass2, database});
}

}  // namespace linkset
