#pragma once

#include <QList>

class JTEquation6;

// Lines up the relation signs of the equations of a paragraph. Each
// equation's root row may hold a leading relation (its first token) and an
// inner relation (the first one after it); invisible spacers are inserted so
// that these relations, and the text right after them, start at the same x in
// every line. The equations must have been measured first: the search reads
// the cached widths of their tokens.
class JTEquationAligner
{
public:
    // Aligns the equations of the list (nothing happens with fewer than two)
    // and leaves those whose spacers changed marked for re-measuring.
    void align();

    // Not owned. The owner clears the list and `max` before refilling it.
    QList<JTEquation6*> equations;
    // The widest shift spacer handed out so far; align only raises it.
    int max = 0;

private:
    // Computes every equation's spacer widths from its alignment points.
    void _alignHelper();
};
