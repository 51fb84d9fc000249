// The insert row of the entry toolbar: its ten buttons and the menus of the
// seven tool buttons, built from the insert table.

#include "jteentrybuttonbar.h"

#include "entry/jteinsertmenus.h"
#include "foundation/jticonscaler.h"

#include <QPushButton>
#include <QToolButton>

void JTEEntryButtonBar::createEquationToolbars()
{
    const JTEInsertButtons buttons = jteInsertButtons(ui);
    jteBuildInsertRow(this, buttons, JTEInsertEditor::Entry,
                      { [this](const QString& keyword) { sendText(keyword); },
                        [this](const QString& templ) { surroundSelection(templ); },
                        [this](JTEWizard wizard) { runWizard(wizard); } });
    for (QToolButton* button : { buttons.symbols, buttons.greek, buttons.uppercaseGreek, buttons.equationNumbers,
                                 buttons.equationTools, buttons.wizards, buttons.grids })
        button->setMinimumSize(iconScaler(30, 26));
    connect(ui.degrees, &QPushButton::clicked, this, &JTEEntryButtonBar::degreeSign);
    connect(ui.options, &QPushButton::clicked, this, &JTEEntryButtonBar::editOptions);
    connect(ui.columnVector, &QPushButton::clicked, this, &JTEEntryButtonBar::detectColumnVectors);
}
