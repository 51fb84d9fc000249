/*
 * Defines one constant table of sheet-and-text pairs and nothing else. Entries of a sheet sit next
 * to each other, in the order rows, scripts, fractions, roots, brackets, marks, operators. Besides
 * well-formed input, the texts include empty roots, unmatched and reversed brackets and unclosed
 * groups.
 */
#pragma once

// The linear texts that the render tests measure and draw, one construct or
// more of every kind, grouped by the sheet they are drawn on.

namespace RenderCorpus {

struct CorpusEntry {
    // The sheet's name; it repeats across entries, and consecutive entries with the same name form
    // one sheet.
    const char* sheet;
    // The linear text as typed, passed unchanged to whatever parses the entry.
    const char* text;
};

// A const array at namespace scope has internal linkage, so each file that includes this header
// gets its own copy without a duplicate-definition error.
const CorpusEntry Corpus[] = {
    {"rows", "x+1=2"},
    {"rows", "a-b*c"},
    {"rows", "y = -2.5x + 3"},
    {"rows", "sin x + cos(2x)"},
    {"rows", "sin-1 x"},
    {"rows", "30` + al <= be"},
    {"rows", "\"speed\" = 5 km"},
    {"rows", "a<=>b -> c"},
    {"rows", "x\u00BBy"},
    {"scripts", "x^2"},
    {"scripts", "e^(i pi)+1=0"},
    {"scripts", "x^(y^2)"},
    {"scripts", "a\\1+a\\2"},
    {"scripts", "2.5E3"},
    {"scripts", "x^-2"},
    {"scripts", "sin^2(x)"},
    {"fractions", "1/2"},
    {"fractions", "pi/2"},
    {"fractions", "sin-1 x+cos-1 x=pi/2"},
    {"fractions", "(a+b)/(c-d)"},
    {"fractions", "1/(1+1/x)"},
    {"fractions", "y = 2 3/4"},
    {"fractions", "x=(-b+-sr(b^2-4ac))/2a"},
    {"fractions", "(a,b)"},
    {"roots", "sr(x)"},
    {"roots", "sr(x^2+y^2)"},
    {"roots", "sr()"},
    {"roots", "(3)root(x)"},
    {"roots", "sr(1/2)"},
    {"brackets", "(a+b)"},
    {"brackets", "(a/b)"},
    {"brackets", "[1/(2/3)]"},
    {"brackets", "{x/y}"},
    {"brackets", "|x/2|"},
    {"brackets", "[|a/b|]"},
    {"brackets", "(a+b)_"},
    {"brackets", "(a+b)^2"},
    {"brackets", "(x/2)^2"},
    {"brackets", "(x^2+1)"},
    {"brackets", "(x\\1)"},
    {"brackets", "(a]"},
    {"brackets", "[x](1,0)"},
    {"brackets", "(x^(y^2))"},
    {"brackets", "{(a,b)&(c,d)#"},
    {"brackets", "((((x))))"},
    {"brackets", ")("},
    {"brackets", "((x/2)/2)"},
    {"brackets", "(x/2"},
    {"brackets", "[x^2]0,1"},
    {"brackets", "||x||"},
    {"brackets", "|x/(y^2)|"},
    {"brackets", "(x/(y/z))^2"},
    {"brackets", "f(x)={  (x^2)&(2x)  (x<0)&(x>=0)  #"},
    {"marks", "AB + CD"},
    {"marks", "arc(AB)"},
    {"marks", "e^(int x)"},
    {"marks", "so(y) + box(x)"},
    {"marks", "y = -f"},
    {"operators", "int(0,1) x^2 dx"},
    {"operators", "int x/(y/z) dx"},
    {"operators", "int (1/(2/(3/(4/5)))) dx"},
    {"operators", "int(0,1) ((x^2+1)/(x-1)) dx"},
    {"operators", "sigma x/(y/(z/w))"},
    {"operators", "product(k=1,n) 1/(2/(3/(4/5)))"},
};

} // namespace RenderCorpus
