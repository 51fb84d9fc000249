// The lexical passes: they cut the raw text of the root row into quoted
// text, keywords, numbers and single characters. Each pass looks only into
// TK_RAW tokens and leaves the text it does not claim in raw tokens before,
// between and after the pieces it cuts out.

#include "model/jtequation6.h"

#include "foundation/jtlocaleinfo.h"

#include <algorithm>
#include <iterator>

namespace {

// A piece cut out of a raw text: characters start to end (inclusive) become
// a token of the kind. A keyword with a replacement becomes a token of the
// replacement with the keyword as its second text.
struct Piece {
    int start;
    int end;
    JTETokenTypes type;
    const CSREntry* keyword;
};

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
// that cut(text, take) hands to take, left to right, and the raw text
// around them, so a long text costs linear time. The replaced raw token
// becomes the first of them, so that a pass makes only the tokens it adds.
// Empty raw tokens are left for CleanList, as after a split.
template <typename Cut>
void cutRawTokens(JTETokenList& row, JTETokenFactory& factory, Cut cut)
{
    // A raw text is cut into at most a piece for each of its characters:
    // the rebuilt row is made large enough at once.
    int room = row.tokens.size();
    for (const JTEToken* token : qAsConst(row.tokens))
        if (token && token->type == TK_RAW)
            room += token->text.size();
    QList<JTEToken*> result;
    result.reserve(room);
    for (JTEToken* token : row.tokens) {
        if (!token || token->type != TK_RAW) {
            result.append(token);
            continue;
        }
        // The raw token is retyped by its first piece: its text is read
        // from a copy.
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
        cut(text, [&](const Piece& piece) {
            addRaw(done, piece.start);
            // A keyword's text is the table's search text, which it equals.
            const QString cut =
                piece.keyword ? piece.keyword->search : pieceText(text, piece.start, piece.end - piece.start + 1);
            if (piece.keyword && !piece.keyword->replace.isEmpty())
                make(piece.type, piece.keyword->replace, cut);
            else
                make(piece.type, cut, QString());
            done = piece.end + 1;
        });
        if (spare)
            result.append(token); // nothing was cut
        else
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
    cutRawTokens(row, factory, [&](const QString& text, auto take) {
        table.scan(text, whiteSpace, [&](int start, int end, const CSREntry& entry) {
            take(Piece{start, end, entry.type, &entry});
        });
    });
}

} // namespace

void JTEquation6::FindQuotedText()
{
    const QChar quote = QLatin1Char('"');
    cutRawTokens(root, factory, [&](const QString& text, auto take) {
        int open = text.indexOf(quote);
        while (open >= 0) {
            int close = text.indexOf(quote, open + 1);
            if (close < 0)
                close = text.size() - 1;
            take(Piece{open, close, TK_QUOTED, nullptr});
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

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The end (exclusive) of the number that starts at start, a digit or the
// decimal point: digits with at most one decimal point, less a full stop
// that ends the run, which is punctuation.
int numberEnd(const QString& text, int start, QChar point)
{
    int end = start;
    bool seenPoint = false;
    for (; end < text.size(); ++end) {
        const QChar c = text.at(end);
        if (c == point && !seenPoint)
            seenPoint = true;
        else if (!isDigit(c))
            break;
    }
    if (end - start > 1 && text.at(end - 1) == QLatin1Char('.'))
        --end;
    return end;
}

// The kind of token each character of the steps becomes (TK_RAW for none),
// the first step that names a character claiming it.
class CharacterKinds
{
public:
    explicit CharacterKinds(const QVector<JTEquation6::CharacterStep>& steps)
    {
        std::fill(std::begin(latin), std::end(latin), TK_RAW);
        for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
            for (QChar c : step->characters) {
                if (c.unicode() < 256)
                    latin[c.unicode()] = step->type;
                else
                    others.prepend({c, step->type});
            }
        }
    }

    JTETokenTypes of(QChar c) const
    {
        if (c.unicode() < 256)
            return latin[c.unicode()];
        for (const auto& other : others)
            if (other.first == c)
                return other.second;
        return TK_RAW;
    }

private:
    JTETokenTypes latin[256];
    QVector<QPair<QChar, JTETokenTypes>> others;
};

} // namespace

void JTEquation6::FindNumbersAndChars(const QVector<CharacterStep>& steps)
{
    const QChar point = JTLocaleInfo().decimalPoint;
    const CharacterKinds kinds(steps);
    // One sweep over each raw text cuts what the number pass and then the
    // character pass would: a number where a digit or the decimal point
    // stands, else the character when a step names it.
    cutRawTokens(root, factory, [&](const QString& text, auto take) {
        for (int i = 0; i < text.size();) {
            const QChar c = text.at(i);
            if (isDigit(c) || c == point) {
                const int end = numberEnd(text, i, point);
                // A full stop on its own is punctuation, kept as quoted text.
                const bool loneStop = end - i == 1 && c == QLatin1Char('.');
                take(Piece{i, end - 1, loneStop ? TK_QUOTED : TK_NUMBER, nullptr});
                i = end;
                continue;
            }
            const JTETokenTypes type = kinds.of(c);
            if (type != TK_RAW)
                take(Piece{i, i, type, nullptr});
            ++i;
        }
    });
}
