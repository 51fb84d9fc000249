// Keyword tables: reading word and pair lists, the sort order, the lookups
// and the tables an equation loads from its options.

#include "jttest.h"
#include "modeldump.h"

// Mixes standalone tables with the tables an equation loads from its options. Counts such as 155
// pin the default option lists.
class TestKeywordTables : public QObject
{
    Q_OBJECT

private slots:
    void readingLists();
    void sortOrder();
    void lookups();
    void lookupsInATableEmptiedAndRefilled();
    void replaceAllMarksKeywordsWithoutReplacement();
    void growsBeyondTwoHundredEntries();
    void mergeAddsOnlyMissingEntries();
    void productZeroTables();
    void minimalParsingDoesNotGrowTheMainTable();
    void tablesKeptWithoutReload();
    void longListsKeepTheFunctionNames();

private:
    // Lists the keywords in table order, so a comparison checks both their content and their
    // order.
    static QStringList searches(const CSearchReplaceArray& table)
    {
        QStringList list;
        for (const CSREntry& entry : table.entries)
            list << entry.search;
        return list;
    }
};

void TestKeywordTables::readingLists()
{
    CSearchReplaceArray words;
    // The trailing comma adds an empty third entry. Add returns one less than the number of
    // entries it adds: 2 for these three, 249 for 250.
    QCOMPARE(words.Add(QStringLiteral("a,b,"), TK_UNIT, false), 2);
    QCOMPARE(searches(words), QStringList({"a", "b", ""}));
    QCOMPARE(words.at(0).type, TK_UNIT);
    QVERIFY(words.at(0).replace.isEmpty());
    QCOMPARE(words.Match(QStringLiteral("zzz")), -1); // the empty keyword never matches

    CSearchReplaceArray pairs;
    // Numbers follow their keywords in pairs. "odd" has no number after it and is dropped.
    pairs.Set(QStringLiteral("x,65,y,0,z,65500,pv,3.14,odd"), TK_SYMBOL, true);
    QCOMPARE(searches(pairs), QStringList({"x", "y", "z", "pv"}));
    // 65 and 000065 become the character with that decimal code, while 0, 65500, 3.14 and an
    // eleven-digit number stay as written.
    QCOMPARE(pairs.at(0).replace, QStringLiteral("A"));
    QCOMPARE(pairs.at(1).replace, QStringLiteral("0"));
    QCOMPARE(pairs.at(2).replace, QStringLiteral("65500"));
    QCOMPARE(pairs.at(3).replace, QStringLiteral("3.14"));

    // Set replaces the whole contents: the second call leaves one entry, not five.
    pairs.Set(QStringLiteral("pv,3.14"), TK_RAW, true);
    QCOMPARE(pairs.count(), 1);
    QCOMPARE(pairs.at(0).replace, QStringLiteral("3.14"));
    // The trailing empty item after a pair is dropped, and 8805 decimal is the code 0x2265.
    pairs.Set(QStringLiteral("ge,8805,"), TK_RAW, true);
    QCOMPARE(pairs.count(), 1);
    QCOMPARE(pairs.at(0).replace, QString(QChar(0x2265)));
    pairs.Set(QStringLiteral("a,000065,b,99999999999"), TK_RAW, true);
    QCOMPARE(pairs.at(0).replace, QStringLiteral("A"));
    QCOMPARE(pairs.at(1).replace, QStringLiteral("99999999999"));

    CSearchReplaceArray macros;
    // With '%' as separator, a replacement can contain commas, as "x=1,2" does.
    macros.Set(QStringLiteral("qf%x=1,2%pv%3%"), TK_RAW, true, QLatin1Char('%'));
    QCOMPARE(searches(macros), QStringList({"qf", "pv"}));
    QCOMPARE(macros.at(0).replace, QStringLiteral("x=1,2"));
}

void TestKeywordTables::sortOrder()
{
    CSearchReplaceArray table;
    table.Add(QStringLiteral("ab,abc,cd,b"), TK_VARIABLE, false);
    table.Sort();
    // Longer keywords come first, and of the two-letter ones "cd" precedes "ab".
    QCOMPARE(searches(table), QStringList({"abc", "cd", "ab", "b"}));
}

