#include "paragraphs/jtautoquate1.h"

#include "foundation/jtsetlogicsigns.h"
#include "foundation/jtstrings.h"
#include "paragraphs/jtlanguagewords.h"
#include "paragraphs/jtproseranges.h"
#include "paragraphs/jtquotereader.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

// The per-word trace is off unless enabled with QT_LOGGING_RULES
// ("jt.varuzodivo.debug=true"): a paragraph of prose would flood the output.
Q_LOGGING_CATEGORY(lcVaruZodivo, "jt.varuzodivo", QtInfoMsg)

namespace {

constexpr double kUndecided = 1.0;
constexpr double kUndecidedBand = 1e-8;
constexpr double kShortWordBase = 1.26;
constexpr double kWordBase = 0.999999;
constexpr double kPromoted = 2.0;
// The score of the words of a phrase of prose that the table would read as
// keywords ("et al.").
constexpr double kPhraseOfProse = 0.5;
// The score of a word of the language in capitals in running text, as
// the score of a word of prose of three letters.
constexpr double kCapitalsWordOfTheLanguage = kWordBase * 0.8 * 0.8 * 0.8;
// 1/1.26 to nine decimals: the one-letter word "a" scores just under 1.
constexpr double kArticleFactor = 0.793650793;

const QChar kQuote(QLatin1Char('"'));
// Stands for a blank inside double quotes while the text is split into words.
const QChar kBlankPlaceholder(0x1838);

bool isUndecided(double score)
{
    return std::abs(score - kUndecided) <= kUndecidedBand;
}

bool containsBracket(const QStringRef& word)
{
    return std::any_of(word.cbegin(), word.cend(),
                       [](QChar c) { return JTAutoquate1::isOpeningBracket(c) || JTAutoquate1::isClosingBracket(c); });
}

// A word between brackets at its edges.
struct Bracketed {
    // The word within the opening brackets before it and the closing
    // brackets and punctuation after it ("(see" and "below)." give "see"
    // and "below"); null where no bracket stands around it, or one stands
    // within it ("f(x)").
    QStringRef inside;
    // Whether brackets stand on both sides, so that the word is all that
    // they hold ("(ab)").
    bool alone = false;
};

Bracketed withinBrackets(const QString& word)
{
    int from = 0;
    while (from < word.size() && JTAutoquate1::isOpeningBracket(word.at(from)))
        ++from;
    int to = word.size();
    bool closed = false;
    for (; to > from; --to) {
        const QChar last = word.at(to - 1);
        const bool bracket = JTAutoquate1::isClosingBracket(last);
        if (!bracket && !JTAutoquate1::isClosingPunctuation(last))
            break;
        closed = closed || bracket;
    }
    const QStringRef inside = word.midRef(from, to - from);
    if ((from == 0 && !closed) || containsBracket(inside))
        return {};
    return {inside, from > 0 && closed};
}

bool isLetter(QChar c)
{
    return c.isLetter();
}

bool isLetters(const QStringRef& piece)
{
    return !piece.isEmpty() && std::all_of(piece.cbegin(), piece.cend(), isLetter);
}

bool holdsSmallLetter(const QStringRef& piece)
{
    return std::any_of(piece.cbegin(), piece.cend(), [](QChar c) { return c.isLower(); });
}

// A word of prose: three letters or more, letters alone, a lower-case one
// among them. A single letter, a product of two ("ab", "Ax") and a name in
// capitals ("AB") are names of mathematics.
bool isProseWord(const QStringRef& piece)
{
    return piece.size() >= 3 && isLetters(piece) && holdsSmallLetter(piece);
}

// A word of two letters, a lower-case one among them: a short word of the
// language beside other words ("as", "so", "up"), a product of names alone.
bool isShortWord(const QStringRef& piece)
{
    return piece.size() == 2 && isLetters(piece) && holdsSmallLetter(piece);
}

// The words of two letters that prose sets in brackets alone, words and
// labels of the language ("(so)", "(it)", "(ok)", "(Hz)", "(ii)"), what
// the notation reads into them aside, unlike a product of two names that
// is no word ("(ab)", "(xy)").
bool isShortWordOfTheLanguage(const QStringRef& piece)
{
    return isShortWord(piece) && JTLanguageWords::english().contains(piece);
}

// Words of the language joined by hyphens, each of prose or a short word
// of the language ("up-to", "so-so").
bool isWordsOfTheLanguage(const QStringRef& piece)
{
    const QVector<QStringRef> words = piece.split(QLatin1Char('-'));
    return std::all_of(words.cbegin(), words.cend(),
                       [](const QStringRef& word) { return isProseWord(word) || isShortWordOfTheLanguage(word); });
}

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c.unicode() == 0x2019;
}

