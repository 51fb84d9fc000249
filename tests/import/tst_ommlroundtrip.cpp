// The export and the import together: an equation's Office Math, put on the
// clipboard as another program would put it (no "<tarvik>" marker), comes
// back as linear text whose Office Math is the same. The spelling may
// differ: "x^2" returns as "x^(2)".
// A table of the constructs whose formatted copy the import once misread
// gives that copy's markup and the linear text it reads back as.

#include "jttest.h"

#include "import/jtommltojtequation.h"
#include "model/jtequation6.h"

namespace {

QString clipboardHtml(const QString& officeMath)
{
    return QStringLiteral("<html xmlns:v=\"urn:schemas-microsoft-com:vml\""
                          " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                          " xmlns:w=\"urn:schemas-microsoft-com:office:word\""
                          " xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\""
                          " xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta charset=\"utf-8\"></head>"
                          "<body><m:oMathPara><m:oMath>")
           + officeMath + QStringLiteral("</m:oMath></m:oMathPara></body></html>");
}

// The style span of the editor's formatted copy around markup.
QString styled(const QString& markup)
{
    return QStringLiteral("<span style='font-size:12pt;font-family:\"Cambria\";color:#c00000;'>") + markup
           + QStringLiteral("</span>");
}

QString run(const QString& text)
{
    return styled(QStringLiteral("<m:r>") + text + QStringLiteral("</m:r>"));
}

QString letter(const QString& text)
{
    return QStringLiteral("<i>") + run(text) + QStringLiteral("</i>");
}

// Delimiters as the formatted copy writes them: the style span stands
// inside the properties, around the bracket characters.
QString delimiters(const QString& opening, const QString& closing, const QString& content)
{
    return styled(QStringLiteral("<m:d><m:dPr>")
                  + styled(QStringLiteral("<m:begChr m:val=\"%1\"/><m:endChr m:val=\"%2\"/><m:ctrlPr></m:ctrlPr>")
                               .arg(opening, closing))
                  + QStringLiteral("</m:dPr><m:e>") + content + QStringLiteral("</m:e></m:d>"));
}

QString element(const QString& name, const QString& content)
{
    return QStringLiteral("<m:%1>%2</m:%1>").arg(name, content);
}

// A matrix as the formatted copy writes it: its properties, then rows of
// cells, each cell a formatted run inside a run.
QString matrix(const QList<QStringList>& rows, const QString& properties)
{
    QString out = element("mPr", properties);
    for (const QStringList& row : rows) {
        QString cells;
        for (const QString& cell : row)
            cells += element("e", styled("<m:r>" + run(cell) + "</m:r>"));
        out += element("mr", cells);
    }
    return styled(element("m", out));
}

QString officeMathOf(const QString& text, JTEOptions options = JTEOptions())
{
    JTEquation6 equation;
    equation.Set(text, options);
    return equation.GetOMML(1.5);
}

} // namespace

class TestOmmlRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void officeMathComesBackAsTheSameEquation_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("importedText");
        const QStringList plain = {
            "x+1", "(a)/(b)", "sr(2)", "(3)root(8)", "x\\(1)", "x_1", "int(0,1)x", "lim(n->inf)",
            "5C2", "5P2", "-->(F)", "x_", "(x+y)_", "AB_", "x:", "x::", "x^^", "arc(AB)", "box(x)", "a<=b",
            "al+be", "x@(p)", "(f(x)) @(p)", "[x]", "{x}", "(0,1]", "sin x", "2pi r", "RR", "CC", "x<>y", "x->y",
            "int(0,1) 2x dx", "product(k=1,n) 3", "int(0,1) .5 dx", "<->(EF)", "(x+y)^^", "2*3", "a-b*c",
            "-->(AB)+-->(BC)=-->(AC)", "<--(PQ)=-->(QP)", "x\u00B7y=y\u00B7x", "[(a),(c)  (b),(d)  ]",
        };
        for (const QString& text : plain)
            QTest::newRow(qPrintable(text)) << "C" << text << text;
        const QList<QStringList> respelled = {
            { "x^2", "x^(2)" },
            { "1/2", "(1)/(2)" },
            { "x^2+y^2=r^2", "x^(2)+y^(2)=r^(2)" },
            { "(-b+-sr(b^2-4ac))/(2a)", "(-b+-sr(b^(2)-4ac))/(2a)" },
            { "int(0,1) x dx", "int(0,1)x  dx" },
            { "lim(x->0) (sin x)/x", "lim(x->0) (sin x)/(x)" },
            { "sigma(i=1,n) i", "sigma(i=1,n)i " },
            { "product(i=1,n) (x+i)", "product(i=1,n)(x+i) " },
            { "[(1),(3)  (2),(4)  ]", "[1,3  2,4  ]" },
            { "x~=y", "x=~y" },
            { "sigma(k=0,n-1) 2^k=2^n-1", "sigma(k=0,n-1) 2^(k)=2^(n)-1" },
            { "(1)&(2) 3", "1,2 3" },
            { "(a)&(b) c", "a,b c" },
            { "(1)&(2) (x+1)", "1,2 (x+1)" },
            { "(1)&(2) \"text\"", "1,2 \"text\"" },
            { "(1)&(2) -x", "1,2 -x" },
            { "(1)&(2)(x+1)", "1,2(x+1)" },
            { "lim(x->0, y->0) f", "lim(x->0,y->0) f" },
            { "lim(x->0, y->(a,b)) f", "lim(x->0,y->(a,b)) f" },
            // The blank cell after a degree sign is the parser's, not written.
            { "x`,1", "x`,1" },
            { "int(90`,b) x dx", "int(90`,b)x  dx" },
            // A bar that a square bracket closes or opens.
            { "|[x]0,1|", "|[x](0),(1)| " },
            { "[x]|x|,1", "[x]|x|,1" },
            // A number after a closing bracket, parted by a no-space.
            { "int(f@(12),b) x dx", "int(f@()!!12,b)x  dx" },
            { "lim([x]12,1) f", "lim([x]!!12,1) f" },
            // A column in an integral's lower limit, a letter after it.
            { "int(a,[x]x,1) x dx", "int(a,(x)x,1)x  dx" },
        };
        for (const QStringList& row : respelled)
            QTest::newRow(qPrintable(row.at(0))) << "C" << row.at(0) << row.at(1);
        QTest::newRow("comma decimal: limits") << "de_DE" << "int(0,5;1)x" << "int(0,5;1)x";
        QTest::newRow("comma decimal: matrix") << "de_DE" << "[(a);(c)  (b);(d)  ]" << "[(a);(c)  (b);(d)  ]";
        QTest::newRow("comma decimal: bounds") << "de_DE" << "x\\(i;j)" << "x\\(i;j)";
        QTest::newRow("comma decimal: fraction") << "de_DE" << "1,5/2" << "(1,5)/(2)";
        QTest::newRow("comma decimal: approaches") << "de_DE" << "lim(x->0,5; y->1) f" << "lim(x->0,5;y->1) f";
        QTest::newRow("comma decimal: body") << "de_DE" << "int(0;1) ,5 dx" << "int(0;1) ,5 dx";
    }

    void officeMathComesBackAsTheSameEquation()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, importedText);
        JTTest::ScopedLocale scoped(locale);
        const QString first = officeMathOf(text);
        JTOMMLToJTEquation importer;
        const QString back = importer.convert(clipboardHtml(first));
        QVERIFY(importer.foundOfficeMath());
        QCOMPARE(back, importedText);
        QCOMPARE(officeMathOf(back), first);
    }

    // The editor writes two capitals with the arrow, bar or double arrow
    // its options choose; a double arrow over a vector or over two plain
    // capitals is one of its own.
    void doubleArrowsComeBackWithEveryVectorForm_data()
    {
        QTest::addColumn<int>("doubleCaps");
        for (int form = 0; form <= 3; ++form)
            QTest::addRow("vector form %d", form) << form;
    }

    void doubleArrowsComeBackWithEveryVectorForm()
    {
        QFETCH(int, doubleCaps);
        JTTest::ScopedLocale locale(QStringLiteral("C"));
        JTEOptions options;
        options.DoubleCaps = doubleCaps;
        const QString text = QStringLiteral("<->(EF)+AB");
        const QString first = officeMathOf(text, options);
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(clipboardHtml(first)), text);
    }

    // The product operator is copied as the sign its writer draws it with:
    // the reader's own sign reads back as the operator, any other stays the
    // character it is.
    void productSignsComeBackAsTheReaderDrawsThem_data()
    {
        QTest::addColumn<int>("writerStyle");
        QTest::addColumn<int>("readerStyle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("importedText");
        const int times = 0, middleDot = 1, asterisk = 2;
        QTest::newRow("times sign, read by its style") << times << times << "2*3" << "2*3";
        QTest::newRow("middle dot, read by its style") << middleDot << middleDot << "2*3" << "2*3";
        QTest::newRow("middle dot, read by the times style") << middleDot << times << "2*3" << "2\u00B73";
        QTest::newRow("times sign, read by the middle-dot style") << times << middleDot << "2*3" << "2\u00D73";
        QTest::newRow("asterisk, read by the middle-dot style") << asterisk << middleDot << "2*3" << "2*3";
        QTest::newRow("typed middle dots, read by the middle-dot style")
            << times << middleDot << "x\u00B7y=y\u00B7x" << "x*y=y*x";
        QTest::newRow("a cross product, read by the middle-dot style")
            << middleDot << middleDot << "-->(a)\u00D7-->(b)" << "-->(a)\u00D7-->(b)";
        QTest::newRow("quoted text keeps its sign") << times << times << "\"a\u00D7b\"+2*3" << "\"a\u00D7b\"+2*3";
    }

    void productSignsComeBackAsTheReaderDrawsThem()
    {
        QFETCH(int, writerStyle);
        QFETCH(int, readerStyle);
        QFETCH(QString, text);
        QFETCH(QString, importedText);
        JTTest::ScopedLocale locale(QStringLiteral("C"));
        JTEOptions writer;
        writer.MultiplyStyle = writerStyle;
        JTEOptions reader;
        reader.MultiplyStyle = readerStyle;
        JTOMMLToJTEquation importer;
        importer.productSign = reader.multiplySign();
        QCOMPARE(importer.convert(clipboardHtml(officeMathOf(text, writer))), importedText);
    }

    // The faults of the editor's own formatted copy, each as the markup the
    // export writes (inside the clipboard paragraph) and the linear text it
    // reads back as.
    void faultsOfTheOwnCopy_data()
    {
        QTest::addColumn<QString>("officeMath");
        QTest::addColumn<QString>("text");
        const QString columnOf = "<m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/></m:mcPr></m:mc></m:mcs>";
        const QString twoColumns = "<m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/></m:mcPr></m:mc></m:mcs>"
                                   + styled("<m:ctrlPr></m:ctrlPr>");
        QTest::newRow("bars") << delimiters("|", "|", letter("x") + run("-") + letter("y"))
                                     + "<b>" + run("\u2264") + "</b>" + delimiters("|", "|", letter("x"))
                              << "|x-y|<=|x|";
        QTest::newRow("square brackets and braces")
            << delimiters("[", "]", letter("a")) + delimiters("{", "}", letter("b")) << "[a]{b}";
        QTest::newRow("half-open interval")
            << run("x") + delimiters("[", ")", matrix({ { "0" }, { "1" } }, columnOf)) << "x[0,1)";
        QTest::newRow("bar over a group")
            << styled("<m:acc><m:accPr><m:chr m:val=\"\u0305\"/>" + styled("<m:ctrlPr></m:ctrlPr>")
                      + "</m:accPr><m:e>" + delimiters("", "", letter("z") + run("&nbsp;") + letter("y"))
                      + "</m:e></m:acc>")
            << "(z y)_";
        QTest::newRow("piecewise function closed by #")
            << delimiters("{", "", matrix({ { "a" }, { "b" } }, columnOf)) << "{a,b#";
        QTest::newRow("matrix of formatted letters")
            << delimiters("[", "]", matrix({ { "1", "2" }, { "3", "4" } }, twoColumns)) << "[1,3  2,4  ]";
        QTest::newRow("quoted text")
            << styled("<m:r><m:rPr><m:lit/><m:nor/></m:rPr>speed</m:r>") + run("=") + letter("v") << "\"speed\"=v";
        QTest::newRow("recurring decimal")
            << run("0") + styled("<m:r><m:rPr><m:lit/><m:nor/></m:rPr>.</m:r>")
                   + "<m:acc><m:accPr><m:chr m:val=\"\u0305\"/>" + styled("<m:ctrlPr></m:ctrlPr>")
                   + "</m:accPr><m:e><m:r>" + run("3") + "</m:r></m:e></m:acc>"
            << "0._3";
        QTest::newRow("back-quote degree") << run("30") + run("\u00B0") << "30`";
        QTest::newRow("strike-out")
            << "<m:borderBox><m:borderBoxPr><m:hideTop m:val=\"on\"/><m:hideBot m:val=\"on\"/>"
               "<m:hideLeft m:val=\"on\"/><m:hideRight m:val=\"on\"/><m:strikeH m:val=\"on\"/>"
                   + styled("<m:ctrlPr></m:ctrlPr>") + "</m:borderBoxPr><m:e><m:r>" + letter("x")
                   + "</m:r></m:e></m:borderBox>"
            << "so(x)";
        QTest::newRow("numbers parted by a no-break space") << run("2") + "*" + run("3") << "2!!3";
        QTest::newRow("long division")
            << styled("<m:r>" + run("12") + "<m:d><m:dPr><m:begChr m:val=\")\"/><m:endChr m:val=\"\"/>"
                      + styled("<m:ctrlPr></m:ctrlPr>") + "</m:dPr><m:e><m:bar><m:barPr><m:pos m:val=\"top\"/>"
                      + styled("<m:ctrlPr></m:ctrlPr>") + "</m:barPr><m:e>" + run("144")
                      + "</m:e></m:bar></m:e></m:d></m:r>")
                   + run("+") + letter("x")
            << "12div(144)+x";
    }

    void faultsOfTheOwnCopy()
    {
        QFETCH(QString, officeMath);
        QFETCH(QString, text);
        JTTest::ScopedLocale locale(QStringLiteral("C"));
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(clipboardHtml(officeMath)), text);
    }

    // The export writes a span's family as an escaped CSS string; the
    // import reads the same name back.
    void aSpansFamilyComesBack_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("double quote") << "My\"Font";
        QTest::newRow("apostrophe") << "O'Brien";
        QTest::newRow("semicolon") << "A;B";
        QTest::newRow("backslash") << "Back\\slash";
        QTest::newRow("ampersands") << "A&B&amp;";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Schrift \u00c4\u00df \u660e\u671d");
    }

    void aSpansFamilyComesBack()
    {
        QFETCH(QString, family);
        JTEquation6 equation;
        JTEOptions options;
        const QString text = QStringLiteral("x+1");
        equation.Set(text, { text }, { JTFontColor { QFont(family, 12), QColor(Qt::red) } }, options);
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(clipboardHtml(equation.GetOMML(1.5))), text);
        QVERIFY(!importer.formats().isEmpty());
        for (const JTOMMLFormatEntry& run : importer.formats())
            QCOMPARE(run.font.family(), family);
    }
};

JT_TEST_MAIN(TestOmmlRoundTrip)
#include "tst_ommlroundtrip.moc"
