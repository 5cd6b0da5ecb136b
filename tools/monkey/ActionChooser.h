#pragma once
// Chooses each step of the exerciser from one table of actions with
// weights: keys, typed texts, Alt mnemonics, clicks on buttons and grid
// cells, answers to message and input boxes, opening the main window's
// commands (each one once first, in menu order, then at random), closing
// windows, and trouble with a database. Every action works through real
// events (QTest): keys go to the focused widget of the moment, as the
// keyboard sends them, clicks to the widget under the mouse; only menu
// commands are triggered as their action and windows closed as by their
// title bar.
//
// A step is planned first (its description goes to the step log before it
// runs) and then performed; performing may open a modal dialog, whose
// nested event loop runs the following steps.
#include "DatabaseLock.h"
#include "Scene.h"

#include <functional>
#include <optional>
#include <random>

namespace monkey {

struct PlannedStep {
    QString description;
    std::function<void()> perform;
};

class ActionChooser {
public:
    ActionChooser(quint32 seed, DatabaseLock& lock);

    /// The next step for what is on screen now (the program's main window given).
    PlannedStep next(QWidget* mainWindow);

private:
    using Plan = std::optional<PlannedStep> (ActionChooser::*)(const Scene&);
    struct Action {
        const char* name;
        int weight;
        Plan plan;  ///< nullopt when the action has nothing to act on now
    };
    static const Action kActions[];

    std::optional<PlannedStep> pressKey(const Scene& scene);
    std::optional<PlannedStep> typeText(const Scene& scene);
    std::optional<PlannedStep> pressMnemonic(const Scene& scene);
    std::optional<PlannedStep> clickButton(const Scene& scene);
    std::optional<PlannedStep> clickCell(const Scene& scene);
    std::optional<PlannedStep> answerBox(const Scene& scene);
    std::optional<PlannedStep> runCommand(const Scene& scene);
    std::optional<PlannedStep> closeWindow(const Scene& scene);
    std::optional<PlannedStep> troubleDatabase(const Scene& scene);

    /// A whole number in [low, high], drawn from the seed.
    int pick(int low, int high);
    template <typename List>
    auto pickFrom(const List& list) -> decltype(list[0])
    {
        return list[pick(0, static_cast<int>(list.size()) - 1)];
    }

    std::mt19937 m_random;
    DatabaseLock& m_lock;
    QWidget* m_mainWindow = nullptr;
    QStringList m_commandsRun;  ///< captions already run once
};

/// Whether the window is one the exerciser closes at once: a print, page
/// set-up, file or report preview dialog (nothing is printed or saved).
bool IsClosedAtOnce(const QWidget* window);

}  // namespace monkey
