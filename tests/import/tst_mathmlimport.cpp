// The MathML reader: the constructs it knows as tables of MathML and linear
// text, the reader's own state between inputs, input it does not take, and
// the MathML the program copies read back into text that parses to the same
// tree.

#include "jttest.h"

#include "import/jtmathmltojtequation.h"
#include "model/jtequation6.h"

namespace {

// Wraps the content in a math root that declares the MathML namespace. Every constructs and
// symbols row goes through it, so the reader always gets a namespaced document with one math
// element.
QString math(const QString& content)
{
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">" + content + "</math>";
}

// Writes an element with no attributes. Rows that need attributes, such as mfenced brackets or a
// menclose notation, write their start tag by hand instead.
QString element(const QString& name, const QString& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}

QString mi(const QString& text) { return element("mi", text); }
QString mn(const QString& text) { return element("mn", text); }
QString mo(const QString& text) { return element("mo", text); }
QString mrow(const QString& content) { return element("mrow", content); }
QString mtd(const QString& content) { return element("mtd", content); }
QString mtr(const QString& content) { return element("mtr", content); }
QString mtable(const QString& content) { return element("mtable", content); }

// Cells are given row by row: a and b in the first row, c and d in the second. The reader writes
// them column by column, so this grid reads back as "a,c b,d ".
QString table2x2()
{
    return mtable(mtr(mtd(mi("a")) + mtd(mi("b"))) + mtr(mtd(mi("c")) + mtd(mi("d"))));
}

// The document that "Copy As MathML" puts on the clipboard for one line.
QString copiedDocument(const QString& lineMathML)
{
    // Both the mml and the m prefixes are declared on the root, so the line's MathML, written with
    // the mml prefix, resolves to the MathML namespace. The CR LF line ends are kept as in the
    // clipboard form.
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<mml:math"
           " xmlns:mml=\"http://www.w3.org/1998/Math/MathML\""
           " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">"
        + lineMathML + "</mml:math>\r\n";
}

// The tree without its blanks, each token as its kind and text followed by
// its child rows. MathML keeps no record of the blanks of the linear text:
// the columns of a matrix come back with one blank after each, the blank
// after the limits of an integral comes back after its body.
QString structure(const JTETokenList& row)
{
    QString out = "[";
    for (const JTEToken* token : row.tokens) {
        // Blank tokens are dropped so that blanks moved by the round trip, as described above,
        // cannot make two equal trees compare unequal.
        if (token->type == TK_SPACE || token->type == TK_NOSPACE)
            continue;
        // The three child rows are always visited in the same order, and each token ends with ";"
        // so that neighbours cannot run together. A token with no children gives its kind, a
        // blank, its text and then "[][][];".
        out += QString::number(token->type) + " " + token->text + structure(token->list1) + structure(token->list2)
            + structure(token->list3()) + ";";
    }
    return out + "]";
}

} // namespace

// Each _data slot fills the table that the slot of the same name runs row by row. Every row gets a
// fresh reader, except in eachConvertStartsAfresh, which reuses one.
class TestMathMLImport : public QObject
{
    Q_OBJECT

private slots:
    void constructs_data();
    void constructs();
    void symbols_data();
    void symbols();
    void documents_data();
    void documents();
    void eachConvertStartsAfresh();
    void copiedMathMLReadsBack_data();
    void copiedMathMLReadsBack();
};

