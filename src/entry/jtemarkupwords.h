#pragma once

// The fixed markup of the editors' insert commands, as X-macro lists: each
// editor defines one slot per row that inserts the row's text. Every symbol
// goes into the box as a keyword of the linear text, never as the symbol
// itself; the parser reads the keyword through the equation's options. The
// set intersection and union are left out: the editors write them apart.

// X(slot, keyword): the slot inserts the keyword at the cursor.
#define JTE_MARKUP_WORDS(X)                                                                                            \
    X(lessEqual, "<=")                                                                                                 \
    X(greaterEqual, ">=")                                                                                              \
    X(notEqual, "<>")                                                                                                  \
    X(congruence, "~=")                                                                                                \
    X(approximatelyEqual, "~~")                                                                                        \
    X(congruence2, "-=")                                                                                               \
    X(divide, "/ ") /* a slash alone is a fraction bar */                                                              \
    X(arrow, "->")                                                                                                     \
    X(implies, "=>")                                                                                                   \
    X(prop, "prop")                                                                                                    \
    X(plusMinus, "+-")                                                                                                 \
    X(minusPlus, "-+")                                                                                                 \
    X(inf, "inf")                                                                                                      \
    X(tri, "tri")                                                                                                      \
    X(ang, "ang")                                                                                                      \
    X(perp, "perp")                                                                                                    \
    X(es, "es")                                                                                                        \
    X(element, "element")                                                                                              \
    X(notelement, "notelement")                                                                                        \
    X(subset, "subset")                                                                                                \
    X(notsubset, "notsubset")                                                                                          \
    X(propersubset, "propersubset")                                                                                    \
    X(tf, "tf")                                                                                                        \
    X(pd, "pd")                                                                                                        \
    X(te, "te")                                                                                                        \
    X(fa, "fa")                                                                                                        \
    X(nabla, "nabla")                                                                                                  \
    X(dp, "dp")                                                                                                        \
    X(au, "au")                                                                                                        \
    X(CC, "CC")                                                                                                        \
    X(NN, "NN")                                                                                                        \
    X(QQ, "QQ")                                                                                                        \
    X(RR, "RR")                                                                                                        \
    X(ZZ, "ZZ")                                                                                                        \
    X(logicAnd, "_and")                                                                                                \
    X(logicOr, "_or")                                                                                                  \
    X(logicNot, "_not")                                                                                                \
    X(logicImplies, "_imp")                                                                                            \
    X(logicIff, "_iff")                                                                                                \
    X(logicQed, "_qed")                                                                                                \
    X(logicNor, "_nor")                                                                                                \
    X(shortDivision, "div")                                                                                            \
    X(dot, ":")                                                                                                        \
    X(doubleDot, "::")                                                                                                 \
    X(hat, "^^")                                                                                                       \
    X(degreeSign, "`") /* the grave accent, read as the degree sign */                                                 \
    X(pi, "pi")                                                                                                        \
    X(th, "th")                                                                                                        \
    X(al, "al")                                                                                                        \
    X(be, "be")                                                                                                        \
    X(ch, "ch")                                                                                                        \
    X(de, "de")                                                                                                        \
    X(ep, "ep")                                                                                                        \
    X(ph, "ph")                                                                                                        \
    X(ga, "ga")                                                                                                        \
    X(la, "la")                                                                                                        \
    X(mu, "mu")                                                                                                        \
    X(rh, "rh")                                                                                                        \
    X(si, "si")                                                                                                        \
    X(ze, "ze")                                                                                                        \
    X(om, "om")                                                                                                        \
    X(et, "et")                                                                                                        \
    X(io, "io")                                                                                                        \
    X(ka, "ka")                                                                                                        \
    X(nu, "nu")                                                                                                        \
    X(xi, "xi")                                                                                                        \
    X(ta, "ta")                                                                                                        \
    X(up, "up")                                                                                                        \
    X(ps, "ps")                                                                                                        \
    X(SI, "SI")                                                                                                        \
    X(DE, "DE")                                                                                                        \
    X(OM, "OM")                                                                                                        \
    X(GA, "GA")                                                                                                        \
    X(TH, "TH")                                                                                                        \
    X(PI, "PI")                                                                                                        \
    X(LA, "LA")                                                                                                        \
    X(XI, "XI")                                                                                                        \
    X(UP, "UP")                                                                                                        \
    X(PH, "PH")                                                                                                        \
    X(PS, "PS")                                                                                                        \
    /* Equation numbers: the blanks around the keyword let the parser read it. */                                     \
    X(e0, " (0) ")                                                                                                     \
    X(e1, " (1) ")                                                                                                     \
    X(e2, " (2) ")                                                                                                     \
    X(e3, " (3) ")                                                                                                     \
    X(e4, " (4) ")                                                                                                     \
    X(e5, " (5) ")                                                                                                     \
    X(e6, " (6) ")                                                                                                     \
    X(e7, " (7) ")                                                                                                     \
    X(e8, " (8) ")                                                                                                     \
    X(e9, " (9) ")

// X(slot, template): the slot wraps the selection in the template, whose
// placeholder "<*>" stands for the selected text.
#define JTE_MARKUP_TEMPLATES(X)                                                                                        \
    X(squareRoot, "sr(<*>)")                                                                                           \
    X(power, "^(<*>)")                                                                                                 \
    X(subscript, "\\(<*>)")                                                                                            \
    X(bar, "(<*>)_")                                                                                                   \
    X(arc, "arc(<*>)")                                                                                                 \
    X(box, "box(<*>)")                                                                                                 \
    X(vectorLeft, "<--(<*>)")                                                                                          \
    X(vectorRight, "-->(<*>)")                                                                                         \
    X(vectorBoth, "<->(<*>)")
