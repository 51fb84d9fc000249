#include "paragraphs/jtvaruzodivowordtable.h"

#include "foundation/jtsettingsplaces.h"
#include "options/jteoptionkeys.h"
#include "options/jteoptions.h"
#include "paragraphs/jtlanguagewords.h"

#include <QSettings>
#include <QVector>
#include <algorithm>
#include <utility>

namespace {

// The characters a text holds, one bit each: a bit for each letter of
// "a" to "z" and "A" to "Z", and one for every other character.
quint64 characterBits(const QString& text)
{
    quint64 bits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 'a' && u <= 'z')
            bits |= quint64(1) << (u - 'a');
        else if (u >= 'A' && u <= 'Z')
            bits |= quint64(1) << (26 + u - 'A');
        else
            bits |= quint64(1) << 63;
    }
    return bits;
}

struct Replacement {
    Replacement(QString from, QString to)
        : from(std::move(from))
        , to(std::move(to))
        , needs(characterBits(this->from))
    {
    }
    QString from;
    QString to;
    // The characters that a word holds where the row can find its text.
    quint64 needs;
};
using Rows = QVector<Replacement>;

void addRows(Rows& rows, std::initializer_list<const char*> from, const QString& to)
{
    for (const char* text : from)
        rows.append({QString::fromLatin1(text), to});
}

void applyRows(QString& word, const Rows& rows)
{
    // Most rows cannot find their text in a word for want of one of its
    // characters, which the word's bits tell at once.
    quint64 holds = characterBits(word);
    for (const Replacement& row : rows) {
        if ((row.needs & ~holds) == 0 && word.contains(row.from)) {
            word.replace(row.from, row.to);
            holds = characterBits(word);
        }
    }
}

// Rows that see the word with its capitals, up to and including the capitals
// that become "x".
const Rows& rowsBeforeLowerCase()
{
    static const Rows rows = [] {
        Rows r;
        addRows(r, {"nCr", "nPr"}, QStringLiteral("x"));
        addRows(r, {"By"}, QStringLiteral("a"));
        addRows(r, {"Length"}, QStringLiteral("to"));
        for (char c = 'B'; c <= 'Z'; ++c) {
            if (c != 'I')
                r.append({QString(QLatin1Char(c)), QStringLiteral("x")});
        }
        return r;
    }();
    return rows;
}

// Rows between the lower-casing and the macro names.
const Rows& rowsBeforeMacros()
{
    static const Rows rows = [] {
        Rows r;
        // English words that hold a fragment a later row takes for mathematics.
        addRows(r,
                {"angles", "state", "xtate", "oral",  "tribe", "trite", "trial", "trips", "limph",
                 "limps",  "teal",  "tech",  "faint", "fate",  "fade",  "faze",  "pita",  "pips",
                 "alps",   "deal",  "deep",  "gate",  "gaga",  "gala",  "gaps",  "late",  "lala",
                 "laze",   "laps",  "mute",  "much",  "site",  "side",  "size",  "sips",  "zeal",
                 "zeta",   "etch",  "iota",  "nude",  "tacos", "taxi",  "taps",  "xet"},
                QStringLiteral("to"));
        const std::pair<const char*, const char*> setWords[] = {
            {"notelement", "x"}, {"propersubset", "x"}, {"notsubset", "x"}, {"element", "a"},
            {"nabla", "x"},      {"root", "a"},         {"$and", "x"},      {"$or", "x"},
            {"subset", "a"},     {"be", "a"},           {"xe", "a"},        {"es", "a"},
            {"sec", "a"},        {"cot", "a"},          {"sigma", "a"},     {"sum", "a"},
            {"product", "a"},    {"box", "a"},          {"prop", "x"},
        };
        for (const auto& [from, to] : setWords)
            r.append({QString::fromLatin1(from), QString::fromLatin1(to)});
        return r;
    }();
    return rows;
}

