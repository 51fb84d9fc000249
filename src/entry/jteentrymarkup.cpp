// The fixed markup of the entry toolbar: every symbol is put into the box as
// a keyword of the linear text, never as the symbol itself; the parser reads
// the keyword through the equation's options.

#include "jteentrybuttonbar.h"

#include "jteinsertmenus.h"
#include "jtetextinsertion.h"

void JTEEntryButtonBar::sendText(QString text)
{
    if (!textEdit_)
        return;
    textEdit_->insertAsTyped([this, &text] { jteInsertPlainText(textEdit_, text); });
}

void JTEEntryButtonBar::surroundSelection(QString templ)
{
    if (!textEdit_)
        return;
    textEdit_->leaveEquationAtItsEdge();
    jteSurroundSelection(textEdit_, templ);
}

void JTEEntryButtonBar::degreeSign()
{
    sendText(QString::fromLatin1(JTEDegreeSign));
}
