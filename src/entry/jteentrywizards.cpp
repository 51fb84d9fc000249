// The wizard commands of the entry toolbar. Each runs its dialog and, only
// when it is accepted with OK, inserts the markup of its fields at the
// cursor of the text box; closing the dialog or Escape changes nothing.

#include "jteentrybuttonbar.h"

#include "jtewizardmarkup.h"

#include <QTextCursor>
#include <QTextEdit>

void JTEEntryButtonBar::runWizard(JTEWizard wizard)
{
    const QString selection = textEdit_ ? textEdit_->textCursor().selectedText() : QString();
    if (const std::optional<QString> markup = jteRunWizard(wizard, cellSeparator_, selection))
        sendText(*markup);
}

QString JTEEntryButtonBar::_m(QString val, bool addSep)
{
    return JTEWizardMarkup::cell(val, cellSeparator_, addSep);
}
