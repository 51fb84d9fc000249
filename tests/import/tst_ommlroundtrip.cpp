// The export and the import together: an equation's Office Math, put on the
// clipboard as another program would put it (no "<tarvik>" marker), comes
// back as linear text whose Office Math is the same. The spelling may
// differ: "x^2" returns as "x^(2)".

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

QString officeMathOf(const QString& text)
{
    JTEquation6 equation;
    JTEOptions options;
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
            { "[(a),(c)  (b),(d)  ]", "[a,c  b,d  ]" },
            { "x~=y", "x=~y" },
        };
        for (const QStringList& row : respelled)
            QTest::newRow(qPrintable(row.at(0))) << "C" << row.at(0) << row.at(1);
        QTest::newRow("comma decimal: limits") << "de_DE" << "int(0,5;1)x" << "int(0,5;1)x";
        QTest::newRow("comma decimal: matrix") << "de_DE" << "[(a);(c)  (b);(d)  ]" << "[a;c  b;d  ]";
        QTest::newRow("comma decimal: bounds") << "de_DE" << "x\\(i;j)" << "x\\(i;j)";
        QTest::newRow("comma decimal: fraction") << "de_DE" << "1,5/2" << "(1,5)/(2)";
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
