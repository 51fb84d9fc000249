#pragma once

#include "shell/jtstandardactions.h"

#include <QCoreApplication>

class QMainWindow;
class QToolBar;
class QWidget;

// The equation window's own commands on top of the framework's: the target
// entries under their short names, the Copy As entry with its menu of five
// notations, Evaluate Selection and Degrees/Radians, the menu changes of the
// equation window, and the main toolbar ("Manage JT Equation"), whose
// contents follow the object mode and the connected target.
class JTEquationCommands
{
    Q_DECLARE_TR_FUNCTIONS(JTEquationWindow)

public:
    // Renames the target entries and makes the five Copy As actions. Runs
    // after the framework made its actions and before any menu exists.
    void createActions(QWidget* window, JTStandardActions& actions);
    // Adds the Copy As entry and Evaluate Selection to the Edit menu, makes
    // Degrees/Radians, and leaves the Tools and Connect menus ending in
    // "No Specific Target". Runs after the framework filled its menus.
    void createMenu(QWidget* window, JTStandardActions& actions, JTStandardMenus& menus);

    // The main toolbar, in the top area, neither floatable nor movable.
    static QToolBar* createMainToolbar(QMainWindow* window);
    // Empties the main toolbar and fills it for the mode and the target,
    // gives the connect button the target's picture and enables the entries
    // that need a target.
    void fillMainToolbar(QToolBar* toolbar, int oleMode, int target, JTStandardActions& actions) const;

    QAction* copyAsLaTeX = nullptr;
    QAction* copyAsMoodle = nullptr;
    QAction* copyAsMathML = nullptr;
    QAction* copyAsOMML = nullptr;
    QAction* copyAsLibre = nullptr;
    // The Copy As entry: its menu lists the five notations, and it repeats
    // the menu's default entry.
    QAction* copyAs = nullptr;
    QMenu* copyAsMenu = nullptr;
    QAction* evaluate = nullptr;
    QAction* degreesRadians = nullptr;
};
