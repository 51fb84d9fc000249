#pragma once

#include "model/jteexportrow.h"

#include <QString>

#include <array>

class JTEOptions;
class JTEToken;

// The spellings of one command notation (LaTeX, LibreOffice formula text):
// every word, bracket and construct form in which the command-notation walk
// differs between them. The walk writes a part between the two texts of its
// pair ("before" and "after"); the texts carry the blanks they need.
struct JTECommandNotation {
    struct Pair {
        QString before;
        QString after;
    };
    // A permutation or combination: the letter, then the script mark before
    // n; or the script mark, n, then the letter (n on the left of it). r
    // follows as a subscript.
    struct Selection {
        QString poolMark;
        bool letterFirst;
    };
    // Kinds of bracket, as indexes of openings and closings.
    enum Bracket { Parenthesis, Square, Brace, Bar, NoBracket, BracketKinds };

    // The row walk: the text between two numbers that stand together, and
    // the append that parts a word from a piece that would lengthen it.
    JTEExportRow::Style row;
    // Whether a part that the notation reads as missing when it writes
    // nothing (a cell, a matrix row, an operator's body) is written "{}".
    bool fillsEmptyParts = false;
    // The form of an operator or relation with no right operand, where the
    // notation refuses it as written (an empty text for any other token);
    // none where the notation takes it. It has none at the end of its row
    // and before a sign that needs a left operand itself (the first of two
    // multiplication signs).
    QString (*danglingOperator)(const JTEToken& token, const JTEOptions& options) = nullptr;
    bool (*needsLeftOperand)(const JTEToken& token) = nullptr;

    // The text of the symbol kinds, of raw text, of a unit and of quoted
    // text (with or without its quotation marks) in the notation.
    QString (*symbol)(const QString& text) = nullptr;
    QString (*raw)(const QString& text) = nullptr;
    QString (*unit)(const QString& text) = nullptr;
    QString (*quoted)(const QString& text) = nullptr;
    // A bracket without a partner, which the display draws as its text at
    // the size of the text beside it: the bracket alone, not stretched.
    QString (*loneBracket)(const QString& text, bool opening) = nullptr;
    // Raw text that begins with a combining mark, written over previous,
    // what the token before it wrote, which it then takes as its base; an
    // empty text where the notation writes no such mark so. None where the
    // notation writes every mark as raw text.
    QString (*overPrevious)(const QString& previous, const QString& text) = nullptr;
    // Whether what a token wrote is the sign of a large operator, on which
    // a subscript and a power after it are its limits both; none where the
    // notation writes no sign so.
    bool (*takesLimits)(const QString& written) = nullptr;
    // Whether a construct that ends in a script goes in braces before a
    // prime or a degree sign, which the notation reads as powers, and
    // before a power or a subscript that takes it as its base: after a
    // script each would be a second script of the same base.
    bool groupsScriptBeforeScript = false;
    // The mark around quoted text, inside which braces are text; none
    // where the notation writes text as a command's argument.
    QChar textQuote;
    // Whether a text that is neither one character nor one group is one
    // word that a command takes whole as its argument (a command word, a
    // number where the notation reads one whole).
    bool (*isWord)(const QString& text) = nullptr;

    Pair functionName;
    QString squareRoot;
    // Around the root index, then the radicand.
    Pair root;
    QString degree;
    QString divide;
    // By MultiplyStyle.
    std::array<QString, 3> multiply;
    // Before the numerator, between it and the denominator, after both.
    std::array<QString, 3> fraction;
    // The over-marks "_", "^^", ":" and "::", before the marked row.
    std::array<QString, 4> accents;
    // Arrows over a row: to the right, to the left and both ways.
    std::array<Pair, 3> indicatedVectors;
    Pair arc;
    // Between the dividend and the divisor.
    QString longDivision;
    // Two capitals marked by an arrow or by a bar; under an arrow both ways
    // they stand where indicatedVectors' third arrow has its row.
    Pair capitalsArrow;
    Pair capitalsBar;
    // A letter vector by DisplayVect.
    std::array<Pair, 4> letterVector;
    QString permutation;
    QString combination;
    // By PermCombStyle.
    std::array<Selection, 3> selection;

    // The sides of a bracket group by the kind of its bracket: a side
    // without a bracket, or of a kind without a delimiter, is invisible.
    std::array<QString, BracketKinds> openings;
    std::array<QString, BracketKinds> closings;
    Pair absoluteBars;
    Pair doubleBrackets;
    // A bar over a bracket group.
    Pair groupBar;
    // The marks of the lower and the upper bound of an evaluation bracket.
    Pair groupBounds;

    // A column: around its cells, and between two of them.
    Pair column;
    QString columnSeparator;
    // A matrix: around its rows, between two rows and between two cells.
    Pair matrix;
    QString matrixRowSeparator;
    QString matrixCellSeparator;

    // A limit with nothing under it, and around what stands under it.
    QString limit;
    Pair limitBelow;
    QString integral;
    QString sum;
    QString product;
    // The openings of the lower and the upper limit, beside the sign and
    // under and over it.
    Pair besideLimits;
    Pair underLimits;
    // Around the contents of a box and of a stroke.
    Pair box;
    Pair strike;
    // The evaluation bar after what stands before it: the bar, the marks
    // of its lower bound (the point) and of its upper bound, and the end of
    // the construct.
    QString evaluationBar;
    Pair evaluationBounds;
    QString evaluationEnd;
};
