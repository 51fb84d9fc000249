#pragma once

#include "model/csearchreplacearray.h"

#include <QList>
#include <QString>
#include <QVector>

// The source text of a formatted equation read the way the lexical passes
// read it: quoted pieces are left alone, and the keyword tables are applied
// one after another as the passes cut raw text, each keyword found at its
// place, the longest at each position, never inside quoted text or inside a
// keyword an earlier table cut out. Every character remembers the source
// position it came from, so a token's text found in the result is traced to
// the span it was typed in.
class JTEParsedText
{
public:
    explicit JTEParsedText(const QString& source);

    // Characters from..to-1 of the source are quoted text.
    void protect(int from, int to);
    // Cuts the keywords of the table as FindAndReplace (whiteSpace false) or
    // FindAndReplaceWithWhiteSpace (true) does.
    void readKeywords(const CSearchReplaceArray& table, bool whiteSpace);

    const QString& text() const { return m_text; }
    // The text cut where the given source spans end: piece i holds the
    // characters that came from span i, so that the pieces' lengths locate a
    // position of the text in its span. Characters from beyond the spans are
    // in no piece.
    QList<QString> spanPieces(const QList<QString>& spans) const;

private:
    enum State : quint8 {
        Raw = 0,
        RawStart = 1, // a raw text of its own begins here
        Cut = 2,      // quoted text or a keyword cut out: no table reads it
    };
    QString m_text;
    QVector<int> m_origin;
    QVector<quint8> m_state;
};
