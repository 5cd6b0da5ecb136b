#pragma once
// The capture window over a fresh installation and the test pattern, for the
// window's tests: the window opened on a camera whose frames change only
// when the test says so, its buttons clicked and its editors typed into as a
// user does, and the database read back through a connection of its own.
#include "PhotoSession.h"
#include "TFrm_main.h"
#include "TMyShape.h"

#include "InstallationBuilder.h"
#include "NamedChild.h"
#include "ProcessEvents.h"
#include "ProgramLauncher.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TestPatternSource.h"
#include "VideoSources.h"

#include "Connection.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace framegrab::test {

struct FakeLauncher : platform::ProgramLauncher {
    QStringList opened;
    bool opens = true;  ///< false: as where no file manager is installed
    bool startDetached(const QString& file) override { opened << file; return opens; }
    bool openFolder(const QString& folder) override { opened << folder; return opens; }
};

struct PatternOnly : platform::video::VideoSources {
    mutable platform::video::TestPatternSource* last = nullptr;
    std::vector<std::unique_ptr<platform::video::VideoSource>> list() const override
    {
        std::vector<std::unique_ptr<platform::video::VideoSource>> sources;
        auto source = std::make_unique<platform::video::TestPatternSource>();
        last = source.get();
        sources.push_back(std::move(source));
        return sources;
    }
};

struct NoDevices : platform::video::VideoSources {
    std::vector<std::unique_ptr<platform::video::VideoSource>> list() const override { return {}; }
};

class CaptureWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString base = dir.filePath(QStringLiteral("inst"));
    QString desk = base + QStringLiteral("/framegrab");
    clinictest::ScriptedDialogs dialogs;
    FakeLauncher launcher;
    PatternOnly pattern;
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    std::unique_ptr<TFrm_main> w;

    void SetUp() override { InstallationBuilder(base).build(); }

    TFrm_main* open(const platform::video::VideoSources& sources)
    {
        w = std::make_unique<TFrm_main>(
            TFrm_main::Environment{desk, &sources, &launcher, [this] { return now; }});
        w->show();
        clinictest::processEvents();
        return w.get();
    }
    TFrm_main* openWithCamera()
    {
        open(pattern);
        w->findChild<QAction*>(QStringLiteral("mnu_Device_0"))->trigger();
        pattern.last->stop();  // frames change only when the test says so
        pattern.last->setFrameNumber(3);
        w->findChild<QLabel*>(QStringLiteral("VideoWindow"))->setPixmap(
            QPixmap::fromImage(pattern.last->latestFrame()));
        return w.get();
    }
    void click(const char* name) { QTest::mouseClick(clinictest::child<QPushButton>(*w, QString::fromLatin1(name)), Qt::LeftButton); }
    void type(const char* name, const QString& text)
    {
        auto* edit = clinictest::child<QLineEdit>(*w, QString::fromLatin1(name));
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void dragFrameBy(int dx)
    {
        QTest::mousePress(w->shape, Qt::LeftButton, {}, QPoint(50, 50));
        QMouseEvent move(QEvent::MouseMove, QPointF(50 + dx, 50), w->shape->mapToGlobal(QPointF(50 + dx, 50)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->shape, &move);
        QTest::mouseRelease(w->shape, Qt::LeftButton, {}, QPoint(50 + dx, 50));
    }
    void saveQuietly()
    {
        w->mm_print->setChecked(false);
        dialogs.expectMessage();  // 保存完成
        click("btn_Save");
    }
    /// A connection of the test's own, opened afresh at each call.
    platform::Connection& db()
    {
        m_db = std::make_unique<platform::Connection>();
        m_db->setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1/SysData.MDB").arg(desk));
        m_db->open();
        return *m_db;
    }
    QByteArray storedPicture(const QString& id)
    {
        return db().scalar(QStringLiteral("select oPicture from VidioBill where sID = :id"), {{QStringLiteral("id"), id}}).toByteArray();
    }
    /// Which record holds which picture bytes (empty: none).
    std::map<QString, QByteArray> picturesStored()
    {
        std::map<QString, QByteArray> pictures;
        QSqlQuery q = db().exec(QStringLiteral("select sID, oPicture from VidioBill"));
        while (q.next())
            pictures[q.value(0).toString()] = q.value(1).toByteArray();
        return pictures;
    }
    /// A record stored by another session, with a photo of one colour; its BMP bytes.
    QByteArray storeRecord(const QString& id, const QColor& colour)
    {
        QImage photo(TMyShape::kWidth, TMyShape::kHeight, QImage::Format_RGB888);
        photo.fill(colour);
        const QByteArray bytes = PhotoSession::BmpBytes(photo);
        db().exec(QStringLiteral("insert into VidioBill (sID, shospital, oPicture) values (:id, :h, :p)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("h"), QStringLiteral("H") + id}, {QStringLiteral("p"), bytes}});
        return bytes;
    }
    /// The modal window active and the focus in its child of that name, as
    /// the user clicks into it; the child.
    template <typename Widget>
    static Widget* focusIn(QDialog& dialog, const char* name)
    {
        dialog.activateWindow();
        // Activation arrives as an event of the window's own loop.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        auto* child = clinictest::child<Widget>(dialog, QString::fromLatin1(name));
        child->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), child);
        return child;
    }
    /// A key pressed as the user does: to the widget that has the focus.
    void press(Qt::Key key)
    {
        w->activateWindow();
        clinictest::processEvents();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : w->txt_sID, key);
        clinictest::processEvents();
    }
    /// The photo the window shows for the record (img_save), as stored pictures compare.
    QImage photoShown() const { return w->img_save->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    static QImage asShown(const QByteArray& picture)
    {
        return QImage::fromData(picture).convertToFormat(QImage::Format_RGB32);
    }
    QByteArray pictureFile() const
    {
        QFile file(w->files().pictureFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// A photo of the current frame, cropped at that left edge, on the sheet.
    void takePhoto(int frameNumber, int left)
    {
        pattern.last->setFrameNumber(frameNumber);
        w->VideoWindow->setPixmap(QPixmap::fromImage(pattern.last->latestFrame()));
        click("btn_ReWork");  // the live video, whatever was shown
        click("btn_Run");
        dragFrameBy(left - w->shape->x());
    }

private:
    std::unique_ptr<platform::Connection> m_db;
};

}  // namespace framegrab::test
