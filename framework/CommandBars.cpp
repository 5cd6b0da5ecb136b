/*
 * Builds a main window's menu bar, tool bands, navigation dock and status bar, plus the menus and
 * tools of child windows, from static tables whose captions are UTF-8 and whose names are Latin-1.
 * Main-window tool buttons and navigation items hold no command of their own: a click calls
 * clickMenu with a menu item's name, or closes the window when no name is given. Child-window
 * items go through runWindowCommand, which first commits open grid editors and runs an optional
 * prepare check inside RunCommand. Every action, menu and widget gets its table name as its object
 * name.
 */
#include "CommandBars.h"

#include "CommandKeys.h"
#include "EnterKeyFocus.h"
#include "GuardedCommand.h"
#include "ImageList.h"
#include "MenuBarKeys.h"
#include "Mnemonics.h"
#include "NavigationBar.h"
#include "TFrm_BaseMDI.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QStyle>
#include <QFontMetrics>
#include <QToolButton>

#include <algorithm>

namespace framework {

namespace {

// Pixel size at which navigation glyphs are drawn.
constexpr int kNavigationIconSize = 24;

/// Runs a command of a child window's bars. What is still typed in a cell
/// editor of the window's grids goes into its record first, as Enter puts
/// it there, so the command (a save above all) works on what the clerk
/// sees; a text the cell refuses is named in a message and the command
/// does not run. Then `prepare`, when given, may stop it too.
void runWindowCommand(QWidget& window, const WindowCommand& command, const std::function<bool()>& prepare)
{
    // Stays false unless the commit succeeded and prepare, if given, agreed. Because of &&,
    // prepare is not called when the commit fails. The command itself runs after RunCommand
    // returns, outside its lambda.
    bool ready = false;
    if (RunCommand([&] { ready = platform::EnterKeyFocus::commitOpenEditors(&window) && (!prepare || prepare()); })
        && ready)
        command(window);
}

// Used for main-window menus. The command gets the window directly, with no editor commit, and the
// window owns the action.
void addMenuItem(TFrm_BaseMDI& window, QWidget* container, const MenuItem& item)
{
    auto* action = new QAction(QString::fromUtf8(item.caption), &window);
    action->setObjectName(QString::fromLatin1(item.name));
    if (item.hint)
        action->setStatusTip(QString::fromUtf8(item.hint));
    action->setVisible(item.visible);
    if (item.command) {
        QObject::connect(action, &QAction::triggered, &window,
                         [&window, command = item.command] { command(window); });
    }
    container->addAction(action);
}

/// Clicks the named menu item, or closes the window when there is no name.
void clickMenuOrClose(TFrm_BaseMDI& window, const char* menu)
{
    RunCommand([&] {
        if (menu)
            window.clickMenu(QString::fromLatin1(menu));
        else
            window.close();
    });
}

// The band's title and object name are the same. It cannot be dragged, and a barHeight of 0 or
// less keeps its natural height.
QToolBar* addBand(TFrm_BaseMDI& window, const QString& name, const ToolBarLook& look)
{
    QToolBar* band = window.addToolBar(name);
    band->setObjectName(name);
    band->setMovable(false);
    if (look.barHeight > 0)
        band->setFixedHeight(look.barHeight);
    return band;
}

}  // namespace

// Adds one more item straight onto the bar, after all the menus, with no submenu.
void BuildMenuBar(TFrm_BaseMDI& window, std::span<const Menu> menus, const MenuItem& barItem)
{
    BuildMenuBar(window, menus);
    addMenuItem(window, window.menuBar(), barItem);
}

void BuildMenuBar(TFrm_BaseMDI& window, std::span<const Menu> menus)
{
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("Mnu_Main"));
    platform::MenuBarKeys::install(*bar);  // F10 and Alt alone open the menus
    for (const Menu& menu : menus) {
        QMenu* submenu = bar->addMenu(QString::fromUtf8(menu.caption));
        submenu->setObjectName(QString::fromLatin1(menu.name));
        // Both the QMenu and the action that opens it carry the menu's name.
        submenu->menuAction()->setObjectName(QString::fromLatin1(menu.name));
        for (const MenuItem& item : menu.items) {
            if (item.separatorBefore)
                submenu->addSeparator();
            addMenuItem(window, submenu, item);
        }
    }
}

