// A name still in a cell editor of a master window's grid when the window
// closes is in the record the close question asks about; every answer does
// what it says.
#include "MasterDataFixture.h"

#include "DataGrid.h"
#include "DatasetModel.h"
#include "TFrm_FitType.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace masterdata;
using masterdata::test::MasterDataTest;

// Each pass reseeds FitType with one row and opens a new window, so the name one answer stores or
// drops never carries into the next pass.
TEST_F(MasterDataTest, ClosingWithAGridCellBeingTypedAsksAboutIt)
{
    using platform::DialogButton;
    for (DialogButton answer : {DialogButton::Yes, DialogButton::No, DialogButton::Cancel}) {
        SCOPED_TRACE(int(answer));
        exec(QStringLiteral("Delete From FitType"));
        exec(QStringLiteral("Insert Into FitType (sID, OutID, sName, sUseage, lEnable) "
                            "Values ('00001', '00001', '西药', '1201013', 1)"));
        auto* window = open<TFrm_FitType>();
        auto* grid = part<platform::DataGrid>(window, "DGrid_M");
        ASSERT_NE(grid, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        grid->setFocus();
        grid->setCurrentIndex(grid->datasetModel()->index(0, grid->columnOfField(QStringLiteral("sName"))));
        // Typing a letter while the sName cell is current starts an edit in place, and the check
        // below confirms a QLineEdit editor holds the focus, so "Z" exists only in that editor
        // when close() runs.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));  // opens the cell's editor
        ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        dialogs.answerMessage(answer);

        // The guard lets the cleanup below touch the window only if it still exists after close().
        QPointer<QWidget> guard(window);
        const bool closed = window->close();

        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("数据还没有保存")));
        // Clearing the log means the next pass again expects exactly one message.
        dialogs.clearLog();
        EXPECT_EQ(closed, answer != DialogButton::Cancel);
        EXPECT_EQ(scalar(QStringLiteral("Select sName From FitType")).toString(),
                  answer == DialogButton::Yes ? QStringLiteral("Z") : QStringLiteral("西药"));
        // After Cancel the row is still being edited; cancelling it first lets the second close
        // succeed with no queued answer.
        if (guard && !closed) {
            grid->dataset()->cancel();
            EXPECT_TRUE(window->close());
        }
    }
}