// Each row pairs MathML content, which math() will wrap, with the exact linear text the reader
// must return.
void TestMathMLImport::constructs_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("text");

    // Fraction parts always come back in parentheses, whether they are given as mrow elements or
    // as bare tokens, as the next three rows show.
    QTest::newRow("fraction in a row") << mrow(mi("x") + mo("=") + element("mfrac", mrow(mn("1")) + mrow(mn("2"))))
                                       << "x=(1)/(2)";
    QTest::newRow("fraction of bare numbers") << element("mfrac", mn("1") + mn("2")) << "(1)/(2)";
    QTest::newRow("fraction with a bare denominator") << element("mfrac", mrow(mi("a")) + mn("2")) << "(a)/(2)";
    QTest::newRow("fraction of two runs") << element("mfrac", mrow(mi("a") + mo("+") + mi("b")) + mrow(mi("c")))
                                          << "(a+b)/(c)";
    QTest::newRow("power of bare tokens") << element("msup", mi("x") + mn("2")) << "x^(2)";
    QTest::newRow("power of rows") << element("msup", mrow(mi("x")) + mrow(mn("2"))) << "x^(2)";
    QTest::newRow("power after a run") << mrow(mi("a") + mo("+") + element("msup", mi("x") + mn("2")))
                                       << "a+x^(2)";
    // The mstyle base holds two identifiers but still counts as msup's first argument, so the 2
    // becomes the power of the whole "xy".
    QTest::newRow("transparent base stays one argument")
        << element("msup", element("mstyle", mi("x") + mi("y")) + mn("2")) << "xy^(2)";
    // An msup with only one child writes that child alone and adds no power.
    QTest::newRow("power with one argument keeps it") << mrow(mi("a") + element("msup", mi("x"))) << "ax";
    QTest::newRow("subscript") << element("msub", mi("a") + mn("1")) << "a\\(1)";
    // With an integral sign as base, msubsup becomes int with both limits. With C or P as base it
    // becomes a combination or permutation, power first ("nCr", "5P2"). Any other base gets
    // subscript then power.
    QTest::newRow("integral") << element("msubsup", mo(QChar(0x222B)) + mrow(mn("0")) + mrow(mn("1")))
                              << "int((0),(1))";
    QTest::newRow("combination") << element("msubsup", mi("C") + mrow(mi("r")) + mrow(mi("n"))) << "nCr";
    QTest::newRow("permutation") << element("msubsup", mi("P") + mn("2") + mn("5")) << "5P2";
    QTest::newRow("scripts of another base") << element("msubsup", mi("x") + mrow(mn("0")) + mrow(mn("1")))
                                             << "x\\(0)^(1)";
    // With a sum or product sign, munderover becomes the keyword with both limits. Any other base
    // takes the same subscript-then-power form as msubsup.
    QTest::newRow("sum") << element("munderover", mo(QChar(0x2211)) + mrow(mi("i") + mo("=") + mn("1"))
                                                      + mrow(mi("n")))
                         << "sum((i=1),(n))";
    QTest::newRow("product") << element("munderover", mo(QChar(0x220F)) + mi("k") + mi("n")) << "product((k),(n))";
    QTest::newRow("under and over another base") << element("munderover", mi("x") + mi("a") + mi("b"))
                                                 << "x\\(a)^(b)";
    // munder keeps "lim" as its keyword, and the arrow inside the limit becomes "->".
    QTest::newRow("limit") << element("munder", mo("lim") + mrow(mi("x") + mo(QChar(0x2192)) + mn("0")))
                           << "lim(x->0)";
    QTest::newRow("under another base") << element("munder", mi("x") + mi("y")) << "x\\(y)";
    // mroot's second child is the degree and is written first: the root of x with degree 3 reads
    // "(3)root(x)".
    QTest::newRow("root") << element("mroot", mrow(mi("x")) + mrow(mn("3"))) << "(3)root(x)";
    QTest::newRow("square root") << element("msqrt", mi("x") + mo("+") + mn("1")) << "sr(x+1)";
    QTest::newRow("fenced") << element("mfenced", mi("x")) << "(x)";
    // The open and close attributes choose the brackets. The double brackets map to "[|" and "|]".
    // Other characters are written as given, even when they do not pair, as in "[x,y}".
    QTest::newRow("fenced in double brackets")
        << QString("<mfenced open=\"\u27E6\" close=\"\u27E7\">" + mi("x") + "</mfenced>") << "[|x|]";
    QTest::newRow("fenced in brackets of its own")
        << QString("<mfenced open=\"[\" close=\"}\">" + mi("x") + mo(",") + mi("y") + "</mfenced>") << "[x,y}";
    QTest::newRow("box") << QString("<menclose notation=\"box\">" + mi("x") + "</menclose>") << "box(x)";
    // Only notation="box" gives box(); the circle enclosure keeps its content and drops the
    // enclosure.
    QTest::newRow("other enclosure keeps its content")
        << QString("<menclose notation=\"circle\">" + mi("x") + "</menclose>") << "x";
    // A right arrow over the two capitals AB comes back as plain "AB". Over one letter or over
    // three capitals it comes back as "-->(...)".
    QTest::newRow("vector of two points") << element("mover", mi("AB") + mo(QChar(0x2192))) << "AB";
    QTest::newRow("vector arrow") << element("mover", mi("v") + mo(QChar(0x2192))) << "-->(v)";
    QTest::newRow("arrow over three capitals") << element("mover", mi("ABC") + mo(QChar(0x2192))) << "-->(ABC)";
    QTest::newRow("double arrow") << element("mover", mi("v") + mo(QChar(0x20E1))) << "<->(v)";
    // A bar writes its base in parentheses even when the base is one letter, "(x)_". A hat gives
    // "x^^", one dot "x:", two dots "x::". A tilde is not mapped, so only the base is kept.
    QTest::newRow("bar") << element("mover", mi("x") + mo("-")) << "(x)_";
    QTest::newRow("bar over a group") << element("mover", mrow(mo("(") + mi("a") + mo("+") + mi("b") + mo(")"))
                                                              + mo("-"))
                                      << "(a+b)_";
    QTest::newRow("hat") << element("mover", mi("x") + mo("^")) << "x^^";
    QTest::newRow("dot") << element("mover", mi("x") + mo(QChar(0x02D9))) << "x:";
    QTest::newRow("two dots") << element("mover", mi("x") + mo(QChar(0x00A8))) << "x::";
    QTest::newRow("arc") << element("mover", mi("AB") + mo(QChar(0x2312))) << "arc(AB)";
    QTest::newRow("other accent") << element("mover", mi("x") + mo("~")) << "x";
    QTest::newRow("nested scripts") << element("msup", mi("e") + mrow(element("msup", mi("x") + mn("2"))))
                                    << "e^(x^(2))";
    // The semantics wrapper is passed through. The annotation and the bare text between elements
    // (" stray ", blanks) are dropped, leaving "x+1".
    QTest::newRow("transparent elements and bare text")
        << element("semantics", mrow(" " + mi("x") + " stray " + mo("+") + mn("1"))
                                    + "<annotation encoding=\"text\">x+1</annotation>")
        << "x+1";
    // Table cells are written column by column: cells joined by commas, each column followed by
    // one blank.
    QTest::newRow("2 x 2") << table2x2() << "a,c b,d ";
    QTest::newRow("fenced") << element("mfenced", table2x2()) << "(a,c b,d )";
    QTest::newRow("cells of several tokens")
        << mtable(mtr(mtd(mi("x") + mo("+") + mn("1")) + mtd(mn("2"))) + mtr(mtd(mn("3")) + mtd(mn("4"))))
        << "x+1,3 2,4 ";
    // A row shorter than the others leaves an empty cell at the foot of its column, so the second
    // column reads "b," before its blank.
    QTest::newRow("short row has empty cells") << mtable(mtr(mtd(mi("a")) + mtd(mi("b"))) + mtr(mtd(mi("c"))))
                                               << "a,c b, ";
    // An empty mtd adds nothing, so the next cell of its row takes its column. Here b joins c in
    // the first column, and the second column holds an empty cell and then d.
    QTest::newRow("empty cell moves the row's cells left")
        << mtable(mtr(mtd("") + mtd(mi("b"))) + mtr(mtd(mi("c")) + mtd(mi("d")))) << "b,c ,d ";
    // A table whose only row has no cells gives empty text, not a lone blank.
    QTest::newRow("no cells") << mtable(mtr("")) << "";
    QTest::newRow("one column") << mtable(mtr(mtd(mn("1"))) + mtr(mtd(mn("2")))) << "1,2 ";
    // Entities are resolved before symbols are mapped: &lt; and &amp; become their characters, and
    // the character reference becomes ">=".
    QTest::newRow("entities") << mrow(mi("a") + mo("&lt;") + mi("b") + mo("&amp;") + mo("&#x2265;")) << "a<b&>=";
}

