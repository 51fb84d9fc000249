// Tokens, their factory, the row operations and the token dump.

#include "jttest.h"
#include "modeldump.h"

// The slots share one factory member, and make uses it, so tokens built by different slots come
// from the same factory.
class TestTokenRows : public QObject
{
    Q_OBJECT

private slots:
    void factoryCreatesFreshTokens();
    void factoryFreesAllAtOnce();
    void factoryReusesItsStorageForFreshTokens();
    void factoryMakesFreshTokensInRecycledOnes();
    void freshRowsAreUnmeasuredAfterMeasuredOnesGo();
    void changeTokenConvertsWholeSubtree();
    void columnDepth();
    void mechanicalOperations();
    void bracketMatching();
    void numeric();
    void cleanListSkipsTheTokenAfterARemoval();
    void findFC_data();
    void findFC();
    void checkColumnAfterBrackets();
    void dump();
    void dumpEdgeCases();

private:
    JTETokenFactory factory;
    // Create sets the type, and make then overwrites the text; an empty text argument leaves the
    // token with no text.
    JTEToken* make(JTETokenTypes type, const QString& text = QString())
    {
        JTEToken* token = factory.Create(type);
        token->text = text;
        return token;
    }
};

void TestTokenRows::factoryCreatesFreshTokens()
{
    // A fresh token has no text, empty lists, dirty flags set, formatIndex -1, modifier 0 and
    // power level 0, and the checks after FreeAll expect the same values.
    JTEToken* token = factory.Create(TK_NUMBER);
    QCOMPARE(token->type, TK_NUMBER);
    QVERIFY(token->text.isEmpty() && token->text2().isEmpty());
    QVERIFY(token->list1.IsEmpty() && token->list2.IsEmpty() && token->list3().IsEmpty());
    QVERIFY(token->dirty && token->list1.dirty());
    QCOMPARE(token->formatIndex, -1);
    QCOMPARE(int(token->modifier), 0);
    QCOMPARE(double(token->powerLevel), 0.0);

    token->text = QStringLiteral("42");
    // Copy gives the source's type but not the text "42" set just before.
    JTEToken* copy = factory.Copy(token);
    QCOMPARE(copy->type, TK_NUMBER);
    QVERIFY(copy->text.isEmpty());
}

void TestTokenRows::factoryFreesAllAtOnce()
{
    JTEOptions options;
    JTEquation6 equation;
    // Parsing 120 letters makes at least 100 tokens. After the next Set with "y", fewer than ten
    // are counted, so the count covers only the tokens of the current parse.
    equation.Set(QString(120, QLatin1Char('a')), options);
    QVERIFY(equation.factory.Count() > 100);
    QCOMPARE(equation.root.Count(), 120);
    equation.Set(QStringLiteral("y"), options);
    QCOMPARE(equation.root.Count(), 1);
    QVERIFY(equation.factory.Count() < 10);
}

void TestTokenRows::factoryReusesItsStorageForFreshTokens()
{
    // Enough tokens to fill many blocks, more than a factory keeps between
    // parses; each keeps what it was given while the others are made.
    JTETokenFactory own;
    // Each token holds the one before it in list1, so the loop below checks that no later Create
    // disturbs a link, a text or a measure made earlier.
    QVector<JTEToken*> made;
    for (int i = 0; i < 10000; ++i) {
        JTEToken* token = own.Create(TK_VARIABLE);
        token->text = QString::number(i);
        token->formatIndex = i;
        token->modifier = 4;
        token->measures().columnWidths = {i};
        if (!made.isEmpty())
            token->list1.Add(made.last());
        made.append(token);
    }
    QCOMPARE(own.Count(), 10000);
    for (int i = 0; i < made.size(); ++i) {
        QCOMPARE(made.at(i)->text, QString::number(i));
        QCOMPARE(made.at(i)->measures().columnWidths, QVector<int>{i});
        QCOMPARE(made.at(i)->list1.GetAt(0), i > 0 ? made.at(i - 1) : nullptr);
    }

    // After FreeAll the count restarts at zero, and the next 10000 tokens must show every default.
    // Tokens made before had set modifier 4, formatIndex i and column widths.
    own.FreeAll();
    QCOMPARE(own.Count(), 0);
    for (int i = 0; i < 10000; ++i) {
        const JTEToken* token = own.Create(TK_NUMBER);
        QVERIFY(token->text.isEmpty() && token->list1.IsEmpty() && token->dirty);
        QCOMPARE(token->formatIndex, -1);
        QCOMPARE(int(token->modifier), 0);
        QVERIFY(token->measures().columnWidths.isEmpty());
    }
}

