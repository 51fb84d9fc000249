#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QXmlStreamReader;

// A named piece of linear text on the row stack, or an open element on the
// element stack with the number of row-stack entries when it started.
struct JTOMMLExtendedElement
{
    QString name;
    QString text;
    int depth = 0;
};

// Reads Office Math one event of an XML reader at a time and builds the
// linear text bottom-up on stacks, without an element tree and without
// format runs: runs (r), fractions (f with num and den), superscripts (sSup
// with its base and sup), radicals (rad with deg, e and degHide) and the end
// of the paragraph (oMathPara), where the text is delivered. Every other
// element is transparent.
//
// The text of a run goes to the line list; a flush turns the line list into
// one named row-stack entry. Elements that collect their content gather
// every entry above their start into one entry named after themselves; the
// fraction and the radical take their arguments by name, the superscript its
// sup by name and everything else it holds as its base.
class JTOMMLEventReader
{
public:
    // Elements nested deeper than this make the input count as ill-formed:
    // the reader raises an error and the reading stops there.
    static constexpr int MaxDepth = 256;

    JTOMMLEventReader();

    // Back to the state of a new reader.
    void reset();
    // Handles the reader's current event; call it once after each token the
    // reader reads, until the reader is at its end.
    void add(QXmlStreamReader& reader);
    // The text of every finished oMathPara, one after the other.
    const QString& workingText() const { return working; }

private:
    void startElement(const QXmlStreamReader& reader);
    void endElement(const QString& name);

    // The flush: the line list joined into one entry named `name`, pushed
    // when it is not empty.
    void pushLine(const QString& name);
    void pushElement(const QString& name);
    void pushRowStack(const QString& name, const QString& text);
    // The innermost open element; the bottom entry stays, and popping it
    // gives an entry without a name.
    JTOMMLExtendedElement popElement();
    // Every entry above depth, joined in document order.
    QString popStack(int depth);
    // The text of the entry named `name` nearest the top, removed; "" when
    // there is none.
    QString popRowStack(const QString& name);
    QString takeText();

    // Pops the element's entry; when it is the element's own, flushes under
    // its name and takes every entry above its start, joined, as `content`.
    bool gatherContent(const QString& name, QString& content);
    void endRadical();
    void endFenced();
    void endSuperscript();
    void endFraction();

    QString working;
    QString characters;
    QVector<JTOMMLExtendedElement> elementStack;
    QVector<JTOMMLExtendedElement> rowStack;
    QStringList lineQ;
    QStringList textStack;
    QString lastElement;
    int depth = 0;
    bool degreeHidden = false;
    bool inRadical = false;
};
