#pragma once

#include <QVector>

class QTextDocument;

// For each paragraph of the laid-out document, the row of the text box at
// which it begins when the box is scrolled to its top: 0 for the first;
// for each other, the first row below the text of the paragraph before it,
// where the box's hit test finds the paragraph (a margin between them
// counts as the paragraph's), or, for a paragraph beside the one before it
// (a cell of a table), the row of its top; each at least one row below the
// one before it. Read from the layout of each paragraph once, so that it
// costs what the paragraphs cost.
QVector<int> textLineRows(QTextDocument* document);