void TestTokenRows::freshRowsAreUnmeasuredAfterMeasuredOnesGo()
{
    // More measured rows than are kept for reuse when they go; each row
    // keeps its own measure while the others are measured.
    const auto measureAll = [](JTETokenFactory& factory, int count) {
        QVector<JTEToken*> made;
        for (int i = 0; i < count; ++i) {
            JTEToken* token = factory.Create(TK_VARIABLE);
            QVERIFY(token->list1.dirty() && token->list2.dirty());
            QCOMPARE(token->list1.extent().width, 0);
            QCOMPARE(token->list1.inkLead(), 0);
            JTESize size;
            size.width = i + 1;
            token->list1.setMeasured(size, -(i % 7));
            made.append(token);
        }
        for (int i = 0; i < count; ++i) {
            QVERIFY(!made.at(i)->list1.dirty() && made.at(i)->list2.dirty());
            QCOMPARE(made.at(i)->list1.extent().width, i + 1);
            QCOMPARE(made.at(i)->list1.inkLead(), -(i % 7));
        }
    };
    JTETokenFactory own;
    // The second, larger round runs after FreeAll, so fresh lists must come out dirty and zero
    // again.
    measureAll(own, 20000);
    own.FreeAll();
    measureAll(own, 30000);
}

void TestTokenRows::factoryMakesFreshTokensInRecycledOnes()
{
    JTETokenFactory own;
    // The dropped token is given a text, formatIndex, text2 and a child before it is recycled, so
    // the fresh token checked below must have lost all of them.
    JTEToken* dropped = own.Create(TK_OPEN);
    dropped->text = QStringLiteral("(");
    dropped->formatIndex = 3;
    dropped->setText2(QStringLiteral("kept"));
    dropped->list1.Add(own.Create(TK_VARIABLE));
    own.Recycle(dropped);
    // A null pointer must be harmless: the next Create still returns dropped, and the one after
    // returns a new token.
    own.Recycle(nullptr);

    // Create hands back the recycled token at the same address, with the new type and cleared
    // fields.
    JTEToken* fresh = own.Create(TK_BRACKETS);
    QCOMPARE(fresh, dropped);
    QCOMPARE(fresh->type, TK_BRACKETS);
    QVERIFY(fresh->text.isEmpty() && fresh->text2().isEmpty() && fresh->list1.IsEmpty() && fresh->dirty);
    QCOMPARE(fresh->formatIndex, -1);
    // Recycled tokens are counted once; the next is a new one.
    QCOMPARE(own.Count(), 2);
    QVERIFY(own.Create(TK_NUMBER) != fresh);
    QCOMPARE(own.Count(), 3);

    // Freeing all forgets what was recycled.
    own.Recycle(fresh);
    own.FreeAll();
    // After FreeAll, the recycled token is not handed out and the count starts again at 1.
    own.Create(TK_NUMBER);
    QCOMPARE(own.Count(), 1);
}

void TestTokenRows::changeTokenConvertsWholeSubtree()
{
    // top holds inner in list2 and third in list3, and inner holds deep in list1, so the changes
    // below must reach all three lists.
    JTEToken* top = make(TK_BRACKETS);
    JTEToken* inner = make(TK_COLUMN);
    JTEToken* deep = make(TK_FRACTION);
    JTEToken* third = make(TK_FRACTION);
    top->list2.Add(inner);
    inner->list1.Add(deep);
    top->editList3().Add(third);

    // No token in the tree has type TK_ERROR, so nothing changes.
    top->ChangeToken(TK_ERROR, TK_FRACTION);
    QCOMPARE(top->type, TK_BRACKETS);

    // Both FRACTIONs become SMALLFRACTION at any depth, while the BRACKETS and COLUMN keep their
    // types.
    top->ChangeToken(TK_FRACTION, TK_SMALLFRACTION);
    QCOMPARE(top->type, TK_BRACKETS);
    QCOMPARE(inner->type, TK_COLUMN);
    QCOMPARE(deep->type, TK_SMALLFRACTION);
    QCOMPARE(third->type, TK_SMALLFRACTION);

    JTEToken* error = make(TK_ERROR);
    // A TK_ERROR token asked to change from TK_ERROR to TK_NUMBER stays TK_ERROR.
    error->ChangeToken(TK_ERROR, TK_NUMBER);
    QCOMPARE(error->type, TK_ERROR);
}