// A short word with a possessive or "'s" after it ("Al's", "it's",
// "Qt's").
bool isShortPossessive(const QStringRef& piece)
{
    const int n = piece.size();
    return n == 4 && isApostrophe(piece.at(2)) && piece.at(3) == QLatin1Char('s') && isShortWord(piece.left(2));
}

// An abbreviation: letters in groups parted by full stops, a lower-case
// one among them, whose last full stop follows `inside` in its word
// ("cf.", "i.e.", "e.g.").
bool isAbbreviation(const QStringRef& inside)
{
    const int end = inside.position() + inside.size();
    if (end >= inside.string()->size() || inside.string()->at(end) != QLatin1Char('.'))
        return false;
    const QVector<QStringRef> groups = inside.split(QLatin1Char('.'));
    return std::all_of(groups.cbegin(), groups.cend(), isLetters) && holdsSmallLetter(inside);
}

// Whether the piece holds a word of prose: three letters or more in a
// row, a lower-case one among them ("see", "npm's", "less-than").
bool holdsProseWord(const QStringRef& piece)
{
    int from = 0;
    for (int i = 0; i <= piece.size(); ++i) {
        if (i < piece.size() && piece.at(i).isLetter())
            continue;
        if (isProseWord(piece.mid(from, i - from)))
            return true;
        from = i + 1;
    }
    return false;
}

// What brackets may hold and stay prose, words of the language: a word of
// prose ("(see below)", "(npm's"), an abbreviation ("(cf."), a short word
// in a bracket that holds more words ("(as is)", "(or so)"), a short word
// of the language alone ("(so)", "(up-to)", "(ii)") and the possessive of
// a short word ("(Al's car)"), with no sign of mathematics (a relation, an
// arrow, an operator). A digit with a letter ("2x"), a list of letters
// ("a,b") and two other letters alone ("(ab)") in brackets are
// mathematics.
bool isProseInBrackets(const Bracketed& bracketed)
{
    const QStringRef& inside = bracketed.inside;
    if (std::any_of(inside.cbegin(), inside.cend(), [](QChar c) { return c.category() == QChar::Symbol_Math; }))
        return false;
    return holdsProseWord(inside) || isAbbreviation(inside) || (!bracketed.alone && isShortWord(inside))
           || isWordsOfTheLanguage(inside) || isShortPossessive(inside);
}

// The word past the marks before and after it that are no letter or digit
// and past a possessive: "(Tom∧Jerry)'s," gives "Tom∧Jerry".
QStringRef withoutMarksAround(const QString& word)
{
    int from = 0;
    int to = word.size();
    const auto trimEnd = [&]() {
        while (to > from && !word.at(to - 1).isLetterOrNumber())
            --to;
    };
    while (from < to && !word.at(from).isLetterOrNumber())
        ++from;
    trimEnd();
    if (to - from > 2 && word.at(to - 1).toLower() == QLatin1Char('s') && isApostrophe(word.at(to - 2))) {
        to -= 2;
        trimEnd();
    }
    return word.midRef(from, to - from);
}

// The words of prose that set or logic signs join in the word ("rock∨roll"
// in "rock∨roll?", "Tom∧Jerry" in "(Tom∧Jerry)'s"); null where the word is
// no such thing.
QStringRef proseJoinedBySigns(const QString& word)
{
    const QStringRef joined = withoutMarksAround(word);
    bool joins = false;
    int start = 0;
    for (int i = 0; i < joined.size(); ++i) {
        if (!isSetOrLogicSign(joined.at(i)))
            continue;
        if (!isProseWord(joined.mid(start, i - start)))
            return QStringRef();
        joins = true;
        start = i + 1;
    }
    return joins && isProseWord(joined.mid(start)) ? joined : QStringRef();
}

