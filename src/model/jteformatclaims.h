#pragma once

#include <QBitArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

// The text a formatted parse read, with the characters its tokens have
// claimed, and the span each character came from. A token claims the first
// occurrence of its text whose first character is still free. Claims only
// ever grow, so the search for a text resumes after the occurrence it took
// last, and never looks before the first free character: the allocation of
// a whole line reads the text about once for each different token text.
class JTEFormatClaims
{
public:
    // `spanPieces`: the text cut where the spans end (piece i came from
    // span i).
    JTEFormatClaims(const QString& text, const QList<QString>& spanPieces);

    // Claims the first free occurrence of `s` (not empty) and returns the
    // span it lies in (the number of spans past them), or -1 when none is
    // free.
    int claim(const QString& s);

private:
    int spanOf(int position) const;

    QString m_text;
    QBitArray m_used;
    // The end of each span in the text, counted from its start.
    QVector<int> m_spanEnds;
    QHash<QString, int> m_resumeAt;
    int m_firstFree = 0;
};