void TestTokenRows::columnDepth()
{
    // A non-column and an empty column have depth 0. One entry in list2 gives 2, and a column
    // nested in list2 adds one, giving 3.
    JTEToken* plain = make(TK_VARIABLE);
    QCOMPARE(plain->ColumnDepth(), 0);
    JTEToken* empty = make(TK_COLUMN);
    QCOMPARE(empty->ColumnDepth(), 0);
    JTEToken* two = make(TK_COLUMN);
    two->list2.Add(make(TK_NUMBER, QStringLiteral("2")));
    QCOMPARE(two->ColumnDepth(), 2);
    JTEToken* three = make(TK_COLUMN);
    three->list2.Add(two);
    QCOMPARE(three->ColumnDepth(), 3);
}

void TestTokenRows::mechanicalOperations()
{
    JTETokenList row;
    // AddCopy returns the new count. The dump shows ADD and POWER given the texts "+" and "^" from
    // their type alone, while OPEN and CLOSE get none.
    QCOMPARE(row.AddCopy(TK_ADD, &factory), 1);
    QCOMPARE(row.AddCopy(TK_POWER, &factory), 2);
    row.InsertCopyAt(0, TK_OPEN, &factory);
    // Position 3 is the end of the row after the OPEN went in at 0.
    row.InsertCopyAt(3, TK_CLOSE, &factory);
    QCOMPARE(ModelDump::dump(row), ModelDump::row({"OPEN", "ADD +", "POWER ^", "CLOSE"}));

    // Positions outside the row give TK_ERROR, an empty InfoAt and a null GetAt.
    QCOMPARE(row.TokenAt(-1), TK_ERROR);
    QCOMPARE(row.TokenAt(4), TK_ERROR);
    QCOMPARE(row.InfoAt(1), QStringLiteral("+"));
    QCOMPARE(row.InfoAt(9), QString());
    QCOMPARE(row.GetAt(4), nullptr);

    JTETokenList copy;
    // After assignment, both rows hold the same token pointers.
    copy = row;
    QCOMPARE(copy.tokens, row.tokens);

    JTEToken* raw = make(TK_RAW, QStringLiteral("abcde"));
    JTETokenList split;
    split.Add(raw);
    // Starting at character 1 with length 2, "abcde" splits into RAW a, FUNCTION bc and RAW de,
    // and the text2 argument is not kept.
    split.SplitAt(0, 1, 2, TK_FUNCTION, &factory, QString(), QStringLiteral("ignored"));
    QCOMPARE(ModelDump::dump(split), ModelDump::row({"RAW a", "FUNCTION bc", "RAW de"}));
    QVERIFY(split.GetAt(1)->text2().isEmpty());
    // Here the text2 argument is kept, on the token at index 3.
    split.SplitAt(2, 0, 1, TK_SYMBOL, &factory, QStringLiteral("*"), QStringLiteral("de"));
    QCOMPARE(split.GetAt(3)->text2(), QStringLiteral("de"));
    // Retype clears text2.
    split.GetAt(3)->Retype(TK_VARIABLE, QStringLiteral("d"));
    QVERIFY(split.GetAt(3)->text2().isEmpty());
    // After a call at an index past the end and a call with no factory, the row must hold five
    // tokens.
    split.SplitAt(7, 0, 0, TK_SYMBOL, &factory, QString(), QString());
    split.SplitAt(0, 0, 0, TK_SYMBOL, nullptr, QString(), QString());
    QCOMPARE(split.Count(), 5);
}

