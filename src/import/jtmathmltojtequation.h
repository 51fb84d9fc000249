#pragma once

#include "import/jtimporthelpers.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

// One open element of the MathML reader that collects pieces: its local name
// and the number of pieces on the text stack when it started.
struct JTMMLExtendedElement
{
    QString name;
    int stackDepth = 0;
};

// Turns MathML presentation markup into the linear equation text that the
// parser reads ("sr(" for a square root, "^(" for a power, ...), in one pass
// over the events of an XML pull reader, without an element tree.
//
// The token elements (mi, mn, mo, mtext) deliver text, which gathers in the
// pending line. A flush joins the pending line into one piece on the text
// stack. The structural elements flush when they start and build a construct
// from the pieces above their start when they end: mrow, mtd, mtr, mtable,
// msqrt and mfenced join any number of pieces; mfrac, mroot, msup, msub,
// msubsup, mover, munder, munderover and menclose take their arguments from
// the top. Each direct child of an element with fixed arguments is one
// argument of its own. Every other element is transparent: the token
// elements inside it still reach the text, bare character data does not.
// The end of "math" appends the pieces to the result.
class JTMathMLToJTEquation
{
public:
    // Elements nested deeper than this make the input count as ill-formed:
    // the reading stops there.
    static constexpr int MaxDepth = 256;

    JTMathMLToJTEquation();

    // The linear text of every "math" element of the MathML, one after the
    // other. Each call starts afresh. The reader resolves the predefined
    // entities and character references only; text that is not well-formed
    // is read up to its first fault, and what a completed "math" gave is
    // kept. Input without a "math" element gives the empty text.
    QString convert(const QString& mathML);

private:
    void add();
    void startElement();
    void endElement();
    void addCharacters();

    // The flush: the pending line joined into one piece, pushed when it is
    // not empty.
    void pushLine();
    // The pending line as one argument of the enclosing element, also when
    // it is empty.
    void pushArgument();
    void pushElement();
    // The innermost open element; the bottom entry stays, and popping it
    // gives an entry without a name.
    JTMMLExtendedElement popElement();
    // Every piece above depth, joined in document order.
    QString popStack(int depth);
    QString popText();

    // The construct of a structural element from the pieces above its start.
    void buildStructure(const JTMMLExtendedElement& entry);
    // The construct of an element with fixed arguments; nothing is built,
    // and the pieces stay, when it has too few.
    void buildFixed(const JTMMLExtendedElement& entry, int arguments);
    QString accent(const QString& base, const QString& accent) const;

    // The symbol keyword for the whole text; inside "mo" the operator pairs
    // count as well. Other text is returned unchanged.
    QString characterToCommand(const QString& text) const;

    // Whether the element being read sits directly inside an element with
    // fixed arguments.
    bool parentIsFixed() const;

    QString output;
    QString characters;
    QVector<JTMMLExtendedElement> elementStack;
    QStringList textStack;
    QStringList lineQ;
    QStringList attributeStack;
    QXmlStreamReader reader;
    JTSymbolPairs symbolPairs;
    JTSymbolPairs operatorPairs;
    QString currentElement;
    // The local names of every open element, innermost last.
    QStringList openElements;
};
