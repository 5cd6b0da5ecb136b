#pragma once
// The menus, tool bar, picture band, navigation bar and status bar of a
// version-1 main window, built from constant tables the program keeps beside
// its handlers. Menu items run a handler of the window; the tool bar and the
// navigation bar click a menu item by its name, so each command has one
// handler wherever it is offered. Component names are the classic ones:
// Mnu_Main (the menu bar), ToolBar1, ToolBar2 with gif_Main, Bar_Main,
// StatusBar1; menus, items and buttons are named by their rows.
//
// A child window (a bill window) builds its own menu bar and tool bar from
// the same tables: BuildWindowMenu, AddWindowTools.
#include "Glyph.h"
#include "WindowCommand.h"

#include <QIcon>
#include <QList>
#include <QSize>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QPixmap;
class QToolBar;
class QWidget;

namespace platform {
class NavigationBar;
}

namespace framework {

class TFrm_BaseMDI;

/// An item of a menu (or of the menu bar itself). Captions and hints are UTF-8.
struct MenuItem {
    const char* name;
    const char* caption = nullptr;  ///< null: a separator (tool bars built by AddWindowTools)
    WindowCommand command = {};     ///< empty: the item does nothing
    const char* hint = nullptr;     ///< shown in the status bar
    bool visible = true;
    bool separatorBefore = false;
    const char* shortcut = nullptr;  ///< key in QKeySequence's portable form ("Ctrl+Ins")
    int image = -1;                  ///< picture of the data module's image list; -1: none
    platform::Glyph glyph = platform::Glyph::None;  ///< drawn picture, instead of an image
};

struct Menu {
    const char* name;  ///< names the menu and its entry on the bar
    const char* caption;
    std::span<const MenuItem> items;
};

/// A button of the tool bar.
struct ToolCommand {
    const char* name;
    const char* hint;
    platform::Glyph glyph;
    const char* menu;  ///< the menu item it clicks; null: it closes the window
};

/// How the tool bar looks; a size of 0 is left as Qt lays it out.
struct ToolBarLook {
    int glyphSize;         ///< the pictures are drawn this large
    int iconSize = 0;      ///< and shown this large
    int buttonWidth = 0;
    int buttonHeight = 0;
    int barHeight = 0;     ///< of the tool bar and the picture band
};

struct NavigationGroup {
    const char* caption;
    const char* name = nullptr;  ///< of the group's page, when it has one
};

/// An item of the navigation bar.
struct NavigationItem {
    int group;  ///< index into the groups
    const char* name;
    const char* caption;
    const char* menu;  ///< the menu item it clicks
    platform::Glyph glyph = platform::Glyph::None;  ///< None: no picture yet
};

/// A sunken panel of the status bar.
struct StatusPanel {
    int width;
    const char* text;
};

/// The menu bar: the menus in order, then barItem on the bar itself.
void BuildMenuBar(TFrm_BaseMDI& window, std::span<const Menu> menus, const MenuItem& barItem);
/// The menu bar with the menus alone.
void BuildMenuBar(TFrm_BaseMDI& window, std::span<const Menu> menus);
/// ToolBar1, one button per command.
QToolBar* BuildToolBar(TFrm_BaseMDI& window, std::span<const ToolCommand> commands, const ToolBarLook& look);
/// ToolBar2, holding the picture gif_Main at its own size.
QToolBar* BuildPictureBand(TFrm_BaseMDI& window, const QPixmap& picture, const ToolBarLook& look);
/// Bar_Main with its groups and items, the first group open; the window places it.
platform::NavigationBar* BuildNavigationBar(TFrm_BaseMDI& window, QWidget* parent,
                                            std::span<const NavigationGroup> groups,
                                            std::span<const NavigationItem> items);
/// Bar_Main in a dock of that name at the window's left, `width` wide: it
/// cannot be moved, floated or closed and shows no title bar.
platform::NavigationBar* AddNavigationDock(TFrm_BaseMDI& window, const char* dockName, int width,
                                           std::span<const NavigationGroup> groups,
                                           std::span<const NavigationItem> items);
/// StatusBar1 with its panels.
void BuildStatusBar(TFrm_BaseMDI& window, std::span<const StatusPanel> panels);

/// A picture of the image list by its index.
using ImageSource = std::function<QIcon(int)>;

/// A child window's menu on its own menu bar. Every item is also an action
/// of the window, so its key works wherever the focus is inside the window
/// (see CommandKeys). Returns the menu.
QMenu* BuildWindowMenu(QWidget& window, QMenuBar* bar, const Menu& menu, const ImageSource& images);
/// Items of a menu (a drop-down) built the same way into an existing menu.
void AddWindowMenuItems(QWidget& window, QMenu* menu, std::span<const MenuItem> items, const ImageSource& images);
/// How AddWindowTools shows its buttons; an empty size is left as Qt lays it out.
struct WindowToolLook {
    Qt::ToolButtonStyle style = Qt::ToolButtonTextUnderIcon;  ///< the caption under the picture
    int glyphSize = 16;       ///< drawn pictures are drawn this large
    QSize buttonSize = {};         ///< every button exactly this large
    QSize minimumButtonSize = {};  ///< every button at least this large
    ImageSource images = {};       ///< the pictures items name by image index
};

/// The picture size of a fixed-size button with its caption under the
/// picture: the pictures' own size (`pictureSize`), smaller where the bar's
/// font needs the room to show the caption whole.
QSize PictureSizeUnder(const QToolBar& bar, QSize buttonSize, int pictureSize);

/// A child window's tool bar as actions of the bar, one per item, each
/// named as its item (the action and its button, for findChild). A
/// caption's "&" letter ("&S保存" → Alt+S) runs the item from wherever the
/// focus is in the window, and the window's editors never take that key
/// as typed text (see CommandKeys). Before each command, what a cell
/// editor of the window's grids still holds is committed, as Enter commits
/// it (a text the cell refuses is named and the command does not run);
/// then `prepare` (when given) runs; when it returns false the command
/// does not run. The items of AddWindowMenuItems commit alike. Returns the
/// actions in the items' order, for drop-down menus and later changes. An
/// item without a caption is a separator carrying the item's name.
QList<QAction*> AddWindowTools(QWidget& window, QToolBar* bar, std::span<const MenuItem> items,
                               const WindowToolLook& look = {}, const std::function<bool()>& prepare = {});

}  // namespace framework
