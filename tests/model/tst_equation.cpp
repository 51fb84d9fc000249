// The equation object: when Set parses, and the formats that the formatted
// Set hands to the tokens.

#include "jttest.h"
#include "modeldump.h"

// Every slot makes a new equation, so no parse state passes from one slot to the next.
class TestEquation : public QObject
{
    Q_OBJECT

private slots:
    void newEquationParsesEvenEmptyText();
    void unchangedTextAndOptionsSkipTheParse();
    void comparedOptionsForceAParse();
    void minimalParsing();
    void formattedSetSkipsOnlyUnchangedText();
    void formats_data();
    void formats();
    void everyTokenTakesItsSpan_data();
    void everyTokenTakesItsSpan();
    void repeatedLettersAndQuotedKeywords();
    void tablesApplyOnlyWhereTheParseDid();
};

void TestEquation::newEquationParsesEvenEmptyText()
{
    JTEOptions options;
    JTEquation6 equation;
    // A new equation starts with forceReparse set. That is why even the empty text parses and Set
    // returns true. The parse then clears the flag.
    QVERIFY(equation.forceReparse);
    QVERIFY(equation.Set(QString(), options));
    QVERIFY(equation.Empty());
    QVERIFY(equation.root.IsEmpty());
    QVERIFY(equation.extentDirty);
    QVERIFY(!equation.forceReparse);
}

void TestEquation::unchangedTextAndOptionsSkipTheParse()
{
    JTEOptions options;
    JTEquation6 equation;
    QVERIFY(equation.Set(QStringLiteral("a+b"), options));
    // A copy of the pointer list: comparing it after a skipped Set shows that the same token
    // objects were kept, not rebuilt.
    const QList<JTEToken*> tree = equation.root.tokens;
    // The factory's count shows whether a later Set made new tokens.
    const int made = equation.factory.Count();
    // Cleared by hand so that a skipped Set can be seen to leave the flag clear.
    equation.extentDirty = false;

    QVERIFY(!equation.Set(QStringLiteral("a+b"), options));
    // TabWidth and UnitsList differ from the first call, yet Set still returns false. Neither is
    // compared, so the keyword tables are not reloaded either.
    options.TabWidth = 20; // not one of the compared options
    options.UnitsList = QStringLiteral("m");
    QVERIFY(!equation.Set(QStringLiteral("a+b"), options));
    QCOMPARE(equation.root.tokens, tree);
    QCOMPARE(equation.factory.Count(), made);
    QVERIFY(!equation.extentDirty);

    // forceReparse makes Set parse identical text and options. The parse clears the flag again.
    equation.forceReparse = true;
    QVERIFY(equation.Set(QStringLiteral("a+b"), options));
    QVERIFY(!equation.forceReparse);
    QVERIFY(equation.Set(QStringLiteral("a+c"), options));
}

void TestEquation::comparedOptionsForceAParse()
{
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(QStringLiteral("x"), options);
    // The font is one of the compared options, so a changed point size forces a parse.
    // ChangeToggle is compared too, so flipping it in either direction forces one.
    options.Font.setPointSize(20);
    QVERIFY(equation.Set(QStringLiteral("x"), options));
    options.ChangeToggle = !options.ChangeToggle;
    QVERIFY(equation.Set(QStringLiteral("x"), options));
}

void TestEquation::minimalParsing()
{
    JTEOptions options;
    options.MinimalParsing = true;
    JTEquation6 equation;
    equation.Set(QStringLiteral("2+3"), options);
    // row() writes the expected dump with align and adjust at 0. Minimal parsing leaves "+" as a
    // RAW token between the two numbers.
    QCOMPARE(ModelDump::dump(equation.root), ModelDump::row({"NUMBER 2", "RAW +", "NUMBER 3"}));
}

void TestEquation::formattedSetSkipsOnlyUnchangedText()
{
    JTEOptions options;
    JTEquation6 equation;
    const QList<JTFontColor> formats{{QFont(QStringLiteral("Arial")), Qt::red}};
    QVERIFY(equation.Set(QStringLiteral("ab"), {QStringLiteral("ab")}, formats, options));
    QCOMPARE(equation.formats.size(), 1);
    options.Font.setPointSize(30);
    // The font size changed, which makes the plain Set parse, but the formatted Set skips because
    // the text and spans are unchanged.
    QVERIFY(!equation.Set(QStringLiteral("ab"), {QStringLiteral("ab")}, formats, options));
    QVERIFY(equation.Set(QStringLiteral("abc"), {QStringLiteral("abc")}, formats, options));
    equation.forceReparse = true;
    // The forced parse with an empty format list replaces the stored formats rather than keeping
    // the old ones.
    QVERIFY(equation.Set(QStringLiteral("abc"), {QStringLiteral("abc")}, {}, options));
    QVERIFY(equation.formats.isEmpty());
}