// A new reader per row, so no row depends on another.
void TestMathMLImport::constructs()
{
    QFETCH(QString, content);
    QFETCH(QString, text);
    JTMathMLToJTEquation reader;
    QCOMPARE(reader.convert(math(content)), text);
}

// Each row gives the token element name, the character inside it, and the expected text.
void TestMathMLImport::symbols_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("text");

    QTest::newRow("relation") << "mi" << QString(QChar(0x2265)) << ">=";
    // Where several keywords share one character, the first of them is written.
    QTest::newRow("first of several keywords") << "mo" << QString(QChar(0x2260)) << "<>";
    QTest::newRow("approximately equal") << "mo" << QString(QChar(0x2245)) << "=~";
    // The division sign's keyword carries a trailing blank, "/ ".
    QTest::newRow("division sign") << "mo" << QString(QChar(0x00F7)) << "/ ";
    QTest::newRow("capital sigma") << "mi" << QString(QChar(0x03A3)) << "SI";
    QTest::newRow("increment") << "mi" << QString(QChar(0x2206)) << "tri";
    QTest::newRow("degree") << "mo" << QString(QChar(0x00B0)) << "'";
    QTest::newRow("Greek") << "mi" << QString(QChar(0x03B8)) << "th";
    // The double-struck and minus-plus characters are mapped only inside mo. Inside mi or mn they
    // are passed through unchanged.
    QTest::newRow("double-struck outside mo") << "mi" << QString(QChar(0x211D)) << QString(QChar(0x211D));
    QTest::newRow("double-struck in mo") << "mo" << QString(QChar(0x211D)) << "RR";
    QTest::newRow("minus-plus in mo") << "mo" << QString(QChar(0x2213)) << "-+";
    QTest::newRow("minus-plus outside mo") << "mn" << QString(QChar(0x2213)) << QString(QChar(0x2213));
    // No mapping happens when blanks surround the character or when two symbols share one token;
    // the text comes back exactly as written.
    QTest::newRow("symbol with blanks") << "mo" << QString(" \u2265 ") << QString(" \u2265 ");
    QTest::newRow("two symbols") << "mi" << QString("\u03B1\u03B2") << QString("\u03B1\u03B2");
}

