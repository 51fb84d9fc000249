// How the legacy editor inserts: keywords at the cursor, templates around the
// selection and the markup of the wizards.

#include "jttexteditor.h"

#include "entry/jteinsertmenus.h"
#include "entry/jtetextinsertion.h"
#include "entry/jtewizardmarkup.h"

#include <QTextCursor>
#include <QTextEdit>

void JTTextEditor::sendText(QString text)
{
    jteInsertPlainText(ui.textEdit, text);
}

void JTTextEditor::surroundSelection(QString templ)
{
    jteSurroundSelection(ui.textEdit, templ);
}

void JTTextEditor::degreeSign()
{
    sendText(QString::fromLatin1(JTEDegreeSign));
}

void JTTextEditor::runWizard(JTEWizard wizard)
{
    const QString selection = ui.textEdit->textCursor().selectedText();
    if (const std::optional<QString> markup = jteRunWizard(wizard, cellSeparator_, selection))
        sendText(*markup);
}

QString JTTextEditor::_m(QString val, bool addSep)
{
    return JTEWizardMarkup::cell(val, cellSeparator_, addSep);
}
