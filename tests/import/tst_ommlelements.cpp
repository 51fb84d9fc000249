// The parts of the Office Math import: the symbol pairs, the element
// queries, the conversion rules of each construct, and the font markers
// with the format runs made from them.

#include "jttest.h"

#include "import/jtommltojtequation.h"
#include "ommltestsupport.h"

namespace {

using namespace OmmlMarkup;

// Runs one Office Math fragment through a fresh importer, wrapped by the shared ommlPage helper,
// and returns only the text.
QString imported(const QString& officeMath)
{
    JTOMMLToJTEquation importer;
    return importer.convert(ommlPage(officeMath));
}

// An acc element: the properties given, then the base as one run inside an e slot.
QString accent(const QString& properties, const QString& base)
{
    return element("acc", properties + element("e", run(base)));
}

// An accent whose accPr names the mark in its chr property.
QString accentOf(QChar mark, const QString& base)
{
    return accent(element("accPr", valueProperty("chr", mark)), base);
}

// A null lower or upper leaves out that sub or sup element entirely, while an empty but non-null
// string writes an empty one. Rows pass {} for the first case and "" for the second.
QString nary(const QString& properties, const QString& lower, const QString& upper, const QString& body)
{
    return element("nary", properties + (lower.isNull() ? QString() : element("sub", run(lower)))
                               + (upper.isNull() ? QString() : element("sup", run(upper))) + element("e", body));
}

// A d element: the properties, then the content exactly as passed, so the caller supplies the e
// parts.
QString delimiters(const QString& properties, const QString& content)
{
    return element("d", properties + content);
}

// Builds an m element from rows of cell texts. Each cell becomes its own e holding one run, and
// each row becomes an mr.
QString matrix(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        QString cells;
        for (const QString& cell : row)
            cells += element("e", run(cell));
        out += element("mr", cells);
    }
    return element("m", out);
}

// An sPre element with its sub, sup and base in that order. The sub and sup are runs, and the base
// is passed as markup.
QString preScript(const QString& sub, const QString& sup, const QString& base)
{
    return element("sPre", element("sub", run(sub)) + element("sup", run(sup)) + element("e", base));
}

// Run properties that set the double-struck script.
const QString doubleStruck = element("rPr", valueProperty("scr", "double-struck"));
// Normal text, and normal text marked literal: the quoted text of the
// editor's own equations.
const QString normalText = element("rPr", "<m:nor/>");
// Normal text that is also marked literal: lit comes before nor.
const QString quotedText = element("rPr", "<m:lit/><m:nor/>");
// An empty opening character and a bar as the closing one. emptyBar has these properties and no e
// part at all.
const QString barProperties = element("dPr", valueProperty("begChr", "") + valueProperty("endChr", "|"));
const QString emptyBar = element("d", barProperties);

QString barAround(const QString& base)
{
    return element("d", barProperties + element("e", base));
}
// A C with subscript 2, the base that the combination rows put scripts before.
const QString subscriptC2 = element("sSub", element("e", run("C")) + element("sub", run("2")));

} // namespace

// Unit rows for the parts of the Office Math importer, plus conversions of whole fragments through
// imported() or a fresh importer.
class TestOmmlElements : public QObject
{
    Q_OBJECT

private slots:
    void symbolPairsAreReadFromTheirDefinitions()
    {
        // Checks the sizes of both tables and a few entries, then reads a definition string
        // directly through _addSymbolPairs.
        const auto& pairs = JTOMMLElement::symbolPairs();
        const auto& supplementary = JTOMMLElement::supplementaryPairs();
        QCOMPARE(pairs.size(), 74);
        QCOMPARE(supplementary.size(), 13);
        QCOMPARE(pairs.first(), qMakePair(QString(">="), QString(QChar(0x2265))));
        QCOMPARE(pairs.at(11), qMakePair(QString("/ "), QString(QChar(0x00F7))));
        QCOMPARE(pairs.at(33), qMakePair(QString("`"), QString(QChar(0x00B0))));
        QCOMPARE(pairs.last(), qMakePair(QString("au"), QString(QChar(0x00C5))));
        QCOMPARE(supplementary.at(0), qMakePair(QString("CC"), QString(QChar(0x2102))));
        QCOMPARE(supplementary.at(6), qMakePair(QString("el"), QString(QChar(0x2113))));
        QCOMPARE(supplementary.at(10), qMakePair(QString(" "), QString(QChar(0x2064))));
        QCOMPARE(supplementary.at(11), qMakePair(QString("> "), QString("%%gt%%")));
        QCOMPARE(supplementary.at(12), qMakePair(QString("< "), QString("%%lt%%")));

        JTOMMLElement::SymbolPairs read;
        // Names alternate with numbers. 65 becomes the character with that code, "A", while 65500
        // and 0 stay as their digits. The trailing "d" has no number after it and adds no pair.
        QString definition = QStringLiteral("a,65,b,65500,c,0,d");
        JTOMMLElement::_addSymbolPairs(definition, read);
        QCOMPARE(read, (JTOMMLElement::SymbolPairs { { "a", "A" }, { "b", "65500" }, { "c", "0" } }));
    }