void TestEquation::formats_data()
{
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<QString>("switches");
    // Kind, text and the expected format index of tokens found in the tree.
    QTest::addColumn<int>("kind");
    // The format index of a token is the index of the span it was found in.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("second of two letters") << QStringList{"a", "b"} << "" << int(TK_VARIABLE) << "b" << 1;
    QTest::newRow("first of two letters") << QStringList{"a", "b"} << "" << int(TK_VARIABLE) << "a" << 0;
    QTest::newRow("function in its span")
        << QStringList{"2", "cos"} << "" << int(TK_FUNCTION) << "cos" << 1;
    // "cos" starts in span 0 and ends in span 1, and it takes the span where it starts.
    QTest::newRow("function split over spans")
        << QStringList{"x+co", "s y"} << "" << int(TK_FUNCTION) << "cos" << 0;
    // Keywords that hold the letter "o" of the degree keyword are read as the
    // parse reads them, so they find their spans too.
    QTest::newRow("root keyword") << QStringList{"3", "root", "8"} << "" << int(TK_ROOT) << "root" << 1;
    QTest::newRow("box") << QStringList{"a+", "box(x)"} << "" << int(TK_CODEDRAW2) << "box" << 1;
    QTest::newRow("stroke") << QStringList{"a+", "so(y)"} << "" << int(TK_CODEDRAW2) << "so" << 1;
    QTest::newRow("product") << QStringList{"a+", "product z"} << "" << int(TK_CODEDRAW2) << "product" << 1;
    // "o" after a number becomes the degree token, shown here by its character, and keeps the span
    // it was typed in.
    QTest::newRow("degree keyword itself")
        << QStringList{"30", "o"} << "" << int(TK_UNBOLDSYMBOL) << QString(QChar(0x2218)) << 1;
    QTest::newRow("circled number")
        << QStringList{"a ", "(3)"} << "" << int(TK_EQUATIONNUMBER) << QString(QChar(0x2462)) << 1;
    // Inside a matrix row "(3)" stays a cell holding the number 3, not an equation number, yet it
    // still finds span 1.
    QTest::newRow("cell of a matrix row, not a circled number")
        << QStringList{"[(2)  ", "(3)  ]"} << "" << int(TK_NUMBER) << "3" << 1;
    // The quoted token keeps its quote marks and takes the span of its opening quote.
    QTest::newRow("quoted piece across spans")
        << QStringList{"x\"a", "+b\"y"} << "" << int(TK_QUOTED) << "\"a+b\"" << 0;
    QTest::newRow("letter after a quote across spans")
        << QStringList{"x\"a", "+b\"y"} << "" << int(TK_VARIABLE) << "y" << 1;
    // A quote that is never closed runs to the end of the text, and the keyword "sin" inside it
    // stays quoted.
    QTest::newRow("unclosed quote")
        << QStringList{"a", "\"sin"} << "" << int(TK_QUOTED) << "\"sin" << 1;
    // A marker character typed by the user in span 0 does not shift the spans after it: the quoted
    // piece stays in span 1 and x in span 2.
    QTest::newRow("typed quote marker before a quoted piece")
        << QStringList{QString(QChar(0x07AD)), "\"pq\"", "x"} << "" << int(TK_QUOTED) << "\"pq\"" << 1;
    QTest::newRow("typed quote marker, letter after it")
        << QStringList{QString(QChar(0x07AD)), "\"pq\"", "x"} << "" << int(TK_VARIABLE) << "x" << 2;
    QTest::newRow("typed keyword marker")
        << QStringList{QString(QChar(0x07AC)) + "x", "y"} << "" << int(TK_RAW)
        << QString(QChar(0x07AC)) << 0;
    QTest::newRow("typed keyword marker, letter after it")
        << QStringList{QString(QChar(0x07AC)) + "x", "y"} << "" << int(TK_VARIABLE) << "y" << 1;
    // formats() appends "b" only for this row, so the letter lies past the single span. It gets
    // index 1, one past the last format.
    QTest::newRow("text beyond the spans")
        << QStringList{"a"} << "" << int(TK_VARIABLE) << "b" << 1;
}

