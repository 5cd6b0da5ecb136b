#include "ModalMessages.h"

#include "QtDialogService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace clinictest {

namespace {

// Tries again on the next turn of the box's loop until the box has the focus
// (activation arrives as an event of that loop); a few turns at most.
void answerWhenFocused(QPointer<QMessageBox> box, std::function<void(QMessageBox&)> answer, int turnsLeft)
{
    QTimer::singleShot(0, [box, answer, turnsLeft] {
        if (!box || !box->isVisible())
            return;
        QWidget* focus = QApplication::focusWidget();
        const bool focused = focus && box->isAncestorOf(focus);
        if (!focused && turnsLeft > 0) {
            answerWhenFocused(box, answer, turnsLeft - 1);
            return;
        }
        if (!focused) {
            box->activateWindow();
            if (box->defaultButton())
                box->defaultButton()->setFocus();
        }
        answer(*box);
    });
}

}  // namespace

ModalMessages::~ModalMessages()
{
    if (&platform::DialogService::instance() == this)
        platform::DialogService::setInstance(earlier);
}

platform::DialogButton ModalMessages::message(const QString& text, const QString& caption,
                                              platform::DialogIcon icon,
                                              const QList<platform::DialogButton>& buttons,
                                              platform::DialogButton defaultButton,
                                              const QString& details)
{
    // Logged and answered by the script; the box then shows that answer.
    const platform::DialogButton planned =
        ScriptedDialogs::message(text, caption, icon, buttons, defaultButton, details);
    QPointer<QWidget> window = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, window);
    box.setDetailedText(details);
    for (platform::DialogButton b : buttons.isEmpty() ? QList<platform::DialogButton>{platform::DialogButton::Ok}
                                                      : buttons) {
        QPushButton* button = box.addButton(platform::QtDialogService::standardButton(b));
        if (b == defaultButton || b == planned)
            box.setDefaultButton(button);  // Enter gives the planned answer
        if (b == platform::DialogButton::Ok)
            button->setText(QStringLiteral("确定"));
    }
    const Answer how = m_how;
    answerWhenFocused(&box, [how, planned](QMessageBox& shown) {
        if (how == Answer::EnterKey) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (QAbstractButton* button = shown.button(platform::QtDialogService::standardButton(planned))) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            shown.reject();
        }
    }, 20);
    box.exec();
    // The window system gives the activation back to the window underneath.
    if (window && window->isVisible()) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return planned;
}

}  // namespace clinictest
