/*
 * Data-driven test of the wizard markup builders. markup_data builds each construct's text with
 * the builders and pairs it with the exact string expected, and markup compares the two row by
 * row. scientific_data lists mantissa, exponent, decimal and selection inputs for M::scientific,
 * and scientific runs each row under its locale. The separator argument shows up verbatim in the
 * output, so rows pass ampersand, comma or semicolon to check that it is honoured. The grid
 * builders are always given full-size input from matrixCells and fields, so empty trailing entries
 * are present as they would be from a dialog.
 */
#include "entry/jtewizardmarkup.h"
#include "jttest.h"

#include <QHash>

namespace M = JTEWizardMarkup;

namespace {

// Separators passed to the builders; the scientific rows use locales instead.
const QChar kAmpersand = QLatin1Char('&');
const QChar kComma = QLatin1Char(',');
const QChar kSemicolon = QLatin1Char(';');

// The eight columns of the matrix wizard, seven cells each, from the cells
// named "c" + row + column that the test fills; the others are empty.
QVector<QStringList> matrixCells(const QHash<QString, QString>& filled)
{
    // The outer list is column-major: columns[c][r] comes from the key "c" + r + c, so {"c10","3"}
    // lands in columns[0][1].
    QVector<QStringList> columns;
    for (int column = 0; column < 8; ++column) {
        QStringList cells;
        for (int row = 0; row < 7; ++row)
            cells << filled.value(QStringLiteral("c%1%2").arg(row).arg(column));
        columns << cells;
    }
    return columns;
}

// Seven entries of a column vector or five of a piecewise column, the
// given ones first.
QStringList fields(QStringList given, int count)
{
    // Pads with empty strings to count; a longer list is returned unchanged, not cut.
    while (given.size() < count)
        given << QString();
    return given;
}

} // namespace

class TestWizardMarkup : public QObject
{
    Q_OBJECT

private slots:
    // The markup is built when the row is added, so a throwing or crashing builder fails here
    // rather than in markup().
    void markup_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("expected");

        QTest::newRow("cell") << M::cell("x", kAmpersand, false) << "(x)";
        // The separator is written only when asked for and only before a non-empty cell; an empty
        // cell yields nothing at all (next row), while a blank is kept.
        QTest::newRow("cell after the first") << M::cell("x", kAmpersand, true) << "&(x)";
        QTest::newRow("empty cell, no separator") << M::cell("", kAmpersand, true) << "";
        QTest::newRow("cell of one blank") << M::cell(" ", kAmpersand, false) << "( )";

        // Cells are written column by column, each column closed by two blanks: column 0 holds 1
        // and 3, giving "(1)&(3)  ".
        QTest::newRow("matrix 2x2")
            << M::matrix(matrixCells({{"c00", "1"}, {"c01", "2"}, {"c10", "3"}, {"c11", "4"}}), kAmpersand)
            << "[(1)&(3)  (2)&(4)  ]";
        QTest::newRow("matrix one cell") << M::matrix(matrixCells({{"c00", "x"}}), kAmpersand) << "[(x)  ]";
        // The separator marks a row after the first, not a cell after one already written: row 0
        // is empty, yet "&" still comes before x.
        QTest::newRow("matrix below row 0") << M::matrix(matrixCells({{"c10", "x"}}), kAmpersand) << "[&(x)  ]";
        // With no filled cells no column trailer is written, only the brackets.
        QTest::newRow("matrix empty") << M::matrix(matrixCells({}), kAmpersand) << "[]";
        QTest::newRow("matrix blank cell") << M::matrix(matrixCells({{"c00", " "}}), kAmpersand) << "[( )  ]";
        // The empty cell at row 1 is skipped without its own separator, so a and c sit next to
        // each other.
        QTest::newRow("matrix empty cell closes up")
            << M::matrix(matrixCells({{"c00", "a"}, {"c20", "c"}}), kAmpersand) << "[(a)&(c)  ]";
        QTest::newRow("matrix empty column left out")
            << M::matrix(matrixCells({{"c00", "a"}, {"c02", "b"}}), kAmpersand) << "[(a)  (b)  ]";
        QTest::newRow("matrix ragged columns")
            << M::matrix(matrixCells({{"c00", "a"}, {"c10", "b"}, {"c20", "c"}, {"c01", "d"}}), kAmpersand)
            << "[(a)&(b)&(c)  (d)  ]";
        QTest::newRow("matrix with commas")
            << M::matrix(matrixCells({{"c00", "a"}, {"c01", "b"}, {"c10", "c"}, {"c11", "d"}}), kComma)
            << "[(a),(c)  (b),(d)  ]";

