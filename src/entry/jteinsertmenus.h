#pragma once

#include "entry/jtewizardrunner.h"

#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QToolButton;
class QWidget;

// The insert row that both editors show above their text box: three push
// buttons (degrees, options, column vectors) and seven tool buttons whose
// menus are built from one table of entries. A tool button opens its menu as
// soon as it is pressed, and every entry is a checkable action with a
// picture that inserts its markup into the editor's text box.

// The menus of the tool buttons; the last three hang in the symbols menu.
enum class JTEInsertMenu {
    Symbols,
    Greek,
    UppercaseGreek,
    EquationNumbers,
    EquationTools,
    Wizards,
    Grids,
    NumberSets,
    SetOperations,
    Logic,
};

// One menu entry: its menu, the name of its command, its picture and
// caption, and what it inserts: a keyword at the cursor, a template around
// the selection (its placeholder "<*>" stands for the selected text) or the
// markup of a wizard. Every symbol goes into the box as a keyword of the
// linear text, never as the symbol itself; the parser reads the keyword
// through the equation's options.
struct JTEInsertEntry
{
    enum class Kind { Word, Template, Wizard };

    JTEInsertMenu menu;
    const char* name;
    const char* picture;
    const char* text;
    Kind kind;
    // The keyword or the template; none for a wizard.
    const char* markup;
    JTEWizard wizard;
};

// The editors that build the row. The legacy editor writes set intersection
// and union as the bare words "and" and "or", and keeps the empty set among
// the symbols rather than the set operations.
enum class JTEInsertEditor { Entry, Legacy };

// The entries of the editor, in the order of their menus.
const std::vector<JTEInsertEntry>& jteInsertEntries(JTEInsertEditor editor);

// The keyword of the degrees button: the grave accent, read as the degree
// sign.
constexpr const char* JTEDegreeSign = "`";

// The ten buttons of the row.
struct JTEInsertButtons
{
    QAbstractButton* degrees;
    QAbstractButton* options;
    QAbstractButton* columnVector;
    QToolButton* symbols;
    QToolButton* greek;
    QToolButton* uppercaseGreek;
    QToolButton* equationNumbers;
    QToolButton* equationTools;
    QToolButton* wizards;
    QToolButton* grids;
};

// The ten buttons of an editor's form, which names them alike in both
// editors.
template <typename Form>
JTEInsertButtons jteInsertButtons(const Form& ui)
{
    return { ui.degrees,         ui.options,       ui.columnVector, ui.symbols, ui.greekLetters, ui.UCGreekLetters,
             ui.equationNumbers, ui.equationTools, ui.wizards,      ui.grids };
}

// The editor's three ways of inserting: a keyword at the cursor, a template
// around the selection, and the markup of a wizard once it is accepted.
struct JTEInserter
{
    std::function<void(const QString& keyword)> sendText;
    std::function<void(const QString& templ)> surroundSelection;
    std::function<void(JTEWizard wizard)> runWizard;
};

// Gives the buttons their pictures and tool tips and the tool buttons their
// menus, filled with the editor's entries: each entry is a checkable action
// of `editor` that inserts the entry's markup through `inserter`. The menus
// and their submenus belong to `editor`.
void jteBuildInsertRow(QWidget* editor, const JTEInsertButtons& buttons, JTEInsertEditor which,
                       const JTEInserter& inserter);
