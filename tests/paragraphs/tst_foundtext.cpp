#include "jttest.h"

#include "paragraphs/jtfoundtext.h"

#include <QTextCursor>
#include <QTextDocument>

// The text that varuzodivo found in each paragraph: the parts of the ranges
// it underlines that were not underlined before, counted in the characters
// of the paragraph's line, which leaves out its line breaks.
class TestFoundText : public QObject
{
    Q_OBJECT

private slots:
    void foundText_data();
    void foundText();
    void quotesBesideUserEquations_data();
    void quotesBesideUserEquations();
};

using Ranges = QVector<QPair<int, int>>;

namespace {

// Writes `text` into the document: "_" before each underlined character,
// "\n" parts paragraphs, "|" is a line break.
void write(QTextDocument& document, const QString& text)
{
    QTextCursor cursor(&document);
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            cursor.insertBlock();
        else if (c == QLatin1Char('_'))
            cursor.insertText(text.at(++i), underlined);
        else
            cursor.insertText(c == QLatin1Char('|') ? QString(QChar(QChar::LineSeparator)) : QString(c),
                              QTextCharFormat());
    }
}

} // namespace

void TestFoundText::foundText_data()
{
    // The text, "_" before each underlined character; "\n" parts paragraphs,
    // "|" is a line break. The found text of each paragraph: "f" for each
    // character of its line that was found, "-" for the others.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("words") << "so x and y" << Ranges{{3, 2}, {9, 1}} << QStringList{"---ff----f"};
    QTest::newRow("underlined before") << "_x_=_1 and y" << Ranges{{0, 4}, {8, 2}} << QStringList{"---f----f"};
    QTest::newRow("inside an underline") << "so _x_,_ _y" << Ranges{{3, 4}} << QStringList{"-------"};
    QTest::newRow("across the end of a paragraph") << "a x\ny b" << Ranges{{2, 2}, {4, 2}} << QStringList{"--f", "ff-"};
    QTest::newRow("line breaks") << "a|b|(x, y)" << Ranges{{4, 3}, {7, 3}} << QStringList{"--ffffff"};
    QTest::newRow("line break found") << "x|y z" << Ranges{{0, 4}} << QStringList{"fff-"};
    QTest::newRow("stretches on several lines") << "so x|and y|z, w" << Ranges{{3, 1}, {9, 1}, {11, 1}, {14, 1}}
                                                << QStringList{"---f----ff--f"};
    QTest::newRow("past the end") << "so x" << Ranges{{3, 5}} << QStringList{"---f"};
    QTest::newRow("none") << "a\nb" << Ranges{} << QStringList{"-", "-"};
}

void TestFoundText::foundText()
{
    QFETCH(QString, text);
    QFETCH(Ranges, ranges);
    QFETCH(QStringList, found);
    QTextDocument document;
    write(document, text);
    const QVector<JTFoundText> paragraphs = JTFoundText::inDocument(document, ranges);
    QStringList read;
    for (int i = 0; i < paragraphs.size(); ++i) {
        const int length = found.value(i).size();
        QVector<bool> flags = paragraphs.at(i).within(0, length);
        if (flags.isEmpty())
            flags.resize(length);
        QString line;
        for (const bool flag : flags)
            line += flag ? QLatin1Char('f') : QLatin1Char('-');
        read << line;
    }
    QCOMPARE(read, found);
}

void TestFoundText::quotesBesideUserEquations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<Ranges>("kept");
    QTest::newRow("between marked equations") << "Type _x\"_y\" z" << Ranges{{5, 5}, {10, 2}}
                                              << Ranges{{5, 1}, {7, 1}, {9, 1}, {10, 2}};
    QTest::newRow("before a marked equation") << "\"_a_+_b\" is" << Ranges{{0, 6}} << Ranges{{1, 3}, {5, 1}};
    QTest::newRow("quotes of found text") << "so \"a\" x" << Ranges{{3, 4}} << Ranges{{3, 4}};
    QTest::newRow("past the end") << "_x\"" << Ranges{{0, 4}} << Ranges{{0, 1}, {2, 2}};
}

// A quote the detection would underline beside an equation the user marked
// stays the writer's mark.
void TestFoundText::quotesBesideUserEquations()
{
    QFETCH(QString, text);
    QFETCH(Ranges, ranges);
    QFETCH(Ranges, kept);
    QTextDocument document;
    write(document, text);
    QCOMPARE(JTFoundText::withoutQuotesBesideUserEquations(document, ranges), kept);
}

JT_TEST_MAIN(TestFoundText)
#include "tst_foundtext.moc"