void TestTokenRows::bracketMatching()
{
    JTEOptions options;
    JTEquation6 equation;
    // SetLexical gives one token per character here: x at 0, brackets at 1, 3, 5, 7 and 8. The
    // bracket at 8 has no partner, and 9 is past the end.
    equation.SetLexical(QStringLiteral("x(a(b)c)("), options);
    const JTETokenList& row = equation.root;
    QCOMPARE(row.FindClosingBracket(0), 0); // a variable is its own group
    QCOMPARE(row.FindClosingBracket(1), 7);
    QCOMPARE(row.FindClosingBracket(3), 5);
    QCOMPARE(row.FindClosingBracket(8), -1);
    QCOMPARE(row.FindClosingBracket(9), -1);
    QCOMPARE(row.FindOpeningBracket(7), 1);
    // Unlike FindClosingBracket, which returns a variable's own position, FindOpeningBracket
    // returns -1 for a variable.
    QCOMPARE(row.FindOpeningBracket(2), -1);
    QCOMPARE(row.FindOpeningBracket(-1), -1);
    // From 0, the first pair with nothing nested is (3,5). From 6, the open bracket at 8 is
    // reported with -1 for its missing partner.
    QCOMPARE(row.FindInnerBracketPair(0), qMakePair(3, 5));
    QCOMPARE(row.FindInnerBracketPair(6), qMakePair(8, -1));
    QCOMPARE(row.FindInnerBracketPair(20), qMakePair(-1, -1));
}

void TestTokenRows::numeric()
{
    // Numeric looks into the group's list1. An empty row counts as numeric, and the x added inside
    // the group makes the whole row non-numeric.
    JTETokenList numbers;
    numbers.Add(make(TK_NUMBER, QStringLiteral("2")));
    JTEToken* group = make(TK_BRACKETS, QStringLiteral("(,)"));
    group->list1.Add(make(TK_NUMBER, QStringLiteral("3")));
    numbers.Add(group);
    QVERIFY(numbers.Numeric());
    QVERIFY(JTETokenList().Numeric());
    group->list1.Add(make(TK_VARIABLE, QStringLiteral("x")));
    QVERIFY(!numbers.Numeric());

    JTETokenList letter;
    letter.Add(make(TK_NUMBER, QStringLiteral("2")));
    letter.Add(make(TK_VARIABLE, QStringLiteral("x")));
    QVERIFY(!letter.Numeric());
}

void TestTokenRows::cleanListSkipsTheTokenAfterARemoval()
{
    // Of the two empty RAW tokens, only the first is removed: the one after a removal is not
    // examined, so it stays.
    JTETokenList row;
    row.Add(make(TK_VARIABLE, QStringLiteral("a")));
    row.Add(make(TK_RAW));
    row.Add(make(TK_RAW));
    row.Add(make(TK_RAW, QStringLiteral("b")));
    row.CleanList();
    QCOMPARE(ModelDump::dump(row), ModelDump::row({"VARIABLE a", "RAW", "RAW b"}));
}

