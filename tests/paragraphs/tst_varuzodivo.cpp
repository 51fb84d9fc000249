#include "jttest.h"

#include "foundation/jtsetlogicsigns.h"
#include "paragraphs/jtautoquate1.h"
#include "paragraphs/jtlanguagewords.h"
#include "paragraphs/jtprosescores.h"
#include "paragraphs/jtvaruzodivowordtable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>

using Ranges = QList<QPair<int, int>>;

namespace {

const QString kOptionsGroup = QStringLiteral("Default Equation Options");
const QString kGallon = QStringLiteral("gallon");

void setOption(const QString& key, const QVariant& value)
{
    QSettings settings;
    settings.beginGroup(kOptionsGroup);
    if (value.isNull())
        settings.remove(key);
    else
        settings.setValue(key, value);
}

// The words of the lists compiled into the program, as they hold them.
QStringList listedWords()
{
    QStringList words;
    for (const char* path : {JT_WORD_LIST_FILE, JT_SHORT_WORD_LIST_FILE}) {
        QFile list(QString::fromUtf8(path));
        if (!list.open(QIODevice::ReadOnly))
            qFatal("%s is missing", path);
        words += QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return words;
}

void setMacroList(const QString& macros)
{
    setOption(QStringLiteral("MacroList"), macros.isNull() ? QVariant() : QVariant(macros));
}

} // namespace

class TestVaruZodivo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        for (const char* key : {"MacroList", "UnitsList", "TabWidth"})
            setOption(QString::fromLatin1(key), QVariant());
    }

    void reductions_data();
    void reductions();
    void macroNamesFromSettings();
    void macroNamesReadOncePerLoad();
    void wordTableMadeAgainOnlyForItsSettings();
    void rankChar_data();
    void rankChar();
    void wordScores_data();
    void wordScores();
    void equationList_data();
    void equationList();
    void bracketsJoinWordsOfOneParagraph();
    void quotesPairWithinTheirParagraph_data();
    void quotesPairWithinTheirParagraph();
    void bracketsOfWordsInTheReadmeStayProse();
    void everyListedWordIsFound();
    void everyWordOfTheLanguageStaysProse();
    void equationStr_data();
    void equationStr();
};

void TestVaruZodivo::reductions_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("reduced");

    const QString x = QStringLiteral("x");
    QTest::newRow("sin") << "sin" << x;
    QTest::newRow("sine, a word of the language") << "sine" << "oooo";
    for (const char* word : {"sinh", "sqrt", "arcsin", "log", "ln", "dx"})
        QTest::newRow(word) << word << x;
    QTest::newRow("State") << "Xtate" << "to";
    QTest::newRow("Let") << "Zet" << "to";
    QTest::newRow("Length") << "Lengthx" << "tox";
    QTest::newRow("theta") << "thetax" << "xxax";
    QTest::newRow("alpha") << "alphax" << "xxax";
    QTest::newRow("lambda") << "lambdax" << "xmbdax";
    QTest::newRow("beta") << "betax" << "axx";
    QTest::newRow("DELTA") << "DELTA" << "xxxxa";
    QTest::newRow("cosec") << "cosec" << "coa";
    QTest::newRow("sech") << "sech" << "ah";
    QTest::newRow("coth") << "coth" << "ah";
    QTest::newRow("fog") << "fogx" << "ax";
    QTest::newRow("hog") << "hogx" << "ax";
    QTest::newRow("fof") << "fof" << x;
    QTest::newRow("elements") << "elementsx" << "asx";
    QTest::newRow("root") << "root" << "a";
    QTest::newRow("x!!") << "x!!" << "x2";
    QTest::newRow("_and") << "_and" << QString(QChar(0x2283));
    QTest::newRow("pv7 factory macro") << "pv7" << x;
    QTest::newRow("qf") << "qf" << x;
    QTest::newRow("mL") << "mL" << "mx";
    QTest::newRow("quotes removed") << "x\"y\"" << "xy";
    QTest::newRow("lhs") << "lhs" << "lhs";
    QTest::newRow("nCr before capitals") << "nCr" << x;
    QTest::newRow("no row matches") << "zqv" << "zqv";
    // A word of the language is prose whatever keywords it holds; a keyword
    // of the notation, a macro name and a word in capitals are not.
    QTest::newRow("physical") << "physical" << "oooooooo";
    QTest::newRow("Planck's") << "Planck's" << "oooooo's";
    QTest::newRow("Cauchy-Euler,") << "Cauchy-Euler," << "oooooo-ooooo,";
    QTest::newRow("six steps in a formula") << "2six+1" << "2ooo+1";
    QTest::newRow("prop keyword") << "prop" << x;
    QTest::newRow("sigma keyword") << "sigma" << "a";
    QTest::newRow("GUI in capitals") << "GUI" << "xx";
    // A short word of the language capitalised is prose too; a keyword is
    // not.
    QTest::newRow("My") << "My" << "oo";
    QTest::newRow("Hi,") << "Hi," << "oo,";
    QTest::newRow("xi keyword") << "xi" << x;
}

