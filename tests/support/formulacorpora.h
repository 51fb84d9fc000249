#pragma once

// The project's formula corpora as one list: the rendering corpus, the
// export corpus, the word processors' corpus and the lines whose Office
// Math copy the import once read back otherwise.

#include "../export_omml/officemathcorpus.h"
#include "../export_text/exportcorpus.h"
#include "../layout/rendercorpus.h"

#include <QStringList>

namespace FormulaCorpora {

// Lines whose copy the import once read back otherwise: a number at the
// front of an operator's body, a column or a matrix of one column before a
// number, letter, sign, group or quoted text, arrows over two capitals, the
// hat after a group, the product sign and the middle dot, numbers after
// scripts and brackets, signs between letters, a subscript with a power, a
// pre-script, a recurring decimal, combinations and permutations whose
// operands are groups or stand beside letters and numbers, and a comma or
// colon before a blank (limits, dots over a letter, quoted text), which
// the switch on once read as prose punctuation.
inline QStringList readBackLines()
{
    return { "int(0,1) 2x dx", "sum(k=1,n) 2k", "sigma(k=0,n-1) 2^k=2^n-1", "product(k=1,n) 3",
             "int(0,1) .5 dx", "sigma(k=1,n) 2k +1", "(1)&(2) 3", "(a)&(b) c", "x+(1)&(2) 3", "(1)&(2) (x+1)",
             "(1)&(2) \"text\"", "(1)&(2) [x]", "(1)&(2) -x", "(1)&(2) +3", "(1)&(2) -->(AB)", "a=(1)&(2) *y",
             "(1)&(2)(x+1)", "(1)&(2)x", "(a)&(b)\"t\"", "<->(EF)", "<->(EF)+AB", "-->(AB)+-->(BC)=-->(AC)",
             "<--(PQ)=-->(QP)", "(x+y)^^", "2*3", "a*b*c", "x\u00B7y=y\u00B7x", "log\\(2) 8=3", "x^(2) 3",
             "(a+b) 2", "x\\(1)^(2)=4", "A\u2229B\u2286A\u222AB", "x!!inf", "p!!perp!!q", "2pir",
             "\\(6)^(14)C", "0._3", "(n+1)C(k+1)", "(2n)C2", "10C(r-1)", "(n+1)P2", "(x+1)C3=4",
             "P(A,B)=P(A)P(B)", "x(5)C2", "(5)C(2)x", "nCr", "5C2 3", "int(0, 1) x dx", "x:: + k x = 0",
             "sigma(n=0, inf) a\\(n)", "z: + 1", "\"rate: fast, slow\" = v" };
}

// Every line of the rendering corpus, the export corpus and the word
// processors' corpus, once.
inline QStringList all()
{
    QStringList lines;
    for (const RenderCorpus::CorpusEntry& entry : RenderCorpus::Corpus)
        lines << QString::fromUtf8(entry.text);
    lines << ExportCorpus::lines() << OmmlTest::corpusLines() << readBackLines();
    lines.removeDuplicates();
    return lines;
}

} // namespace FormulaCorpora
