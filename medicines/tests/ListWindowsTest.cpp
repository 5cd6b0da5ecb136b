// The medicine search and the count per category: what each lists, their
// columns and footers, and the finds through the base-data picker.
#include "MedicinesTestSupport.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "GridFooter.h"
#include "TFrm_FindMedical.h"
#include "TFrm_MDI.h"
#include "TFrm_MDTypeCount.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QImage>
#include <QTest>
#include <QToolButton>

using medicines::TFrm_FindMedical;
using medicines::TFrm_MDTypeCount;

namespace {

struct ListWindows : ::testing::Test {
    medtest::ScriptedDialogs dialogs;
    medtest::Installation inst;
    std::unique_ptr<medtest::Program> program;

    void SetUp() override
    {
        inst.addRegister();
        program = std::make_unique<medtest::Program>(inst);
    }

    TFrm_FindMedical& search()
    {
        program->window().Mnu_MainQuery_SearchClick();
        return *medicines::Frm_FindMedical;
    }
    TFrm_MDTypeCount& count()
    {
        program->window().Mnu_MainQuery_TypeClick();
        return *medicines::Frm_MDTypeCount;
    }
};

/// Captions of the grid's visible columns, left to right.
QStringList visibleCaptions(const platform::DataGrid& grid)
{
    QStringList captions;
    const QAbstractItemModel* model = grid.model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!grid.isColumnHidden(column))
            captions << model->headerData(column, Qt::Horizontal).toString();
    }
    return captions;
}

/// Pixels of the picture darker than mid-grey: the caption's ink and the picture's.
int darkPixels(const QImage& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

QString currentKey(const TFrm_FindMedical& window)
{
    return window.Qry_Main->value(QStringLiteral("sID")).toString();
}

}  // namespace

TEST_F(ListWindows, MedicineListShowsItsLabelledColumnsAndCountsTheMedicines)
{
    TFrm_FindMedical& window = search();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("药品查询"));
    EXPECT_FALSE(window.Qry_Main->isOpen());  // nothing is read before "刷新"

    window.cmd_Refresh->click();
    const platform::DataGrid& grid = *window.Grd_Main;
    EXPECT_EQ(grid.model()->rowCount(), 12);
    EXPECT_EQ(visibleCaptions(grid),
              QStringList({QStringLiteral("序号"), QStringLiteral("编号"), QStringLiteral("物品类别"),
                           QStringLiteral("自定义码"), QStringLiteral("名称"), QStringLiteral("简码"),
                           QStringLiteral("别名"), QStringLiteral("别名简码"), QStringLiteral("规格"),
                           QStringLiteral("单位"), QStringLiteral("类别码")}));
    // Position 2 counts the hidden columns too; hidden ones stay in the grid.
    EXPECT_EQ(grid.columnOfField(QStringLiteral("sFitTypeName")), 2);
    EXPECT_GE(grid.columnOfField(QStringLiteral("nPrice")), 0);
    EXPECT_EQ(grid.footer()->text(QStringLiteral("sID")), QStringLiteral("12.00"));
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 4)).testFlag(Qt::ItemIsEditable));

    // A second refresh reads again and keeps the arrangement.
    inst.addMedicine(QStringLiteral("YP0000000013"), QStringLiteral("复方甘草片"), QStringLiteral("00001"),
                     QStringLiteral("FFGC"));
    window.cmd_Refresh->click();
    EXPECT_EQ(grid.footer()->text(QStringLiteral("sID")), QStringLiteral("13.00"));
    EXPECT_EQ(grid.columnOfField(QStringLiteral("sFitTypeName")), 2);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ListWindows, CountShowsCategoriesWithMedicinesAndTotalsThem)
{
    TFrm_MDTypeCount& window = count();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("药品分类统计"));
    EXPECT_FALSE(window.cmd_View->isVisible());
    EXPECT_FALSE(window.cmd_Print->isVisible());
    EXPECT_TRUE(window.cmd_Quit->isVisible());

    window.cmd_Refresh->click();
    const platform::DataGrid& grid = *window.Grd_Main;
    EXPECT_EQ(visibleCaptions(grid),
              QStringList({QStringLiteral("类别名称"), QStringLiteral("数量"), QStringLiteral("编号")}));
    QStringList rows;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        rows << grid.model()->index(row, 0).data().toString() + u'=' + grid.model()->index(row, 1).data().toString();
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("中成药=4"), QStringLiteral("西药=8")}));
    // Counts too are shown as the footer's default format has them.
    EXPECT_EQ(grid.footer()->text(QStringLiteral("nCount")), QStringLiteral("12.00"));
    EXPECT_EQ(grid.footer()->text(QStringLiteral("sBaseID")), QStringLiteral("2.00"));
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The tool bars' buttons keep their 73 × 36 pixels and show picture and
// caption whole in either Chinese font: the same button drawn taller shows
// no more of them.
TEST_F(ListWindows, ToolBarButtonsShowTheirCaptionsWhole)
{
    for (QWidget* window : {static_cast<QWidget*>(&search()), static_cast<QWidget*>(&count())}) {
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        ASSERT_NE(bar, nullptr);
        int buttons = 0;
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (button->text().isEmpty() || !button->isVisibleTo(bar))
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            ++buttons;
            EXPECT_EQ(button->size(), QSize(73, 36));
            EXPECT_GE(bar->contentsRect().height(), button->height()) << "the bar cuts its buttons";
            const int shown = darkPixels(button->grab().toImage());
            button->setFixedSize(73, 100);
            const int whole = darkPixels(button->grab().toImage());
            button->setFixedSize(73, 36);
            EXPECT_GE(shown, whole * 95 / 100) << "the caption or the picture is cut";
            EXPECT_GE(button->iconSize().height(), 12) << "the picture is still a picture";
        }
        EXPECT_GE(buttons, 2);
    }
}

