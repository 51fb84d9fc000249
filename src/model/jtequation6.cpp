#include "model/jtequation6.h"

#include "model/jteformatclaims.h"
#include "model/jteparsehelpers.h"
#include "model/jteparsedtext.h"

#include <QMutex>
#include <QMutexLocker>

JTEquation6::JTEquation6() = default;

JTEquation6::~JTEquation6() = default;

bool JTEquation6::Set(const QString& newText, JTEOptions& newOptions)
{
    if (!forceReparse && newText == text && newOptions == *options)
        return false;
    SetLexical(newText, newOptions);
    structurePasses(newOptions);
    forceReparse = false;
    extentDirty = true;
    // Every token and row below the root is new, and so not yet measured.
    root.markDirty();
    return true;
}

void JTEquation6::SetLexical(const QString& newText, JTEOptions& newOptions)
{
    root.RemoveAll();
    spareSpacers.clear();
    factory.FreeAll();
    LoadSearchReplace(newOptions);
    options = newOptions;
    text = newText;
    JTEToken* raw = factory.Create(TK_RAW);
    raw->text = newText;
    root.Add(raw);
    lexicalPasses(newOptions);
}

// The passes run in a fixed order. Every switch is read from the options
// handed to Set, never from the stored copy.
void JTEquation6::lexicalPasses(JTEOptions& o)
{
    const bool full = !o.MinimalParsing;

    // Keywords and numbers.
    if (full) {
        if (o.DetectQuotedText)
            FindQuotedText();
        if (o.ExpandMacros)
            FindAndReplace(macroTable);
        if (o.UseIndicatedVectors || o.Product == 0)
            FindAndReplace(arrowTable);
    }
    if (o.UseWingdings) {
        FindAndReplaceWithWhiteSpace(circledNumberTable);
        FindAndReplaceWithWhiteSpace(sixthTable);
    }
    FindAndReplace(keywordTable);
    if (full && o.UseZazurezuzEntry)
        FindAndReplace(powerShortcutTable);

    // Numbers and single characters, cut in one sweep. "#" is always a
    // closing bracket, so DetectEquationMarker finds no marker left to take.
    QVector<CharacterStep> steps;
    steps.append({QStringLiteral(" "), TK_SPACE});
    steps.append({QString(QChar(0x00A0)), TK_NOSPACE});
    if (full) {
        steps.append({QStringLiteral("|"), TK_ABS});
        steps.append({QStringLiteral("[{("), TK_OPEN});
        steps.append({QStringLiteral(")}]#"), TK_CLOSE});
        steps.append({QStringLiteral("+"), TK_ADD});
        steps.append({QStringLiteral("-"), TK_SUBTRACT});
        steps.append({QStringLiteral("*"), TK_MULTIPLY});
        steps.append({QString(o.listSeparator), TK_SEPARATOR});
        steps.append({QStringLiteral("&"), TK_CELLSEPARATOR});
        steps.append({QStringLiteral("="), TK_EQUAL});
        steps.append({QStringLiteral(">"), TK_GREATER});
        steps.append({QStringLiteral("<"), TK_LESS});
        if (o.LetterODegree)
            steps.append({QStringLiteral("o"), TK_DEGREE});
        if (o.DetectTabs)
            steps.append({QString(QChar(0x00BB)), TK_TAB});
    }
    if (o.BacktickDegree)
        steps.append({QStringLiteral("`"), TK_DEGREE});
    steps.append({QStringLiteral("/"), TK_DIVIDE});
    if (full) {
        steps.append({QStringLiteral("^"), TK_POWER});
        if (o.DetectSubscripts)
            steps.append({QStringLiteral("\\") + QChar(0x00A7), TK_SUBSCRIPT});
        steps.append({QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), TK_VARIABLE});
    }
    FindNumbersAndChars(steps);
    // Whether a bar opens or closes depends on the bars before it and on
    // whether another bar stands right before it, which cutting the other
    // characters does not change: the bars are read once all are cut.
    if (full)
        root.ChangeTK_ABS();
}

