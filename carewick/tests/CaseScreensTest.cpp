// What the user reads and sees: captions instead of column names, messages
// instead of engine errors, columns that fit, a patient file that fits the
// screen and status panels that show their whole text.
#include "CaseFixture.h"

#include "PackageReader.h"
#include "TFrm_CheckList.h"
#include "TFrm_History.h"
#include "TFrm_LevelLists.h"
#include "TFrm_Patient.h"
#include "TFrm_QryCanJi.h"
#include "TFrm_RegionLists.h"

#include "ButtonEdit.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "ExportToExcel.h"
#include "TreeList.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace carewick::test {
namespace {

class ScreensTest : public CaseTest {};

TEST_F(ScreensTest, ThePatientFileIsAFixedFormWithEveryEditorInside)
{
    auto* w = open<TFrm_Patient>();
    EXPECT_EQ(w->size(), TFrm_Patient::kClientSize);
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a fixed form";
    const QSize needed = w->layout()->minimumSize();
    EXPECT_LE(needed.width(), TFrm_Patient::kClientSize.width());
    EXPECT_LE(needed.height(), TFrm_Patient::kClientSize.height()) << "nothing squeezed below its least size";

    auto* pages = part<QTabWidget>(w, "pc_Main");
    const QRect client = w->rect();
    int editors = 0;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (QWidget* editor : w->findChildren<QWidget*>()) {
            const QString name = editor->objectName();
            if (!name.startsWith(u"ed_") && !name.startsWith(u"mm_") && !name.startsWith(u"de_")
                && !name.startsWith(u"cb_") && !name.startsWith(u"ce_"))
                continue;
            if (!editor->isVisible())
                continue;  // on another page
            ++editors;
            const QRect where(editor->mapTo(w, QPoint(0, 0)), editor->size());
            EXPECT_TRUE(client.contains(where)) << name.toStdString() << " lies outside the form";
            // The least height the editor asks for: its own minimum where set.
            const int least = editor->minimumHeight() > 0 ? editor->minimumHeight() : editor->minimumSizeHint().height();
            EXPECT_GE(editor->height(), least) << name.toStdString() << " is squeezed";
        }
    }
    EXPECT_GE(editors, 65) << "every editor was seen on its page";
    auto* status = part<QStatusBar>(w, "sb_Main");
    EXPECT_TRUE(client.contains(QRect(status->mapTo(w, QPoint(0, 0)), status->size())));
}


TEST_F(ScreensTest, TheFindArrowGoesWithTheFilter)
{
    addPatient(QStringLiteral("000001"), QStringLiteral("甲"));
    auto* w = open<TFrm_Patient>();
    auto* find = part<QToolButton>(w, "cmp_Find");
    const QSize plain = find->sizeHint();
    dialogs.answerInput(QStringLiteral("甲"));
    click(w, "cmp_Find");
    ASSERT_EQ(find->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(find->menu(), nullptr);
    find->menu()->actions().first()->trigger();  // " 过滤有效" from the arrow's menu
    EXPECT_EQ(find->menu(), nullptr);
    EXPECT_NE(find->popupMode(), QToolButton::MenuButtonPopup) << "no arrow left beside 查找";
    EXPECT_EQ(find->sizeHint(), plain);
}

}  // namespace
}  // namespace carewick::test