// A bracket or quote that opens a stretch of running text.
bool isOpeningMarkOfText(QChar c)
{
    static const QString quotes = QStringLiteral("\"'\u2018\u201C");
    return JTAutoquate1::isOpeningBracket(c) || quotes.contains(c);
}

// A bracket, quote or punctuation that closes one.
bool isClosingMarkOfText(QChar c)
{
    static const QString marks = QStringLiteral("\"'\u2019\u201D!?");
    return JTAutoquate1::isClosingBracket(c) || JTAutoquate1::isClosingPunctuation(c) || marks.contains(c);
}

// The word between the marks of running text around it: brackets and
// quotes before it, and brackets, quotes, punctuation and a possessive
// after it ("(PDF)," gives "PDF", "CPU's" "CPU").
QStringRef withoutMarksOfText(const QString& word)
{
    int from = 0;
    int to = word.size();
    while (from < to && isOpeningMarkOfText(word.at(from)))
        ++from;
    while (to > from && isClosingMarkOfText(word.at(to - 1)))
        --to;
    if (to - from > 2 && word.at(to - 1) == QLatin1Char('s') && isApostrophe(word.at(to - 2))) {
        to -= 2;
        while (to > from && isClosingMarkOfText(word.at(to - 1)))
            --to;
    }
    return word.midRef(from, to - from);
}

// Two capitals or more, and nothing else ("AB", "GPL").
bool isCapitals(const QStringRef& letters)
{
    return letters.size() >= 2
           && std::all_of(letters.cbegin(), letters.cend(), [](QChar c) { return c.isLetter() && c.isUpper(); });
}

// The indices after the last word of each paragraph of `words`, whose
// separators paragraphEnds (positions in the text, in order) end
// paragraphs: the last is the number of words.
QVector<int> paragraphWordEnds(const QStringList& words, const QVector<int>& paragraphEnds)
{
    QVector<int> ends;
    int offset = 0;
    auto paragraphEnd = paragraphEnds.cbegin();
    for (int i = 0; i < words.size(); ++i) {
        const int separator = offset + words.at(i).size();
        offset = separator + 1;
        while (paragraphEnd != paragraphEnds.cend() && *paragraphEnd < separator)
            ++paragraphEnd;
        if ((paragraphEnd != paragraphEnds.cend() && *paragraphEnd == separator) || i + 1 == words.size())
            ends.append(i + 1);
    }
    return ends;
}

// Outside double quotes the paragraph stays as it is; in a quoted stretch
// the blanks become placeholders, so that it stays one word. Its quotes
// read as JTQuoteReader reads them: a stray quote stays a mark of its own,
// whose position goes to `strayQuotes`, and a stretch that no quote closes
// runs to the paragraph's end. Each character keeps its position.
QString protectQuotedBlanks(QString paragraph, QVector<int>* strayQuotes)
{
    const QVector<bool> stray = JTQuoteReader::strayQuotes(paragraph);
    bool inside = false;
    int index = 0;
    for (int i = 0; i < paragraph.size(); ++i) {
        const QChar c = paragraph.at(i);
        if (c == kQuote) {
            if (!stray.at(index++))
                inside = !inside;
            else if (strayQuotes)
                strayQuotes->append(i);
        } else if (inside && c == QLatin1Char(' ')) {
            paragraph[i] = kBlankPlaceholder;
        }
    }
    return paragraph;
}

// The words of the paragraphs of `text`, which end at paragraphEnds (the
// positions of the blanks that part them), each split alone.
QStringList paragraphWords(const QString& text, const QVector<int>& paragraphEnds, QVector<int>* strayQuotes)
{
    QStringList words;
    int start = 0;
    const auto addParagraph = [&](int end) {
        QVector<int> stray;
        words += JTAutoquate1::splitWords(text.mid(start, end - start), &stray);
        for (const int quote : qAsConst(stray))
            strayQuotes->append(start + quote);
    };
    for (const int end : paragraphEnds) {
        if (end < start || end >= text.size())
            continue;
        addParagraph(end);
        start = end + 1;
    }
    addParagraph(text.size());
    return words;
}

} // namespace