namespace {

// The kinds of token in a row and the rows below it, one bit each, and the
// single-letter variables among them, one bit for each Latin letter.
class TokenKinds
{
public:
    explicit TokenKinds(const JTETokenList& row) { add(row, 0); }
    bool has(JTETokenTypes kind) const { return bits & bit(kind); }
    // Whether any of the letters is a variable of its own. No structure
    // pass makes a variable, so the letters that the lexical passes leave
    // are all the passes can find.
    bool hasVariable(const char* letters) const
    {
        quint64 wanted = 0;
        for (const char* letter = letters; *letter; ++letter)
            wanted |= letterBit(QLatin1Char(*letter));
        return variableLetters & wanted;
    }
    // Whether a lower-case letter is a variable of its own and the options
    // make it a vector.
    bool hasSelectedVectorLetter(const JTEOptions& o) const
    {
        for (int letter = 0; letter < 26; ++letter)
            if (o.*LetterFlags[letter] && (variableLetters & letterBit(QLatin1Char(char('a' + letter)))))
                return true;
        return false;
    }

private:
    static_assert(TK_EQUATIONNUMBER < 64, "every kind has a bit");
    static quint64 bit(JTETokenTypes kind) { return quint64(1) << kind; }
    // Capitals take bits 0 to 25, small letters 32 to 57.
    static quint64 letterBit(QChar letter)
    {
        const ushort c = letter.unicode();
        if (c >= 'A' && c <= 'Z')
            return quint64(1) << (c - 'A');
        if (c >= 'a' && c <= 'z')
            return quint64(1) << (32 + c - 'a');
        return 0;
    }
    void add(const JTETokenList& row, int depth)
    {
        for (JTEToken* token : row.tokens) {
            if (!token)
                continue;
            bits |= bit(token->type);
            if (token->type == TK_VARIABLE && token->text.size() == 1)
                variableLetters |= letterBit(token->text.at(0));
            if (depth < JTE_MAX_NESTING_DEPTH)
                JTEParse::forEachChildList(token, [&](const JTETokenList& list) { add(list, depth + 1); });
        }
    }
    quint64 bits = 0;
    quint64 variableLetters = 0;
};

} // namespace