void TestVaruZodivo::reductions()
{
    QFETCH(QString, word);
    QFETCH(QString, reduced);
    JTAutoquate1 scorer;
    QCOMPARE(scorer.replaceUsedWords(word), reduced);
}

void TestVaruZodivo::macroNamesFromSettings()
{
    QCOMPARE(JTVaruZodivoWordTable::defaultMacroNames(),
             (QStringList{QStringLiteral("qf"), QStringLiteral("pv7"), QStringLiteral("pv20"), QString()}));

    // Names stand at the even places; an empty name matches nothing, and a
    // name with a capital never meets the lower-cased word.
    setMacroList(QStringLiteral("zz%1+1%%%Bog%2%"));
    QCOMPARE(JTVaruZodivoWordTable::defaultMacroNames(),
             (QStringList{QStringLiteral("zz"), QString(), QStringLiteral("Bog"), QString()}));
    JTAutoquate1 scorer;
    QCOMPARE(scorer.replaceUsedWords(QStringLiteral("zzb")), QStringLiteral("xb"));
    QCOMPARE(scorer.replaceUsedWords(QStringLiteral("pv7")), QStringLiteral("pv7"));
    QCOMPARE(scorer.replaceUsedWords(QStringLiteral("Bog")), QStringLiteral("xog"));
}

// A change of the default macros takes effect at the next scoring, and the
// names are not read again for every word of a text.
void TestVaruZodivo::macroNamesReadOncePerLoad()
{
    JTAutoquate1 scorer;
    QCOMPARE(scorer.equationList(QStringLiteral("zzzz")), Ranges{});

    setMacroList(QStringLiteral("zz%1%"));
    QCOMPARE(scorer.replaceUsedWords(QStringLiteral("zzzz")), QStringLiteral("zzzz"));
    QCOMPARE(scorer.equationList(QStringLiteral("zzzz")), (Ranges{{0, 5}}));

    setMacroList(QString());
    QCOMPARE(scorer.replaceUsedWords(QStringLiteral("zzzz")), QStringLiteral("xx"));
    QCOMPARE(scorer.equationList(QStringLiteral("zzzz")), Ranges{});
}

// One table serves every scorer; a keystroke makes it again only when the
// settings that it is made of change.
void TestVaruZodivo::wordTableMadeAgainOnlyForItsSettings()
{
    JTProseScores scores;
    scores.reset({QStringLiteral("so zz here")});
    const std::shared_ptr<const JTVaruZodivoWordTable> table = JTVaruZodivoWordTable::fromSettings();
    QVERIFY(JTVaruZodivoWordTable::fromSettings() == table);
    setOption(QStringLiteral("TabWidth"), 40);
    QVERIFY(JTVaruZodivoWordTable::fromSettings() == table);
    QVERIFY(!scores.wordTableChanged());

    setMacroList(QStringLiteral("zz%1%"));
    QVERIFY(scores.wordTableChanged());
    QVERIFY(!scores.wordTableChanged());
    QVERIFY(JTVaruZodivoWordTable::fromSettings()->macroNames().contains(QStringLiteral("zz")));

    // A unit added to the list is a keyword, no longer a word of prose.
    QVERIFY(table->isWordOfTheLanguage(QStringRef(&kGallon)));
    setOption(QStringLiteral("UnitsList"), QStringLiteral("cm,gallon"));
    QVERIFY(scores.wordTableChanged());
    QVERIFY(!JTVaruZodivoWordTable::fromSettings()->isWordOfTheLanguage(QStringRef(&kGallon)));
}