void TestKeywordTables::lookups()
{
    CSearchReplaceArray table;
    table.Add(QStringLiteral("s,sin"), TK_FUNCTION, false);
    table.Sort();
    // Match returns the length minus one of the longest keyword at the given start: "sin" gives 2
    // and "s" gives 0. It returns -1 for no match or a start beyond the text.
    QCOMPARE(table.Match(QStringLiteral("sinx")), 2);
    QCOMPARE(table.Match(QStringLiteral("xsinx"), 1), 2);
    QCOMPARE(table.Match(QStringLiteral("sx")), 0);
    QCOMPARE(table.Match(QStringLiteral("x")), -1);
    QCOMPARE(table.Match(QStringLiteral("s"), 5), -1);

    QString text = QStringLiteral("sinx");
    // The text is cut to the keyword found at its start, and that keyword's entry is returned.
    const CSREntry entry = table.ReplaceMatch(text);
    QCOMPARE(text, QStringLiteral("sin"));
    QCOMPARE(entry.search, QStringLiteral("sin"));
    QCOMPARE(entry.type, TK_FUNCTION);

    QString none = QStringLiteral("xyz");
    // With no match, the text is left as it was and an entry of type TK_ERROR with empty strings
    // is returned.
    const CSREntry missing = table.ReplaceMatch(none);
    QCOMPARE(none, QStringLiteral("xyz"));
    QCOMPARE(missing.type, TK_ERROR);
    QVERIFY(missing.search.isEmpty() && missing.replace.isEmpty());

    // Find needs the whole keyword, and Replace is case-sensitive: "Sin" is not "sin".
    QVERIFY(table.Find(QStringLiteral("sin")));
    QVERIFY(!table.Find(QStringLiteral("si")));
    QCOMPARE(table.Replace(QStringLiteral("s")).search, QStringLiteral("s"));
    QCOMPARE(table.Replace(QStringLiteral("Sin")).type, TK_ERROR);
}

void TestKeywordTables::lookupsInATableEmptiedAndRefilled()
{
    // A table without keywords keeps no lookup buckets: it finds nothing,
    // for Latin-1 and other characters alike, until it is filled again.
    CSearchReplaceArray table;
    table.Add(QStringLiteral("sin"), TK_FUNCTION, false);
    table.Sort();
    // Sorting the emptied table has to drop the buckets of the letters it held. Otherwise "sinx"
    // would still be looked up through them.
    table.Clear();
    table.Sort();
    QCOMPARE(table.Match(QStringLiteral("sinx")), -1);
    QCOMPARE(table.Match(QString(QChar(0x03B1))), -1);
    QString text = QStringLiteral("sin");
    QCOMPARE(table.ReplaceMatch(text).type, TK_ERROR);
    QCOMPARE(text, QStringLiteral("sin"));

    table.Add(QStringLiteral("sin"), TK_FUNCTION, false);
    table.Add(QString(QChar(0x03B1)), TK_GREEK, false);
    table.Sort();
    QCOMPARE(table.Match(QStringLiteral("sinx")), 2);
    QCOMPARE(table.Match(QString(QChar(0x03B1))), 0);
}

void TestKeywordTables::replaceAllMarksKeywordsWithoutReplacement()
{
    const QChar marker(0x07AC);
    // Each of the three letters of "sin" is preceded by the marker, which gives six characters.
    QCOMPARE(expanded(QStringLiteral("sin")).size(), 6);

    CSearchReplaceArray table;
    table.Add(QStringLiteral("sin,in"), TK_FUNCTION, false);
    table.Add(QStringLiteral("o,8728,+-,177"), TK_SYMBOL, true);
    table.Sort();
    QString text = QStringLiteral("sin+1");
    // "sin" has no replacement and is marked letter by letter. "in" inside it is not marked again,
    // and "+1" matches nothing because "+-" needs the "-".
    table.replaceAll(text);
    QCOMPARE(text, expanded(QStringLiteral("sin")) + QStringLiteral("+1"));

    // A one-character keyword still matches inside a marked keyword.
    CSearchReplaceArray functions;
    functions.Add(QStringLiteral("cos"), TK_FUNCTION, false);
    functions.Add(QStringLiteral("o,8728"), TK_UNBOLDSYMBOL, true);
    QString cosine = QStringLiteral("cos a+-o");
    // The first table marks "cos" and then replaces its marked "o". The second table replaces "+-"
    // and the final "o", which gives the expected string below.
    functions.replaceAll(cosine);
    table.replaceAll(cosine);
    QCOMPARE(cosine, QString(marker) + QStringLiteral("c") + marker + QChar(0x2218) + marker
                         + QStringLiteral("s a") + QChar(0x00B1) + QChar(0x2218));
}

void TestKeywordTables::growsBeyondTwoHundredEntries()
{
    CSearchReplaceArray table;
    QStringList words;
    for (int i = 0; i < 250; ++i)
        words << QStringLiteral("w%1").arg(i);
    // Growing past 200 entries keeps the table working: all 250 are stored and "w249" still
    // matches in full.
    QCOMPARE(table.Add(words.join(QLatin1Char(',')), TK_UNIT, false), 249);
    QCOMPARE(table.count(), 250);
    table.Sort();
    QCOMPARE(table.Match(QStringLiteral("w249")), 3);

    CSearchReplaceArray bounded;
    words.clear();
    for (int i = 0; i < CSearchReplaceArray::MaxEntries + 10; ++i)
        words << QStringLiteral("k%1").arg(i);
    // Entries past MaxEntries are dropped, so the count stops at that bound.
    bounded.Add(words.join(QLatin1Char(',')), TK_UNIT, false);
    QCOMPARE(bounded.count(), int(CSearchReplaceArray::MaxEntries));
}