void TestMathMLImport::symbols()
{
    QFETCH(QString, token);
    QFETCH(QString, character);
    QFETCH(QString, text);
    JTMathMLToJTEquation reader;
    QCOMPARE(reader.convert(math(element(token, character))), text);
}

// Whole documents, passed to convert() as they are, not wrapped by math().
void TestMathMLImport::documents_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");

    const QString power = element("msup", mi("x") + mn("2"));
    // The clipboard document, with its mml prefix and its XML declaration, reads like an
    // unprefixed one.
    QTest::newRow("prefixed") << copiedDocument("<mml:mrow><mml:mi>x</mml:mi></mml:mrow>") << "x";
    // Content with no math element gives empty text.
    QTest::newRow("no math element") << mrow(mi("x")) << "";
    // Several math elements in one document are read in document order and their texts are joined,
    // giving "abc".
    QTest::newRow("two math elements in order")
        << "<div>" + math(mrow(mi("a"))) + math(mi("b") + mrow(mi("c"))) + "</div>" << "abc";
    QTest::newRow("text after the last construct") << math(mrow(mi("a")) + mo("+") + mi("b")) << "a+b";
    // An input that is never closed gives empty text.
    QTest::newRow("unclosed") << "<math><mrow><mi>x</mi>" << "";
    // When a later math element is malformed, the text of the complete math element before it is
    // still returned.
    QTest::newRow("fault after a whole math")
        << "<div>" + math(power) + "<math><mi>y</mi></mrow></math></div>" << "x^(2)";
    // An undeclared prefix or an undeclared entity makes the whole result empty.
    QTest::newRow("undeclared prefix") << "<mml:math><mml:mi>x</mml:mi></mml:math>" << "";
    QTest::newRow("undeclared entity") << math(mi("&nbsp;x")) << "";
    // An entity declared as external in the DOCTYPE expands to nothing, so only a and b are left.
    QTest::newRow("external entity is not read")
        << "<!DOCTYPE math [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>" + math(mi("a&secret;b")) << "ab";
}

void TestMathMLImport::documents()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    JTMathMLToJTEquation reader;
    QCOMPARE(reader.convert(document), text);
}

// One reader is reused to check that convert() clears its state before each input.
void TestMathMLImport::eachConvertStartsAfresh()
{
    JTMathMLToJTEquation reader;
    // Input cut short leaves open elements, pieces and brackets behind.
    reader.convert("<math><mfenced open=\"[\"><mrow><mi>a</mi><msup><mi>x</mi><mn>2");
    // If the unclosed mfenced, the open row or the unfinished power were carried over, they would
    // show up in this text or the next.
    QCOMPARE(reader.convert(math(mrow(mi("y")) + mo("+") + mn("1"))), QString("y+1"));
    QCOMPARE(reader.convert(math(mi("z"))), QString("z"));
}

// Lines of the editor's linear text whose MathML copy must read back to the same tree.
void TestMathMLImport::copiedMathMLReadsBack_data()
{
    QTest::addColumn<QString>("line");

    QTest::newRow("fraction") << "x=1/2";
    QTest::newRow("power") << "x^2";
    QTest::newRow("square root") << "sr(x+1)";
    QTest::newRow("integral") << "int(0,1) x";
    QTest::newRow("limit") << "lim(x->0) sin x/x";
    QTest::newRow("matrix") << "[(1)&(3)  (2)&(4)  ]";
}

// The line is parsed, exported as MathML, wrapped as the clipboard document, read back to text and
// parsed again. Both trees must match token for token, with blanks left out.
void TestMathMLImport::copiedMathMLReadsBack()
{
    QFETCH(QString, line);
    JTEOptions options;
    JTEquation6 original;
    original.Set(line, options);
    JTMathMLToJTEquation reader;
    const QString text = reader.convert(copiedDocument(original.GetMathML()));
    JTEquation6 readBack;
    readBack.Set(text, options);
    QCOMPARE(structure(readBack.root), structure(original.root));
}

JT_TEST_MAIN(TestMathMLImport)
#include "tst_mathmlimport.moc"