// A pass that only builds on a marker that the lexical passes alone make
// is skipped when the text has none: on a long line it would walk the
// whole tree for nothing.
void JTEquation6::structurePasses(JTEOptions& o)
{
    const bool full = !o.MinimalParsing;
    const TokenKinds lexed(root);
    const bool separators = o.DetectColumnVectors && lexed.has(TK_SEPARATOR);
    const bool cells = lexed.has(TK_CELLSEPARATOR);
    // Columns are made from the operands of separators and cell separators.
    const bool columns = separators || cells || lexed.has(TK_COLUMN);
    // A number after "log" is made its subscript.
    const bool subscripts = lexed.has(TK_SUBSCRIPT) || lexed.has(TK_FUNCTION);
    // Only a variable "C" or "P" can become the sign of a combination or
    // permutation.
    const bool combPerm = o.DetectCombPerm && lexed.hasVariable("CP");
    if (full) {
        if (lexed.has(TK_CODEDRAW2) && lexed.has(TK_SEPARATOR))
            root.DropArgumentBlanks();
        if (lexed.has(TK_MODIFIER))
            root.ApplyModifiers(&factory);
        // Only a variable "E" joins a number to its exponent.
        if (o.DetectScientificNotation && lexed.hasVariable("E"))
            root.FindScientificNotation(&factory);
        if (combPerm)
            root.FindCombPerm();
        FixPowerAndSubBrackets();
    }

    // Fraction and cell marks.
    const bool divisions = lexed.has(TK_DIVIDE);
    if (divisions)
        root.FindFC(TK_DIVIDE, &factory);
    if (cells)
        root.FindFC(TK_CELLSEPARATOR, &factory);
    if (separators)
        root.FindFC(TK_SEPARATOR, &factory);
    // A number is signed by a minus sign, or by a raw "-" where the
    // characters are not cut.
    if (lexed.has(TK_SUBTRACT) || lexed.has(TK_RAW))
        root.FindNegativeNumbers();

    // Logical brackets, vectors and the constructs with arguments.
    if (full) {
        AddImpliedPowers();
        // Only keywords and the combination letters make the tokens that
        // these two bracket.
        if (lexed.has(TK_FUNCTION) || lexed.has(TK_ARCSINCOSTAN) || lexed.has(TK_SQRT) || lexed.has(TK_ARC))
            AddFunctionAndSqrtLogicalBrackets();
        if (lexed.has(TK_ROOT) || lexed.has(TK_LONGDIV) || combPerm)
            AddMidfixLogicalBrackets();
        if (o.UseAutomaticVectors) {
            if (lexed.hasVariable("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                FindABVectors();
            // A guess needs a unit vector i, j or k.
            const bool guess = o.LowerCase == 1 && lexed.hasVariable("ijk");
            if (guess || (o.LowerCase == 2 && lexed.hasSelectedVectorLetter(o)))
                root.FindLowerCaseVectors(o);
        }
        root.MakePowers(&factory);
        if (lexed.has(TK_IVRIGHT) || lexed.has(TK_IVLEFT) || lexed.has(TK_IVBOTH))
            root.MakeVectors();
        if ((o.DetectSubscripts || o.AlwaysMakeSubscripts) && subscripts)
            root.MakeSubscripts(&factory);
        if (lexed.has(TK_SQRT))
            root.MakeSqrt(&factory);
        if (lexed.has(TK_ROOT))
            root.MakeRoot(&factory);
        if (lexed.has(TK_CODEDRAW2))
            root.MakeCodedraw(&factory);
        if (o.DetectArcs && lexed.has(TK_ARC))
            root.MakePrefix(&factory, TK_ARC);
        if (o.DetectLongDivision && lexed.has(TK_LONGDIV))
            root.MakeMidfix(&factory, TK_LONGDIV);
        if (combPerm) {
            root.MakeMidfix(&factory, TK_COMBINATION);
            root.MakeMidfix(&factory, TK_PERMUTATION);
        }
    }

    // Construction.
    if (separators)
        root.MakeFC(TK_SEPARATOR, &factory);
    if (divisions)
        root.MakeFC(TK_DIVIDE, &factory);
    if (cells)
        root.MakeFC(TK_CELLSEPARATOR, &factory);
    root.MakeBrackets(&factory);
    // Every opening bracket is in a group by now but those of the pairs
    // put around a bracket group and its power.
    if (AddBracketsPowerLogicalBrackets())
        root.MakeBrackets(&factory);
    root.ApplyBracketModifiers(&factory);
    if (subscripts)
        root.FindLogicalBracketsAroundIndexedVariables();
    if (o.ColumnAfterBrackets && columns)
        root.CheckColumnAfterBrackets();
    // A grid row as the wizards write it, "[(2)  (3)  ]", has no column
    // token; its cells end in a closing bracket and two blanks.
    const bool cellGrids = full && text.contains(QLatin1String(")  "));
    if (o.DetectMatrices && (columns || cellGrids))
        root.MakeMatricies(1, &factory);
    // A mixed numeral ends in a fraction.
    if (o.ShrinkNonAlgebraicFractions && divisions)
        root.FindMixedNumerals(o);

    root.SetLevels();
}

bool JTEquation6::Set(const QString& newText, const QList<QString>& spans,
                      const QList<JTFontColor>& newFormats, JTEOptions& newOptions)
{
    if (!forceReparse && newText == text)
        return false;
    formats = newFormats;
    const bool parsed = Set(newText, newOptions);
    allocateAllFormats(newText, spans, newOptions);
    return parsed;
}

bool JTEquation6::Set(const QString& newText, const QList<QString>& spans,
                      const QList<JTFontColor>& newFormats, const JTESharedOptions& newOptions)
{
    // The passes read a working copy; the equation then keeps the shared
    // record in place of the copy. The handle is held first, as it may be
    // the equation's own.
    const JTESharedOptions shared = newOptions;
    JTEOptions working = *shared;
    const bool parsed = Set(newText, spans, newFormats, working);
    options = shared;
    return parsed;
}

namespace {

// Marks the characters between each pair of double quotes of the source as
// quoted text (a quote left open runs to the end, as the parse reads it).
void protectQuotedText(JTEParsedText& text, const QString& source)
{
    const QChar quote = QLatin1Char('"');
    int open = source.indexOf(quote);
    while (open >= 0) {
        const int close = source.indexOf(quote, open + 1);
        text.protect(open + 1, close < 0 ? source.size() : close);
        open = close < 0 ? -1 : source.indexOf(quote, close + 1);
    }
}

} // namespace

void JTEquation6::allocateAllFormats(const QString& sourceText, const QList<QString>& spans,
                                     const JTEOptions& options)
{
    JTEParsedText parsed(sourceText);
    protectQuotedText(parsed, sourceText);

    // The tables in the order the parse applies them, each only where the
    // parse applied it, so that the text reads as the parse read it.
    const bool full = !options.MinimalParsing;
    if (full && options.ExpandMacros)
        parsed.readKeywords(macroTable, false);
    if (full && (options.UseIndicatedVectors || options.Product == 0))
        parsed.readKeywords(arrowTable, false);
    if (options.UseWingdings) {
        parsed.readKeywords(circledNumberTable, true);
        parsed.readKeywords(sixthTable, true);
    }
    parsed.readKeywords(keywordTable, false);
    if (full && options.UseZazurezuzEntry)
        parsed.readKeywords(powerShortcutTable, false);

    JTEFormatClaims claims(parsed.text(), parsed.spanPieces(spans));
    int last = -1;
    for (JTEToken* token : root.tokens)
        if (token)
            token->allocateFormats(claims, last);
}

// ---------------------------------------------------------- keyword tables

namespace {

// The keyword tables that one set of option lists builds.
struct KeywordTables {
    QStringList sources;
    CSearchReplaceArray macro;
    CSearchReplaceArray powerShortcut;
    CSearchReplaceArray arrow;
    CSearchReplaceArray keyword;
    CSearchReplaceArray circledNumber;
};

KeywordTables buildTables(const JTEOptions& o, const QStringList& sources)
{
    const QChar comma = QLatin1Char(',');
    KeywordTables tables;
    tables.sources = sources;
    tables.macro.Set(o.MacroList, TK_RAW, true, QLatin1Char('%'));
    tables.macro.Sort();
    tables.powerShortcut.Set(o.PowerShortcutsList, TK_RAW, true, comma);
    tables.powerShortcut.Sort();
    tables.arrow.Set(QStringLiteral("-->"), TK_IVRIGHT, false, comma);
    tables.arrow.Add(QStringLiteral("<--"), TK_IVLEFT, false, comma);
    tables.arrow.Add(QStringLiteral("<->"), TK_IVBOTH, false, comma);
    tables.arrow.Sort();

    CSearchReplaceArray& t4 = tables.keyword;
    t4.Set(o.RelationsList, TK_SPACEDSYMBOL, true, comma);
    t4.Add(o.SymbolsList, TK_SYMBOL, true, comma);
    t4.Add(o.DoubleStruckList, TK_DOUBLESTRUCK, true, comma);
    t4.Add(o.MiscSymbolsList, TK_MTEXTRASYMBOL, true, comma);
    t4.Add(o.DegreeList, TK_UNBOLDSYMBOL, true, comma);
    t4.Add(o.logicList(), TK_UNBOLDSYMBOL, true, comma);
    tables.circledNumber.Set(o.CircledNumbersList, TK_EQUATIONNUMBER, true, comma);
    t4.Add(o.TickCrossList, TK_WDSYMBOL, true, comma);
    t4.Add(o.GreekList, TK_GREEK, true, comma);
    t4.Add(o.UnitsList, TK_UNIT, false, comma);
    t4.Add(o.FunctionsList, TK_FUNCTION, false, comma);
    t4.Add(o.InverseFunctionsList, TK_ARCSINCOSTAN, false, comma);
    t4.Add(QStringLiteral("sqrt,sr"), TK_SQRT, false, comma);
    t4.Add(QStringLiteral("root"), TK_ROOT, false, comma);
    if (o.DetectArcs)
        t4.Add(QStringLiteral("arc"), TK_ARC, false, comma);
    if (o.DetectLongDivision)
        t4.Add(QStringLiteral("div"), TK_LONGDIV, false, comma);
    t4.Add(o.CodeDrawList, TK_CODEDRAW2, false, comma);
    t4.Add(o.ModifiersList, TK_MODIFIER, false, comma);
    if (o.PlusMinusKeyword)
        t4.Add(QStringLiteral("+-,177"), TK_RAW, true, comma);
    t4.Add(QStringLiteral("|[,[|"), TK_OPEN, false, comma);
    t4.Add(QStringLiteral("]|,|]"), TK_CLOSE, false, comma);
    t4.Add(QStringLiteral("!!"), TK_NOSPACE, false, comma);
    t4.Add(QStringLiteral(" :, :"), TK_LITERAL, true, comma);
    t4.Sort();
    tables.circledNumber.Sort();
    return tables;
}

// The tables of the lists, built once for every equation that uses the same
// lists: a paragraph holds thousands of equations, and each holds copies
// that share the tables' entries and lookup indexes rather than its own.
// The most recently used sets of lists are kept.
KeywordTables sharedTables(const JTEOptions& o, const QStringList& sources)
{
    constexpr int Kept = 4;
    static QMutex lock;
    static QList<KeywordTables> recent;
    const QMutexLocker locker(&lock);
    for (int i = 0; i < recent.size(); ++i) {
        if (recent.at(i).sources == sources) {
            recent.move(i, 0);
            return recent.first();
        }
    }
    recent.prepend(buildTables(o, sources));
    if (recent.size() > Kept)
        recent.removeLast();
    return recent.first();
}

} // namespace

void JTEquation6::LoadSearchReplace(JTEOptions& o)
{
    if (tablesLoaded && !o.ReloadKeywordTables)
        return;
    tablesLoaded = true;

    if (o.MinimalParsing) {
        // The tables keep what they hold; the Greek letters join the main
        // table once, not again at every parse.
        const int before = keywordTable.count();
        keywordTable.Merge(o.GreekList, TK_GREEK, true, QLatin1Char(','));
        if (keywordTable.count() != before) {
            keywordTable.Sort();
            keywordSources.clear();
        }
        return;
    }

    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const QStringList sources = {
        o.MacroList, o.PowerShortcutsList, o.RelationsList, o.SymbolsList, o.DoubleStruckList,
        o.MiscSymbolsList, o.DegreeList, o.logicList(), o.CircledNumbersList, o.TickCrossList,
        o.GreekList, o.UnitsList, o.FunctionsList, o.InverseFunctionsList, o.CodeDrawList,
        o.ModifiersList, flag(o.DetectArcs), flag(o.DetectLongDivision), flag(o.PlusMinusKeyword)};
    // The same lists build the same tables.
    if (sources == keywordSources)
        return;

    const KeywordTables tables = sharedTables(o, sources);
    macroTable = tables.macro;
    powerShortcutTable = tables.powerShortcut;
    arrowTable = tables.arrow;
    keywordTable = tables.keyword;
    circledNumberTable = tables.circledNumber;
    sixthTable.Sort();
    // The tables' own list, which every equation that uses them shares.
    keywordSources = tables.sources;
}