void TestTokenRows::findFC_data()
{
    // The kind is stored as an int and cast back to JTETokenTypes in findFC.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    // Each side of the divider is wrapped in an OPEN/CLOSE pair without text, and both sides
    // together in another pair, giving nine entries for "a/b".
    QTest::newRow("simple fraction")
        << "a/b" << int(TK_DIVIDE)
        << QStringList{"OPEN", "OPEN", "VARIABLE a", "CLOSE", "DIVIDE /", "OPEN", "VARIABLE b",
                       "CLOSE", "CLOSE"};
    // The numerator's own brackets stay in the row but print without "(" and ")".
    QTest::newRow("bracketed numerator keeps its brackets, blanked")
        << "(a+b)/c" << int(TK_DIVIDE)
        << QStringList{"OPEN", "OPEN", "VARIABLE a", "ADD +", "VARIABLE b", "CLOSE", "DIVIDE /",
                       "OPEN", "VARIABLE c", "CLOSE", "CLOSE"};
    // The leading minus stays outside the left pair, while the minus after the slash goes inside
    // the right one.
    QTest::newRow("minus stops the left run, leads the right")
        << "-a/-b" << int(TK_DIVIDE)
        << QStringList{"SUBTRACT -", "OPEN", "OPEN", "VARIABLE a", "CLOSE", "DIVIDE /", "OPEN",
                       "SUBTRACT -", "VARIABLE b", "CLOSE", "CLOSE"};
    // For a separator, the left cell takes "x-1", minus included.
    QTest::newRow("column cell takes a minus anywhere on the left")
        << "x-1,y" << int(TK_SEPARATOR)
        << QStringList{"OPEN", "OPEN", "VARIABLE x", "SUBTRACT -", "NUMBER 1", "CLOSE",
                       "SEPARATOR ,", "OPEN", "VARIABLE y", "CLOSE", "CLOSE"};
    // A missing side still gets its own empty OPEN/CLOSE pair.
    QTest::newRow("slash at the start")
        << "/a" << int(TK_DIVIDE)
        << QStringList{"OPEN", "OPEN", "CLOSE", "DIVIDE /", "OPEN", "VARIABLE a", "CLOSE", "CLOSE"};
    QTest::newRow("slash at the end")
        << "a/" << int(TK_DIVIDE)
        << QStringList{"OPEN", "OPEN", "VARIABLE a", "CLOSE", "DIVIDE /", "OPEN", "CLOSE", "CLOSE"};
    // The right side holds b/c as its own wrapped fraction, nested inside the outer pair.
    QTest::newRow("chain groups from the right")
        << "a/b/c" << int(TK_DIVIDE)
        << QStringList{"OPEN", "OPEN", "VARIABLE a", "CLOSE", "DIVIDE /", "OPEN", "OPEN", "VARIABLE b",
                       "CLOSE", "DIVIDE /", "OPEN", "VARIABLE c", "CLOSE", "CLOSE", "CLOSE"};
    // The bracket pairs around a and 2 keep their texts.
    QTest::newRow("group raised to a power keeps its brackets")
        << "c/(a)^(2)" << int(TK_DIVIDE)
        << QStringList{"OPEN", "OPEN", "VARIABLE c", "CLOSE", "DIVIDE /", "OPEN", "OPEN (",
                       "VARIABLE a", "CLOSE )", "POWER ^", "OPEN (", "NUMBER 2", "CLOSE )", "CLOSE",
                       "CLOSE"};
    // The open bracket without a partner does not appear in the result.
    QTest::newRow("unclosed group on the right")
        << "a/(b" << int(TK_DIVIDE)
        << QStringList{"OPEN", "OPEN", "VARIABLE a", "CLOSE", "DIVIDE /", "OPEN", "VARIABLE b",
                       "CLOSE", "CLOSE"};
    // The cell separator prints as CONFUSED, as dumpEdgeCases also shows.
    QTest::newRow("cells")
        << "1&2" << int(TK_CELLSEPARATOR)
        << QStringList{"OPEN", "OPEN", "NUMBER 1", "CLOSE", "CONFUSED &", "OPEN", "NUMBER 2",
                       "CLOSE", "CLOSE"};
}

void TestTokenRows::findFC()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    JTEOptions options;
    JTEquation6 equation;
    equation.SetLexical(text, options);
    // FindFC works on the lexical row with the equation's own factory.
    equation.root.FindFC(JTETokenTypes(kind), &equation.factory);
    QCOMPARE(ModelDump::dump(equation.root), ModelDump::row(expected));
}

void TestTokenRows::checkColumnAfterBrackets()
{
    // [F] followed by the column of the cells (b/2) and a: the cells become
    // the bounds of the group, fractions among them small.
    JTETokenList row;
    // The row is [F], then a COLUMN with the cell holding b/2 in list1 and a in list2, then "=".
    JTEToken* group = make(TK_BRACKETS, QStringLiteral("[,]"));
    group->list1.Add(make(TK_VARIABLE, QStringLiteral("F")));
    JTEToken* firstCell = make(TK_BRACKETS, QStringLiteral(","));
    JTEToken* fraction = make(TK_FRACTION, QStringLiteral("/"));
    fraction->list1.Add(make(TK_VARIABLE, QStringLiteral("b")));
    fraction->list2.Add(make(TK_NUMBER, QStringLiteral("2")));
    firstCell->list1.Add(fraction);
    JTEToken* column = make(TK_COLUMN);
    column->list1.Add(firstCell);
    column->list2.Add(make(TK_VARIABLE, QStringLiteral("a")));
    row.Add(group);
    row.Add(column);
    row.Add(make(TK_EQUAL, QStringLiteral("=")));

    // The column disappears: a and then the cell go into list 2 of the [F] group, the fraction in
    // the cell becomes TK_SMALLFRACTION, and "=" moves to index 1.
    row.CheckColumnAfterBrackets();
    const QString expected = QStringLiteral(
        "0 - TK_BRACKETS align = 0, adjust = 0 \"[,]\"\r\n"
        " 1 0 - TK_VARIABLE align = 0, adjust = 0 \"F\"\r\n"
        " 2 0 - TK_VARIABLE align = 0, adjust = 0 \"a\"\r\n"
        " 2 1 - TK_BRACKETS align = 0, adjust = 0 \",\"\r\n"
        " 2  1 0 - TK_SMALLFRACTION align = 0, adjust = 0 \"/\"\r\n"
        " 2  1  1 0 - TK_VARIABLE align = 0, adjust = 0 \"b\"\r\n"
        " 2  1  2 0 - TK_NUMBER align = 0, adjust = 0 \"2\"\r\n"
        "1 - TK_EQUAL align = 0, adjust = 0 \"=\"\r\n");
    QCOMPARE(ModelDump::dump(row), expected);
}