        // A column vector is one matrix column wrapped in parentheses.
        QTest::newRow("column vector") << M::columnVector(fields({"1", "2", "3"}, 7), kAmpersand)
                                       << "((1)&(2)&(3)  )";
        QTest::newRow("column vector below row 0") << M::columnVector(fields({"", "x"}, 7), kAmpersand)
                                                   << "(&(x)  )";
        QTest::newRow("column vector empty") << M::columnVector(fields({}, 7), kAmpersand) << "()";
        // Layout is "{  ", the functions joined by the separator, two blanks, the domains
        // likewise, two blanks, then "#"; an empty group drops out with its blanks, as the next
        // two rows show.
        QTest::newRow("piecewise")
            << M::piecewise(fields({"x^2", "2x"}, 5), fields({"x<0", "x>=0"}, 5), kAmpersand)
            << "{  (x^2)&(2x)  (x<0)&(x>=0)  #";
        QTest::newRow("piecewise empty") << M::piecewise(fields({}, 5), fields({}, 5), kAmpersand) << "{  #";
        QTest::newRow("piecewise domains only") << M::piecewise(fields({}, 5), fields({"x<0"}, 5), kAmpersand)
                                                << "{  (x<0)  #";
        QTest::newRow("piecewise with semicolons")
            << M::piecewise(fields({"x", "-x"}, 5), fields({"x>0", "x<0"}, 5), kSemicolon)
            << "{  (x);(-x)  (x>0);(x<0)  #";

        QTest::newRow("integral") << M::integral("0", "1", kComma) << "int(0,1)";
        QTest::newRow("integral empty") << M::integral("", "", kComma) << "int(,)";
        // Field text is copied verbatim even when it contains the separator, so "a,b" plus "c"
        // reads as three items.
        QTest::newRow("integral verbatim") << M::integral("a,b", "c", kComma) << "int(a,b,c)";
        QTest::newRow("integral, comma decimals") << M::integral("0", "1", kSemicolon) << "int(0;1)";
        QTest::newRow("limit") << M::limit("x", "0") << "lim(x->0)";
        QTest::newRow("limit empty") << M::limit("", "") << "lim(->)";
        QTest::newRow("root") << M::nthRoot("3", "x") << "(3)root(x)";
        QTest::newRow("root empty") << M::nthRoot("", "") << "()root()";

        QTest::newRow("sum") << M::sum("i=1", "10", kComma) << "sigma(i=1,10)";
        QTest::newRow("product") << M::product("i=1", "10", kComma) << "product(i=1,10)";
        QTest::newRow("sum empty") << M::sum("", "", kComma) << "sigma(,)";
        QTest::newRow("product empty") << M::product("", "", kComma) << "product(,)";
        QTest::newRow("sum, comma decimals") << M::sum("i=1", "10", kSemicolon) << "sigma(i=1;10)";

        QTest::newRow("bounds") << M::bounds("x^2", "0", "1", kComma) << "[x^2]0,1";
        QTest::newRow("bounds empty") << M::bounds("", "", "", kComma) << "[],";
        QTest::newRow("bounds verbatim") << M::bounds("F(x)", "a,b", "c", kComma) << "[F(x)]a,b,c";
        QTest::newRow("bounds, comma decimals") << M::bounds("x^2", "0", "1", kSemicolon) << "[x^2]0;1";
        QTest::newRow("derivative") << M::derivativeAtPoint("x^2", "x=3") << "d/dx x^2 @(x=3)";
        // The function is placed between fixed blanks, so an empty one leaves two spaces before
        // "@".
        QTest::newRow("derivative untouched") << M::derivativeAtPoint("", "x=") << "d/dx  @(x=)";
        QTest::newRow("derivative point emptied") << M::derivativeAtPoint("f", "") << "d/dx f @()";