void JTAutoquate1::load(QString text, const QVector<int>& paragraphEnds)
{
    // The macro names are renewed for each text, once for all its words.
    renewWordTable();
    m_strayQuotes.clear();
    m_words = paragraphWords(text, paragraphEnds, &m_strayQuotes);
    m_paragraphEnds = paragraphWordEnds(m_words, paragraphEnds);
    m_scores = wordScores(m_words, m_paragraphEnds);
    applyNeighbourRule(m_scores);
}

QStringList JTAutoquate1::splitWords(QString text, QVector<int>* strayQuotes)
{
    text.replace(QChar(0x60), QChar(0xB0));
    static const QRegularExpression whitespace(QStringLiteral("\\s|\\t|\\r|\\n"));
    QStringList words = protectQuotedBlanks(std::move(text), strayQuotes).split(whitespace);
    for (QString& word : words)
        word.replace(kBlankPlaceholder, QLatin1Char(' '));
    return words;
}

QVector<double> JTAutoquate1::wordScores(const QStringList& words, const QVector<int>& paragraphEnds)
{
    QVector<double> scores;
    scores.reserve(words.size());
    for (int i = 0; i < words.size(); ++i) {
        // A run of separators yields empty words that carry on the score
        // before them.
        if (i > 0 && words.at(i).isEmpty())
            scores.append(scores.last());
        else
            scores.append(wordProbability(words.at(i)));
        // "et al." of a citation is prose, not the notation's eta and alpha.
        if (i > 0 && words.at(i - 1) == QLatin1String("et") && words.at(i).startsWith(QLatin1String("al."))) {
            scores[i - 1] = kPhraseOfProse;
            scores[i] = kPhraseOfProse;
        }
    }
    int first = 0;
    for (const int end : paragraphEnds) {
        settleCapitals(words, scores, first, end);
        first = end;
    }
    settleCapitals(words, scores, first, words.size());
    // The empty words carry on the word before them as the capitals left
    // it, in its paragraph and over a paragraph's end alike.
    for (int i = 1; i < words.size(); ++i) {
        if (words.at(i).isEmpty())
            scores[i] = scores.at(i - 1);
    }
    return scores;
}

void JTAutoquate1::settleCapitals(const QStringList& words, QVector<double>& scores, int first, int end)
{
    // The words in capitals, and whether each is of two letters.
    QVector<QPair<int, bool>> capitals;
    // Whether a word of prose stands in the paragraph, words of two
    // capitals aside.
    bool prose = false;
    for (int i = first; i < end; ++i) {
        if (scores.at(i) >= kUndecided - kUndecidedBand)
            continue;
        const QStringRef letters = capitalsWordOfTheLanguage(words.at(i));
        if (!letters.isNull())
            capitals.append({i, letters.size() == 2});
        if (letters.size() != 2 && std::any_of(words.at(i).cbegin(), words.at(i).cend(), isLetter))
            prose = true;
    }
    const auto formulaAt = [&](int i) {
        return i >= first && i < end && scores.at(i) > kUndecided + kUndecidedBand && isSignOrKeyword(words.at(i));
    };
    for (const auto& [i, twoLetters] : qAsConst(capitals)) {
        int before = i - 1;
        while (before >= first && words.at(before).isEmpty())
            --before;
        int after = i + 1;
        while (after < end && words.at(after).isEmpty())
            ++after;
        if ((twoLetters && !prose) || formulaAt(before) || formulaAt(after))
            scores[i] = kPromoted;
    }
}

void JTAutoquate1::applyNeighbourRule(QVector<double>& scores)
{
    const int n = scores.size();
    std::optional<double> previous;
    for (int j = 0; j < n; ++j) {
        const std::optional<double> next = j + 1 < n ? std::optional<double>(scores.at(j + 1)) : std::nullopt;
        scores[j] = neighbourRule(scores.at(j), previous, next);
        previous = scores.at(j);
    }
}

