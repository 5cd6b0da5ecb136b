/*
 * Checks that NavigationBar makes each added group a page, with the first group added becoming
 * current, and that addItem puts a tool button on its group's page under the given object name. An
 * item for a group index that doesn't exist gives nullptr, clicking an item runs its command, and
 * an item added with an empty command does nothing when clicked.
 */
#include "WidgetTestSupport.h"

#include "NavigationBar.h"

#include <QToolButton>

using platform::NavigationBar;

TEST(NavigationBar, ItemsStandInTheirGroupAndRunTheirCommand)
{
    NavigationBar bar;
    const int bills = bar.addGroup(QStringLiteral("票据业务"));
    const int base = bar.addGroup(QStringLiteral("基础资料"), QStringLiteral("Bar_MainGroup2"));
    EXPECT_EQ(bar.currentIndex(), bills);
    EXPECT_EQ(bar.widget(base)->objectName(), QStringLiteral("Bar_MainGroup2"));

    QStringList ran;
    QToolButton* section = bar.addItem(base, QStringLiteral("Bar_MainItem3"), QStringLiteral("科室资料"),
                                       [&ran] { ran << QStringLiteral("section"); });
    QToolButton* idle = bar.addItem(bills, QStringLiteral("Bar_MainItem1"), QStringLiteral("门诊收据"), {});
    // Only two groups were added, so index 2 names no group and addItem returns nullptr instead of
    // a button.
    EXPECT_EQ(bar.addItem(2, QStringLiteral("Bar_MainItem9"), QStringLiteral("无此分组"), [] {}), nullptr);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(section->parentWidget(), bar.widget(base));
    EXPECT_EQ(bar.findChild<QToolButton*>(QStringLiteral("Bar_MainItem3")), section);
    EXPECT_TRUE(section->icon().isNull());

    idle->click();  // an item without a command does nothing
    section->click();
    EXPECT_EQ(ran, QStringList{QStringLiteral("section")});
}
