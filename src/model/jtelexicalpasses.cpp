// The lexical passes: they cut the raw text of the root row into quoted
// text, keywords, numbers and single characters. Each pass looks only into
// TK_RAW tokens and leaves the text it does not claim in raw tokens before,
// between and after the pieces it cuts out.

#include "model/jtequation6.h"

#include "foundation/jtlocaleinfo.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// A piece cut out of a raw text: characters start to end (inclusive) become
// a token of the kind, with the replacement as its text when there is one.
struct Piece {
    int start;
    int end;
    JTETokenTypes type;
    QString replace;
    QString second;
};

// The pieces of one raw text. A standard vector moves its pieces when it
// grows, where a QVector of them would copy each: a long line is cut into
// thousands of pieces.
using Pieces = std::vector<Piece>;

// Characters start to start + length - 1 of text. A single Latin-1
// character comes from one string shared by every token that holds it: a
// long line makes a token of nearly every character.
QString pieceText(const QString& text, int start, int length)
{
    if (length == 1 && text.at(start).unicode() < 256) {
        static const QVector<QString> latin1 = [] {
            QVector<QString> characters(256);
            for (int c = 0; c < 256; ++c)
                characters[c] = QString(QChar(c));
            return characters;
        }();
        return latin1.at(text.at(start).unicode());
    }
    return text.mid(start, length);
}

// Rebuilds the row in one sweep: every raw token is replaced by the pieces
// that cut() finds in its text and the raw text around them, so a long text
// costs linear time. The replaced raw token becomes the first of them, so
// that a pass makes only the tokens it adds. Empty raw tokens are left for
// CleanList, as after a split.
template <typename Cut>
void cutRawTokens(JTETokenList& row, JTETokenFactory& factory, Cut cut)
{
    QList<JTEToken*> result;
    result.reserve(row.tokens.size());
    Pieces pieces;
    for (JTEToken* token : row.tokens) {
        pieces.clear();
        if (token && token->type == TK_RAW)
            cut(token->text, pieces);
        if (pieces.empty()) {
            result.append(token);
            continue;
        }
        const QString text = token->text;
        JTEToken* spare = token;
        const auto make = [&](JTETokenTypes type, const QString& made, const QString& second) {
            JTEToken* piece = spare ? spare : factory.Create(type);
            spare = nullptr;
            piece->Retype(type, made, second);
            result.append(piece);
        };
        const auto addRaw = [&](int from, int to) {
            if (from < to)
                make(TK_RAW, pieceText(text, from, to - from), QString());
        };
        int done = 0;
        for (const Piece& piece : pieces) {
            addRaw(done, piece.start);
            if (!piece.replace.isEmpty())
                make(piece.type, piece.replace, piece.second);
            else
                make(piece.type, pieceText(text, piece.start, piece.end - piece.start + 1), QString());
            done = piece.end + 1;
        }
        addRaw(done, text.size());
    }
    row.tokens = result;
    row.CleanList();
}

// Finds the keywords of the table in every raw text (see
// CSearchReplaceArray::scan).
void findKeywords(JTETokenList& row, JTETokenFactory& factory, const CSearchReplaceArray& table,
                  bool whiteSpace)
{
    if (table.count() == 0) {
        row.CleanList();
        return;
    }
    cutRawTokens(row, factory, [&](const QString& text, Pieces& pieces) {
        table.scan(text, whiteSpace, [&](int start, int end, const CSREntry& entry, const QString& keyword) {
            pieces.push_back({start, end, entry.type, entry.replace, entry.replace.isEmpty() ? QString() : keyword});
        });
    });
}

} // namespace

void JTEquation6::FindQuotedText()
{
    const QChar quote = QLatin1Char('"');
    cutRawTokens(root, factory, [&](const QString& text, Pieces& pieces) {
        int open = text.indexOf(quote);
        while (open >= 0) {
            int close = text.indexOf(quote, open + 1);
            if (close < 0)
                close = text.size() - 1;
            pieces.push_back({open, close, TK_QUOTED, QString(), QString()});
            open = text.indexOf(quote, close + 1);
        }
    });
}

void JTEquation6::FindAndReplace(CSearchReplaceArray& table)
{
    findKeywords(root, factory, table, false);
}

void JTEquation6::FindAndReplaceWithWhiteSpace(CSearchReplaceArray& table)
{
    findKeywords(root, factory, table, true);
}

void JTEquation6::FindNumbers()
{
    const QChar point = JTLocaleInfo().decimalPoint;
    const QChar fullStop = QLatin1Char('.');
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    cutRawTokens(root, factory, [&](const QString& text, Pieces& pieces) {
        int start = 0;
        while (true) {
            while (start < text.size() && !isDigit(text.at(start)) && text.at(start) != point)
                ++start;
            if (start == text.size())
                return;
            // Digits with at most one decimal point.
            int end = start;
            bool seenPoint = false;
            for (; end < text.size(); ++end) {
                const QChar c = text.at(end);
                if (c == point && !seenPoint)
                    seenPoint = true;
                else if (!isDigit(c))
                    break;
            }
            // A full stop that ends the run is punctuation, not part of it.
            if (end - start > 1 && text.at(end - 1) == fullStop)
                --end;
            const bool loneStop = end - start == 1 && text.at(start) == fullStop;
            pieces.push_back({start, end - 1, loneStop ? TK_QUOTED : TK_NUMBER, QString(), QString()});
            start = end;
        }
    });
}

void JTEquation6::FindChars(const QVector<CharacterStep>& steps)
{
    // The kind of each Latin-1 character (TK_RAW for none), and the other
    // characters in the order of the steps.
    JTETokenTypes latin[256];
    std::fill(std::begin(latin), std::end(latin), TK_RAW);
    QVector<QPair<QChar, JTETokenTypes>> others;
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        for (QChar c : step->characters) {
            if (c.unicode() < 256)
                latin[c.unicode()] = step->type;
            else
                others.prepend({c, step->type});
        }
    }
    const auto kindOf = [&](QChar c) {
        if (c.unicode() < 256)
            return latin[c.unicode()];
        for (const auto& other : qAsConst(others))
            if (other.first == c)
                return other.second;
        return TK_RAW;
    };
    cutRawTokens(root, factory, [&](const QString& text, Pieces& pieces) {
        for (int i = 0; i < text.size(); ++i) {
            const JTETokenTypes type = kindOf(text.at(i));
            if (type != TK_RAW)
                pieces.push_back({i, i, type, QString(), QString()});
        }
    });
}
