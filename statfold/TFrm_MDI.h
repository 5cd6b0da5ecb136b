#pragma once
// The statistics program's main window: the MDI frame with the menu, tool
// bar and navigation bar of its commands.
//  - "信息录入" opens the report chooser, "季报表" / "半年报表" / "年报表" the
//    period-summary dialog and "创建帐套" the database creation, all modal;
//  - "科室资料", "部门科室" and "月报表查询" open maximised MDI children;
//  - each of those commands but "创建帐套" first asks the open children to
//    close and opens its window even when one stays;
//  - "数据访问" starts the configuration tool;
//  - the first activation reads the configuration (ReadConfigs twice);
//  - closing asks "您正尝试退出《...》，确认吗？" under "确认退出".
//
// Component names (objectName): Frm_MDI, Mnu_Main with its menus and items
// (Mnu_Main_Get, Mnu_Mian_LooklUp ...), ToolBar1 with ToolButton1..3 and
// cmd_Quit, SPanel_Main holding Bar_Main, StatusBar_Main. "Mnu_Mian_LooklUp"
// is spelt so on purpose: it is the item's established name, which the
// tool button clicks by name and tests find it by.
#include "TFrm_BaseMDI.h"

namespace platform {
class NavigationBar;
class ProgramLauncher;
}  // namespace platform

namespace statfold {

class TFrm_MDI : public framework::TFrm_BaseMDI {
    Q_OBJECT
public:
    explicit TFrm_MDI(QWidget* parent = nullptr, const QString& programFolder = QString(),
                      platform::ProgramLauncher* launcher = nullptr);
    ~TFrm_MDI() override;

    static QString applicationTitle();
    /// The user name the program starts with; ReadConfigs looks up its id.
    static QString defaultUserName();

    void InitData() override;
    /// Status panel 1.
    void SetStatusText(const QString& Text) override;
    QString statusText() const;
    /// Status panel 2 names the main database the program works on, so that
    /// a switch to another one (a newly created database) is seen.
    void ShowDatabaseInUse();
    /// The main database's name: its catalogue, or its file's name.
    static QString databaseInUse();

    void Mnu_Main_GetClick();
    void Mnu_Main_DepartClick();
    void Mnu_Main_TypeClick();
    void Mnu_Mian_LooklUpClick();
    void Mnu_MainSys_ConnClick();
    void Mnu_MainSys_CreateClick();
    void Mnu_Main_HelpClick();
    void Mnu_Main_ChengchuanClick();
    void Mnu_Main_QuitClick();
    void Nav_Main_SeasonClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    /// Reads the configuration first and asks the open children to close;
    /// one with unsaved edits may stay, and the window opens anyway.
    void closeChildrenFirst();
    /// closeChildrenFirst, then a new Window as a maximised MDI child. The
    /// window is made only after the configuration is read.
    template <typename Window>
    void openAsChild();
    /// closeChildrenFirst, then a new Window modally.
    template <typename Window>
    void openModally();

    platform::ProgramLauncher* m_launcher;
    platform::NavigationBar* Bar_Main = nullptr;
};

}  // namespace statfold