// Rows after the macro names.
const Rows& rowsAfterMacros()
{
    static const Rows rows = [] {
        Rows r;
        addRows(r, {"arcsin", "arccos", "arctan"}, QStringLiteral("x"));
        addRows(r, {"_and", "_or", "_nor", "_imp", "_qed", "_iff", "_not"}, QString(QChar(0x2283)));
        const std::pair<const char*, const char*> compositions[] = {
            {"fof", "x"}, {"fog", "a"}, {"foh", "x"}, {"gof", "x"}, {"gog", "x"},
            {"goh", "x"}, {"hof", "x"}, {"hog", "a"}, {"hoh", "x"},
        };
        for (const auto& [from, to] : compositions)
            r.append({QString::fromLatin1(from), QString::fromLatin1(to)});
        addRows(r,
                {"perp", "asin", "sqrt", "acos", "atan", "cosh", "sinh", "tanh", "csch", "gint", "tri",
                 "ang",  "inf",  "sin",  "cos",  "tan",  "log",  "arc",  "abs",  "arg",  "cis",  "mod",
                 "csc",  "sgn",  "int",  "lim",  "sr",   "tf",   "pd",   "te",   "fa",   "dp",   "pi",
                 "th",   "al",   "ch",   "de",   "ph",   "ga",   "la",   "mu",   "rh",   "om",   "si",
                 "ep",   "ze",   "et",   "io",   "ka",   "nu",   "xi",   "ta"},
                QStringLiteral("x"));
        addRows(r, {"up"}, QStringLiteral("a"));
        addRows(r, {"ps", "ck", "tk", "cr", "cm", "km", "mm", "mg", "kg", "ln", "dx", "dy", "au", "qf"},
                QStringLiteral("x"));
        addRows(r, {"!!"}, QStringLiteral("2"));
        addRows(r, {"\""}, QString());
        return r;
    }();
    return rows;
}

JTEOptions defaultOptions()
{
    JTEOptions options(EP_JTEQUATION5);
    options.readSettings(JTEOptions::defaultsGroup());
    return options;
}

// Reads the texts of an options record from the settings, and nothing
// else: the table reads no number, font, colour or pen.
class TextsReader
{
public:
    explicit TextsReader(const QSettings& settings)
        : settings_(settings)
    {
    }

    void text(const QString& key, QString& field, const QString& fallback)
    {
        field = settings_.value(key, fallback).toString();
    }
    template <typename... Passed>
    void number(Passed&&...)
    {
    }
    template <typename... Passed>
    void flag(Passed&&...)
    {
    }
    template <typename... Passed>
    void color(Passed&&...)
    {
    }
    template <typename... Passed>
    void font(Passed&&...)
    {
    }
    template <typename... Passed>
    void pen(Passed&&...)
    {
    }

private:
    const QSettings& settings_;
};

// The default equation options with the texts of the settings.
JTEOptions defaultOptionTexts()
{
    static const JTEOptions defaults(EP_JTEQUATION5);
    JTEOptions options = defaults;
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginGroup(JTEOptions::defaultsGroup());
    TextsReader reader(settings);
    visitSettingsKeys<JTEOptionFields>(options, reader);
    return options;
}

QStringList macroNamesOf(const JTEOptions& options)
{
    const QStringList list = options.macrosList();
    QStringList names;
    // Names and expansions alternate; the names stand at the even places.
    for (int i = 0; i < list.size(); i += 2)
        names.append(list.at(i));
    return names;
}

// The options' lists that hold keywords and their code points by turns.
QStringList pairLists(const JTEOptions& options)
{
    return {options.RelationsList, options.SymbolsList, options.DoubleStruckList,   options.MiscSymbolsList,
            options.TickCrossList, options.GreekList,   options.PowerShortcutsList, options.logicList()};
}

// The options' lists that hold keywords alone.
QStringList wordLists(const JTEOptions& options)
{
    return {options.UnitsList, options.FunctionsList, options.InverseFunctionsList, options.CodeDrawList};
}

