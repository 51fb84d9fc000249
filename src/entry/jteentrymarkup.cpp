// The fixed markup of the entry toolbar: every symbol is put into the box as
// a keyword of the linear text, never as the symbol itself; the parser reads
// the keyword through the equation's options.

#include "jteentrybuttonbar.h"

#include "jtemarkupwords.h"
#include "jtetextinsertion.h"

void JTEEntryButtonBar::sendText(QString text)
{
    if (textEdit_)
        jteInsertPlainText(textEdit_, text);
}

void JTEEntryButtonBar::surroundSelection(QString templ)
{
    if (textEdit_)
        jteSurroundSelection(textEdit_, templ);
}

// One word slot per keyword: the slot inserts its keyword with sendText.
#define JTE_WORD_SLOT(slot, keyword)                                                                                   \
    void JTEEntryButtonBar::slot()                                                                                     \
    {                                                                                                                  \
        sendText(QStringLiteral(keyword));                                                                             \
    }

JTE_MARKUP_WORDS(JTE_WORD_SLOT)
// The keywords of set intersection and union.
JTE_WORD_SLOT(setAnd, "$and")
JTE_WORD_SLOT(setOr, "$or")

#undef JTE_WORD_SLOT

// One template slot per construct: the slot wraps the selection with
// surroundSelection.
#define JTE_TEMPLATE_SLOT(slot, templ)                                                                                 \
    void JTEEntryButtonBar::slot()                                                                                     \
    {                                                                                                                  \
        surroundSelection(QStringLiteral(templ));                                                                      \
    }

JTE_MARKUP_TEMPLATES(JTE_TEMPLATE_SLOT)

#undef JTE_TEMPLATE_SLOT
