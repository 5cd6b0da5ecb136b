#pragma once
// Text typed as a clerk types it: key by key to one widget, and a character
// outside ASCII (a full-width digit or Chinese from an input method) as a key
// event carrying it.
#include <QString>
#include <QTest>
#include <QWidget>

namespace clinictest {

inline void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace clinictest