void TestVaruZodivo::rankChar_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("factor");

    const double article = 0.793650793;
    QTest::newRow("blank") << QChar(' ') << 0 << 1.0;
    // The superset sign is also the mark of the logic keywords.
    for (const QChar sign : setAndLogicSigns())
        QTest::newRow(qPrintable(QStringLiteral("set or logic sign ") + sign)) << sign << 2 << 4.0;
    QTest::newRow("x") << QChar('x') << 1 << 1.1;
    QTest::newRow("y") << QChar('y') << 0 << 1.1;
    QTest::newRow("I first") << QChar('I') << 0 << article;
    QTest::newRow("I later") << QChar('I') << 1 << 1.00001;
    QTest::newRow("a anywhere") << QChar('a') << 3 << article;
    QTest::newRow("A first") << QChar('A') << 0 << article;
    QTest::newRow("A later") << QChar('A') << 2 << 1.00001;
    QTest::newRow("quote") << QChar('"') << 1 << article;
    QTest::newRow("digit") << QChar('7') << 0 << 2.0;
    QTest::newRow("Arabic-Indic digit") << QChar(0x0663) << 0 << 2.0;
    QTest::newRow("lower-case") << QChar('q') << 0 << 0.8;
    QTest::newRow("e acute") << QChar(0x00E9) << 0 << 0.8;
    QTest::newRow("upper-case") << QChar('Q') << 0 << 1.00001;
    QTest::newRow("Omega") << QChar(0x03A9) << 0 << 1.00001;
    QTest::newRow("open bracket") << QChar('(') << 0 << 1.3;
    QTest::newRow("close bracket") << QChar(')') << 0 << 1.0;
    QTest::newRow("star") << QChar('*') << 0 << 1.2;
    QTest::newRow("at") << QChar('@') << 0 << 1.75;
    for (const char sign : QByteArray("+/<=>[\\]^_{|}~"))
        QTest::newRow(QByteArray(1, sign).constData()) << QChar(sign) << 0 << 2.0;
    QTest::newRow("minus") << QChar('-') << 0 << 1.0;
    QTest::newRow("degree") << QChar(0x00B0) << 0 << 1.0;
    QTest::newRow("summation") << QChar(0x2211) << 0 << 1.0;
}

void TestVaruZodivo::rankChar()
{
    QFETCH(QChar, character);
    QFETCH(int, position);
    QFETCH(double, factor);
    JTAutoquate1 scorer;
    QCOMPARE(scorer.rankChar(character, position), factor);
}

void TestVaruZodivo::wordScores_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("score");

    QTest::newRow("Let") << "Let" << 0.999999 * 0.8 * 0.8 * 0.8;
    QTest::newRow("x") << "x" << 1.386;
    QTest::newRow("=") << "=" << 2.52;
    QTest::newRow("5") << "5" << 2.52;
    QTest::newRow("f(x)") << "f(x)" << 2.288;
    QTest::newRow("2x") << "2x" << 0.999999 * 2.0 * 1.1;
    QTest::newRow("sine") << "sine" << 0.999999 * 0.8 * 0.8 * 0.8 * 0.8;
    QTest::newRow("sinx") << "sinx" << 0.999999 * 1.1 * 1.1;
    QTest::newRow("cat") << "cat" << 0.999999 * 0.8 * 0.8 * 0.8;
    QTest::newRow("qat") << "zqa" << 0.999999 * 0.8 * 0.8 * 0.793650793;
    QTest::newRow("a") << "a" << 1.26 * 0.793650793;
    QTest::newRow("PQ, no word") << "PQ" << 1.26;
    // A word of the language in capitals is prose until its neighbours
    // say otherwise (equationList).
    QTest::newRow("AB, a word") << "AB" << 0.999999 * 0.8 * 0.8 * 0.8;
    QTest::newRow("(GNU),") << "(GNU)," << 0.999999 * 0.8 * 0.8 * 0.8;
    QTest::newRow("+=") << "+=" << 1.26;
    QTest::newRow("LHS") << "LHS" << 0.999999 * 0.8 * 0.8 * 0.8;
    QTest::newRow("quoted") << "\"hello world\"" << 1.0;
    QTest::newRow("fixed word") << "subset" << 1.0;
    QTest::newRow("quoted middle is blanks") << "x\"ab\"" << 0.999999 * 1.1;
    QTest::newRow("empty") << "" << 0.999999;
}

void TestVaruZodivo::wordScores()
{
    QFETCH(QString, word);
    QFETCH(double, score);
    JTAutoquate1 scorer;
    QCOMPARE(scorer.wordProbability(word), score);
}