double JTAutoquate1::neighbourRule(double score, std::optional<double> previous, std::optional<double> next)
{
    const bool previousAllows = !previous || *previous > 1.0;
    const bool nextAllows = !next || *next >= 1.0;
    return isUndecided(score) && previousAllows && nextAllows ? kPromoted : score;
}

bool JTAutoquate1::renewWordTable()
{
    std::shared_ptr<const JTVaruZodivoWordTable> table = JTVaruZodivoWordTable::fromSettings();
    const bool changed = !m_wordTable || (table != m_wordTable && !(*table == *m_wordTable));
    m_wordTable = std::move(table);
    return changed;
}

QList<QPair<int, int>> JTAutoquate1::withoutStrayQuotes(QList<QPair<int, int>> ranges, const QVector<int>& strayQuotes)
{
    auto quote = strayQuotes.cbegin();
    for (auto range = ranges.begin(); range != ranges.end();) {
        while (quote != strayQuotes.cend() && *quote < range->first)
            ++quote;
        if (quote != strayQuotes.cend() && *quote < range->first + range->second)
            range->second = *quote - range->first;
        range = range->second > 0 ? range + 1 : ranges.erase(range);
    }
    return ranges;
}

QList<QPair<int, int>> JTAutoquate1::equationList(QString text, const QVector<int>& paragraphEnds)
{
    load(std::move(text), paragraphEnds);
    QVector<JTProseRanges::Word> words;
    words.reserve(m_words.size());
    for (const QString& word : qAsConst(m_words))
        words.append(JTProseRanges::word(word));
    QList<QPair<int, int>> ranges;
    int first = 0;
    int start = 0;
    for (const int end : qAsConst(m_paragraphEnds)) {
        for (const QPair<int, int>& range : JTProseRanges::ranges(words, m_scores, first, end, start))
            ranges.append(range);
        for (; first < end; ++first)
            start += words.at(first).length + 1;
    }
    // A whole document's words and scores are not needed again.
    m_words = QStringList();
    m_scores = QVector<double>();
    m_paragraphEnds = QVector<int>();
    return withoutStrayQuotes(ranges, m_strayQuotes);
}

bool JTAutoquate1::isProsePunctuation(const QStringRef& marks, bool beforeSign, bool inArguments)
{
    if (inArguments || marks == QLatin1String("::"))
        return false;
    return !(beforeSign && marks == QLatin1String(":"));
}

bool JTAutoquate1::isSignWord(const QStringRef& word)
{
    return !word.isEmpty() && std::all_of(word.cbegin(), word.cend(), [](QChar c) {
        switch (c.unicode()) {
        case '-': case '*': case '/': case '^':
            return true;
        default:
            return c.category() == QChar::Symbol_Math;
        }
    });
}

bool JTAutoquate1::isClosingPunctuation(QChar c)
{
    switch (c.unicode()) {
    case ',': case ':': case ';': case '.':
        return true;
    default:
        return false;
    }
}

QString JTAutoquate1::JTEquationStr(QString text)
{
    load(std::move(text));
    QString line;
    bool quoting = m_scores.first() < 1.0;
    if (quoting)
        line += kQuote;
    line += m_words.first() + QLatin1Char(' ');
    for (int i = 1; i < m_words.size(); ++i) {
        const double score = m_scores.at(i);
        if ((quoting && score > 1.0) || (!quoting && score < 1.0)) {
            line += kQuote;
            quoting = !quoting;
        }
        line += m_words.at(i) + QLatin1Char(' ');
    }
    line.chop(1);
    if (quoting)
        line += kQuote;
    return line;
}