QToolBar* BuildToolBar(TFrm_BaseMDI& window, std::span<const ToolCommand> commands, const ToolBarLook& look)
{
    QToolBar* tools = addBand(window, QStringLiteral("ToolBar1"), look);
    for (const ToolCommand& command : commands) {
        auto* button = new QToolButton(tools);
        button->setObjectName(QString::fromLatin1(command.name));
        button->setToolTip(QString::fromUtf8(command.hint));
        // glyphSize is the size the glyph is drawn at; iconSize, when positive, is the size the
        // button shows it at.
        button->setIcon(platform::ImageList::glyphIcon(command.glyph, look.glyphSize));
        if (look.iconSize > 0)
            button->setIconSize(QSize(look.iconSize, look.iconSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        if (look.buttonWidth > 0)
            button->setFixedWidth(look.buttonWidth);
        if (look.buttonHeight > 0)
            button->setFixedHeight(look.buttonHeight);
        // Only the pointer is captured, not the text, so the table's string must live as long as
        // the button.
        const char* menu = command.menu;
        QObject::connect(button, &QToolButton::clicked, &window, [&window, menu] { clickMenuOrClose(window, menu); });
        tools->addWidget(button);
    }
    return tools;
}

QToolBar* BuildPictureBand(TFrm_BaseMDI& window, const QPixmap& picture, const ToolBarLook& look)
{
    QToolBar* band = addBand(window, QStringLiteral("ToolBar2"), look);
    auto* label = new QLabel(band);
    label->setObjectName(QStringLiteral("gif_Main"));
    // The label is exactly the picture's size, whatever height the band has.
    label->setFixedSize(picture.size());
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(picture);
    band->addWidget(label);
    return band;
}

platform::NavigationBar* BuildNavigationBar(TFrm_BaseMDI& window, QWidget* parent,
                                            std::span<const NavigationGroup> groups,
                                            std::span<const NavigationItem> items)
{
    auto* bar = new platform::NavigationBar(parent);
    bar->setObjectName(QStringLiteral("Bar_Main"));
    // A group with a null name gets an empty object name.
    for (const NavigationGroup& group : groups)
        bar->addGroup(QString::fromUtf8(group.caption), group.name ? QString::fromLatin1(group.name) : QString());
    for (const NavigationItem& item : items) {
        // Glyph::None leaves the item without an icon.
        const QIcon icon = item.glyph == platform::Glyph::None
                               ? QIcon()
                               : platform::ImageList::glyphIcon(item.glyph, kNavigationIconSize);
        const char* menu = item.menu;
        bar->addItem(item.group, QString::fromLatin1(item.name), QString::fromUtf8(item.caption),
                     [&window, menu] { clickMenuOrClose(window, menu); }, icon);
    }
    // The first group is opened.
    bar->setCurrentIndex(0);
    return bar;
}

platform::NavigationBar* AddNavigationDock(TFrm_BaseMDI& window, const char* dockName, int width,
                                           std::span<const NavigationGroup> groups,
                                           std::span<const NavigationItem> items)
{
    auto* dock = new QDockWidget(&window);
    dock->setObjectName(QString::fromLatin1(dockName));
    // With no features and an empty widget as its title bar, the dock cannot be moved, floated or
    // closed, and it shows no title.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    platform::NavigationBar* bar = BuildNavigationBar(window, dock, groups, items);
    dock->setWidget(bar);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    // Set only after the dock has been added, since resizeDocks acts on docked widgets.
    window.resizeDocks({dock}, {width}, Qt::Horizontal);
    return bar;
}

// Child-window menu items. A shortcut is parsed as portable text and fires only while the focus is
// inside this window. An icon comes from the images callback when the item's index is 0 or more.
// Commands go through runWindowCommand with no prepare step.
void AddWindowMenuItems(QWidget& window, QMenu* menu, std::span<const MenuItem> items, const ImageSource& images)
{
    for (const MenuItem& item : items) {
        if (item.separatorBefore)
            menu->addSeparator();
        auto* action = new QAction(QString::fromUtf8(item.caption), &window);
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.hint)
            action->setStatusTip(QString::fromUtf8(item.hint));
        if (item.shortcut) {
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        if (item.image >= 0 && images)
            action->setIcon(images(item.image));
        action->setVisible(item.visible);
        if (item.command) {
            QObject::connect(action, &QAction::triggered, &window,
                             [&window, command = item.command] { runWindowCommand(window, command, {}); });
        }
        menu->addAction(action);
        window.addAction(action);  // the key works wherever the focus is in the window
    }
}

QMenu* BuildWindowMenu(QWidget& window, QMenuBar* bar, const Menu& menu, const ImageSource& images)
{
    QMenu* submenu = bar->addMenu(QString::fromUtf8(menu.caption));
    submenu->setObjectName(QString::fromLatin1(menu.name));
    AddWindowMenuItems(window, submenu, menu.items, images);
    return submenu;
}

// Tries picture sides from pictureSize down to 9 and keeps the first side at which the caption's
// ink lies below the picture and above the button's bottom. If none fits, 8 is returned. For
// example, with frame 1, a 48-pixel button and side 32, the text area starts at 36 and is 10
// pixels high. A 20-pixel line with ascent 16 then puts the baseline at 36 - 5 + 16 = 47.
QSize PictureSizeUnder(const QToolBar& bar, QSize buttonSize, int pictureSize)
{
    // The style puts the picture at the top of the button's frame with four
    // pixels below it, and centres the caption's line in the rest. Fonts
    // such as Noto CJK have lines much taller than their characters: the
    // caption's ink (a Chinese character, a capital, a descender) must lie
    // below the picture and inside the button; the picture gives way.
    const int frame = bar.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &bar);
    const QFontMetrics metrics(bar.font());
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("国Qg"));
    const int height = buttonSize.height();
    int side = pictureSize;
    for (; side > 8; --side) {
        const int textTop = frame + side + 4 - 1;
        const int textHeight = height - frame - 1 - textTop;
        const int baseline = textTop + (textHeight - metrics.height()) / 2 + metrics.ascent();
        if (baseline + ink.top() >= frame + side && baseline + ink.bottom() <= height - 1)
            break;
    }
    return QSize(side, side);
}

