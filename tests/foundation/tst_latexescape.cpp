// Outside text inside LaTeX: every special character stands for itself, in
// text mode and in math mode, in forms that pdflatex and MathJax both read,
// and a letter after an escape does not lengthen its command.

#include "jttest.h"

#include "foundation/jtlatexescape.h"

class TestLatexEscape : public QObject
{
    Q_OBJECT

private slots:
    void escapes_data();
    void escapes();
};

void TestLatexEscape::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("textMode");
    QTest::addColumn<QString>("mathMode");
    const QString plain = QString::fromUtf8("speed 5 µm/s°");
    QTest::newRow("plain text is unchanged") << plain << plain << plain;
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("groups, comments and parameters: a run of signs shares one formula")
        << "{a}%#$&_" << "\\{a\\}$\\%\\#$\\$$\\&\\_$" << "\\{a\\}\\%\\#\\$\\&\\_";
    QTest::newRow("backslash before a letter") << "\\x" << "$\\backslash{}$x" << "\\backslash{}x";
    QTest::newRow("scripts and the tie") << "a^b~c" << "a$\\hat{}$b$\\sim{}$c" << "a\\hat{}b\\sim{}c";
    QTest::newRow("signs the text font draws as other glyphs") << "a<|>b" << "a$<|>$b" << "a<|>b";
}

void TestLatexEscape::escapes()
{
    QFETCH(QString, text);
    QFETCH(QString, textMode);
    QFETCH(QString, mathMode);
    QCOMPARE(JTLatexText(text), textMode);
    QCOMPARE(JTLatexMathText(text), mathMode);
}

JT_TEST_MAIN(TestLatexEscape)
#include "tst_latexescape.moc"