void TestVaruZodivo::equationList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ranges>("ranges");

    QTest::newRow("Let x = 5") << "Let x = 5" << Ranges{{4, 2}, {6, 2}, {8, 2}};
    QTest::newRow("a = b") << "a = b" << Ranges{{0, 2}, {2, 2}, {4, 2}};
    QTest::newRow("x = a cat") << "x = a cat" << Ranges{{0, 2}, {2, 2}};
    QTest::newRow("A cat") << "A cat" << Ranges{};
    QTest::newRow("I") << "I" << Ranges{{0, 2}};
    QTest::newRow("LHS = RHS") << "LHS = RHS" << Ranges{{4, 2}};
    QTest::newRow("f(x) = 2x") << "f(x) = 2x" << Ranges{{0, 5}, {5, 2}, {7, 3}};
    QTest::newRow("the sine of x is sin x") << "the sine of x is sin x" << Ranges{{12, 2}, {17, 4}, {21, 2}};
    QTest::newRow("two blanks") << "x  y" << Ranges{{0, 2}, {2, 1}, {3, 2}};
    QTest::newRow("leading blank") << " x" << Ranges{{1, 2}};
    QTest::newRow("empty") << "" << Ranges{};
    QTest::newRow("quoted stretch") << "x \"hello world\" y" << Ranges{{0, 2}, {2, 14}, {16, 2}};
    QTest::newRow("odd quote") << "x \"a b" << Ranges{{0, 2}, {2, 5}};
    // A quote after a word closes a quotation that began before the text:
    // it stays text, its word's equation ends before it, and the quotes
    // after it pair among themselves.
    QTest::newRow("quote after a formula") << "x=2\" on the board." << Ranges{{0, 3}};
    QTest::newRow("quote after a formula, then a quoted word") << "x=2\" on \"the\" board." << Ranges{{0, 3}};
    QTest::newRow("quote after a formula alone") << "x=2\"." << Ranges{{0, 3}};
    QTest::newRow("quoted text after a formula") << "f(x)=x\" for \"x>0" << Ranges{{0, 17}};
    QTest::newRow("AB is OK") << "AB is OK" << Ranges{};
    QTest::newRow("PQ is OK") << "PQ is OK" << Ranges{{0, 3}};
    QTest::newRow("tab and line feed separate") << "x\ty\nz" << Ranges{{0, 2}, {2, 2}, {4, 2}};
    QTest::newRow("prose") << "the cat sat on the mat" << Ranges{};
    // A typed set or logic sign makes its word mathematics beside small
    // letters too; letters alone of mixed case stay prose.
    QTest::newRow("so x\u2208A holds") << QStringLiteral("so x\u2208A holds") << Ranges{{3, 4}};
    QTest::newRow("k\u2209S") << QStringLiteral("k\u2209S") << Ranges{{0, 4}};
    QTest::newRow("p\u2227q") << QStringLiteral("p\u2227q") << Ranges{{0, 4}};
    QTest::newRow("p\u2282q") << QStringLiteral("p\u2282q") << Ranges{{0, 4}};
    QTest::newRow("xA") << "xA" << Ranges{};
    // A comma, colon, semicolon or full stop after a mathematical word stays
    // out of its range, and so does a word of such punctuation alone.
    QTest::newRow("full stop") << "Let x = 5." << Ranges{{4, 2}, {6, 2}, {8, 1}};
    QTest::newRow("ellipsis") << QStringLiteral("x\u2208A... holds") << Ranges{{0, 3}};
    QTest::newRow("comma and colon") << QStringLiteral("so A, B: C; D") << Ranges{{3, 1}, {6, 1}, {9, 1}, {12, 2}};
    QTest::newRow("lone full stop") << "so x = 5 ." << Ranges{{3, 2}, {5, 2}, {7, 2}};
    // A double colon is the notation's two dots, never prose punctuation,
    // and so is a colon before a sign, over a letter that is prose with it
    // too; a colon that ends a sentence is punctuation.
    QTest::newRow("double colon") << "so x:: here" << Ranges{{3, 4}};
    QTest::newRow("colon before a sign") << "then x: + y here" << Ranges{{5, 3}, {8, 2}, {10, 2}};
    QTest::newRow("dotted letter") << "so z: + 1 here" << Ranges{{3, 3}, {6, 2}, {8, 2}};
    QTest::newRow("colon before a word") << QStringLiteral("for x\u2208A: -x\u2208A") << Ranges{{4, 3}, {9, 5}};
    QTest::newRow("colon ending a sentence") << "Consider the matrix A:" << Ranges{{20, 1}};
    // A paragraph with no word of prose is a formula: one equation, its
    // punctuation alone too.
    QTest::newRow("formula with punctuation") << QStringLiteral("A, B: C; D") << Ranges{{0, 3}, {3, 3}, {6, 3}, {9, 2}};
    QTest::newRow("formula ending in a colon") << "x:" << Ranges{{0, 3}};
    QTest::newRow("formula with a lone full stop") << "x = 5 ." << Ranges{{0, 2}, {2, 2}, {4, 2}, {6, 2}};
    QTest::newRow("formula with limits") << "int(0, 1) x dx" << Ranges{{0, 7}, {7, 3}, {10, 2}, {12, 3}};
    QTest::newRow("formula with an ellipsis") << "{1, 2, ..., n}" << Ranges{{0, 4}, {4, 3}, {7, 5}, {12, 3}};
    QTest::newRow("formula after blanks") << "  x: y" << Ranges{{2, 3}, {5, 2}};
    // A sign between words of prose leaves them prose; between names of
    // mathematics, or mathematical words, it is mathematics.
    QTest::newRow("Tom\u2227Jerry,") << QStringLiteral("Tom\u2227Jerry, too") << Ranges{};
    QTest::newRow("rock\u2228roll") << QStringLiteral("rock\u2228roll") << Ranges{};
    QTest::newRow("sin\u2228cos") << QStringLiteral("sin\u2228cos") << Ranges{{0, 8}};
    QTest::newRow("AB\u2229CD") << QStringLiteral("AB\u2229CD") << Ranges{{0, 6}};
    QTest::newRow("xy\u2208S") << QStringLiteral("xy\u2208S") << Ranges{{0, 5}};
    // Marks around words of prose joined by a sign, and a possessive, leave
    // them prose; two letters beside a sign are names of mathematics.
    QTest::newRow("rock\u2228roll?") << QStringLiteral("like rock\u2228roll?") << Ranges{};
    QTest::newRow("(Tom\u2227Jerry)") << QStringLiteral("(Tom\u2227Jerry) is old.") << Ranges{};
    QTest::newRow("Tom\u2227Jerry's") << QStringLiteral("Tom\u2227Jerry's friends") << Ranges{};
    QTest::newRow("Tom\u2227Jerry\u2019s") << QStringLiteral("Tom\u2227Jerry\u2019s friends") << Ranges{};
    QTest::newRow("ab\u222Acd") << QStringLiteral("then ab\u222Acd holds") << Ranges{{5, 6}};
    QTest::newRow("Ax\u2208By") << QStringLiteral("so Ax\u2208By here") << Ranges{{3, 6}};
    // A bracket that a later word closes keeps the words from the one to
    // the other in one range, punctuation and blanks included, when each is
    // mathematics or punctuation alone; brackets of any kind pair.
    QTest::newRow("pair") << "The pair (x, y) lies on the circle." << Ranges{{9, 4}, {13, 3}};
    QTest::newRow("arguments") << "Let g(x, y)=x+y be given." << Ranges{{4, 5}, {9, 7}};
    QTest::newRow("set") << "The set {1, 2, 3} has three elements." << Ranges{{8, 4}, {12, 3}, {15, 3}};
    QTest::newRow("set with a colon") << QStringLiteral("Let S={x\u2208R: x>0} be the positive reals.")
                                      << Ranges{{4, 8}, {12, 5}};
    QTest::newRow("half-open interval") << "on [0, 1) only" << Ranges{{3, 4}, {7, 3}};
    QTest::newRow("ellipsis between") << "so {1, 2, ..., n}" << Ranges{{3, 4}, {7, 3}, {10, 5}, {15, 3}};
    QTest::newRow("prose between") << "(x, the y)" << Ranges{{0, 2}, {8, 3}};
    QTest::newRow("never closed") << "so (x, y" << Ranges{{3, 2}, {7, 2}};
    QTest::newRow("closed twice") << "(x, y))" << Ranges{{0, 4}, {4, 4}};
    QTest::newRow("quoted bracket") << "\"(\"x, y) so" << Ranges{{0, 4}, {6, 3}};
    // Brackets make no word mathematics: words of prose in brackets stay
    // prose, and a closing bracket that pairs with one of prose stays out
    // of the equation before it.
    QTest::newRow("see below") << "The answer is given later (see below)." << Ranges{};
    QTest::newRow("for x\u2260" "0") << QStringLiteral("The graph of f(x)=1/x (for x\u22600) is a hyperbola.")
                                    << Ranges{{13, 9}, {27, 3}};
    QTest::newRow("which is 0") << "(which is 0, see above)" << Ranges{{10, 1}};
    QTest::newRow("i.e.") << "(i.e. a pair)" << Ranges{};
    // Short words, abbreviations, possessives and hyphenated words in
    // brackets of words stay prose, and so does a short word of the
    // language alone; two other letters alone in brackets, and letters
    // with a sign, are mathematics.
    QTest::newRow("as is") << "We keep it (as is)." << Ranges{};
    QTest::newRow("or so") << "Take two of them (or so)." << Ranges{};
    QTest::newRow("up to sign") << "We see (up to sign) the same." << Ranges{};
    QTest::newRow("cf.") << "This holds (cf. Smith) in general." << Ranges{};
    QTest::newRow("less-than") << "The sign (less-than) is here." << Ranges{};
    QTest::newRow("possessive") << "(TeX's, for example)" << Ranges{};
    QTest::newRow("short word alone") << "This (so) is odd." << Ranges{};
    QTest::newRow("short words joined") << "(up-to)" << Ranges{};
    QTest::newRow("two letters alone") << "so (ab) here" << Ranges{{3, 5}};
    QTest::newRow("roman numeral") << "Part (ii) is here." << Ranges{};
    QTest::newRow("short word of the list") << "It is done (ok) now." << Ranges{};
    QTest::newRow("unit as a word") << "in (Hz) here" << Ranges{};
    QTest::newRow("no word of the list") << "so (xy) here" << Ranges{{3, 5}};
    QTest::newRow("possessive of a short word") << "We drove (Al's car) home." << Ranges{};
    QTest::newRow("contraction of a short word") << "It is (it's fine) here." << Ranges{};
    // Words of the language hold keywords; "et al." is no eta and alpha.
    QTest::newRow("physical model") << "The physical model takes six steps, yet each label is fixed."
                                    << Ranges{};
    QTest::newRow("et al.") << "Smith et al. show it." << Ranges{};
    // Rare words of the language, in either spelling, are prose.
    QTest::newRow("coset, trinomial") << "The coset of the trinomial has a biophysical modality." << Ranges{};
    QTest::newRow("aldehyde, pipette") << "Add the aldehyde with a pipette; the triaxial test is epitaxial."
                                       << Ranges{};
    QTest::newRow("aetiology, alkalise") << "The aetiology of thalidomide: alkalise and detribalise." << Ranges{};
    QTest::newRow("etiology, alkalize") << "The etiology of angiotensin: alkalize and detribalize." << Ranges{};
    QTest::newRow("cryptanalysis, audiology") << "Psychometric cryptanalysis meets audiology." << Ranges{};
    QTest::newRow("coset with a formula") << "The coset xH = Hx is normal." << Ranges{{10, 3}, {13, 2}, {15, 3}};
    // Words of the language in capitals are prose in running text; beside
    // a sign of the notation, two capitals are its vector and a longer
    // word in capitals its letters, and two capitals are so alone too. A
    // word in capitals that the list does not hold is mathematics.
    QTest::newRow("GNU GPL") << "The GNU GPL covers the PDF, the HTML page and the API." << Ranges{{8, 4}};
    QTest::newRow("API") << "Use the API now." << Ranges{};
    QTest::newRow("TV, GUI, CPU") << "A TV and a GUI and a CPU." << Ranges{};
    QTest::newRow("DNA, USA") << "(DNA) in the USA's RFC, over HTTP." << Ranges{};
    QTest::newRow("vectors in a sentence") << "The sides AB and CD are equal." << Ranges{};
    QTest::newRow("AB alone") << "AB" << Ranges{{0, 3}};
    QTest::newRow("AB = CD") << "AB = CD" << Ranges{{0, 3}, {3, 2}, {5, 3}};
    QTest::newRow("AB CD") << "AB CD" << Ranges{{0, 3}, {3, 3}};
    QTest::newRow("ABC alone") << "ABC" << Ranges{};
    QTest::newRow("ABC = 90") << "ABC = 90" << Ranges{{0, 4}, {4, 2}, {6, 3}};
    QTest::newRow("Let AB = CD.") << "Let AB = CD." << Ranges{{4, 3}, {7, 2}, {9, 2}};
    QTest::newRow("arc AB here") << "so arc AB here" << Ranges{{3, 4}, {7, 3}};
    QTest::newRow("TV beside a number") << "The TV 2 is new." << Ranges{{7, 2}};
    QTest::newRow("CAPITAL beside a letter") << "Type CAPITAL C here." << Ranges{{13, 2}};
    QTest::newRow("NABLA beside a formula") << "See U+2207 NABLA here." << Ranges{{4, 7}};
    QTest::newRow("TV beside GPL") << "The TV GPL is new." << Ranges{{7, 4}};
    // A capitalised short word at a sentence's start is prose.
    QTest::newRow("My proof") << "My proof is short." << Ranges{};
    QTest::newRow("Hi, x=2") << "Hi, we see x=2." << Ranges{{11, 3}};
    QTest::newRow("If, In, So") << "If so, In turn. So it is." << Ranges{};
    QTest::newRow("keyword alone") << "so sin x here" << Ranges{{3, 4}, {7, 2}};
    QTest::newRow("difference of products") << "so (ab-cd) here" << Ranges{{3, 8}};
    QTest::newRow("words and a sign") << "so (abc+def) here" << Ranges{{3, 10}};
    QTest::newRow("see f(x)") << "(see f(x))" << Ranges{{5, 4}};
    QTest::newRow("see (x, y)") << "(see (x, y))" << Ranges{{5, 4}, {9, 2}};
    QTest::newRow("bracket alone") << "(see x )" << Ranges{{5, 2}};
    // A number alone in brackets is a reference in running text, and an
    // equation number beside mathematics alone.
    QTest::newRow("references") << "Note (1) and (2) hold." << Ranges{};
    QTest::newRow("reference before a comma") << "See eq. (3), which holds." << Ranges{};
    QTest::newRow("equation number") << "x=2 (1)" << Ranges{{0, 4}, {4, 4}};
    // One letter before closing brackets and punctuation belongs to the
    // bracket that a mathematical word opened; it opens none itself.
    QTest::newRow("interval (a, b)") << "The open interval (a, b) is empty unless a<b."
                                     << Ranges{{18, 4}, {22, 3}, {41, 3}};
    QTest::newRow("pairs") << "The pairs (c, d), (m, n) and (p, q) differ."
                           << Ranges{{10, 4}, {14, 2}, {18, 4}, {22, 3}, {29, 4}, {33, 3}};
    QTest::newRow("set of letters") << "The set {a, b, c} is finite." << Ranges{{8, 4}, {12, 3}, {15, 3}};
    QTest::newRow("nested") << "Let h=f(g(x, y), z) here." << Ranges{{4, 9}, {13, 4}, {17, 3}};
    QTest::newRow("gcd") << "Write (a, b) for the gcd of a and b." << Ranges{{6, 4}, {10, 3}};
    QTest::newRow("letter opens nothing") << "is b) or (x, y" << Ranges{{9, 2}, {13, 2}};
}