QList<QAction*> AddWindowTools(QWidget& window, QToolBar* bar, std::span<const MenuItem> items,
                               const WindowToolLook& look, const std::function<bool()>& prepare)
{
    bar->setToolButtonStyle(look.style);
    // Only captions under the picture with a fixed button size need the picture shrunk.
    if (!look.buttonSize.isEmpty() && look.style == Qt::ToolButtonTextUnderIcon)
        bar->setIconSize(PictureSizeUnder(*bar, look.buttonSize, look.glyphSize));
    QList<QAction*> actions;
    for (const MenuItem& item : items) {
        if (item.separatorBefore)
            bar->addSeparator();
        // An item without a caption becomes a separator named after the item, and nothing else.
        if (!item.caption) {
            bar->addSeparator()->setObjectName(QString::fromLatin1(item.name));
            continue;
        }
        QIcon icon;
        // A glyph wins over an image index; with neither, the button has no icon.
        if (item.glyph != platform::Glyph::None)
            icon = platform::ImageList::glyphIcon(item.glyph, look.glyphSize);
        else if (item.image >= 0 && look.images)
            icon = look.images(item.image);
        QAction* action = bar->addAction(icon, QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.hint)  // else the tip is the caption without its "&"
            action->setToolTip(QString::fromUtf8(item.hint));
        action->setVisible(item.visible);
        if (item.command) {
            // prepare is copied into each action's handler, so it must stay callable as long as
            // the window lives.
            QObject::connect(action, &QAction::triggered, &window, [&window, command = item.command, prepare] {
                runWindowCommand(window, command, prepare);
            });
        }
        // The button that shows the action takes its name, and gets its fixed and minimum sizes
        // when they are given.
        if (QWidget* button = bar->widgetForAction(action)) {
            button->setObjectName(action->objectName());
            if (!look.buttonSize.isEmpty())
                button->setFixedSize(look.buttonSize);
            if (!look.minimumButtonSize.isEmpty())
                button->setMinimumSize(look.minimumButtonSize);
        }
        platform::BindMnemonic(*action, window);
        // CommandKeys::of is called only for the window of an action that has a shortcut.
        if (!action->shortcut().isEmpty())
            CommandKeys::of(window);
        actions.append(action);
    }
    return actions;
}

// Adds the panels left to right, each as a sunken label.
void BuildStatusBar(TFrm_BaseMDI& window, std::span<const StatusPanel> panels)
{
    QStatusBar* status = window.statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    for (const StatusPanel& panel : panels) {
        auto* label = new QLabel(QString::fromUtf8(panel.text), status);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // The widths were chosen for a smaller font: a text never is cut.
        label->setFixedWidth(std::max(panel.width, label->sizeHint().width()));
        status->addWidget(label);
    }
}

}  // namespace framework