    void characterToCommandWritesKeywords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keywords");
        // Each listed character is replaced by its keyword with nothing in between: alpha,
        // less-or-equal and beta give "al<=be".
        QTest::newRow("greek and a relation") << QString("%1%2%3").arg(QChar(0x03B1), QChar(0x2264), QChar(0x03B2))
                                              << "al<=be";
        QTest::newRow("degree") << QString(QChar(0x00B0)) << "`";
        // The importer reads the one its reader draws products with.
        QTest::newRow("middle dot and times sign stay characters")
            << "a" + QString(QChar(0x00B7)) + "b" + QString(QChar(0x00D7)) + "c"
            << "a" + QString(QChar(0x00B7)) + "b" + QString(QChar(0x00D7)) + "c";
        QTest::newRow("division sign") << QString(QChar(0x00F7)) << "/ ";
        QTest::newRow("not equal: first keyword wins") << QString(QChar(0x2260)) << "<>";
        QTest::newRow("approximately equal: first keyword wins") << QString(QChar(0x2245)) << "=~";
        QTest::newRow("minus-or-plus") << QString(QChar(0x2213)) << "-+";
        QTest::newRow("double-struck capital") << QString(QChar(0x2124)) << "ZZ";
        // The placeholders become "> " and "< ", each with a trailing blank, while a lone "%" is
        // kept.
        QTest::newRow("placeholders") << "a%%gt%%b%%lt%%c%" << "a> b< c%";
        QTest::newRow("plain text unchanged") << "x+1=y" << "x+1=y";
    }

    void characterToCommandWritesKeywords()
    {
        QFETCH(QString, text);
        QFETCH(QString, keywords);
        QCOMPARE(JTOMMLElement::characterToCommand(text), keywords);
        // Converting the output again must change nothing, so keywords are never mapped a second
        // time.
        QCOMPARE(JTOMMLElement::characterToCommand(keywords), keywords);
    }

    void everySymbolPairIsApplied()
    {
        // Joins the character side of every pair in both tables and converts it once.
        QString all;
        for (const auto& pair : JTOMMLElement::symbolPairs() + JTOMMLElement::supplementaryPairs())
            all += pair.second;
        const QString once = JTOMMLElement::characterToCommand(all);
        // The output must not change on a second pass and must hold only ASCII, so each listed
        // character is replaced by something the tables do not map again.
        QCOMPARE(JTOMMLElement::characterToCommand(once), once);
        for (const QChar c : once)
            QVERIFY2(c.unicode() < 0x80, qPrintable(once));
    }

    void queriesLookAtDirectChildren()
    {
        // Builds a tree by hand: a root with an rPr child and a t child whose text starts with a
        // font marker.
        JTOMMLElement root;
        auto properties = new JTOMMLElement(&root);
        properties->name = QStringLiteral("rPr");
        auto text = new JTOMMLElement(&root);
        text->name = QStringLiteral("t");
        text->text = QStringLiteral("$%$Cambria,11,black$#$x");
        root.children = { properties, text };
        // Lookup compares names exactly, so a prefixed name finds nothing.
        QCOMPARE(root._listElement("rPr"), properties);
        QCOMPARE(root._listElement("m:rPr"), nullptr);
        // _listEntry returns the child's text with its font marker, and _listEntryRaw returns it
        // without. A missing child returns the default unchanged, even when the default holds the
        // start of a marker.
        QCOMPARE(root._listEntry("t", "default"), QString("$%$Cambria,11,black$#$x"));
        QCOMPARE(root._listEntryRaw("t", "default"), QString("x"));
        QCOMPARE(root._listEntry("sub", "d$%$"), QString("d$%$"));
        QCOMPARE(root._listEntryRaw("sub", "d$%$"), QString("d$%$"));
        // An element with no children converts to empty text.
        QCOMPARE(properties->_listConvert(), QString());
        // An opening marker that is never closed is kept as it stands. In the second string the
        // two markers share dollar signs, and only the z is left.
        QCOMPARE(jtRemoveFontMarkers("a$%$never closed"), QString("a$%$never closed"));
        QCOMPARE(jtRemoveFontMarkers("$$%$x$#$%$y$#$z"), QString("z"));
    }

    void constructsBecomeLinearText_data()
    {
        QTest::addColumn<QString>("officeMath");
        QTest::addColumn<QString>("text");
        // Each row pairs an Office Math fragment with the text the whole import returns.
        const QString x = run("x");
        // Double-struck letters that have a keyword are doubled: R gives "RR", and each letter of
        // "CQ" doubles. x has no such keyword and stays.
        QTest::newRow("double-struck R") << element("r", doubleStruck + "R") << "RR";
        QTest::newRow("double-struck CQ") << element("r", doubleStruck + "CQ") << "CCQQ";
        QTest::newRow("double-struck x") << element("r", doubleStruck + "x") << "x";
        QTest::newRow("run without properties") << run("R") << "R";
        // Element names are case-sensitive: an element named R is not read as a run, so its
        // double-struck property is not applied.
        QTest::newRow("capital R element follows the default rule") << element("R", doubleStruck + "R") << "R";
        // Text between child elements keeps its place, but white space after the last child is
        // written before the children, so "a", b, " " gives "a b".
        QTest::newRow("text keeps its place among the children") << element("e", "a" + run("b") + "c") << "abc";
        QTest::newRow("white space goes before the children") << element("e", "a" + run("b") + " ") << "a b";
        // Word processors wrap their clipboard HTML into lines, other writers
        // indent their XML: only a text element keeps a line break.
        QTest::newRow("line breaks between elements are no content")
            << "\n" + element("r", "\n  " + element("t", "x=1") + "\n") + "\n"
                   + element("f", "\n\t" + element("num", run("a")) + "\r\n" + element("den", run("b")) + "\n") + "\n"
            << "x=1(a)/(b)";
        // The line breaks between the spans are dropped, and the two runs join as "y=2".
        QTest::newRow("spans on lines of their own")
            << "<span style='font-size:11.0pt'>" + run("y=") + "</span>\n<span style='font-size:11.0pt'>" + run("2")
                   + "</span>\n"
            << "y=2";
        // A t element holding only a blank keeps that blank.
        QTest::newRow("a text element keeps its blank") << run(element("t", " ")) + run("x") << " x";
        // A tab inside a run is kept.
        QTest::newRow("a tab in a run stays") << run("a") + run("\t") + run("b") << "a\tb";
        // The bare "*" between two runs comes back as "!!", the marker that other rows show
        // parting neighbours that would join.
        QTest::newRow("a sign between runs parted by a no-break space")
            << element("e", run("2") + "*" + run("3")) << "2!!3";
        // A fraction with no den element writes empty parentheses for it.
        QTest::newRow("fraction without denominator") << element("f", element("num", run("1"))) << "(1)/()";
        QTest::newRow("power") << element("sSup", element("e", x) + element("sup", run("2"))) << "x^(2)";
        QTest::newRow("subscript and power")
            << element("sSubSup", element("e", x) + element("sub", run("a")) + element("sup", run("b")))
            << "x\\(a)^(b)";
        // When the base is a bracket group, the scripts become bounds "(a),(b)" written straight
        // after the group, with no backslash or caret.
        QTest::newRow("bounds after a bracket")
            << element("sSubSup", element("e", delimiters("", element("e", x))) + element("sub", run("a"))
                                      + element("sup", run("b")))
            << "(x)(a),(b)";
        // A base of only a zero-width space becomes an empty quoted base "", and its scripts stay
        // before the C that follows.
        QTest::newRow("scripts without a base stand before what follows")
            << element("sSubSup", element("e", run(QString(QChar(0x200B)))) + element("sub", run("6"))
                                      + element("sup", run("14")))
                   + run("C")
            << "\"\"\\(6)^(14)C";
        // With no begChr or endChr named, parentheses are used. Two parts get the default
        // separator, written as a quoted bar.
        QTest::newRow("brackets naming neither character")
            << delimiters(element("dPr", element("ctrlPr", "")), element("e", x)) << "(x)";
        QTest::newRow("brackets of two parts: the default separator between")
            << delimiters(element("dPr", ""), element("e", run("a")) + element("e", run("b"))) << "(a\"|\"b)";
        QTest::newRow("brackets without properties") << delimiters("", element("e", x)) << "(x)";
        // Two empty bracket characters leave the content without brackets.
        QTest::newRow("empty bracket characters")
            << delimiters(element("dPr", valueProperty("begChr", "") + valueProperty("endChr", "")), element("e", x)) << "x";
        // A brace with an empty closing character is a piecewise function and is closed with "#".
        QTest::newRow("brace without a closing bracket: a piecewise function")
            << delimiters(element("dPr", valueProperty("begChr", "{") + valueProperty("endChr", "")), element("e", x)) << "{x#";
        // Only a closing bar is named, so the default opening parenthesis is used and the group
        // closes with "]|".
        QTest::newRow("closing bar after the default opening")
            << delimiters(element("dPr", valueProperty("endChr", "|")), element("e", x)) << "(x]|";
        QTest::newRow("mapped bracket characters")
            << delimiters(element("dPr", valueProperty("begChr", QChar(0x27E6)) + valueProperty("endChr", QChar(0x27E7))),
                          element("e", x))
            << "[|x|]";
        // An empty bar group with a subscript becomes the evaluation bar " @(p)", with a leading
        // blank. A base of only a no-break space gives the same text, while a real base replaces
        // the blank.
        QTest::newRow("evaluation bar") << element("sSub", element("e", emptyBar) + element("sub", run("p"))) << " @(p)";
        QTest::newRow("evaluation bar after a blank")
            << element("sSub", element("e", barAround(run("&nbsp;"))) + element("sub", run("p"))) << " @(p)";
        QTest::newRow("evaluation bar keeps its base")
            << element("sSub", element("e", barAround(x)) + element("sub", run("p"))) << "x@(p)";
        // The degree is written first. A missing deg element gives empty parentheses.
        QTest::newRow("root without properties")
            << element("rad", element("deg", run("3")) + element("e", run("8"))) << "(3)root(8)";
        QTest::newRow("root without degree") << element("rad", element("e", run("8"))) << "()root(8)";
        const auto radical = [](const QString& properties) {
            return element("rad", element("radPr", properties) + element("deg", run("3")) + element("e", run("8")));
        };
        // degHide set to "1", or given with no value, hides the degree and gives sr(). "off" shows
        // the degree.
        QTest::newRow("degree hidden by 1") << radical(valueProperty("degHide", "1")) << "sr(8)";
        QTest::newRow("degree hidden without a value") << radical("<m:degHide/>") << "sr(8)";
        QTest::newRow("degree shown by off") << radical(valueProperty("degHide", "off")) << "(3)root(8)";
        // An overline over AB in a run parts the letters and brackets them, "(A!!B)_". Over bare
        // text AB with no run, the result is just "AB".
        QTest::newRow("overline over two capitals") << accentOf(QChar(0x0305), "AB") << "(A!!B)_";
        QTest::newRow("overline over the editor's double-capital vector")
            << element("acc", element("accPr", valueProperty("chr", QChar(0x0305))) + element("e", "AB")) << "AB";
        // One letter takes the mark with no brackets, and a sum is bracketed.
        QTest::newRow("overline over a letter") << accentOf(QChar(0x0305), "x") << "x_";
        QTest::newRow("overline over a sum") << accentOf(QChar(0x0305), "x+y") << "(x+y)_";
        // A right arrow over a small letter in a run gives "-->(v)". A bold v outside any run, or
        // bare capitals AB, drop the arrow. Two capitals in a run keep it.
        QTest::newRow("right arrow over a small letter") << accentOf(QChar(0x20D7), "v") << "-->(v)";
        QTest::newRow("right arrow over a bold small letter")
            << element("acc", element("accPr", valueProperty("chr", QChar(0x20D7))) + element("e", "<b>v</b>")) << "v";
        QTest::newRow("right arrow over two capitals") << accentOf(QChar(0x20D7), "AB") << "-->(AB)";
        QTest::newRow("right arrow over the editor's double-capital vector")
            << element("acc", element("accPr", valueProperty("chr", QChar(0x20D7))) + element("e", "AB")) << "AB";
        QTest::newRow("left arrow") << accentOf(QChar(0x20D6), "x") << "<--(x)";
        QTest::newRow("double arrow over two capitals") << accentOf(QChar(0x20E1), "AB") << "<->(AB)";
        QTest::newRow("double arrow over the editor's double-capital vector")
            << element("acc", element("accPr", valueProperty("chr", QChar(0x20E1))) + element("e", "AB")) << "AB";
        QTest::newRow("double arrow over a letter") << accentOf(QChar(0x20E1), "x") << "<->(x)";
        // A dot over x gives "x:", and two dots over AB give "AB::" with no brackets.
        QTest::newRow("emptyBar") << accentOf(QChar(0x0307), "x") << "x:";
        QTest::newRow("two dots") << accentOf(QChar(0x0308), "AB") << "AB::";
        QTest::newRow("tilde below") << accentOf(QChar(0x0330), "x") << "x";
        QTest::newRow("hat") << accentOf(QChar(0x0302), "x") << "x^^";
        // An accPr with no chr is read as an arc. An accent with no accPr at all is read as a hat.
        QTest::newRow("accent without character") << accent(element("accPr", ""), "AB") << "arc(AB)";
        QTest::newRow("accent without properties") << accent("", "x") << "x^^";
        // An accent with an empty base puts its mark after the group before it.
        QTest::newRow("hat over nothing: the mark after a group")
            << delimiters(element("dPr", ""), element("e", run("x+y"))) + accent(element("accPr", ""), "") << "(x+y)^^";
        // An accent that is not listed drops its mark and keeps the base.
        QTest::newRow("unlisted accent keeps its base") << accentOf(QChar(0x0303), "x") << "x";
        // Signs chosen by the chr property of naryPr. Without a chr, the next rows show an
        // integral.
        const QString integralSign = QString(QChar(0x222B));
        const QString sumSign = QString(QChar(0x2211));
        const QString productSign = QString(QChar(0x220F));
        // The sum's keyword is "sigma", and empty parentheses stand for its missing limits.
        QTest::newRow("sum without limits") << nary(element("naryPr", valueProperty("chr", sumSign)), {}, {}, run("k"))
                                            << "sigma()k";
        QTest::newRow("integral without properties")
            << nary("", {}, {}, delimiters(element("dPr", ""), element("e", run("x+1")))) << "int()(x+1)";
        // A lower limit alone fills the parentheses by itself, and both limits are joined by a
        // comma.
        QTest::newRow("product with a lower limit")
            << nary(element("naryPr", valueProperty("chr", productSign)), "i=1", {}, x) << "product(i=1)x";
        QTest::newRow("explicit integral sign")
            << nary(element("naryPr", valueProperty("chr", integralSign)), "a", "b", x) << "int(a,b)x";
        // A body that starts with a digit or a point gets a blank after the limits, so that it is
        // not read as part of them.
        QTest::newRow("a number at the front of the body")
            << nary(element("naryPr", valueProperty("chr", sumSign)), "k=1", "n", run("2k")) << "sigma(k=1,n) 2k";
        QTest::newRow("a point at the front of the body") << nary("", "0", "1", run(".5")) << "int(0,1) .5";
        QTest::newRow("without limits, a number at the front of the body") << nary("", {}, {}, run("2")) << "int() 2";
        // The editor's copy has the blank typed before the body after the
        // operator, and the blank that ends the body after that.
        QTest::newRow("the blank after the operator goes before the body")
            << nary("", "0", "1", run("2x")) + run("&nbsp;") + run("&nbsp;") + run("dx") << "int(0,1) 2x dx";
        QTest::newRow("and at the end of the row")
            << nary("", "0", "1", run("2x")) + run("&nbsp;") << "int(0,1) 2x";
        QTest::newRow("a blank before a word stays")
            << nary("", "0", "1", run("2x")) + run("&nbsp;dx") << "int(0,1) 2x dx";
        // A body that starts with a letter gets no blank before it, so both blanks stay after the
        // body.
        QTest::newRow("a letter at the front of the body keeps its blanks")
            << nary("", "0", "1", x) + run("&nbsp;") + run("&nbsp;") + run("dx") << "int(0,1)x  dx";
        // A sign without a keyword keeps itself and writes its lower limit as a subscript.
        QTest::newRow("contour integral keeps its sign and limit")
            << nary(element("naryPr", valueProperty("chr", QChar(0x222E))), "C", {}, x)
            << QString::fromUtf8("\u222E\\(C)x");
        // limLow under "lim" becomes lim with its limit in parentheses.
        QTest::newRow("limit") << element("limLow", element("e", run("lim")) + element("lim", run("n"))) << "lim(n)";
        QTest::newRow("box") << element("borderBox", element("e", x)) << "box(x)";
        // A keyword function name is joined straight to its argument.
        QTest::newRow("function application") << element("func", element("fName", run("sin")) + element("e", x))
                                              << "sinx";
        // A function's name without keyword stays the upright name, whether
        // it names a function, is set in plain style or is one of the named
        // operators that office suites write as plain letters.
        QTest::newRow("function name without keyword")
            << element("func", element("fName", run("det")) + element("e", delimiters("", element("e", run("A")))))
            << "\"det\"(A)";
        QTest::newRow("function name under its limit")
            << element("func", element("fName", element("limLow", element("e", run("max")) + element("lim", x)))
                                   + element("e", run("f")))
            << "\"max\"\\(x)f";
        // Run properties with the plain style, used by the rows on names and units.
        const QString plainStyle = element("rPr", valueProperty("sty", "p"));
        // A plain-style run that names an operator is quoted. A keyword such as sin, a unit after
        // a number, or one plain letter stays unquoted.
        QTest::newRow("a name in plain style") << run(plainStyle + "gcd") + run("n") << "\"gcd\"n";
        QTest::newRow("a named operator in plain letters") << run("dim") + run("V") << "\"dim\"V";
        QTest::newRow("a function keyword in plain style stays") << run(plainStyle + "sin") + x << "sinx";
        QTest::newRow("a unit in plain style stays") << run("5") + run(plainStyle + "km") << "5km";
        QTest::newRow("one letter in plain style stays") << run(plainStyle + "d") + x << "dx";
        // Letters that name no operator stay as they are.
        QTest::newRow("plain letters that name no operator stay") << run("ad") << "ad";
        // An office suite writes the rank and the trace of its functions as
        // runs of no style before their operands. Elsewhere, and in an
        // italic run, their letters are letters, as in a subscript x_tr;
        // set upright or as a function's name they are the names.
        QTest::newRow("rank and trace in plain letters") << run("rank") + run("A") + run("+") + run("tr") + run("B")
                                                         << "\"rank\"A+\"tr\"B";
        // Before a group, a subscript or a numerator the letters behave as the comment above says.
        // Before a sign or at the end of the row they stay letters.
        QTest::newRow("trace before a group") << run("tr") + delimiters("", element("e", run("AB"))) << "\"tr\"(AB)";
        QTest::newRow("trace as a subscript") << element("sSub", element("e", x) + element("sub", run("tr")))
                                              << "x\\(tr)";
        QTest::newRow("trace as a numerator")
            << element("f", element("num", run("tr")) + element("den", run("2"))) << "(tr)/(2)";
        QTest::newRow("rank before a sign") << run("rank") + run("+") + x << "rank+x";
        QTest::newRow("rank at the end of its row") << x + run("rank") << "xrank";
        // Run properties with the italic style.
        const QString italic = element("rPr", valueProperty("sty", "i"));
        QTest::newRow("trace in an italic run before a letter") << run(italic + "tr") + run("A") << "trA";
        // A plain style or normal text keeps the name quoted, even inside a subscript or a
        // numerator.
        QTest::newRow("trace in plain style as a subscript")
            << element("sSub", element("e", x) + element("sub", run(plainStyle + "tr"))) << "x\\(\"tr\")";
        QTest::newRow("trace as normal text in a numerator")
            << element("f", element("num", run(normalText + "tr")) + element("den", run("2"))) << "(\"tr\")/(2)";
        QTest::newRow("rank as a function's name")
            << element("func", element("fName", run("rank")) + element("e", run("A"))) << "\"rank\"A";
        // An office suite writes the limits inferior and superior as one run
        // with a blank inside, under their limit and as a function's name;
        // a converter spaces the words with a narrow blank. Any white space
        // between them, and any split into runs, is the name.
        QTest::newRow("limit inferior under its limit")
            << element("limLow", element("e", run("lim inf")) + element("lim", run("n"))) << "\"lim inf\"\\(n)";
        QTest::newRow("limit superior as a function's name")
            << element("func", element("fName", element("limLow", element("e", run("lim sup")) + element("lim", x)))
                                   + element("e", run("f")))
            << "\"lim sup\"\\(x)f";
        QTest::newRow("limit inferior without a limit") << run("lim inf") + run("a") << "\"lim inf\"a";
        // Each kind of white space that may stand between the two words.
        const QList<QPair<const char*, QString>> spacings = {
            { "a six-per-em space", QString(QChar(0x2006)) }, { "a no-break space", QString(QChar(0x00A0)) },
            { "a tab", "\t" },                                 { "two blanks", "  " },
            { "a thin space", QString(QChar(0x2009)) },        { "an em space", QString(QChar(0x2003)) },
            { "a hair space and an em quad", QString(QChar(0x200A)) + QChar(0x2001) },
        };
        // Two rows per spacing: limit inferior under its limit in plain style, and limit superior
        // as a function's name. Both expect the words joined by one ordinary blank.
        for (const auto& spacing : spacings) {
            const QString spaced = QStringLiteral("limit %1 spaced by ") + spacing.first + QStringLiteral(", %2");
            QTest::newRow(qPrintable(spaced.arg("inferior", "under its limit")))
                << element("limLow", element("e", run(plainStyle + "lim" + spacing.second + "inf"))
                                         + element("lim", run("n")))
                << "\"lim inf\"\\(n)";
            QTest::newRow(qPrintable(spaced.arg("superior", "a function's name")))
                << element("func", element("fName", run("lim" + spacing.second + "sup")) + element("e", run("a")))
                << "\"lim sup\"a";
        }
        // A blank after the name is dropped.
        QTest::newRow("limit inferior with a blank after it") << run("lim inf ") + run("a") << "\"lim inf\"a";
        QTest::newRow("limit superior in three runs")
            << element("limLow", element("e", run("lim") + run(" ") + run("sup")) + element("lim", run("n")))
            << "\"lim sup\"\\(n)";
        // Two runs with no blank between them give the joined name "liminf".
        QTest::newRow("limit inferior in two runs without a blank")
            << element("limLow", element("e", run("lim") + run("inf")) + element("lim", run("n")))
            << "\"liminf\"\\(n)";
        // Spans around the runs do not hide the name: the blank at the start of the second run
        // joins the words.
        QTest::newRow("limit inferior in runs wrapped in spans")
            << "<span>" + run("lim") + "</span><span style='color:red'>" + run(" inf") + "</span>" + run("a")
            << "\"lim inf\"a";
        QTest::newRow("limit inferior in one run without a blank") << run("liminf") + run("a") << "\"liminf\"a";
        // Single-letter runs join as letters. "!!" parts them only where the joined letters would
        // read as a keyword.
        QTest::newRow("letters of a run each are no name")
            << run("l") + run("i") + run("m") + run("s") + run("u") + run("p") << "li!!msu!!p";
        // A name that a run boundary splits inside a word is not recognised.
        QTest::newRow("a name split inside a word is none") << run("lim i") + run("nf") << "lim i!!nf";
        // The "inf" after the limit and a blank run is quoted as a word of its own.
        QTest::newRow("the limit before infinity in another run")
            << element("limLow", element("e", run("lim")) + element("lim", run("n"))) + run(" ") + run("inf")
            << "lim(n) \"inf\"";
        // A blank pre-script is left out, so the number in either slot becomes the pool of "5C2".
        QTest::newRow("combination below") << preScript("5", " ", subscriptC2) << "5C2";
        QTest::newRow("combination above") << preScript(" ", "5", subscriptC2) << "5C2";
        // On any other base, the scripts stand before an empty quoted base "".
        QTest::newRow("isotope: the scripts before their base") << preScript("6", "14", run("C")) << "\"\"\\(6)^(14)C";
        QTest::newRow("pre-script: a blank script is left out") << preScript("5", " ", run("C")) << "\"\"\\(5)C";
        // Cells go column by column, and each column ends with two blanks. Letters are bracketed,
        // numbers are not, and an empty cell leaves nothing after its comma.
        QTest::newRow("2 by 2 matrix: letters in brackets") << matrix({ { "a", "b" }, { "c", "d" } })
                                                            << "(a),(c)  (b),(d)  ";
        QTest::newRow("2 by 2 matrix of numbers") << matrix({ { "1", "2" }, { "3", "4" } }) << "1,3  2,4  ";
        QTest::newRow("empty cell") << matrix({ { "a", "" }, { "c", "d" } }) << "(a),(c)  ,(d)  ";
        // A single column is written with no trailing blanks.
        QTest::newRow("column") << matrix({ { "a" }, { "b" } }) << "a,b";
        // A sign alone in a cell is bracketed, as it would stand between the
        // cells.
        const QString vertical(QChar(0x22EE));
        const QString horizontal(QChar(0x22EF));
        const QString diagonal(QChar(0x22F1));
        // The dot signs are bracketed like letters, while a, b, c and d are bracketed because they
        // are letters.
        QTest::newRow("matrix with dots")
            << matrix({ { "a", horizontal, "b" }, { vertical, diagonal, vertical }, { "c", horizontal, "d" } })
            << "(a),(" + vertical + "),(c)  (" + horizontal + "),(" + diagonal + "),(" + horizontal + ")  (b),(" + vertical
                   + "),(d)  ";
        QTest::newRow("column with dots") << matrix({ { "1" }, { vertical }, { "n" } }) << "1,(" + vertical + "),n";
        // A column, as the editor copies its own: what would join its last
        // cell is parted from it, a sign or group stays outside as it is.
        QTest::newRow("column before a number") << matrix({ { "1" }, { "2" } }) + run("3") << "1,2 3";
        QTest::newRow("column before a letter") << matrix({ { "a" }, { "b" } }) + run("c") << "a,(b)c";
        QTest::newRow("column before a point") << matrix({ { "a" }, { "b" } }) + run(".5") << "a,b .5";
        QTest::newRow("column before a sign") << matrix({ { "1" }, { "2" } }) + run("+3") << "1,2+3";
        QTest::newRow("column before a group")
            << matrix({ { "1" }, { "2" } }) + delimiters(element("dPr", ""), element("e", run("x+1"))) << "1,2(x+1)";
        QTest::newRow("column before a bar") << matrix({ { "1" }, { "2" } }) + run("|x|") << "1,2|x|";
        QTest::newRow("column before quoted text")
            << matrix({ { "1" }, { "2" } }) + run(quotedText + "text") << "1,2\"text\"";
        // A blank cell keeps its blank, so the c after it stays apart.
        QTest::newRow("column ending in a blank cell") << matrix({ { "a" }, { "&nbsp;" } }) + run("c") << "a, c";
        // A matrix of one column (control properties, as the editor copies
        // its own) ends in a blank before whatever follows.
        const QString oneColumnMatrix = element("m", element("mPr", element("ctrlPr", ""))
                                                         + element("mr", element("e", run("1")))
                                                         + element("mr", element("e", run("2"))));
        // With the control properties, the one-column matrix gets a blank before a sign or a
        // group, and none at the end of the row.
        QTest::newRow("matrix of one column before a sign") << oneColumnMatrix + run("-x") << "1,2 -x";
        QTest::newRow("matrix of one column before a group")
            << oneColumnMatrix + delimiters(element("dPr", ""), element("e", run("x+1"))) << "1,2 (x+1)";
        QTest::newRow("matrix of one column at the end") << oneColumnMatrix << "1,2";
        // A matrix of two columns already ends in two blanks, so the e joins with nothing added.
        QTest::newRow("matrix before a letter") << matrix({ { "a", "b" }, { "c", "d" } }) + run("e")
                                                << "(a),(c)  (b),(d)  e";
        // A matrix alone in brackets, as the editor reads the matrix
        // wizard's grid: a column of one cell is that cell in parentheses
        // and two blanks, so that a row or a cell reads back as a matrix.
        const QString squareBrackets = element("dPr", valueProperty("begChr", "[") + valueProperty("endChr", "]"));
        // In brackets, a one-row matrix writes each cell in parentheses followed by two blanks.
        QTest::newRow("matrix of one row in brackets")
            << delimiters(squareBrackets, element("e", matrix({ { "2", "x" } }))) << "[(2)  (x)  ]";
        QTest::newRow("matrix of one cell in parentheses")
            << delimiters(element("dPr", ""), element("e", matrix({ { "2" } }))) << "((2)  )";
        // The missing cell of the short second column is left out rather than written empty.
        QTest::newRow("short column of a matrix in brackets")
            << delimiters(squareBrackets, element("e", matrix({ { "1", "3" }, { "2", "" } }))) << "[(1),(2)  (3)  ]";
        // Blanks before the matrix in the piecewise brace are kept, and the brace closes with "#".
        QTest::newRow("matrix of one row after blanks in a piecewise brace")
            << delimiters(element("dPr", valueProperty("begChr", "{") + valueProperty("endChr", "")),
                          element("e", run("&nbsp;&nbsp;") + matrix({ { "2", "3" } })))
            << "{  (2)  (3)  #";
        // Beside a letter, the matrix is not alone, so its cells are not bracketed and "!!" parts
        // the 2 from the x.
        QTest::newRow("matrix of one row beside a letter in brackets")
            << delimiters(squareBrackets, element("e", run("x") + matrix({ { "2", "3" } }))) << "[x!!2  3  ]";
        // Without brackets, a one-row matrix gives each cell followed by two blanks.
        QTest::newRow("matrix of one row without brackets") << matrix({ { "2", "3" } }) << "2  3  ";
        // A br inside a span becomes a line break in the text.
        QTest::newRow("line break in a span") << "<span style='color:red'>x<br></span>" + run("y") << "x\ny";
        // What the editor's own copy writes.
        const QString styled = QStringLiteral("<span style='font-size:12pt;font-family:\"Cambria\";'>%1</span>");
        // Bracket characters are still read when a style span wraps them inside dPr.
        QTest::newRow("bracket characters inside a style span")
            << delimiters(element("dPr", styled.arg(valueProperty("begChr", "[") + valueProperty("endChr", "]"))),
                          element("e", x))
            << "[x]";
        // A blank closing character leaves the group open.
        QTest::newRow("blank closing bracket: a group left open")
            << delimiters(element("dPr", valueProperty("begChr", "(") + valueProperty("endChr", " ")), element("e", x))
            << "(x";
        // A ")" opening with no closing and a top bar inside is long division, and the number
        // before it becomes its divisor.
        QTest::newRow("long division")
            << run("12")
                   + delimiters(element("dPr", valueProperty("begChr", ")") + valueProperty("endChr", "")),
                                element("e", element("bar", element("barPr", valueProperty("pos", "top"))
                                                                + element("e", run("144")))))
            << "12div(144)";
        // Without the top bar position it is not long division: the bracket comes out as a
        // character and the group closes with "#".
        QTest::newRow("a parenthesis and a bar below are no long division")
            << delimiters(element("dPr", valueProperty("begChr", ")") + valueProperty("endChr", "")),
                          element("e", element("bar", element("e", run("144")))))
            << ")144#";
        // Literal normal text is quoted, and its entities are decoded.
        QTest::newRow("literal normal text is quoted text")
            << run(quotedText + "speed &amp; &lt;x&gt;") + run("=") << "\"speed & <x>\"=";
        QTest::newRow("normal text in a structure is quoted text")
            << element("f", element("num", run(normalText + "speed")) + element("den", run("2"))) << "(\"speed\")/(2)";
        // Inside the quotation marks the characters stay. Outside, less-or-equal becomes "<=" and
        // ">" gains a trailing blank.
        QTest::newRow("quoted text keeps its characters")
            << run(element("t", "\"&#8804; &gt;\" &#8804; &gt;")) << "\"\u2264 >\" <= > ";
        QTest::newRow("normal text in a text element")
            << run(quotedText + element("t", "&#8804;")) << "\"\u2264\"";
        // A script small l becomes "el".
        QTest::newRow("script small l") << run(element("rPr", valueProperty("scr", "script")) + "l") << "el";
        // An empty sup element gives a bare "^".
        QTest::newRow("power with nothing in it") << element("sSup", element("e", x) + element("sup", "")) << "x^";
        // An arc accent over a no-break space gives "arc" and a blank.
        QTest::newRow("arc") << accentOf(QChar(0x0311), "x") << "arc(x)";
        QTest::newRow("arc over a blank") << accentOf(QChar(0x0311), "&nbsp;") << "arc ";
        // Each side is hidden in a different form: an empty element, "1", "on" and "true".
        const QString allSidesHidden = "<m:hideTop/>" + valueProperty("hideBot", "1") + valueProperty("hideLeft", "on")
                                       + valueProperty("hideRight", "true");
        // With every side hidden and a horizontal strike, the result is so(). A strike on a drawn
        // frame stays box().
        QTest::newRow("struck out")
            << element("borderBox", element("borderBoxPr", allSidesHidden + "<m:strikeH/>") + element("e", x))
            << "so(x)";
        QTest::newRow("struck through but framed")
            << element("borderBox", element("borderBoxPr", "<m:strikeH/>") + element("e", x)) << "box(x)";
        // Hidden limits are written empty. A no-break space as a limit is also written empty,
        // "int(,1)".
        QTest::newRow("integral with hidden limits")
            << nary(element("naryPr", "<m:subHide/><m:supHide/>"), "", "", x) << "int()x";
        QTest::newRow("integral with a hidden upper limit")
            << nary(element("naryPr", valueProperty("supHide", "on")), "0", "", x) << "int(0)x";
        QTest::newRow("blank limits are written empty")
            << nary(element("naryPr", ""), "&nbsp;", "1", x) << "int(,1)x";
        // The invisible character between the integer and the fraction becomes one blank.
        QTest::newRow("invisible plus of a mixed numeral")
            << run("2") + run(QString(QChar(0x2064))) + element("f", element("num", run("3")) + element("den", run("4")))
            << "2 (3)/(4)";
        // What word processors and converters write.
        const auto bar = [](const QString& position, const QString& base) {
            return element("bar", element("barPr", valueProperty("pos", position)) + element("e", run(base)));
        };
        // A top bar over one digit gives "0.3_", and over two digits it brackets them. A bottom
        // bar is dropped and keeps the base.
        QTest::newRow("bar over a digit") << run("0.") + bar("top", "3") << "0.3_";
        QTest::newRow("bar over digits") << run("0.") + bar("top", "33") << "0.(33)_";
        QTest::newRow("bar below: the editor has none") << bar("bot", "x") << "x";
        // A barred base with a subscript writes the bar mark before the subscript.
        QTest::newRow("bar over a conjugate")
            << element("sSub", element("e", bar("top", "z")) + element("sub", run("1"))) << "z_\\(1)";
        // Spacing forms of the marks map like their combining forms. A spacing tilde is dropped,
        // like the combining one.
        QTest::newRow("spacing macron") << accentOf(QChar(0x00AF), "x") << "x_";
        QTest::newRow("spacing overline") << accentOf(QChar(0x203E), "x+y") << "(x+y)_";
        QTest::newRow("spacing dot") << accentOf(QChar(0x02D9), "x") << "x:";
        QTest::newRow("spacing diaeresis") << accentOf(QChar(0x00A8), "x") << "x::";
        QTest::newRow("spacing circumflex") << accentOf(QChar('^'), "x") << "x^^";
        QTest::newRow("spacing tilde keeps its base") << accentOf(QChar(0x02DC), "x") << "x";
        // A plain arrow character as an accent gives the arrow form too.
        QTest::newRow("arrow character") << accentOf(QChar(0x2192), "F") << "-->(F)";
        // limUpp with an arrow gives the arrow form. Other text over a base is joined after it:
        // "=def".
        QTest::newRow("arrow over a letter")
            << element("limUpp", element("e", run("u")) + element("lim", run(QString(QChar(0x2190))))) << "<--(u)";
        QTest::newRow("text over a base") << element("limUpp", element("e", run("=")) + element("lim", run("def")))
                                          << "=def";
        // An underscore under a base is dropped. A word that is not lim takes its limit as a
        // subscript.
        QTest::newRow("bar under a base") << element("limLow", element("e", x) + element("lim", run("_"))) << "x";
        QTest::newRow("limit under another word") << element("limLow", element("e", run("arg")) + element("lim", x))
                                                  << "arg\\(x)";
        // A subscript under "lim" is read as the limit, and the arrow becomes "->".
        QTest::newRow("limit as a subscript of lim")
            << element("sSub", element("e", run("lim")) + element("sub", run("n" + QString(QChar(0x2192)) + "0")))
            << "lim(n->0)";
        // Fraction properties with no bar: a binomial.
        const QString noBar = element("fPr", valueProperty("type", "noBar"));
        // Inside brackets, the binomial's parts are joined by a comma. Bare, each part is
        // bracketed where needed: "(n+1),2".
        QTest::newRow("binomial") << delimiters("", element("e", element("f", noBar + element("num", run("n"))
                                                                          + element("den", run("r")))))
                                  << "(n,r)";
        QTest::newRow("binomial of sums") << element("f", noBar + element("num", run("n+1")) + element("den", run("2")))
                                          << "(n+1),2";
        // eqArr lines are joined by commas. Bare, each line is bracketed and its ampersands are
        // dropped.
        QTest::newRow("stacked lines")
            << delimiters("", element("e", element("eqArr", element("e", run("x")) + element("e", run("y")))))
            << "(x,y)";
        QTest::newRow("aligned lines lose their ampersands")
            << element("eqArr", element("e", run("x&amp;=1")) + element("e", run("y&amp;=2"))) << "(x=1),(y=2)";
        // A comma inside a slot is quoted, while the comma that separates sum limits stays bare.
        QTest::newRow("comma inside a subscript") << element("sSub", element("e", x) + element("sub", run("1,2")))
                                                  << "x\\(1\",\"2)";
        QTest::newRow("comma between brackets")
            << run("f") + delimiters("", element("e", run("x") + run(",") + run("y"))) << "f(x\",\"y)";
        QTest::newRow("comma inside a limit")
            << nary(element("naryPr", valueProperty("chr", sumSign)), "i,j", "n", x) << "sigma(i\",\"j,n)x";
        // After a subscript or brackets, a number is parted by "!!". After a combination or
        // absolute-value bars it is parted by a blank.
        QTest::newRow("a number after a subscript")
            << element("sSub", element("e", run("log")) + element("sub", run("2"))) + run("8=3") << "log\\(2)!!8=3";
        QTest::newRow("a number after a combination") << preScript("5", " ", subscriptC2) + run("3") << "5C2 3";
        QTest::newRow("a number after brackets") << delimiters("", element("e", run("a+b"))) + run("2") << "(a+b)!!2";
        QTest::newRow("a number after bars")
            << delimiters(element("dPr", valueProperty("begChr", "|") + valueProperty("endChr", "|")), element("e", x))
                   + run("2")
            << "|x| 2";
        QTest::newRow("a letter after a script")
            << element("sSup", element("e", x) + element("sup", run("2"))) + run("y") << "x^(2)y";
        // Writers put each sign in its own run, between letters; what reads
        // back must draw the sign, as its keyword does, and the letters.
        const auto runs = [](const QString& characters) {
            QString out;
            for (const QChar c : characters)
                out += run(c);
            return out;
        };
        QTest::newRow("set signs between letters stay characters")
            << runs(QString::fromUtf8("A\u2229B\u2286A\u222AB")) << QString::fromUtf8("A\u2229B\u2286A\u222AB");
        QTest::newRow("a set sign between blanks is its keyword") << run(QString::fromUtf8("A \u2229 B")) << "A $and B";
        // Trace: p, the perp sign and q in separate runs give "p!!perp!!q", so the keyword reads
        // apart from the letters.
        QTest::newRow("a sign between letters is parted") << runs(QString::fromUtf8("p\u22A5q")) << "p!!perp!!q";
        QTest::newRow("therefore") << runs(QString::fromUtf8("a\u2234b")) << "a!!tf!!b";
        QTest::newRow("infinity after a letter") << runs(QString::fromUtf8("x\u221E")) << "x!!inf";
        // After "->" no parting is needed, so infinity joins as "inf".
        QTest::newRow("infinity after an arrow") << run(QString::fromUtf8("n\u2192\u221E")) << "n->inf";
        // A Greek keyword joins where the result reads the same. "!!" parts it where a letter
        // before or a digit after would change it.
        QTest::newRow("a Greek letter that reads alike between letters") << runs(QString::fromUtf8("2\u03C0r"))
                                                                           << "2pir";
        QTest::newRow("a Greek letter that a letter before would change") << runs(QString::fromUtf8("x\u03B9"))
                                                                            << "x!!io";
        QTest::newRow("a Greek letter before a digit, which would be its power")
            << runs(QString::fromUtf8("\u03C02")) << "pi!!2";
        // A sign with a keyword is parted from a bracket group after it, as the row name says.
        QTest::newRow("an integral sign before brackets, which would be its limits")
            << run(QString::fromUtf8("\u222B")) + delimiters("", element("e", x)) << "int!!(x)";
        // A sign whose keyword the row expects as "pd" joins the group with no parting.
        QTest::newRow("a sign before brackets") << run(QString::fromUtf8("\u2202")) + delimiters("", element("e", x))
                                                << "pd(x)";
        // Quoted text keeps its characters unmapped.
        QTest::newRow("quoted text keeps its signs")
            << run(quotedText + QString::fromUtf8("x\u221E")) << QString::fromUtf8("\"x\u221E\"");
        // The font marker between x and infinity does not count as a separation, so "!!" is still
        // written.
        QTest::newRow("a sign beside a font marker")
            << "<span style='color:red'>" + run("x") + "</span>" + run(QString::fromUtf8("\u221E"))
            << "x!!inf";
        // Two adjacent Greek letters are parted once, not on both sides.
        QTest::newRow("two Greek letters are parted once") << runs(QString::fromUtf8("\u03B1\u03B2")) << "al!!be";
        // A number after a run that ends in a bracket is parted.
        QTest::newRow("a number after a run ending in a bracket") << run("f(x)") + run("2") << "f(x)!!2";
        // A bracket group of any kind after the sign would be its limits.
        const auto bracketed = [](const char* opening, const char* closing, const QString& content) {
            return delimiters(element("dPr", valueProperty("begChr", opening) + valueProperty("endChr", closing)),
                              element("e", run(content)));
        };
        QTest::newRow("an integral sign before square brackets")
            << run(integralSign) + bracketed("[", "]", "x+1") + run("dx") << "int!![x+1]dx";
        QTest::newRow("a sum sign before square brackets") << run(sumSign) + bracketed("[", "]", "a+b")
                                                           << "sum!![a+b]";
        QTest::newRow("an integral sign before braces") << run(integralSign) + bracketed("{", "}", "f(x)")
                                                        << "int!!{f(x)}";
        QTest::newRow("an integral sign before bars") << run(integralSign) + bracketed("|", "|", "x") << "int!!|x|";
        // Office Math text means its characters; the notation's own are
        // quoted, but for the editor's keywords that begin with them.
        QTest::newRow("set minus") << run("A\\B") << "A\"\\\"B";
        QTest::newRow("notation characters")
            << run("a_b x^y x#y x&amp;y a:b") << "a\"_\"b x\"^\"y x\"#\"y x\"&\"y a\":\"b";
        QTest::newRow("the notation's own colon") << run("a :b") << "a :b";
        QTest::newRow("dollar signs, which begin keywords") << run("x$and y=$5") << "x\"$\"and y=\"$\"5";
        // A digit after a letter would be the letter's power.
        QTest::newRow("a letter and a digit in a subscript")
            << element("sSub", element("e", run("a")) + element("sub", run("m1"))) << "a\\(m!!1)";
        QTest::newRow("a letter and a digit in runs of their own")
            << element("sSub", element("e", run("a")) + element("sub", run("m") + run("1"))) << "a\\(m!!1)";
        QTest::newRow("a digit after the letter of another run") << run("2x") + run("3") + run("y") << "2x!!3y";
        // A logic keyword and quoted text pass through unchanged.
        QTest::newRow("a logic keyword") << run("p _and q") << "p _and q";
        QTest::newRow("notation characters in quoted text") << run("\"a_b\"") << "\"a_b\"";
        // Every part of delimiters, the separator between.
        const auto parts = [](const QString& properties, const QStringList& contents) {
            QString out;
            for (const QString& content : contents)
                out += element("e", run(content));
            return delimiters(element("dPr", properties), out);
        };
        // The separator bar is quoted, and ">" gains a trailing blank.
        QTest::newRow("set-builder")
            << parts(valueProperty("begChr", "{") + valueProperty("sepChr", "|") + valueProperty("endChr", "}"),
                     { "x", "x&gt;0" })
            << "{x\"|\"x> 0}";
        // An empty sepChr joins the parts with nothing between them.
        QTest::newRow("parts without separator") << parts(valueProperty("sepChr", ""), { "a", "b" }) << "(ab)";
        // A bar alone between other items of a slot is a separator too: the
        // parser would open an absolute value with it that took the rest of
        // the slot and its closing bracket. Bars that pair stay bars.
        QTest::newRow("a bar between runs of a numerator")
            << element("f", element("num", run("P(A") + run("|") + run("B)")) + element("den", run("2"))) + run("=1")
            << "(P(A\"|\"B))/(2)=1";
        QTest::newRow("a bar in a lower limit")
            << nary(element("naryPr", valueProperty("chr", QChar(0x220F))), "2|k", {}, run("k"))
            << "product(2\"|\"k)k";
        QTest::newRow("a bar between letters in brackets") << run("P") + parts(QString(), { "A|B" }) << "P(A\"|\"B)";
        QTest::newRow("a bar in a subscript") << element("sSub", element("e", x) + element("sub", run("i|j")))
                                              << "x\\(i\"|\"j)";
        QTest::newRow("a bar in a line") << run("2|6") << "2\"|\"6";
        // Bars that pair stay unquoted, whether they are in one run, around a group or around a
        // structure. A bar left over after a pair is quoted.
        QTest::newRow("bars that pair")
            << run("|x|+") + element("f", element("num", run("|a|")) + element("den", run("b"))) << "|x|+(|a|)/(b)";
        QTest::newRow("bars that pair around a group") << run("|(x-1)|") << "|(x-1)|";
        QTest::newRow("bars that pair around a structure")
            << run("|") + element("f", element("num", run("a")) + element("den", run("b"))) + run("|") << "|(a)/(b)|";
        QTest::newRow("a pair and a lone bar") << run("|x|") + run("|") + run("y") << "|x|\"|\"y";
        // A bar at the end of its slot or after an opening bracket stays, and normal text keeps
        // its bar inside the quotes.
        QTest::newRow("a lone bar at the end of its slot stays")
            << element("sSub", element("e", run("f(x)|")) + element("sub", run("0"))) << "f(x)|\\(0)";
        QTest::newRow("a lone bar after an opening bracket stays") << run("(|x)") << "(|x)";
        QTest::newRow("a bar in normal text")
            << element("sSub", element("e", x) + element("sub", run(normalText + "a|b"))) << "x\\(\"a|b\")";
        // The double brackets inside a run map to "[|" and "|]".
        QTest::newRow("double brackets") << run(QString(QChar(0x27E6)) + "x" + QChar(0x27E7)) << "[|x|]";
        // A comma separator is quoted between each pair of parts.
        QTest::newRow("three parts") << parts(valueProperty("sepChr", ","), { "a", "b", "c" })
                                     << "(a\",\"b\",\"c)";
        // The divides, double-bar and parallel signs as bracket characters map to single or double
        // bars.
        QTest::newRow("divides signs as bars")
            << parts(valueProperty("begChr", QChar(0x2223)) + valueProperty("endChr", QChar(0x2223)), { "x" })
            << "|x|";
        QTest::newRow("double bars")
            << parts(valueProperty("begChr", QChar(0x2016)) + valueProperty("endChr", QChar(0x2016)), { "x" })
            << "||x||";
        QTest::newRow("parallel signs as bars")
            << parts(valueProperty("begChr", QChar(0x2225)) + valueProperty("endChr", QChar(0x2225)), { "x" })
            << "||x||";
        // A sign without keyword keeps itself and its limits, as scripts.
        const QString doubleIntegral = QString(QChar(0x222C));
        const QString bigUnion = QString(QChar(0x22C3));
        QTest::newRow("double integral")
            << nary(element("naryPr", valueProperty("chr", doubleIntegral)), "D", {}, run("f")) + run("dA")
            << doubleIntegral + "\\(D)fdA";
        QTest::newRow("union with both limits")
            << nary(element("naryPr", valueProperty("chr", bigUnion)), "i=1", "n", run("A"))
            << bigUnion + "\\(i=1)^(n)A";
        QTest::newRow("a number at the front of the body after scripts")
            << nary(element("naryPr", valueProperty("chr", doubleIntegral)), "D", {}, run("2x"))
            << doubleIntegral + "\\(D)!!2x";
        // Nests one limit element inside another: the base with its inner limit, then the outer
        // limit.
        const auto limits = [](const char* outer, const char* inner, const QString& base, const QString& innerLimit,
                               const QString& outerLimit) {
            return element(outer, element("e", element(inner, element("e", run(base))
                                                                   + element("lim", run(innerLimit))))
                                      + element("lim", run(outerLimit)));
        };
        // Either nesting gives the subscript-then-power form. With a sum sign, the limits fill
        // sigma(lower,upper).
        QTest::newRow("union with its upper limit over its lower one")
            << limits("limLow", "limUpp", bigUnion, "n", "i=1") + run("A") << bigUnion + "\\(i=1)^(n)A";
        QTest::newRow("union with its lower limit under its upper one")
            << limits("limUpp", "limLow", bigUnion, "i=1", "n") << bigUnion + "\\(i=1)^(n)";
        QTest::newRow("sum sign with limits under and over")
            << limits("limLow", "limUpp", sumSign, "n", "k=1") + run("k") << "sigma(k=1,n)k";
        // One lower limit on a sign without a keyword becomes its subscript.
        QTest::newRow("union with a lower limit")
            << element("limLow", element("e", run(bigUnion)) + element("lim", run("i"))) << bigUnion + "\\(i)";
        // Combinations: an operand the parser would not take whole is
        // bracketed, and so is a bare one that its neighbours would join.
        QTest::newRow("combination of groups")
            << preScript(" ", "n+1", element("sSub", element("e", run("C")) + element("sub", run("k+1"))))
            << "(n+1)C(k+1)";
        // The letters around a permutation are bracketed, while a P after a group reads as a
        // letter and is parted.
        QTest::newRow("permutation of letters")
            << run("P") + preScript(" ", "A", element("sSub", element("e", run("P")) + element("sub", run("B"))))
            << "P(A)P(B)";
        QTest::newRow("a probability's letter after a group is no permutation")
            << run("P") + delimiters("", element("e", run("A"))) + run("P") + delimiters("", element("e", run("B")))
            << "P(A)!!P(B)";
        // A word processor's P or C is a letter wherever the notation would
        // read a permutation of its neighbours: after a number, a letter, a
        // subscript or a sum's limits, in a run of its own or not.
        QTest::newRow("a capacitance's C after a number")
            << run("2") + run("C") + delimiters("", element("e", run("V"))) << "2!!C(V)";
        QTest::newRow("a probability's P after a letter in one run") << run("xP(X=x)") << "x!!P(X=x)";
        QTest::newRow("a probability's P after a subscript")
            << element("sSub", element("e", run("A")) + element("sub", run("i"))) + run("P") + run("x")
            << "A\\(i)!!Px";
        QTest::newRow("a probability's P as a sum's body")
            << nary(element("naryPr", valueProperty("chr", sumSign)), "i", {}, run("P"))
                   + delimiters("", element("e", run("B")))
            << "sigma(i)!!P(B)";
        // A P with no operand after it stays joined.
        QTest::newRow("a P with no operand after it") << run("2P") + run("+1") << "2P+1";
        // The bold P outside any run, after a number, is the editor's permutation. The number is
        // bracketed, giving "2(5)P2".
        QTest::newRow("the editor's permutation after a number")
            << run("2")
                   + element("sSubSup", element("e", "<b>P</b>") + element("sub", run("2")) + element("sup", run("5")))
            << "2(5)P2";
        // Small letters as pool and choice need no brackets.
        QTest::newRow("combination of small letters")
            << preScript("n", " ", element("sSub", element("e", run("C")) + element("sub", run("r")))) << "nCr";
        // A letter before the combination brackets the pool. A letter after it brackets the
        // choice.
        QTest::newRow("combination after a letter") << run("x") + preScript(" ", "5", subscriptC2) << "x(5)C2";
        QTest::newRow("combination before a letter") << preScript(" ", "5", subscriptC2) + run("x") << "5C(2)x";
        // An empty pool is written as empty parentheses, and a zero-width space as pool is read as
        // an empty slot.
        QTest::newRow("combination without pool")
            << preScript(" ", " ", subscriptC2) << "()C2";
        QTest::newRow("pool over a zero-width space")
            << preScript(QString(QChar(0x200B)), "5", subscriptC2) << "5C2";
        // A pre-script on a zero-width space stays on an empty quoted base, and the C with its
        // subscript follows.
        QTest::newRow("pre-script on a zero-width space")
            << preScript(" ", "5", run(QString(QChar(0x200B)))) + subscriptC2 << "\"\"^(5)C\\(2)";
        // A letter C or P in a run with a subscript and a power is one; the
        // editor's own combination has its bold letter in no run.
        QTest::newRow("C with a subscript and a power")
            << element("sSubSup", element("e", run("C")) + element("sub", run("1")) + element("sup", run("2")))
            << "C\\(1)^(2)";
        QTest::newRow("the editor's combination after its letter")
            << element("sSubSup", element("e", "<b>C</b>") + element("sub", run("2")) + element("sup", run("5")))
            << "5C2";
        // Letters of neighbouring elements that would read as a keyword.
        QTest::newRow("C before a subscripted C") << run("C") + subscriptC2 << "C!!C\\(2)";
        QTest::newRow("letters of two runs") << run("x") + run("y") << "xy";
        // "si" and the base "n" of the next element would read as a keyword, so "!!" parts them.
        QTest::newRow("a function name across two elements")
            << run("si") + element("sSup", element("e", run("n")) + element("sup", run("2"))) << "si!!n^(2)";

    }

    void constructsBecomeLinearText()
    {
        QFETCH(QString, officeMath);
        QFETCH(QString, text);
        // Each row runs under a locale guard set to C, which ends with the row.
        JTTest::ScopedLocale locale(QStringLiteral("C"));
        QCOMPARE(imported(officeMath), text);
    }

    void matrixDefinitionText_data()
    {
        // Rows end with "$mr$" and cells with "$me$". The text is written column by column.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("text");
        // Trace: rows "a, b" and "c, x+1" give the columns "(a),(c)" and "(b),(x+1)", each
        // followed by two blanks.
        QTest::newRow("2 by 2") << "a$me$b$me$$mr$c$me$x+1$me$$mr$" << "(a),(c)  (b),(x+1)  ";
        // The parser fills a short column of a matrix again.
        QTest::newRow("missing cells are left out") << "1$me$2$me$3$me$$mr$4$me$$mr$" << "1,4  2  3  ";
        // The marked 1 counts by its visible text, a number, so it is not bracketed. The marker is
        // written through unchanged.
        QTest::newRow("font markers are no characters")
            << "$%$Cambria,12,red$#$1$%$$#$$me$b$me$$mr$c$me$2$me$$mr$"
            << "$%$Cambria,12,red$#$1$%$$#$,(c)  (b),2  ";
        // No rows, or one row with no cells, give empty text.
        QTest::newRow("no rows") << "" << "";
        QTest::newRow("a row without cells") << "$mr$" << "";
    }

    void matrixDefinitionText()
    {
        QFETCH(QString, rows);
        QFETCH(QString, text);
        JTTest::ScopedLocale locale(QStringLiteral("C"));
        QCOMPARE(JTOMMLElement::_matrixDefnToString(rows), text);
    }

    void styleBecomesFontMarker_data()
    {
        // The marker holds the family, the size and the colour, joined by commas. A missing colour
        // becomes black, while a missing family or size stays empty.
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("marker");
        // The size is kept as written, without its unit, and the colour is copied as given.
        QTest::newRow("word") << "font-size:11.0pt;color:#1F497D;font-family:\"Cambria Math\",\"serif\""
                              << "$%$Cambria,11.0,#1F497D$#$";
        QTest::newRow("family list") << "font-family:Calibri,sans-serif" << "$%$Calibri,,black$#$";
        QTest::newRow("quoted family") << "font-family:\"Times New Roman\"" << "$%$Times New Roman,,black$#$";
        QTest::newRow("empty") << "" << "$%$,,black$#$";
        // A later declaration of the same property replaces an earlier one.
        QTest::newRow("last declaration wins") << "font-size:10pt;font-size:14pt" << "$%$,14,black$#$";
        // A blank before a property name is skipped, and background-color is not read as the
        // colour.
        QTest::newRow("leading blank") << " color:red" << "$%$,,red$#$";
        QTest::newRow("background colour") << "background-color:red" << "$%$,,black$#$";
        // A blank after the colon stays in the value. An empty colour stays empty rather than
        // black.
        QTest::newRow("blank after the colon stays") << "font-size: 11pt" << "$%$, 11,black$#$";
        QTest::newRow("empty colour") << "color:" << "$%$,,$#$";
        // A decimal comma becomes a point.
        QTest::newRow("decimal comma") << "font-size:10,5pt" << "$%$,10.5,black$#$";
        // Dollar signs are dropped from the family, so "$#$" inside it cannot end the marker
        // early.
        QTest::newRow("dollars cannot end the marker") << "font-family:a$#$b" << "$%$a#b,,black$#$";
        // The export's own form: a CSS string with backslash escapes.
        QTest::newRow("escaped quote") << "font-size:12pt;font-family:\"My\\\"Font\";"
                                       << "$%$My\"Font,12,black$#$";
        QTest::newRow("escaped backslash") << "font-family:\"Back\\\\slash\";color:#ff0000;"
                                           << "$%$Back\\slash,,#ff0000$#$";
        QTest::newRow("quoted semicolon") << "font-size:9pt;font-family:\"A;B\";color:#ff0000;"
                                          << "$%$A;B,9,#ff0000$#$";
        QTest::newRow("apostrophe") << "font-family:\"O'Brien\";" << "$%$O'Brien,,black$#$";
        // A comma inside quotes still ends the family. An unclosed quote ends at the semicolon, so
        // the colour is still read.
        QTest::newRow("quoted comma is cut") << "font-family:\"Serif, Bold\",serif" << "$%$Serif,,black$#$";
        QTest::newRow("unclosed quote") << "font-family:\"A;color:red" << "$%$A,,red$#$";
        // A list of families gives one: the first that the font table knows
        // (a family the application stands in for, or an installed one),
        // else the first that is not generic.
        QTest::newRow("single-quoted list") << "font-family:'Times New Roman','Cambria'"
                                            << "$%$Times New Roman,,black$#$";
        QTest::newRow("unquoted words") << "font-family: Times   New Roman , serif" << "$%$Times New Roman,,black$#$";
        QTest::newRow("generic family first") << "font-family:serif,\"Times New Roman\"" << "$%$Times New Roman,,black$#$";
        QTest::newRow("unknown first family") << "font-family:\"No Such Family\",Arial,serif" << "$%$Arial,,black$#$";
        QTest::newRow("installed family") << "font-family:NoSuchFamily,'Liberation Serif'"
                                          << "$%$Liberation Serif,,black$#$";
        // Empty names are skipped. Generic families alone give an empty family.
        QTest::newRow("empty names") << "font-family:,\"\",Arial" << "$%$Arial,,black$#$";
        QTest::newRow("generic families only") << "font-family:serif,sans-serif" << "$%$,,black$#$";
        // An empty family does not stop the size after it from being read.
        QTest::newRow("empty family") << "font-family:;font-size:9pt" << "$%$,9,black$#$";
        QTest::newRow("single-quoted Cambria Math") << "font-family:'Cambria Math','serif'" << "$%$Cambria,,black$#$";
        QTest::newRow("single-quoted semicolon") << "font-family:'A;B',serif;color:red" << "$%$A;B,,red$#$";
    }

    void styleBecomesFontMarker()
    {
        QFETCH(QString, style);
        QFETCH(QString, marker);
        QCOMPARE(JTOMMLElement::_fontstring(style), marker);
    }

    void theStandardFontIsTheMostFrequentCompleteMarker()
    {
        // Complete markers are counted by their content. Both fonts here occur twice, and the
        // expected result is the one that comes first.
        QCOMPARE(JTOMMLToJTEquation::_getStandardFontString(
                     "$%$Arial,10,red$#$a$%$$#$$%$Arial,10,red$#$b$%$$#$$%$Times,12,blue$#$c$%$$#$"
                     "$%$Times,12,blue$#$d$%$$#$"),
                 QString("Arial,10,red"));
        // A marker with no size is not complete. With no complete marker, or with empty text, the
        // standard font string is returned.
        QCOMPARE(JTOMMLToJTEquation::_getStandardFontString("$%$Arial,,red$#$a$%$$#$"), QString("Cambria,12.0,black"));
        QCOMPARE(JTOMMLToJTEquation::_getStandardFontString(""), QString("Cambria,12.0,black"));
    }

    void markersBecomeRuns_data()
    {
        // _buildFormats returns the text without markers and records its runs. The test reads
        // these runs back through formats().
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // family, size, colour, start, length of each run
        QTest::addColumn<QStringList>("runs");
        // Sizes come out times 1.5: 11 gives 16.5 and 12 gives 18. Text with no marker is one run
        // in the standard font.
        QTest::newRow("no markers") << "x+1" << "x+1" << QStringList { "Cambria 18 #000000 0 3" };
        QTest::newRow("empty") << "" << "" << QStringList {};
        // Text outside any marker is cut into runs of its own, in the font of the nearby markers.
        // Trace: "(" 0 1, "a" 1 1, ")/(" 2 3, "b" 5 1, ")" 6 1.
        QTest::newRow("fraction of spans")
            << "($%$Cambria,11.0,black$#$a$%$$#$)/($%$Cambria,11.0,black$#$b$%$$#$)" << "(a)/(b)"
            << QStringList { "Cambria 16.5 #000000 0 1", "Cambria 16.5 #000000 1 1", "Cambria 16.5 #000000 2 3",
                             "Cambria 16.5 #000000 5 1", "Cambria 16.5 #000000 6 1" };
        // The inner marker, with empty family and size, keeps the outer Arial at 16.5 and only
        // changes the colour to blue. When it closes, red returns for the c.
        QTest::newRow("nested spans take the outer family and size")
            << "$%$Times,12,black$#$z$%$$#$$%$Times,12,black$#$z$%$$#$$%$Arial,11,red$#$a$%$,,blue$#$b$%$$#$c$%$$#$"
            << "zzabc"
            << QStringList { "Times 18 #000000 0 1", "Times 18 #000000 1 1", "Arial 16.5 #ff0000 2 1",
                             "Arial 16.5 #0000ff 3 1", "Arial 16.5 #ff0000 4 1" };
        // An empty span adds no run, but its font applies to the text around it.
        QTest::newRow("empty span adds no run") << "a$%$Arial,11,red$#$$%$$#$b" << "ab"
                                                << QStringList { "Arial 16.5 #ff0000 0 1", "Arial 16.5 #ff0000 1 1" };
        // Dollar signs that never form a complete marker stay in the text, and the whole text is
        // one run.
        QTest::newRow("the equation's own dollar signs")
            << "a$%$b$#$c$%$d" << "a$%$b$#$c$%$d" << QStringList { "Cambria 18 #000000 0 13" };
    }

    void markersBecomeRuns()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QFETCH(QStringList, runs);
        JTOMMLToJTEquation importer;
        QCOMPARE(importer._buildFormats(text), plain);
        QCOMPARE(describeRuns(importer.formats()), runs);
    }

    void sizesOutsideTheRangeKeepThePreviousSize_data()
    {
        // Each size goes into a marker with an empty family and an empty colour, against a
        // previous font of 20 points.
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("points");
        // 10.5 gives 15.75, that is 10.5 times 1.5. Zero stands for the standard 12 points and
        // gives 18.
        QTest::newRow("plain") << "10.5" << 15.75;
        QTest::newRow("empty keeps the zoomed size") << "" << 20.0;
        QTest::newRow("zero is the standard 12 points") << "0" << 18.0;
        // 1000 is the largest size taken, giving 1500. Anything above it, negative, with a unit, a
        // word or a non-finite value keeps the previous 20.
        QTest::newRow("largest") << "1000" << 1500.0;
        QTest::newRow("absurd") << "1000.5" << 20.0;
        QTest::newRow("negative") << "-3" << 20.0;
        QTest::newRow("pixels") << "16px" << 20.0;
        QTest::newRow("keyword") << "medium" << 20.0;
        QTest::newRow("pi is no size") << "pi" << 20.0;
        QTest::newRow("not finite") << "inf" << 20.0;
    }

    void sizesOutsideTheRangeKeepThePreviousSize()
    {
        QFETCH(QString, size);
        QFETCH(double, points);
        JTOMMLToJTEquation importer;
        JTFontColor previous;
        previous.font.setFamily(QStringLiteral("Times"));
        previous.font.setPointSizeF(20.0);
        previous.color = Qt::blue;
        // The family and the colour are empty in the marker, so both come from the previous font.
        const JTFontColor font = importer._fontFromString(previous, "," + size + ",");
        QCOMPARE(font.font.pointSizeF(), points);
        QCOMPARE(font.font.family(), QString("Times"));
        QCOMPARE(font.color, QColor(Qt::blue));
        // A colour that cannot be read, or a marker with no colour field, gives an invalid colour
        // rather than the previous one.
        QVERIFY(!importer._fontFromString(previous, "Arial,10,notacolour").color.isValid());
        QVERIFY(!importer._fontFromString(previous, "Arial,10").color.isValid());
    }

    // Normal text that stands in a line by itself, parted from the
    // mathematics by a blank or the line's edge, is prose beside the
    // equations, as the editor writes a paragraph's text runs: it comes back
    // as it stands, the notation's characters, quotation marks and signs
    // included, in runs of its own. Touching the mathematics, as word
    // processors and converters write an equation's text, it is the
    // equation's quoted text.
    void normalTextInALineIsProse_data()
    {
        QTest::addColumn<QString>("officeMath");
        QTest::addColumn<QString>("text");
        // "prose" or "equation", start, length of each run
        QTest::addColumn<QStringList>("runs");
        // Trace: "Then the sum is " is 16 characters of prose at 0, "10" is equation text at 16
        // with length 2, and "." is prose at 18.
        QTest::newRow("a paragraph's text round a number")
            << run(normalText + element("t", "Then the sum is ")) + run("10") + run(normalText + element("t", "."))
            << "Then the sum is 10." << QStringList { "prose 0 16", "equation 16 2", "prose 18 1" };
        // Prose keeps the notation's characters, the dollar signs and a marker-like string as
        // plain text, all in one run.
        QTest::newRow("the notation's characters, quotation marks and signs")
            << run(normalText + QString::fromUtf8("\"x^2\" costs $5 &amp; &lt;3, \u03C0\u00D7\u221E; $%$a,b,c$#$"))
            << QString::fromUtf8("\"x^2\" costs $5 & <3, \u03C0\u00D7\u221E; $%$a,b,c$#$")
            << QStringList { "prose 0 37" };
        // ", " ends in a blank, so it is prose, and " and C" starts with one.
        QTest::newRow("punctuation after a word, and a blank")
            << run("A") + run(normalText + element("t", ", ")) + run("B") + run(normalText + element("t", " and C"))
            << "A, B and C" << QStringList { "equation 0 1", "prose 1 2", "equation 3 1", "prose 4 6" };
        // The no-break spaces belong to the equation runs: "x " is 0 2, "is" is prose at 2, and "
        // y" is 4 2.
        QTest::newRow("parted by the blank of the mathematics")
            << run("x") + run("&nbsp;") + run(normalText + "is") + run("&nbsp;") + run("y")
            << "x is y" << QStringList { "equation 0 2", "prose 2 2", "equation 4 2" };
        QTest::newRow("text after a blank, at the line's end")
            << run("5") + run(normalText + " km") << "5 km" << QStringList { "equation 0 1", "prose 1 3" };
        // Text that touches the mathematics is quoted and becomes part of one equation run.
        QTest::newRow("text touching the mathematics")
            << run(normalText + "total") + run("=5") << "\"total\"=5" << QStringList { "equation 0 9" };
        // Quotation marks inside touching text are dropped, and the whole text is quoted once.
        QTest::newRow("the quotation marks of text touching the mathematics")
            << run("x=") + run(normalText + "a \"b\"") << "x=\"a b\"" << QStringList { "equation 0 7" };
        // Closing brackets and quotation marks before a blank end the words
        // around the mathematics; an opening one after a blank begins them.
        QTest::newRow("a bracket of words round the mathematics")
            << run(normalText + element("t", "The limit (as ")) + run("x") + run(QString::fromUtf8("\u2192"))
                   + run("0") + run(normalText + element("t", ") of ")) + run("y")
            << "The limit (as x->0) of y"
            << QStringList { "prose 0 14", "equation 14 4", "prose 18 5", "equation 23 1" };
        QTest::newRow("a closing bracket and a full stop at the line's end")
            << run(normalText + element("t", "(for ")) + run("x") + run(normalText + ").") << "(for x)."
            << QStringList { "prose 0 5", "equation 5 1", "prose 6 2" };
        QTest::newRow("quotation marks round the mathematics")
            << run(normalText + element("t", "He wrote \"")) + run("x=2") + run(normalText + "\" on the board.")
            << "He wrote \"x=2\" on the board."
            << QStringList { "prose 0 10", "equation 10 3", "prose 13 15" };
        // A closing bracket before a letter touches the mathematics, so it is quoted.
        QTest::newRow("a closing bracket before a letter touches the mathematics")
            << run("x") + run(normalText + ")s") << "x\")s\"" << QStringList { "equation 0 5" };
        // Quoted text before the mathematics, and prose after a blank, can share one line.
        QTest::newRow("the editor's quoted text as an earlier release copied it")
            << run(normalText + "speed") + run("=5") + run(normalText + " km") << "\"speed\"=5 km"
            << QStringList { "equation 0 9", "prose 9 3" };
        // Pieces side by side are quoted as one, but the span still splits them into three
        // equation runs.
        QTest::newRow("pieces of text side by side touch as one")
            << run(normalText + "total") + "<span style='color:red'>" + run(normalText + " cost") + "</span>" + run("=5")
            << "\"total cost\"=5" << QStringList { "equation 0 6", "equation 6 6", "equation 12 2" };
        // Braces written as signs keep the text between them quoted.
        QTest::newRow("text between braces written as signs")
            << run("{n") + run(normalText + " is prime") + run("}") << "{n\" is prime\"}"
            << QStringList { "equation 0 14" };
        // A line break ends the line, so " if" is prose.
        QTest::newRow("text before a line break")
            << run("x") + run(normalText + " if") + "<span style='color:red'><br></span>" + run("y")
            << "x if\ny" << QStringList { "equation 0 1", "prose 1 3", "equation 4 2" };
        // A font span around normal text does not make it prose. It touches the x and is quoted.
        QTest::newRow("in a span, as word processors write it")
            << "<span style='font-family:Times'>" + run(normalText + "sum") + "</span>" + run("x")
            << "\"sum\"x" << QStringList { "equation 0 5", "equation 5 1" };
        // A point before barred digits stays equation text, with the bar written as "_3".
        QTest::newRow("a point before barred digits: a recurring decimal")
            << run("0") + run(normalText + ".")
                   + element("bar", element("barPr", valueProperty("pos", "top")) + element("e", run("3")))
            << "0._3" << QStringList { "equation 0 4" };
    }

    void normalTextInALineIsProse()
    {
        QFETCH(QString, officeMath);
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        JTOMMLToJTEquation importer;
        // The importer's productSign is set to the times sign before converting. The prose row
        // above expects the times sign to stay unchanged.
        importer.productSign = QString(QChar(0x00D7));
        QCOMPARE(importer.convert(ommlPage(officeMath)), text);
        QStringList described;
        for (const JTOMMLFormatEntry& run : importer.formats())
            described << QStringLiteral("%1 %2 %3").arg(run.prose ? "prose" : "equation").arg(run.start).arg(run.length);
        QCOMPARE(described, runs);
    }

    void dollarSignsOfTheTextAreNoFontMarkers_data()
    {
        QTest::addColumn<QString>("officeMath");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("colours");
        const auto styled = [](const char* colour, const QString& content) {
            return QStringLiteral("<span style='color:%1'>%2</span>").arg(QLatin1String(colour), content);
        };
        // The "$" is quoted, so "$%" cannot start a marker, and the whole text is one black run.
        QTest::newRow("before the closing marker") << run("$%") << "\"$\"%" << QStringList { "#000000" };
        // Each span's colour runs over its own quoted dollar, and the later span still starts a
        // run of its own colour.
        QTest::newRow("before a span") << styled("red", run("a$%")) + styled("blue", run("b$")) << "a\"$\"%b\"$\""
                                       << QStringList { "#ff0000", "#0000ff" };
    }

    void dollarSignsOfTheTextAreNoFontMarkers()
    {
        QFETCH(QString, officeMath);
        QFETCH(QString, text);
        QFETCH(QStringList, colours);
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(ommlPage(officeMath)), text);
        // The runs lie in order and cover the text.
        int next = 0;
        QStringList coloursOfRuns;
        // Each run must start where the last one ended and must not be empty. Neighbouring runs of
        // the same colour are merged in the list, so it records only the colour changes.
        for (const JTOMMLFormatEntry& run : importer.formats()) {
            QCOMPARE(run.start, next);
            QVERIFY(run.length > 0);
            next += run.length;
            if (coloursOfRuns.isEmpty() || coloursOfRuns.last() != run.color.name())
                coloursOfRuns << run.color.name();
        }
        QCOMPARE(next, text.size());
        QCOMPARE(coloursOfRuns, colours);
    }

    void doubleStruckRunsKeepTheirFontMarkers()
    {
        // The double-struck letters are doubled even inside a style span, and the span's font
        // survives as the only run.
        JTOMMLToJTEquation importer;
        QCOMPARE(importer.convert(ommlPage(element(
                     "r", doubleStruck + "<span style='font-size:10pt;font-family:Calibri'>CZ</span>"))),
                 QString("CCZZ"));
        QCOMPARE(importer.formats().size(), 1);
        QCOMPARE(importer.formats().first().font.family(), QString("Calibri"));
    }
};

JT_TEST_MAIN(TestOmmlElements)
#include "tst_ommlelements.moc"
