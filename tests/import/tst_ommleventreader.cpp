// The event-driven Office Math reader of the importer: the constructs it
// knows as tables of Office Math and linear text, fed one reading event at a
// time.

#include "jttest.h"

#include "import/jtommltojtequation.h"

#include <QXmlStreamReader>

namespace {

QString m(const QString& name, const QString& content = QString())
{
    return "<m:" + name + ">" + content + "</m:" + name + ">";
}

QString run(const QString& text)
{
    return m("r", "<m:rPr><m:sty m:val=\"p\"/></m:rPr>" + m("t", text));
}

QString paragraph(const QString& content)
{
    return "<m:oMathPara xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">" + content
        + "</m:oMathPara>";
}

QString radical(const QString& properties, const QString& degree, const QString& body)
{
    return m("rad", m("radPr", properties) + m("deg", degree) + m("e", body));
}

// A table of the MathML elements that the reader also knows, rows of runs.
QString table(const QList<QStringList>& rows)
{
    QString out = "<mtable>";
    for (const QStringList& row : rows) {
        out += "<mtr>";
        for (const QString& cell : row)
            out += "<mtd>" + run(cell) + "</mtd>";
        out += "</mtr>";
    }
    return out + "</mtable>";
}

QString read(JTOMMLToJTEquation& importer, const QString& document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
        importer.add(reader);
    }
    return importer.eventText();
}

} // namespace

class TestOMMLEventReader : public QObject
{
    Q_OBJECT

private slots:
    void constructs_data();
    void constructs();
    void convertStartsAfresh();
    void nestingIsBounded_data();
    void nestingIsBounded();
};

void TestOMMLEventReader::constructs_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");

    QTest::newRow("run") << paragraph(m("oMath", run("x"))) << "x";
    QTest::newRow("fraction") << paragraph(m("oMath", m("f", m("num", run("a")) + m("den", run("b")))))
                              << "(a)/(b)";
    QTest::newRow("fraction with an empty numerator")
        << paragraph(m("oMath", m("f", m("num") + m("den", run("b"))))) << "()/(b)";
    QTest::newRow("superscript") << paragraph(m("oMath", m("sSup", m("e", run("x")) + m("sup", run("2")))))
                                 << "x^(2)";
    QTest::newRow("base of two runs")
        << paragraph(m("oMath", m("sSup", m("e", run("x") + run("y")) + m("sup", run("2"))))) << "(xy)^(2)";
    QTest::newRow("base after other runs")
        << paragraph(m("oMath", run("a+") + m("sSup", m("e", m("f", m("num", run("1")) + m("den", run("2"))))
                                                               + m("sup", run("2")))))
        << "a+(1)/(2)^(2)";
    QTest::newRow("square root")
        << paragraph(m("oMath", radical("<m:degHide m:val=\"on\"/>", QString(), run("x")))) << "sr(x)";
    QTest::newRow("square root of two runs")
        << paragraph(m("oMath", radical("<m:degHide/>", QString(), run("x") + run("+1")))) << "sr(x+1)";
    QTest::newRow("root") << paragraph(m("oMath", radical(QString(), run("3"), run("x")))) << "(3)root(x)";
    QTest::newRow("degree shown") << paragraph(m("oMath", radical("<m:degHide m:val=\"off\"/>", run("3"), run("x"))))
                                  << "(3)root(x)";
    QTest::newRow("two equations") << paragraph(m("oMath", run("x")) + m("oMath", m("f", m("num", run("a"))
                                                                                       + m("den", run("b")))))
                                   << "x(a)/(b)";
    QTest::newRow("fenced") << paragraph(m("oMath", "<mfenced>" + run("x") + "</mfenced>")) << "(x)";
    QTest::newRow("fenced in double brackets")
        << paragraph(m("oMath", "<mfenced open=\"\u27E6\" close=\"\u27E7\">" + run("x") + "</mfenced>")) << "[|x|]";
    QTest::newRow("table") << paragraph(m("oMath", table({ { "a", "b" }, { "c", "d" } }))) << "a,c b,d ";
    QTest::newRow("short row has empty cells") << paragraph(m("oMath", table({ { "a", "b" }, { "c" } })))
                                               << "a,c b, ";
    // The radical leaves the in-radical flag set, so the end of the base pops
    // the superscript's entry, and the superscript's end finds only the
    // bottom entry: nothing is built, nothing is lost.
    QTest::newRow("radical without a body inside a base")
        << paragraph(m("oMath", m("sSup", m("e", m("rad", m("deg", run("3")))) + m("sup", run("2"))))) << "32";
    QTest::newRow("cut short") << paragraph(m("oMath", run("x"))).chopped(20) << "";
}

void TestOMMLEventReader::constructs()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    JTOMMLToJTEquation importer;
    QCOMPARE(read(importer, document), text);
}

void TestOMMLEventReader::convertStartsAfresh()
{
    JTOMMLToJTEquation importer;
    // A finished paragraph, then one cut short inside a fraction.
    read(importer, paragraph(m("oMath", run("x"))));
    read(importer, paragraph(m("oMath", run("a") + m("f", m("num", run("1")) + m("den", run("2"))))).chopped(40));
    importer.convert(QString());
    QCOMPARE(importer.eventText(), QString());
    QCOMPARE(read(importer, paragraph(m("oMath", run("y")))), QString("y"));
}

void TestOMMLEventReader::nestingIsBounded_data()
{
    QTest::addColumn<int>("fractions");
    QTest::addColumn<bool>("read");
    // Each fraction is two levels (f, num); oMathPara, oMath and the
    // innermost run with its text are four more.
    const int atLimit = (JTOMMLEventReader::MaxDepth - 4) / 2;
    QTest::newRow("at the limit") << atLimit << true;
    QTest::newRow("one fraction more") << atLimit + 1 << false;
    QTest::newRow("100,000 levels") << 50000 << false;
}

// Fractions nested in their numerators; past the limit the reader stops
// the reading with an error and delivers nothing. A hundred thousand levels
// end there at once.
void TestOMMLEventReader::nestingIsBounded()
{
    QFETCH(int, fractions);
    QFETCH(bool, read);
    const QString innermost = m("r", m("t", "1"));
    const QString content = QStringLiteral("<m:f><m:num>").repeated(fractions) + innermost
                            + (QStringLiteral("</m:num><m:den>") + innermost + QStringLiteral("</m:den></m:f>")).repeated(fractions);
    JTOMMLToJTEquation importer;
    QXmlStreamReader reader(paragraph(m("oMath", content)));
    while (!reader.atEnd()) {
        reader.readNext();
        importer.add(reader);
    }
    QCOMPARE(reader.hasError(), !read);
    QCOMPARE(importer.eventText().isEmpty(), !read);
}

JT_TEST_MAIN(TestOMMLEventReader)
#include "tst_ommleventreader.moc"