void TestVaruZodivo::equationList()
{
    QFETCH(QString, text);
    QFETCH(Ranges, ranges);
    JTAutoquate1 scorer;
    QCOMPARE(scorer.equationList(text), ranges);
}

// A bracket joins no words across the end of a paragraph.
void TestVaruZodivo::bracketsJoinWordsOfOneParagraph()
{
    JTAutoquate1 scorer;
    QCOMPARE(scorer.equationList("so (x, y) so (x, y)"), (Ranges{{3, 4}, {7, 3}, {13, 4}, {17, 3}}));
    QCOMPARE(scorer.equationList("so (x, y) so (x, y)", {6, 19}), (Ranges{{3, 2}, {7, 3}, {13, 4}, {17, 3}}));
}

// A quote that nothing closes in its paragraph ends there: the formulas of
// the paragraphs after it are found, and a quote that closes by its place
// in the next paragraph closes a quotation begun before it.
void TestVaruZodivo::quotesPairWithinTheirParagraph_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<Ranges>("ranges");

    QTest::newRow("a quote left open, formulas after it")
        << QStringList{"She said \"yes to it.", "Let x=5 hold, and y=mx+c too."} << Ranges{{25, 4}, {39, 7}};
    QTest::newRow("a quotation over paragraphs, each opening with its mark")
        << QStringList{"He said \"take x=1,", "\"and y=2.\" So z=3 holds."} << Ranges{{33, 4}};
    QTest::newRow("a quote closing one begun in the paragraph before")
        << QStringList{"He said \"so", "x=2\" and y=3 here."} << Ranges{{12, 3}, {21, 4}};
}

