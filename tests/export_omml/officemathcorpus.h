#pragma once

// The lines whose Office Math the word-processor checks read back, and the
// option forms that change that Office Math.

#include "options/jteoptions.h"

#include <QStringList>

#include <functional>

namespace OmmlTest {

inline QStringList corpusLines()
{
    return {
        // One line of every construct of the notation.
        "x+1=2", "y = -2.5x + 3", "a-b*c", "sin x + cos(2x)", "sin-1 x", "30` + al <= be", "\"speed\" = 5 km",
        "a<=>b -> c", "2 3", "x^2", "e^(i pi)+1=0", "x^(y^2)", "a\\1+a\\2", "2.5E3", "x^-2", "sin^2(x)", "1/2",
        "(a+b)/(c-d)", "1/(1+1/x)", "y = 2 3/4", "x=(-b+-sr(b^2-4ac))/2a", "sr(x^2+y^2)", "(3)root(x)", "sr(1/2)",
        "[1/(2/3)]", "{x/y}", "|x/2|", "[|a/b|]", "(a+b)_", "(a+b)^2", "(x/2)^2", "(a]", "[x](1,0)",
        "{(a,b)&(c,d)#", "(1)&(2)&(3)", "y_ + b_ + x: + v:: + a^^", "arc(xy) = 2", "-->v + <--w + <->u", "AB + u . v",
        "int(0,1) x^2 dx", "int(0,1/2) x dx", "int x dx", "int(a,b) 1/x dx", "sum(i=1,n) i^2", "sigma(k=0,10) k",
        "product(k=1,n) k", "lim(x->0) sin x/x", "lim(x->0+) 1/x", "box(x+1) = so(y)", "f(x) @(x=1)",
        "[(1)&(2)  (3)&(4)]", "[(5)&(6)!!(7)&(8)]", "[(a)&(b)&(c) (1000)&(2)&(x^2)]", "{(x)&(-x) (x>=0)&(x<0)#",
        "5C2 + 10P3", "4div128", "x = 12div(x+1)", "el -+ 7", "x<y & y>z",
        // Lines of faults mended in the writer and the reader.
        "12div144", "|x-y|<=|x|+|y|", "x element [0,1)", "(z\\1 z\\2)_", "[(1)&(3)  (2)&(4)  ]",
        "\"speed\" = d/t", "0._3", "30`", "so(x)", "2!!3", "2*3", "6.02E23", "3*4=12", "2*3^2", "[x^2]0,1",
        "\"a\\\"+x", "d/dx x^2 @(x=3)", "<--v", "<->v", "y^2'+y=0", "x^n''+a\\1'",
        // Bars inside brackets, which pair with the closing bracket and
        // leave the opening one unpaired.
        "P(A|B)=0.5", "E[Z|W]+E[W]", "{x|x>0}", "n|m^2",
    };
}

using OptionsChange = std::function<void(JTEOptions&)>;

// Every form that changes the Office Math of some construct.
inline const OptionsChange OptionForms[] = {
    [](JTEOptions&) {},
    [](JTEOptions& o) {
        o.PermCombStyle = 1;
        o.DoubleCaps = 2;
        o.DisplayVect = 1;
        o.IntegralStyle = 1;
    },
    [](JTEOptions& o) {
        o.PermCombStyle = 0;
        o.DoubleCaps = 0;
        o.DisplayVect = 0;
    },
    [](JTEOptions& o) {
        o.DoubleCaps = 3;
        o.DisplayVect = 2;
    },
};

} // namespace OmmlTest