TEST_F(ListWindows, FindsDoNothingBeforeTheFirstRefresh)
{
    TFrm_FindMedical& window = search();
    window.cmd_Find1->click();
    window.cmd_Find2->click();
    // No picker was opened: the script had no answer for one.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ListWindows, FindsMoveToThePickedMedicineOrSayItIsNotListed)
{
    struct Case {
        const char* name;
        bool alias;          // "&2别名查找" rather than "&F简码查找"
        const char* typed;   // typed into the picker's search box
        int offered;         // rows the picker then offers
        bool take;           // OK rather than Cancel
        const char* landsOn; // the key the list then stands on; nullptr: unmoved
        bool notListed;      // "无此药品"
    };
    const Case cases[] = {
        {"short code", false, "LWDH", 1, true, "YP0000000010", false},
        {"alias code", true, "DHW", 1, true, "YP0000000010", false},
        // The alias search looks at the alias short code alone, the other never.
        {"short code in the alias search", true, "LWDH", 0, false, nullptr, false},
        {"alias code in the short-code search", false, "KGCJ", 0, false, nullptr, false},
        {"alias of a medicine without category", true, "GDYP", 1, true, nullptr, true},
        {"cancelled", false, "BLGK", 1, false, nullptr, false},
    };
    TFrm_FindMedical& window = search();
    window.cmd_Refresh->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearLog();
        window.Qry_Main->first();
        const QString before = currentKey(window);
        dialogs.answerModal([&](QDialog& d) {
            medtest::child<QLineEdit>(d, QStringLiteral("txt_Search"))->setText(QString::fromLatin1(c.typed));
            EXPECT_EQ(medtest::child<QTableView>(d, QStringLiteral("Grd_Base"))->model()->rowCount(), c.offered);
            medtest::child<QPushButton>(d, QString::fromLatin1(c.take ? "cmd_OK" : "cmd_Cancel"))->click();
            return int(QDialog::Rejected);
        });
        if (c.notListed)
            dialogs.expectMessage();
        (c.alias ? window.cmd_Find2 : window.cmd_Find1)->click();

        EXPECT_EQ(currentKey(window), c.landsOn ? QString::fromLatin1(c.landsOn) : before);
        EXPECT_EQ(dialogs.messages(), c.notListed ? QStringList{QStringLiteral("无此药品")} : QStringList());
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
    }
}

TEST_F(ListWindows, AltKeysOfTheToolBarWorkFromTheGridOfTheirOwnWindowOnly)
{
    // Two search windows: the keys reach the one the focus is in.
    TFrm_FindMedical& first = search();
    TFrm_FindMedical& second = search();
    program->window().show();
    medtest::processEvents();
    second.Grd_Main->setFocus();
    QTest::keyClick(second.Grd_Main, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(second.Qry_Main->isOpen());
    EXPECT_FALSE(first.Qry_Main->isOpen());

    QPointer<TFrm_FindMedical> firstWindow(&first);
    first.Grd_Main->setFocus();
    QTest::keyClick(first.Grd_Main, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(first.Qry_Main->isOpen());
    QTest::keyClick(first.Grd_Main, Qt::Key_Q, Qt::AltModifier);   // "&Q返回上级"
    medtest::processEvents();
    EXPECT_TRUE(firstWindow.isNull());
    EXPECT_TRUE(dialogs.shown().empty());
}