void TestVaruZodivo::quotesPairWithinTheirParagraph()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(Ranges, ranges);
    QVector<int> paragraphEnds;
    int end = -1;
    for (const QString& paragraph : qAsConst(paragraphs)) {
        end += paragraph.size() + 1;
        paragraphEnds.append(end);
    }
    JTAutoquate1 scorer;
    QCOMPARE(scorer.equationList(paragraphs.join(QLatin1Char(' ')), paragraphEnds), ranges);
}

// Every bracket of words in the README, each word of two letters or more
// (or the article "a" after the first), is prose: no equation reaches into
// it.
void TestVaruZodivo::bracketsOfWordsInTheReadmeStayProse()
{
    QFile readme(QStringLiteral(JT_README_FILE));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    static const QRegularExpression bracket(QStringLiteral("\\(([^()]*)\\)"));
    static const QRegularExpression word(QStringLiteral("^(\\p{L}\\p{L}+(['\u2019.-]\\p{L}+)*\\.?|a)[,;:]?$"));
    int brackets = 0;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        JTAutoquate1 scorer;
        const Ranges ranges = scorer.equationList(line);
        for (auto match = bracket.globalMatch(line); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QStringList words = found.captured(1).split(QLatin1Char(' '));
            const bool ofWords = words.first() != QLatin1String("a")
                                 && std::all_of(words.cbegin(), words.cend(),
                                                [](const QString& each) { return word.match(each).hasMatch(); });
            if (!ofWords)
                continue;
            ++brackets;
            for (const auto& range : ranges) {
                QVERIFY2(range.first + range.second <= found.capturedStart() || range.first >= found.capturedEnd(),
                         qPrintable(found.captured() + QStringLiteral(" in: ") + line));
            }
        }
    }
    QVERIFY(brackets > 0);
}

