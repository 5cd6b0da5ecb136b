/*
 * Checks how ChildWindowHost hosts a window in an MDI area with showMaximized and frameOf, and in
 * a modal run with execModal and closeWithResult. The test window counts close queries and can
 * refuse them, and its destructor increments g_destroyed, which the fixture resets. Together these
 * catch a window that is asked twice, freed twice or never freed. Modal runs are answered by
 * dialogs.answerModal, whose callback runs while the dialog is up. flushDeferredDeletes then
 * delivers pending deleteLater events so that deferred frees are counted too.
 */
#include "WidgetTestSupport.h"

#include "ChildWindowHost.h"
#include "ModalFrame.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

using namespace platform;

namespace {

// Counts ChildWindow destructions across a test, reset by each fixture.
int g_destroyed = 0;

/// A child window that counts its close queries and can refuse them.
class ChildWindow : public QWidget {
public:
    ChildWindow()
    {
        setObjectName(QStringLiteral("TFrm_Test"));
        setWindowTitle(QStringLiteral("测试窗口"));
        new QVBoxLayout(this);
        layout()->addWidget(new QLineEdit(this));
    }
    ~ChildWindow() override { ++g_destroyed; }

    int closeQueries = 0;
    bool refuse = false;

protected:
    // Counts every close request and accepts it unless refuse is set.
    void closeEvent(QCloseEvent* event) override
    {
        ++closeQueries;
        event->setAccepted(!refuse);
    }
};

struct HostingTest : widgettest::WidgetTest {
    QMainWindow main;
    QMdiArea* area = new QMdiArea;

    HostingTest()
    {
        g_destroyed = 0;
        main.setCentralWidget(area);
        main.show();
    }

    // Delivers only DeferredDelete events, so objects passed to deleteLater die without running a
    // full event loop.
    static void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace

TEST_F(HostingTest, MdiChildIsFreedOnceWhenItClosesItself)
{
    QPointer<ChildWindow> window = new ChildWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);  // the frame alone frees it
    QPointer<QMdiSubWindow> frame = ChildWindowHost::showMaximized(*area, window);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(ChildWindowHost::frameOf(window), frame.data());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("测试窗口"));

    // close asks the window once, and the frame must not ask again as it goes away.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->closeQueries, 1);
    flushDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(HostingTest, ClosingTheMdiFrameAsksTheWindowOnce)
{
    QPointer<ChildWindow> window = new ChildWindow;
    QPointer<QMdiSubWindow> frame = ChildWindowHost::showMaximized(*area, window);
    window->refuse = true;
    // Closing the frame forwards the question to the window, which refuses. The frame stays
    // visible and the window is asked once.
    EXPECT_FALSE(frame->close());
    flushDeferredDeletes();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(window->closeQueries, 1);

    window->refuse = false;
    // closeAllSubWindows asks a second time and is accepted. Window and frame are freed even
    // though WA_DeleteOnClose was not set.
    area->closeAllSubWindows();
    EXPECT_EQ(window->closeQueries, 2);
    flushDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(HostingTest, ModalWindowIsFreedRightAfterItsRun)
{
    QPointer<ChildWindow> window = new ChildWindow;
    bool sawWindowInRun = false;
    dialogs.answerModal([&](QDialog& dialog) {
        sawWindowInRun = dialog.findChild<ChildWindow*>() == window.data() && window->isVisible();
        // closeWithResult ends the run from inside with Accepted, and the callback's own return
        // value is ignored.
        EXPECT_TRUE(ChildWindowHost::closeWithResult(window, QDialog::Accepted));
        return QDialog::Rejected;  // not used: the window ended the run itself
    });
    int seenBeforeFree = -1;
    // The callback runs after the run but before the free. It records r only if the window still
    // exists and -2 otherwise.
    const int result = ChildWindowHost::execModal(window, &main, [&](int r) {
        seenBeforeFree = window.isNull() ? -2 : r;
    });
    EXPECT_TRUE(sawWindowInRun);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(seenBeforeFree, QDialog::Accepted);
    EXPECT_TRUE(window.isNull());  // no event loop needed
    EXPECT_EQ(g_destroyed, 1);
    flushDeferredDeletes();
    EXPECT_EQ(g_destroyed, 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // The shown record carries the window's objectName as text and its title as caption.
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("TFrm_Test"));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("测试窗口"));
}

TEST_F(HostingTest, ModalWindowThatRefusesStaysUntilTheRunEnds)
{
    QPointer<ChildWindow> window = new ChildWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    dialogs.answerModal([&](QDialog& dialog) {
        window->refuse = true;
        EXPECT_FALSE(dialog.close());  // the frame asks the window, which says no
        EXPECT_TRUE(dialog.isVisible());
        window->refuse = false;
        // Once the window accepts its own close the dialog hides, and the run ends with Rejected
        // because no result was set.
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(dialog.isVisible());
        return QDialog::Accepted;
    });
    const int result = ChildWindowHost::execModal(window, &main);
    EXPECT_EQ(result, QDialog::Rejected);  // closed by the window without a result
    EXPECT_TRUE(window.isNull());
    flushDeferredDeletes();
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(HostingTest, ModalWindowsOpenCentredOnTheScreen)
{
    // The owner sits in the screen's corner, as a bare X server leaves windows.
    main.setGeometry(0, 0, 300, 200);
    // Runs once with the main window as owner and once with no owner.
    for (QWidget* owner : {static_cast<QWidget*>(&main), static_cast<QWidget*>(nullptr)}) {
        auto* window = new ChildWindow;
        window->resize(400, 250);
        QPoint offCentre(-1, -1);
        dialogs.answerModal([&](QDialog& dialog) {
            const QRect screen = dialog.screen()->availableGeometry();
            // Offset of the dialog frame's centre from the centre of the available screen area. A
            // Manhattan distance of at most 1 pixel passes.
            offCentre = dialog.frameGeometry().center() - screen.center();
            return int(QDialog::Rejected);
        });
        ChildWindowHost::execModal(window, owner);
        EXPECT_LE(offCentre.manhattanLength(), 1) << (owner ? "with owner" : "without owner");
    }
}