        QTest::newRow("combination") << M::combinationOrPermutation("4", "C", "2") << "4C2";
        QTest::newRow("permutation") << M::combinationOrPermutation("n", "P", "r") << "nPr";
        // The letter is always written; each number is simply concatenated, blanks included.
        QTest::newRow("combination empty") << M::combinationOrPermutation("", "C", "") << "C";
        QTest::newRow("combination first only") << M::combinationOrPermutation("5", "C", "") << "5C";
        QTest::newRow("combination second only") << M::combinationOrPermutation("", "C", "3") << "C3";
        QTest::newRow("combination blank kept") << M::combinationOrPermutation("4 ", "C", "2") << "4 C2";
    }

    void markup()
    {
        QFETCH(QString, markup);
        QFETCH(QString, expected);
        QCOMPARE(markup, expected);
    }

    void scientific_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("mantissa");
        QTest::addColumn<QString>("exponent");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("expected");

        // Rows with empty mantissa and exponent fields, where the decimal doubles as the
        // selection, so a failed conversion must give back that same text.
        const auto row = [](const char* name, const char* locale, const char* decimal, const char* expected) {
            QTest::newRow(name) << locale << "" << "" << decimal << decimal << expected;
        };
        row("12345", "C", "12345", "1.2345E4");
        row("0.00052", "C", "0.00052", "5.2E-4");
        row("1000", "C", "1000", "1E3");
        row("5", "C", "5", "5E0");
        // 1234567.89 gives mantissa 1.23456789, rounded to six decimals as 1.234568.
        row("six digits", "C", "1234567.89", "1.234568E6");
        // The decimal field is evaluated, not just parsed: 1/8 is 0.125, written 1.25E-1.
        row("fraction", "C", "1/8", "1.25E-1");
        // The exponent is chosen before rounding: 9999999.9 has exponent 6 and its mantissa
        // 9.9999999 rounds to 10, so the result is 10E6, not 1E7.
        row("rounded up to ten", "C", "9999999.9", "10E6");
        row("negative", "C", "-12345", "-1.2345E4");
        row("negative below one", "C", "-0.00052", "-5.2E-4");
        // Under de_DE the mantissa is written with a decimal comma.
        row("12345, comma decimals", "de_DE", "12345", "1,2345E4");
        row("0,00052", "de_DE", "0,00052", "5,2E-4");
        // Nothing that converts: the selection is put back as it was.
        row("zero", "C", "0", "0");
        row("not a number", "C", "abc", "abc");
        row("infinite", "C", "1/0", "1/0");
        row("too large to read", "C", "1E400", "1E400");
        row("power of ten underflows", "C", "5E-324", "5E-324");

        // With every input empty a default example is returned.
        QTest::newRow("all empty") << "C" << "" << "" << "" << "" << "1.2E5";
        QTest::newRow("all emptied, selection kept") << "C" << "" << "" << "" << "42" << "42";
        // A typed decimal that does not convert gives back the selection, which here is empty.
        QTest::newRow("zero typed, nothing selected") << "C" << "" << "" << "0" << "" << "";
        QTest::newRow("not a number typed") << "C" << "" << "" << "x" << "" << "";
        // Mantissa and exponent fields are joined around "E" verbatim, without conversion, even
        // when one is empty.
        QTest::newRow("mantissa only") << "C" << "3" << "" << "" << "" << "3E";
        QTest::newRow("exponent only") << "C" << "" << "5" << "" << "" << "E5";
        // Any filled mantissa or exponent field takes precedence over the decimal field.
        QTest::newRow("fields win over the decimal") << "C" << "2.5" << "-3" << "12345" << "12345" << "2.5E-3";
        QTest::newRow("blanks kept") << "C" << " 2" << "3 " << "" << "" << " 2E3 ";
    }

    void scientific()
    {
        QFETCH(QString, locale);
        QFETCH(QString, mantissa);
        QFETCH(QString, exponent);
        QFETCH(QString, decimal);
        QFETCH(QString, selection);
        QFETCH(QString, expected);
        // The row's locale is applied around the call; as the de_DE rows show, it decides the
        // decimal separator that is read and written.
        JTTest::ScopedLocale scoped(locale);
        QCOMPARE(M::scientific(mantissa, exponent, decimal, selection), expected);
    }
};

JT_TEST_MAIN(TestWizardMarkup)
#include "tst_wizardmarkup.moc"
