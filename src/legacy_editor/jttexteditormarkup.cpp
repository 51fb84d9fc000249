// The insert commands of the legacy editor: fixed keywords, templates around
// the selection and the wizards, with the entry editor's markup.

#include "jttexteditor.h"

#include "entry/jtemarkupwords.h"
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

#define JT_WORD_SLOT(slot, keyword)                                                                                    \
    void JTTextEditor::slot()                                                                                          \
    {                                                                                                                  \
        sendText(QStringLiteral(keyword));                                                                             \
    }

JTE_MARKUP_WORDS(JT_WORD_SLOT)
// This editor writes set intersection and union as the bare words.
JT_WORD_SLOT(setAnd, "and")
JT_WORD_SLOT(setOr, "or")

#undef JT_WORD_SLOT

#define JT_TEMPLATE_SLOT(slot, templ)                                                                                  \
    void JTTextEditor::slot()                                                                                          \
    {                                                                                                                  \
        surroundSelection(QStringLiteral(templ));                                                                      \
    }

JTE_MARKUP_TEMPLATES(JT_TEMPLATE_SLOT)

#undef JT_TEMPLATE_SLOT

void JTTextEditor::runWizard(JTEWizard wizard)
{
    const QString selection = ui.textEdit->textCursor().selectedText();
    if (const std::optional<QString> markup = jteRunWizard(wizard, cellSeparator_, selection))
        sendText(*markup);
}

#define JT_WIZARD_SLOT(slot, wizard)                                                                                   \
    void JTTextEditor::slot()                                                                                          \
    {                                                                                                                  \
        runWizard(JTEWizard::wizard);                                                                                  \
    }

JTE_WIZARD_SLOTS(JT_WIZARD_SLOT)

#undef JT_WIZARD_SLOT

QString JTTextEditor::_m(QString val, bool addSep)
{
    return JTEWizardMarkup::cell(val, cellSeparator_, addSep);
}
