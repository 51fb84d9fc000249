// The fixed markup of the entry toolbar: every symbol is put into the box as
// a keyword of the linear text, never as the symbol itself; the parser reads
// the keyword through the equation's options.

#include "jteentrybuttonbar.h"

#include <QTextCursor>
#include <QTextEdit>

namespace {
const QString kPlaceholder = QStringLiteral("<*>");
} // namespace

void JTEEntryButtonBar::sendText(QString text)
{
    if (!textEdit_)
        return;
    textEdit_->insertPlainText(text);
    textEdit_->setFocus(Qt::OtherFocusReason);
}

void JTEEntryButtonBar::surroundSelection(QString templ)
{
    if (!textEdit_)
        return;
    // The insertion through the copy moves the box's own cursor with it.
    QTextCursor cursor = textEdit_->textCursor();
    if (cursor.hasSelection()) {
        templ.replace(kPlaceholder, cursor.selectedText());
        cursor.insertText(templ);
        textEdit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int position = cursor.position();
    const int placeholder = templ.indexOf(kPlaceholder);
    templ.remove(kPlaceholder);
    cursor.insertText(templ);
    textEdit_->setFocus(Qt::OtherFocusReason);
    cursor.setPosition(position + placeholder);
    textEdit_->setTextCursor(cursor);
}

// One word slot per keyword: the slot inserts its keyword with sendText.
#define JTE_WORD_SLOT(slot, keyword)                                                                                   \
    void JTEEntryButtonBar::slot()                                                                                     \
    {                                                                                                                  \
        sendText(QStringLiteral(keyword));                                                                             \
    }

JTE_WORD_SLOT(lessEqual, "<=")
JTE_WORD_SLOT(greaterEqual, ">=")
JTE_WORD_SLOT(notEqual, "<>")
JTE_WORD_SLOT(congruence, "~=")
JTE_WORD_SLOT(approximatelyEqual, "~~")
JTE_WORD_SLOT(congruence2, "-=")
JTE_WORD_SLOT(divide, "/ ") // a slash alone is a fraction bar
JTE_WORD_SLOT(arrow, "->")
JTE_WORD_SLOT(implies, "=>")
JTE_WORD_SLOT(prop, "prop")
JTE_WORD_SLOT(plusMinus, "+-")
JTE_WORD_SLOT(minusPlus, "-+")
JTE_WORD_SLOT(inf, "inf")
JTE_WORD_SLOT(tri, "tri")
JTE_WORD_SLOT(ang, "ang")
JTE_WORD_SLOT(perp, "perp")
JTE_WORD_SLOT(setAnd, "$and")
JTE_WORD_SLOT(setOr, "$or")
JTE_WORD_SLOT(es, "es")
JTE_WORD_SLOT(element, "element")
JTE_WORD_SLOT(notelement, "notelement")
JTE_WORD_SLOT(subset, "subset")
JTE_WORD_SLOT(notsubset, "notsubset")
JTE_WORD_SLOT(propersubset, "propersubset")
JTE_WORD_SLOT(tf, "tf")
JTE_WORD_SLOT(pd, "pd")
JTE_WORD_SLOT(te, "te")
JTE_WORD_SLOT(fa, "fa")
JTE_WORD_SLOT(nabla, "nabla")
JTE_WORD_SLOT(dp, "dp")
JTE_WORD_SLOT(au, "au")
JTE_WORD_SLOT(CC, "CC")
JTE_WORD_SLOT(NN, "NN")
JTE_WORD_SLOT(QQ, "QQ")
JTE_WORD_SLOT(RR, "RR")
JTE_WORD_SLOT(ZZ, "ZZ")
JTE_WORD_SLOT(logicAnd, "_and")
JTE_WORD_SLOT(logicOr, "_or")
JTE_WORD_SLOT(logicNot, "_not")
JTE_WORD_SLOT(logicImplies, "_imp")
JTE_WORD_SLOT(logicIff, "_iff")
JTE_WORD_SLOT(logicQed, "_qed")
JTE_WORD_SLOT(logicNor, "_nor")
JTE_WORD_SLOT(shortDivision, "div")
JTE_WORD_SLOT(dot, ":")
JTE_WORD_SLOT(doubleDot, "::")
JTE_WORD_SLOT(hat, "^^")
JTE_WORD_SLOT(degreeSign, "`") // the grave accent, read as the degree sign

JTE_WORD_SLOT(pi, "pi")
JTE_WORD_SLOT(th, "th")
JTE_WORD_SLOT(al, "al")
JTE_WORD_SLOT(be, "be")
JTE_WORD_SLOT(ch, "ch")
JTE_WORD_SLOT(de, "de")
JTE_WORD_SLOT(ep, "ep")
JTE_WORD_SLOT(ph, "ph")
JTE_WORD_SLOT(ga, "ga")
JTE_WORD_SLOT(la, "la")
JTE_WORD_SLOT(mu, "mu")
JTE_WORD_SLOT(rh, "rh")
JTE_WORD_SLOT(si, "si")
JTE_WORD_SLOT(ze, "ze")
JTE_WORD_SLOT(om, "om")
JTE_WORD_SLOT(et, "et")
JTE_WORD_SLOT(io, "io")
JTE_WORD_SLOT(ka, "ka")
JTE_WORD_SLOT(nu, "nu")
JTE_WORD_SLOT(xi, "xi")
JTE_WORD_SLOT(ta, "ta")
JTE_WORD_SLOT(up, "up")
JTE_WORD_SLOT(ps, "ps")
JTE_WORD_SLOT(SI, "SI")
JTE_WORD_SLOT(DE, "DE")
JTE_WORD_SLOT(OM, "OM")
JTE_WORD_SLOT(GA, "GA")
JTE_WORD_SLOT(TH, "TH")
JTE_WORD_SLOT(PI, "PI")
JTE_WORD_SLOT(LA, "LA")
JTE_WORD_SLOT(XI, "XI")
JTE_WORD_SLOT(UP, "UP")
JTE_WORD_SLOT(PH, "PH")
JTE_WORD_SLOT(PS, "PS")

// Equation numbers: the blanks around the keyword let the parser read it.
JTE_WORD_SLOT(e0, " (0) ")
JTE_WORD_SLOT(e1, " (1) ")
JTE_WORD_SLOT(e2, " (2) ")
JTE_WORD_SLOT(e3, " (3) ")
JTE_WORD_SLOT(e4, " (4) ")
JTE_WORD_SLOT(e5, " (5) ")
JTE_WORD_SLOT(e6, " (6) ")
JTE_WORD_SLOT(e7, " (7) ")
JTE_WORD_SLOT(e8, " (8) ")
JTE_WORD_SLOT(e9, " (9) ")

#undef JTE_WORD_SLOT

// One template slot per construct: the slot wraps the selection with
// surroundSelection.
#define JTE_TEMPLATE_SLOT(slot, templ)                                                                                 \
    void JTEEntryButtonBar::slot()                                                                                     \
    {                                                                                                                  \
        surroundSelection(QStringLiteral(templ));                                                                      \
    }

JTE_TEMPLATE_SLOT(squareRoot, "sr(<*>)")
JTE_TEMPLATE_SLOT(power, "^(<*>)")
JTE_TEMPLATE_SLOT(subscript, "\\(<*>)")
JTE_TEMPLATE_SLOT(bar, "(<*>)_")
JTE_TEMPLATE_SLOT(arc, "arc(<*>)")
JTE_TEMPLATE_SLOT(box, "box(<*>)")
JTE_TEMPLATE_SLOT(vectorLeft, "<--(<*>)")
JTE_TEMPLATE_SLOT(vectorRight, "-->(<*>)")
JTE_TEMPLATE_SLOT(vectorBoth, "<->(<*>)")

#undef JTE_TEMPLATE_SLOT