// The keywords of the options' lists.
QSet<QString> keywordsOf(const JTEOptions& options)
{
    QSet<QString> words;
    const auto add = [&](const QString& list, int step) {
        const QStringList items = list.split(QLatin1Char(','));
        for (int i = 0; i < items.size(); i += step)
            words.insert(items.at(i));
    };
    for (const QString& pairs : pairLists(options))
        add(pairs, 2);
    for (const QString& list : wordLists(options))
        add(list, 1);
    // The keywords that the notation reads without a list.
    for (const char* fixed : {"sqrt", "sr", "root", "arc", "div"})
        words.insert(QString::fromLatin1(fixed));
    return words;
}

// The options' texts that a table is made of.
QStringList sourcesOf(const JTEOptions& options)
{
    return pairLists(options) + wordLists(options) + QStringList{options.MacroList};
}

bool isAllCapitals(const QStringRef& letters)
{
    return std::none_of(letters.cbegin(), letters.cend(), [](QChar c) { return c.isLower(); });
}

// Two letters, a capital and a small one ("My", "Hi").
bool isCapitalised(const QStringRef& letters)
{
    return letters.size() == 2 && letters.at(0).isUpper() && letters.at(1).isLower();
}

} // namespace

QStringList JTVaruZodivoWordTable::defaultMacroNames()
{
    return macroNamesOf(defaultOptions());
}

std::shared_ptr<const JTVaruZodivoWordTable> JTVaruZodivoWordTable::fromSettings()
{
    static std::shared_ptr<const JTVaruZodivoWordTable> last;
    const JTEOptions options = defaultOptionTexts();
    QStringList sources = sourcesOf(options);
    if (!last || last->m_sources != sources) {
        auto table = std::make_shared<JTVaruZodivoWordTable>(macroNamesOf(options), keywordsOf(options));
        table->m_sources = std::move(sources);
        last = std::move(table);
    }
    return last;
}

JTVaruZodivoWordTable::JTVaruZodivoWordTable(QStringList macroNames, QSet<QString> keywords)
    : m_macroNames(std::move(macroNames))
    , m_keywords(std::move(keywords))
{
    // An empty name would match between every two characters.
    m_macroNames.removeAll(QString());
}

bool JTVaruZodivoWordTable::isWordOfTheLanguage(const QStringRef& letters) const
{
    return !isKeyword(letters.toString()) && JTLanguageWords::english().contains(letters);
}

void JTVaruZodivoWordTable::reduceWordsOfTheLanguage(QString& word) const
{
    QString reduced;
    int from = 0;
    for (int i = 0; i <= word.size(); ++i) {
        if (i < word.size() && word.at(i).isLetter())
            continue;
        const QStringRef letters = word.midRef(from, i - from);
        // A logic or set keyword begins with a mark ("_and", "$or").
        const bool markedKeyword = from > 0 && m_keywords.contains(word.mid(from - 1, i - from + 1));
        const bool prose = ((letters.size() >= 3 && !isAllCapitals(letters)) || isCapitalised(letters))
                           && !markedKeyword && isWordOfTheLanguage(letters);
        // As many letters of prose as the word has, so that the signs and
        // digits beside it weigh as much as before.
        if (prose)
            reduced += QString(letters.size(), QLatin1Char('o'));
        else
            reduced += letters;
        if (i < word.size())
            reduced += word.at(i);
        from = i + 1;
    }
    word = reduced;
}

QString JTVaruZodivoWordTable::reduce(QString word) const
{
    reduceWordsOfTheLanguage(word);
    applyRows(word, rowsBeforeLowerCase());
    word = word.toLower();
    applyRows(word, rowsBeforeMacros());
    for (const QString& name : m_macroNames)
        word.replace(name, QStringLiteral("x"));
    applyRows(word, rowsAfterMacros());
    return word;
}