void TestTokenRows::dump()
{
    JTETokenList row;
    row.Add(make(TK_VARIABLE, QStringLiteral("x")));
    JTEToken* power = make(TK_POWER);
    JTEToken* group = make(TK_BRACKETS, QStringLiteral(","));
    group->list1.Add(make(TK_NUMBER, QStringLiteral("2")));
    power->list1.Add(group);
    row.Add(power);
    // Each line is the index, type, align and adjust, then the quoted text if any, ending in
    // "\r\n". A child line is prefixed with " N " for each list on the way down, so the number
    // nested in POWER's list 1 reads " 1  1 0".
    const QString expected = QStringLiteral(
        "0 - TK_VARIABLE align = 0, adjust = 0 \"x\"\r\n"
        "1 - TK_POWER align = 0, adjust = 0\r\n"
        " 1 0 - TK_BRACKETS align = 0, adjust = 0 \",\"\r\n"
        " 1  1 0 - TK_NUMBER align = 0, adjust = 0 \"2\"\r\n");
    QCOMPARE(ModelDump::dump(row), expected);
}

void TestTokenRows::dumpEdgeCases()
{
    // An empty row dumps to an empty string.
    QCOMPARE(ModelDump::dump(JTETokenList()), QString());

    JTETokenList row;
    // Modifier 4 on a token with text adds "_" to the printed text, while the cleared token with
    // the same modifier and no text prints no text at all.
    JTEToken* barred = make(TK_BRACKETS, QStringLiteral("(,)"));
    barred->modifier = 4;
    barred->size.align = 3;
    barred->size.adjust = -2;
    JTEToken* cleared = make(TK_BRACKETS);
    cleared->modifier = 4;
    JTEToken* spacer = make(TK_DELTA);
    // A DELTA prints its value and a trailing blank instead of a quoted text.
    spacer->setDelta(12);
    JTEToken* cells = make(TK_CELLSEPARATOR, QStringLiteral("&"));
    JTEToken* literal = make(TK_LITERAL);
    literal->editList3().Add(make(TK_NUMBER, QStringLiteral("1")));
    // The cell separator, the literal and the token of cast type 77 all print as TK_CONFUSED. The
    // literal's list3 child gets the prefix " 3 ".
    JTEToken* outside = make(JTETokenTypes(77), QStringLiteral("?"));
    for (JTEToken* token : {barred, cleared, spacer, cells, literal, outside})
        row.Add(token);
    row.Add(make(TK_EQUAL, QStringLiteral("=")));
    const QString expected = QStringLiteral(
        "0 - TK_BRACKETS align = 3, adjust = -2 \"(,)_\"\r\n"
        "1 - TK_BRACKETS align = 0, adjust = 0\r\n"
        "2 - TK_DELTA align = 0, adjust = 0 12 \r\n"
        "3 - TK_CONFUSED align = 0, adjust = 0 \"&\"\r\n"
        "4 - TK_CONFUSED align = 0, adjust = 0\r\n"
        " 3 0 - TK_NUMBER align = 0, adjust = 0 \"1\"\r\n"
        "5 - TK_CONFUSED align = 0, adjust = 0 \"?\"\r\n"
        "6 - TK_EQUAL align = 0, adjust = 0 \"=\"\r\n");
    QCOMPARE(ModelDump::dump(row), expected);
}

JT_TEST_MAIN(TestTokenRows)
#include "tst_tokenrows.moc"