void TestEquation::formats()
{
    QFETCH(QStringList, spans);
    QFETCH(QString, switches);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, expected);
    JTEOptions options;
    ModelDump::apply(options, switches);
    QList<JTFontColor> formats;
    for (int i = 0; i < spans.size(); ++i)
        formats.append({QFont(), QColor(Qt::GlobalColor(Qt::red + i))});
    JTEquation6 equation;
    const QString whole = spans.join(QString()) + (QTest::currentDataTag() == QByteArray("text beyond the spans") ? "b" : "");
    QVERIFY(equation.Set(whole, spans, formats, options));
    const JTEToken* token = ModelDump::find(equation.root, JTETokenTypes(kind), text);
    // On failure the message holds the whole dump, which shows what the parse made instead.
    QVERIFY2(token, qPrintable(ModelDump::dump(equation.root)));
    QCOMPARE(token->formatIndex, expected);
}

void TestEquation::everyTokenTakesItsSpan_data()
{
    QTest::addColumn<QString>("text");
    // Each text is parsed as a single span. Keywords, an equation number, scientific notation and
    // a fraction with a power all have to fall inside it.
    for (const char* text : {"(3)root(y)", "box(x)", "so(y)", "product z", "sum k", "(1) x", "2.5E3", "1/x^2"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestEquation::everyTokenTakesItsSpan()
{
    // A one-span equation: every token made from its text draws in its format.
    QFETCH(QString, text);
    JTEOptions options;
    JTEquation6 equation;
    QVERIFY(equation.Set(text, {text}, {{QFont(), Qt::blue}}, options));
    QList<JTEToken*> tokens;
    ModelDump::collect(equation.root, tokens);
    // collect includes child tokens, so tokens nested under roots and fractions are checked too.
    for (const JTEToken* token : tokens)
        QVERIFY2(token->formatIndex == 0, qPrintable(ModelDump::dump(equation.root)));
}

void TestEquation::repeatedLettersAndQuotedKeywords()
{
    // The same letter in two spans: the first claims its position, the
    // second finds the next one.
    JTEOptions options;
    // Power shortcuts are off, so "xx" stays two separate letters, one per span.
    options.UseZazurezuzEntry = false;
    JTEquation6 equation;
    equation.Set(QStringLiteral("xx"), {QStringLiteral("x"), QStringLiteral("x")}, {{}, {}}, options);
    QList<JTEToken*> tokens;
    ModelDump::collect(equation.root, tokens);
    QList<int> indexes;
    for (const JTEToken* token : tokens)
        if (token->type == TK_VARIABLE)
            indexes << token->formatIndex;
    // collect lists tokens in row order, each before its children, so the letter from span 0 comes
    // first.
    QCOMPARE(indexes, QList<int>({0, 1}));

    // A keyword inside quotes is not replaced, one outside is.
    equation.Set(QStringLiteral("\"a+-b\"+-"), {QStringLiteral("\"a+-b\""), QStringLiteral("+-")},
                 {{}, {}}, options);
    const JTEToken* quoted = ModelDump::find(equation.root, TK_QUOTED);
    // "+-" outside the quotes becomes a single RAW character. The one inside the quotes stays in
    // the quoted text.
    const JTEToken* plusMinus = ModelDump::find(equation.root, TK_RAW, QString(QChar(0x00B1)));
    QVERIFY(quoted && plusMinus);
    QCOMPARE(quoted->text, QStringLiteral("\"a+-b\""));
    QCOMPARE(quoted->formatIndex, 0);
    QCOMPARE(plusMinus->formatIndex, 1);
}

void TestEquation::tablesApplyOnlyWhereTheParseDid()
{
    // With power shortcuts and macros off, "xx" and "pv7" stay letters, and
    // the letters find their spans.
    JTEOptions options;
    options.UseZazurezuzEntry = false;
    options.ExpandMacros = false;
    JTEquation6 equation;
    // The spans cut the letters unevenly: "v" starts the third span while "p" ends the second.
    equation.Set(QStringLiteral("xxpv7"), {QStringLiteral("x"), QStringLiteral("xp"), QStringLiteral("v7")},
                 {{}, {}, {}}, options);
    const JTEToken* v = ModelDump::find(equation.root, TK_VARIABLE, QStringLiteral("v"));
    QVERIFY(v);
    QCOMPARE(v->formatIndex, 2);
}

JT_TEST_MAIN(TestEquation)
#include "tst_equation.moc"
