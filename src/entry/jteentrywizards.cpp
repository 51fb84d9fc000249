// The wizard commands of the entry toolbar. Each runs its dialog and, only
// when it is accepted with OK, inserts the markup of its fields at the
// cursor of the text box as one equation, underlined, so that with prose
// detection on it is drawn as the wizard showed it rather than split at its
// blanks; closing the dialog or Escape changes nothing.

#include "jteentrybuttonbar.h"

#include "jtetextinsertion.h"
#include "jtewizardmarkup.h"

#include <QTextCursor>
#include <QTextEdit>

void JTEEntryButtonBar::runWizard(JTEWizard wizard)
{
    const QString selection = textEdit_ ? textEdit_->textCursor().selectedText() : QString();
    const std::optional<QString> markup = jteRunWizard(wizard, cellSeparator_, selection);
    if (markup && textEdit_)
        jteInsertEquation(textEdit_, *markup);
}

QString JTEEntryButtonBar::_m(QString val, bool addSep)
{
    return JTEWizardMarkup::cell(val, cellSeparator_, addSep);
}