// The search over the lists as compiled in finds every word they hold, in
// every capitalisation that counts, and nothing else.
void TestVaruZodivo::everyListedWordIsFound()
{
    const JTLanguageWords& language = JTLanguageWords::english();
    const auto found = [&](const QString& word) { return language.contains(QStringRef(&word)); };
    QStringList missing;
    for (const QString& word : listedWords()) {
        const QString capitalised = word.at(0).toUpper() + word.mid(1);
        const bool small = word == word.toLower();
        if (!found(word) || (small && (!found(capitalised) || !found(word.toUpper()))))
            missing << word;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.mid(0, 100).join(QLatin1Char(' '))));
    // After the last word, between two, and two letters as the list does
    // not spell them.
    for (const QString& word : {QStringLiteral("\u00fcbermenschenz"), QStringLiteral("aaaa"), QStringLiteral("physicak"),
                                QStringLiteral("physicalz"), QStringLiteral("zqv"), QStringLiteral("xy"),
                                QStringLiteral("hZ"), QStringLiteral("mY"), QStringLiteral("AG"), QStringLiteral("DB")})
        QVERIFY2(!found(word), qPrintable(word));
    QVERIFY(found(QStringLiteral("Planck's")) && found(QStringLiteral("Al\u2019s")) && found(QStringLiteral("\u00e9clair")));
}