double JTAutoquate1::wordProbability(QString word)
{
    if (word.startsWith(kQuote))
        return kUndecided;

    // Characters between double quotes inside a word count as blanks.
    bool quoted = false;
    for (QChar& c : word) {
        if (c == kQuote)
            quoted = !quoted;
        else if (quoted)
            c = QLatin1Char(' ');
    }
    static const QStringList fixedWords{QStringLiteral("element"), QStringLiteral("I"), QStringLiteral("A"),
                                        QStringLiteral("subset"), QStringLiteral("be")};
    if (fixedWords.contains(word))
        return kUndecided;
    if (!capitalsWordOfTheLanguage(word).isNull())
        return kCapitalsWordOfTheLanguage;

    // Brackets make no word mathematics by themselves: a word of prose in
    // them stays prose.
    const Bracketed bracketed = withinBrackets(word);
    if (!bracketed.inside.isEmpty() && isProseInBrackets(bracketed)) {
        const double inside = wordProbability(bracketed.inside.toString());
        if (inside < kUndecided - kUndecidedBand)
            return inside;
    }

    // Words of prose that signs join are scored as the joined words alone,
    // the marks around them and the signs counting for nothing, as any
    // other word of letters.
    const QStringRef proseWords = proseJoinedBySigns(word);
    const bool joinsProse = !proseWords.isNull();
    if (joinsProse)
        word = proseWords.toString();
    const QString unlocked = replaceSpecificThreeUppercase(word);
    double score = kWordBase;
    const int length = word.size();
    if (length == 1) {
        score = kShortWordBase;
    } else if (length == 2 || length == 3) {
        // Short words without lower-case letters ("AB", "12", "+=") are
        // mathematics outright.
        if (word.toUpper() == unlocked)
            return kShortWordBase;
    } else if (containsBracket(QStringRef(&word))) {
        score = kPromoted;
    }

    const QString reduced = replaceUsedWords(unlocked);
    for (int i = 0; i < reduced.size(); ++i) {
        const QChar c = reduced.at(i);
        score *= joinsProse && isSetOrLogicSign(c) ? 1.0 : rankChar(c, i);
    }
    qCDebug(lcVaruZodivo) << "Word probability" << unlocked << reduced << score;
    return score;
}

double JTAutoquate1::rankChar(QChar character, int position)
{
    const char16_t c = character.unicode();
    if (c == ' ')
        return 1.0;
    // The superset sign is the mark the word table puts for the logic
    // keywords; a set or logic sign typed as a character counts as the
    // keyword it stands for, so that a word such as "x∈A" or "p∨q" is
    // mathematics whatever letters stand beside the sign.
    if (isSetOrLogicSign(character))
        return 4.0;
    if (c == 'x' || c == 'y')
        return 1.1;
    if ((c == 'I' && position == 0) || c == 'a' || (c == 'A' && position == 0) || c == '"')
        return kArticleFactor;
    const bool wide = c > 0x7F;
    if ((c >= '0' && c <= '9') || (wide && character.category() == QChar::Number_DecimalDigit))
        return 2.0;
    if ((c >= 'a' && c <= 'z') || (wide && character.category() == QChar::Letter_Lowercase))
        return 0.8;
    if ((c >= 'A' && c <= 'Z') || (wide && character.category() == QChar::Letter_Uppercase))
        return 1.00001;
    switch (character.toLatin1()) {
    case '(':
        return 1.3;
    case '*':
        return 1.2;
    case '@':
        return 1.75;
    case '+': case '/': case '<': case '=': case '>': case '[': case '\\':
    case ']': case '^': case '_': case '{': case '|': case '}': case '~':
        return 2.0;
    default:
        return 1.0;
    }
}

QString JTAutoquate1::replaceSpecificThreeUppercase(QString word)
{
    word.replace(QLatin1String("LHS"), QLatin1String("lhs"));
    word.replace(QLatin1String("RHS"), QLatin1String("rhs"));
    return word;
}

QString JTAutoquate1::replaceUsedWords(QString word)
{
    return wordTable().reduce(std::move(word));
}

bool JTAutoquate1::isSignOrKeyword(const QString& word)
{
    const QStringRef text = withoutMarksOfText(word);
    return isSignWord(text) || wordTable().isKeyword(text.toString());
}

QStringRef JTAutoquate1::capitalsWordOfTheLanguage(const QString& word)
{
    const QStringRef letters = withoutMarksOfText(word);
    return isCapitals(letters) && wordTable().isWordOfTheLanguage(letters) ? letters : QStringRef();
}

const JTVaruZodivoWordTable& JTAutoquate1::wordTable()
{
    if (!m_wordTable)
        m_wordTable = JTVaruZodivoWordTable::fromSettings();
    return *m_wordTable;
}
