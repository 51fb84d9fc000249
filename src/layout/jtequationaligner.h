#pragma once

#include "model/jtequation6.h"

#include <QList>
#include <QPair>
#include <QVarLengthArray>
#include <QVector>
#include <memory>

// What the aligner keeps of one equation from one alignment to the next: the
// relations that the search found in its row without spacers, and the
// spacers it placed. The owner keeps it with the equation and empties it
// whenever the equation is parsed again or loses its spacers.
struct JTEAlignmentMemory {
    bool searched = false;
    JTEAlignmentPoint leadingRelation;
    JTEAlignmentPoint innerRelation;
    // (position, width) of each spacer, in the order inserted.
    QVarLengthArray<QPair<int, int>, 5> spacers;
};

// Lines up the relation signs of the equations of a paragraph. Each
// equation's root row may hold a leading relation (its first token) and an
// inner relation (the first one after it); invisible spacers are inserted so
// that these relations, and the text right after them, start at the same x in
// every line. The equations must have been measured first: the search reads
// the cached widths of their tokens.
class JTEquationAligner
{
public:
    JTEquationAligner();
    ~JTEquationAligner();
    JTEquationAligner(const JTEquationAligner&) = delete;
    JTEquationAligner& operator=(const JTEquationAligner&) = delete;

    // Aligns the equations of the list (nothing happens with fewer than two)
    // and leaves those whose spacers were placed anew marked for
    // re-measuring.
    void align();

    // The index in the root row of the relation at which the equation lines
    // up with the others: its inner relation, else its leading one (a line
    // that continues the one above); -1 where it has neither. Spacers of an
    // earlier alignment are no tokens of the line.
    static int alignmentRelation(const JTETokenList& root);

    // Not owned. The owner clears the list and `max` before refilling it.
    QList<JTEquation6*> equations;
    // Not owned; either empty or one for each equation, at the same index.
    // An equation whose memory holds a search is not searched again, and one
    // whose spacers would come back as they stand is left as it is, measure
    // included, so that re-aligning after an edit costs little. Without
    // memories every equation is searched and given its spacers anew.
    QList<JTEAlignmentMemory*> memories;
    // With memories, either empty or one for each equation: the index the
    // equation had in the last align when nothing changed it since (no new
    // parse, spacers or measure), else -1. Such an equation is not read
    // again: what the last align gathered of it serves, so that an edit
    // reads only the equations it changed.
    QVector<int> previousIndices;
    // The widest shift spacer handed out so far; align only raises it.
    int max = 0;
    // The indices of the equations that the last align gave new spacers,
    // in order: only their lines need measuring again.
    QVector<int> respaced;

private:
    // What the last align with memories gathered of each equation.
    struct Entries;
    std::unique_ptr<Entries> m_last;
};