// Each word of the language typed at the start of a sentence and within one
// stays prose: as the list holds it, and a word of small letters
// capitalised and in capitals, but for the forms that are the notation's
// own words.
void TestVaruZodivo::everyWordOfTheLanguageStaysProse()
{
    // Keywords, units and names of the notation; "xx" is x squared.
    static const QSet<QString> notationWords{
        "abs",   "arc",  "arg",  "cis", "cos",  "cosh", "csc",  "csch", "inf", "int", "log", "mod",
        "nabla", "perp", "prop", "sin", "sinh", "tan",  "tanh", "xxx",  "ch",  "cm",  "dB",  "fa",
        "kg",    "km",   "la",   "mg",  "mm",   "mu",   "nu",   "pd",   "pi",  "xi",  "xx",  "CC",
        "DE",    "GA",   "LA",   "ML",  "PH",   "PI",   "PS",   "RR",   "SI",  "TH",  "UP",  "XI",
    };
    QStringList words;
    for (const QString& word : listedWords()) {
        words << word;
        if (word != word.toLower())
            continue;
        words << word.at(0).toUpper() + word.mid(1);
        words << word.toUpper();
    }
    QStringList drawn;
    // A sentence a paragraph, many in one text: only the words beside a
    // word and its paragraph look at it.
    constexpr int perText = 4000;
    for (int first = 0; first < words.size(); first += perText) {
        QString text;
        QVector<int> paragraphEnds;
        // Where each word stands, twice a sentence.
        QVector<int> starts;
        const int end = qMin(first + perText, words.size());
        for (int i = first; i < end; ++i) {
            starts.append(text.size());
            text += words.at(i) + QStringLiteral(" is here; we see ");
            starts.append(text.size());
            text += words.at(i) + QStringLiteral(" now.");
            paragraphEnds.append(text.size());
            text += QLatin1Char(' ');
        }
        JTAutoquate1 scorer;
        const Ranges ranges = scorer.equationList(text, paragraphEnds);
        auto range = ranges.cbegin();
        for (int k = 0; k < starts.size(); ++k) {
            const int start = starts.at(k);
            while (range != ranges.cend() && range->first + range->second <= start)
                ++range;
            const QString& word = words.at(first + k / 2);
            if (range != ranges.cend() && range->first < start + word.size() && !notationWords.contains(word)
                && (drawn.isEmpty() || drawn.last() != word))
                drawn << word;
        }
    }
    QVERIFY2(drawn.isEmpty(), qPrintable(QString::number(drawn.size()) + QStringLiteral(" words drawn as mathematics: ")
                                         + drawn.mid(0, 300).join(QLatin1Char(' '))));
}

void TestVaruZodivo::equationStr_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    QTest::newRow("the sum x") << "the sum x" << "\"the sum \"x";
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("grave accent becomes degree") << "x = 90`" << QStringLiteral("x = 90\u00B0");
    QTest::newRow("prose at the end") << "x is the cat" << "x \"is the cat\"";
}

void TestVaruZodivo::equationStr()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    JTAutoquate1 scorer;
    QCOMPARE(scorer.JTEquationStr(text), line);
}

JT_TEST_MAIN(TestVaruZodivo)
#include "tst_varuzodivo.moc"