void TestKeywordTables::mergeAddsOnlyMissingEntries()
{
    CSearchReplaceArray table;
    table.Add(QStringLiteral("pi,960,al,945"), TK_GREEK, true);
    // "pi" already exists and is not added again, while "be" is appended after the existing
    // entries.
    table.Merge(QStringLiteral("pi,960,be,946"), TK_GREEK, true);
    QCOMPARE(searches(table), QStringList({"pi", "al", "be"}));
}

void TestKeywordTables::productZeroTables()
{
    JTEOptions options;
    JTEquation6 equation;
    equation.LoadSearchReplace(options);
    QCOMPARE(equation.keywordTable.count(), 155);
    QCOMPARE(equation.macroTable.count(), 3);
    QCOMPARE(equation.powerShortcutTable.count(), 11);
    QCOMPARE(equation.arrowTable.count(), 3);
    QCOMPARE(equation.circledNumberTable.count(), 10);
    QCOMPARE(equation.sixthTable.count(), 0);

    // Longest first: "<=>" before "<=", "notelement" before "element".
    const QStringList keys = searches(equation.keywordTable);
    // "propersubset" is the longest default keyword, so the sort puts it first.
    QCOMPARE(keys.first(), QStringLiteral("propersubset"));
    QVERIFY(keys.indexOf(QStringLiteral("<=>")) < keys.indexOf(QStringLiteral("<=")));
    // " :" is its own replacement.
    QCOMPARE(equation.keywordTable.Replace(QStringLiteral(" :")).replace, QStringLiteral(" :"));
    QCOMPARE(equation.keywordTable.Replace(QStringLiteral("+-")).type, TK_RAW);

    options.DetectArcs = false;
    options.DetectLongDivision = false;
    options.PlusMinusKeyword = false;
    equation.LoadSearchReplace(options);
    // Turning off the three options removes three entries, one of them "arc".
    QCOMPARE(equation.keywordTable.count(), 152);
    QVERIFY(!equation.keywordTable.Find(QStringLiteral("arc")));
}

void TestKeywordTables::minimalParsingDoesNotGrowTheMainTable()
{
    JTEOptions options;
    JTEquation6 equation;
    equation.Set(QStringLiteral("sin x"), options);
    QCOMPARE(equation.keywordTable.count(), 155);
    options.MinimalParsing = true;
    // Repeated minimal parses on an equation whose tables are already full leave the main table at
    // 155.
    for (int i = 0; i < 10; ++i) {
        equation.forceReparse = true;
        equation.Set(QStringLiteral("pi"), options);
    }
    QCOMPARE(equation.keywordTable.count(), 155);

    // A first parse with minimal parsing knows the Greek letters only.
    JTEquation6 minimal;
    for (int i = 0; i < 3; ++i) {
        minimal.forceReparse = true;
        minimal.Set(QStringLiteral("pi"), options);
    }
    // An equation whose first parse is minimal loads only 34 entries, and "pi" is found among them
    // as a Greek letter.
    QCOMPARE(minimal.keywordTable.count(), 34);
    QCOMPARE(minimal.root.TokenAt(0), TK_GREEK);
}

void TestKeywordTables::tablesKeptWithoutReload()
{
    JTEOptions options;
    options.ReloadKeywordTables = false;
    JTEquation6 equation;
    equation.Set(QStringLiteral("cm"), options);
    QCOMPARE(equation.root.TokenAt(0), TK_UNIT);
    // With reload off, the new unit list is ignored even on a forced parse, so "cm" stays a unit
    // from the default list.
    options.UnitsList = QStringLiteral("m");
    equation.forceReparse = true;
    equation.Set(QStringLiteral("cm"), options);
    QCOMPARE(equation.root.TokenAt(0), TK_UNIT);

    options.ReloadKeywordTables = true;
    equation.forceReparse = true;
    equation.Set(QStringLiteral("cm"), options);
    // Reloading applies the unit list "m", so "cm" no longer starts with a unit and the first
    // token is a variable.
    QCOMPARE(equation.root.TokenAt(0), TK_VARIABLE);
}

void TestKeywordTables::longListsKeepTheFunctionNames()
{
    JTEOptions options;
    QStringList units;
    // 300 units exceed 200 entries, yet the function names still have to be found after them.
    for (int i = 0; i < 300; ++i)
        units << QStringLiteral("u%1").arg(i);
    options.UnitsList = units.join(QLatin1Char(','));
    JTEquation6 equation;
    equation.SetLexical(QStringLiteral("u299 sin int"), options);
    // Each blank comes out as a SPACE token whose text is the blank, which is why two blanks
    // follow "SPACE" in the dump.
    QCOMPARE(ModelDump::dump(equation.root),
             ModelDump::row({"UNIT u299", "SPACE  ", "FUNCTION sin", "SPACE  ", "CODEDRAW2 int"}));
}

JT_TEST_MAIN(TestKeywordTables)
#include "tst_keywordtables.moc"
