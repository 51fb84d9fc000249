// The Office Math import as the clipboard round trip uses it: clipboard HTML
// in, linear text and format runs out. The files under tests/data/omml are
// small hand-written clipboard pages, one per construct, and one in the
// manner of a word processor.

#include "jttest.h"

#include "import/jtommltojtequation.h"
#include "ommltestsupport.h"

#include <QSettings>

namespace {

// Each call builds a new importer, so nothing from an earlier convert carries over. Only the
// linear text is returned; the format runs are dropped.
QString imported(const QString& html)
{
    JTOMMLToJTEquation importer;
    return importer.convert(html);
}

} // namespace

// Each private slot is a Qt test. A slot ending in _data supplies the rows that QFETCH reads in
// the slot of the same name.
class TestOmmlImport : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a page under the omml data directory and the linear text it must give. In the
    // matrix rows, cells are joined by the comma and each group ends in two spaces. The ragged
    // matrix shows that a short group gets no filler cell.
    void eachConstructFileGivesItsLinearText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("run") << "plain.html" << "x+1";
        QTest::newRow("fraction") << "fraction.html" << "(a)/(b)";
        QTest::newRow("subscript") << "subscript.html" << "x\\(1)";
        QTest::newRow("evaluation bar") << "evaluationbar.html" << " @(p)";
        QTest::newRow("combination") << "combination.html" << "5C2";
        QTest::newRow("square brackets") << "brackets.html" << "[x]";
        QTest::newRow("square root") << "squareroot.html" << "sr(2)";
        QTest::newRow("root with a degree") << "root.html" << "(3)root(8)";
        QTest::newRow("arrow over a capital") << "vector.html" << "-->(F)";
        QTest::newRow("integral") << "integral.html" << "int(0,1)x";
        QTest::newRow("limit") << "limit.html" << "lim(n->inf)";
        QTest::newRow("matrix") << "matrix.html" << "[(a),(c)  (b),(x+1)  ]";
        QTest::newRow("ragged matrix") << "raggedmatrix.html" << "(a),(d)  (b)  (c)  ";
        QTest::newRow("word processor page") << "word.html" << "y= ah^(2)<=pi\nx";
    }

    // The C locale makes the list separator a comma, as the expected strings assume. The loop then
    // checks that the format runs tile the text exactly: each run starts where the previous one
    // ended, and no run is empty.
    void eachConstructFileGivesItsLinearText()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        JTTest::ScopedLocale locale(QStringLiteral("C"));
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(JTTest::dataFile("omml/" + file)), text);
        QVERIFY(importer.foundOfficeMath());
        // The runs cover the text in order.
        int next = 0;
        for (const JTOMMLFormatEntry& run : importer.formats()) {
            QCOMPARE(run.start, next);
            QVERIFY(run.length > 0);
            next += run.length;
        }
        // For example, fraction.html gives runs of lengths 1, 1, 3, 1 and 1 starting at 0, so next
        // ends at 7, the length of "(a)/(b)".
        QCOMPARE(next, text.size());
    }

    // In each expected string the last two numbers match the start and length of a run, as the
    // tiling test above requires. On the fraction page all five runs share one font, size and
    // colour.
    void spansBecomeRunsOfFontSizeAndColour()
    {
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(JTTest::dataFile(QStringLiteral("omml/fraction.html"))), QString("(a)/(b)"));
        // Two spans of 11 points make Cambria 11 the standard font.
        QCOMPARE(describeRuns(importer.formats()),
                 (QStringList { "Cambria 16.5 #000000 0 1",
                                "Cambria 16.5 #000000 1 1",
                                "Cambria 16.5 #000000 2 3",
                                "Cambria 16.5 #000000 5 1",
                                "Cambria 16.5 #000000 6 1" }));

        // On the word processor page, the run at 1 of length 2 differs in size and colour from its
        // neighbours, so it stays a run of its own.
        JTOMMLToJTEquation word;
        word.convert(JTTest::dataFile(QStringLiteral("omml/word.html")));
        QCOMPARE(describeRuns(word.formats()),
                 (QStringList { "Cambria 16.5 #000000 0 1",
                                "Cambria 21 #c00000 1 2",
                                "Cambria 16.5 #000000 3 1",
                                "Cambria 16.5 #000000 4 1",
                                "Cambria 16.5 #000000 5 2",
                                "Cambria 16.5 #000000 7 1",
                                "Cambria 16.5 #000000 8 1",
                                "Cambria 16.5 #000000 9 4",
                                "Cambria 16.5 #000000 13 1",
                                "Cambria 16.5 #000000 14 1" }));
    }

    // The zoom goes into QSettings before the importer is built. It is removed afterwards so that
    // later tests see the default sizes again.
    void theViewZoomScalesEverySize()
    {
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 2.0);
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(JTTest::dataFile(QStringLiteral("omml/plain.html"))), QString("x+1"));
        QCOMPARE(describeRuns(importer.formats()), (QStringList { "Cambria 24 #000000 0 3" }));
        QSettings().remove(QStringLiteral("BaseDoc/viewZoom"));
    }

    // None of these inputs has an oMathPara element. The last row shows that an oMath without an
    // enclosing paragraph is not taken as Office Math.
    void htmlWithoutOfficeMathGivesNothing_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("web page") << "<html><body><p>Some <b>text</b> &copy; 2024</p></body></html>";
        QTest::newRow("empty") << "";
        QTest::newRow("plain text") << "x+1";
        QTest::newRow("inline math without a paragraph") << "<m:oMath><m:r>x</m:r></m:oMath>";
    }

    // Without Office Math, all three results are empty together: the text, the found flag and the
    // format runs.
    void htmlWithoutOfficeMathGivesNothing()
    {
        QFETCH(QString, html);
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(html), QString());
        QVERIFY(!importer.foundOfficeMath());
        QVERIFY(importer.formats().isEmpty());
    }

    // Only the first oMathPara is read; the second paragraph's b is dropped. Without a closing
    // tag, reading goes on until the mismatched </q>, so the c inside the p still arrives.
    // Attributes on the paragraph tag do not stop it being found.
    void theCutTakesTheFirstParagraph_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("two paragraphs") << "<m:oMathPara><m:oMath><m:r>a</m:r></m:oMath></m:oMathPara>"
                                           "<m:oMathPara><m:oMath><m:r>b</m:r></m:oMath></m:oMathPara>"
                                        << "a";
        QTest::newRow("no closing tag, read to the first fault")
            << "<m:oMathPara><m:oMath><m:r>a</m:r><m:r>b</m:r></m:oMath><p>c</q>"
            << "abc";
        QTest::newRow("attributes on the paragraph")
            << "<m:oMathPara x=\"1\"><m:oMath><m:r>a</m:r></m:oMath></m:oMathPara>" << "a";
    }

    void theCutTakesTheFirstParagraph()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(imported(html), text);
    }

    // What the clean-up makes of the word processor's HTML habits before
    // the XML reader sees it.
    void htmlHabitsReadAsText_data()
    {
        // Each fragment is wrapped into a whole clipboard page by ommlPage. The expected text
        // shows that &gt; and &lt; each come out followed by a space, and that &le; becomes <=.
        QTest::addColumn<QString>("officeMath");
        QTest::addColumn<QString>("text");
        QTest::newRow("nbsp") << "<m:r>a&nbsp;b</m:r>" << "a b";
        QTest::newRow("greater and less than") << "<m:r>a&gt;b&lt;c</m:r>" << "a> b< c";
        QTest::newRow("lang before another attribute") << "<span lang=EN-US style='color:red'>x</span>" << "x";
        QTest::newRow("lang before the closing bracket") << "<span lang=EN-US>x</span><m:r>y</m:r>" << "xy";
        QTest::newRow("unquoted values") << "<span class=Math style=x>x</span><m:r>y</m:r>" << "xy";
        QTest::newRow("attribute without value") << "<span hidden>x</span><m:r>y</m:r>" << "xy";
        QTest::newRow("named entities") << "<m:r>&alpha;&le;&beta;&minus;&hellip;</m:r>"
                                        << QString("al<=be") + QChar(0x2212) + QChar(0x2026);
        // An ampersand of the text is one, no cell separator.
        QTest::newRow("unknown entity") << "<m:r>&bogus;x</m:r>" << "\"&\"bogus;x";
        QTest::newRow("bare ampersand") << "<m:r>R&D</m:r>" << "R\"&\"D";
        QTest::newRow("bare span around a letter") << "<span><m:r>x</m:r></span><m:r>y</m:r>" << "xy";
        // Reading stops at the styled span inside a bare span, so the y after it is lost while the
        // x inside is kept.
        QTest::newRow("bare span holding a styled span ends the reading")
            << "<m:r>a</m:r><span><span style='color:red'><m:r>x</m:r></span></span><m:r>y</m:r>" << "ax";
        // References to styled letters arrive as their plain linear forms.
        QTest::newRow("numeric letters") << "<m:r>&#119886;&#120380;&#120587;&#120564;</m:r>" << "aApiSI";
        QTest::newRow("italic small h") << "<m:r>&#8462;&#x210E;&#x210e;" + QString(QChar(0x210E)) + "</m:r>"
                                        << "hhhh";
        // Other references are decoded as characters. The leading zero keeps &#0119886; out of the
        // letter mapping above, so it arrives as its UTF-16 surrogate pair and not as a.
        QTest::newRow("other references are read") << "<m:r>&#x3b1;&#0119886;&#8804;</m:r>"
                                                   << QString("al") + QChar(0xD835) + QChar(0xDC4E) + "<=";
        // &#0; is not taken as a reference. Its ampersand and hash are each quoted as text, and
        // the digits and semicolon stay as they are.
        QTest::newRow("invalid reference") << "<m:r>a&#0;b</m:r>" << "a\"&\"\"#\"0;b";
    }

    void htmlHabitsReadAsText()
    {
        QFETCH(QString, officeMath);
        QFETCH(QString, text);
        QCOMPARE(imported(ommlPage(officeMath)), text);
    }

    // At 5000 levels the bound is passed. The found flag still holds, but the innermost x is never
    // reached, while the outer accents already give arc( wrappers.
    void deepNestingIsReadUpToTheBound()
    {
        // Nested accents each read their base twice; the work must not grow
        // with the square of the depth, let alone double per level.
        QString deep;
        for (int i = 0; i < 5000; ++i)
            deep += QStringLiteral("<m:acc><m:e>");
        deep += QStringLiteral("<m:r>x</m:r>");
        for (int i = 0; i < 5000; ++i)
            deep += QStringLiteral("</m:e></m:acc>");
        JTOMMLToJTEquation importer;
        const QString text = importer.convert(ommlPage(deep));
        QVERIFY(importer.foundOfficeMath());
        // The reading stops at the bound: nothing below it, the x included.
        QVERIFY(!text.contains(QLatin1Char('x')));
        QVERIFY(text.startsWith(QLatin1String("arc(arc(")));

        QString shallow;
        for (int i = 0; i < 60; ++i)
            shallow += QStringLiteral("<m:acc><m:e>");
        shallow += QStringLiteral("<m:r>x</m:r>");
        for (int i = 0; i < 60; ++i)
            shallow += QStringLiteral("</m:e></m:acc>");
        // At 60 levels everything is read: the innermost accent gives x^^, and the 59 around it
        // each give arc( with a closing bracket.
        QCOMPARE(imported(ommlPage(shallow)), QString("arc(").repeated(59) + "x^^" + QString(")").repeated(59));
    }

    // In de_DE the separator is the semicolon. The comma inside the subscript i,j is then plain
    // text and needs no quotes, while in C it matches the separator and is quoted.
    void limitsBoundsAndCellsAreSeparatedByTheListSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // Only the list separator makes a column of a script: it is quoted.
        QTest::newRow("C") << "C" << "int(0,1)x [(a),(c)  (b),(x+1)  ] (y)(a),(b) x\\(i\",\"j)";
        QTest::newRow("de_DE") << "de_DE" << "int(0;1)x [(a);(c)  (b);(x+1)  ] (y)(a);(b) x\\(i,j)";
    }

    void limitsBoundsAndCellsAreSeparatedByTheListSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        JTTest::ScopedLocale scoped(locale);
        // Takes the part of a data page between <m:oMath> and </m:oMath>; 9 is the length of the
        // opening tag, so start lands just after it.
        const auto body = [](const QString& file) {
            const QString html = JTTest::dataFile("omml/" + file);
            const int start = html.indexOf(QLatin1String("<m:oMath>")) + 9;
            return html.mid(start, html.indexOf(QLatin1String("</m:oMath>")) - start);
        };
        const QString bounds = QStringLiteral("<m:sSubSup><m:e><m:d><m:e><m:r>y</m:r></m:e></m:d></m:e>"
                                              "<m:sub><m:r>a</m:r></m:sub><m:sup><m:r>b</m:r></m:sup></m:sSubSup>");
        const QString subscript =
            QStringLiteral("<m:sSub><m:e><m:r>x</m:r></m:e><m:sub><m:r>i,j</m:r></m:sub></m:sSub>");
        // The integral, the matrix, a fenced base with lower and upper scripts, and a subscript
        // are joined by runs of one space. One page then shows every place the separator appears,
        // in expected order.
        QCOMPARE(imported(ommlPage(body(QStringLiteral("integral.html")) + "<m:r> </m:r>"
                                   + body(QStringLiteral("matrix.html")) + "<m:r> </m:r>" + bounds + "<m:r> </m:r>"
                                   + subscript)),
                 text);
    }

    // Each convert resets the text, the format runs and the found flag. After the fraction's five
    // runs, plain.html leaves exactly one run, and HTML without math clears the flag.
    void aSecondConvertStartsAfresh()
    {
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(JTTest::dataFile(QStringLiteral("omml/fraction.html"))), QString("(a)/(b)"));
        QCOMPARE(importer.convert(JTTest::dataFile(QStringLiteral("omml/plain.html"))), QString("x+1"));
        QCOMPARE(importer.formats().size(), 1);
        QCOMPARE(importer.convert(QStringLiteral("<p>no math</p>")), QString());
        QVERIFY(!importer.foundOfficeMath());
    }
};

JT_TEST_MAIN(TestOmmlImport)
#include "tst_ommlimport.moc"
