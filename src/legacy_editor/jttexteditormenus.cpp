// The insert row of the legacy editor's mini toolbar: its ten buttons and the
// menus of the seven tool buttons, built from the insert table.

#include "jttexteditor.h"

#include "entry/jteinsertmenus.h"

#include <QPushButton>
#include <QToolButton>

void JTTextEditor::createEquationToolbars()
{
    const JTEInsertButtons buttons = jteInsertButtons(ui);
    jteBuildInsertRow(this, buttons, JTEInsertEditor::Legacy,
                      { [this](const QString& keyword) { sendText(keyword); },
                        [this](const QString& templ) { surroundSelection(templ); },
                        [this](JTEWizard wizard) { runWizard(wizard); } });
    connect(ui.degrees, &QPushButton::clicked, this, &JTTextEditor::degreeSign);
    connect(ui.options, &QPushButton::clicked, this, &JTTextEditor::editOptions);
    connect(ui.columnVector, &QPushButton::clicked, this, &JTTextEditor::detectColumnVectors);
}
