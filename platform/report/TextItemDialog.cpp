/*
 * Builds the dialog that edits one printed text. The constructor fills a plain-text box and
 * connects OK, Cancel and Ctrl+Enter to accept or reject; text returns the box's current content.
 */
#include "TextItemDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace platform::report {

TextItemDialog::TextItemDialog(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TextItemDialog"));
    setWindowTitle(QStringLiteral("修改文本"));
    auto* hint = new QLabel(QStringLiteral("只改这份报表的打印内容，不改报表模板。Ctrl+Enter 确定。"), this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("ed_ItemText"));
    m_edit->setPlainText(text);
    // Everything is selected so typing replaces it; Tab moves focus instead of inserting a tab
    // character.
    m_edit->selectAll();
    m_edit->setTabChangesFocus(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both Ctrl+Return and Ctrl+keypad Enter accept, since Return and Enter are different key
    // codes.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QDialog::accept);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    // A stretch of 1 gives the edit box all extra height when the dialog grows.
    layout->addWidget(m_edit, 1);
    layout->addWidget(buttons);
    resize(420, 200);
    m_edit->setFocus();
}

QString TextItemDialog::text() const
{
    return m_edit->toPlainText();
}

}  // namespace platform::report
