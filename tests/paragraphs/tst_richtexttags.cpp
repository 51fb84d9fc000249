/*
 * Checks the readers that take apart Qt's HTML export of a text box. _extractTag pulls out one
 * element as its whole text, content and attributes. _splitTag cuts content into text pieces and
 * element pieces, and _getFont and _modifyFont turn a style attribute into a font and colour.
 * Table-driven slots test each reader on hand-written strings. The later slots build documents
 * with the TextBox fixture and read them as the renderer does: the body, then its "p" pieces, then
 * their "span" pieces, then each span's style applied over the body's font.
 */
#include "jttest.h"

#include "textboxfixture.h"

#include "paragraphs/jtrichtexttags.h"

using namespace ParagraphTest;

namespace {

// The "p" pieces of the body of an editor's HTML, as the renderer reads them.
QStringList paragraphsOf(QString html)
{
    // Index 1 of _extractTag's result is the element's content; index 0 is the whole element and
    // index 2 its attributes, as the extractTag rows show.
    QString content = _extractTag(html, QStringLiteral("body"), 0).at(1);
    // Pieces that begin with a line feed are left out, so the "\n" Qt writes between paragraphs
    // does not become a paragraph of its own.
    return _splitTag(content, QStringLiteral("p"));
}

// The pieces of one "p" piece, as a line reads them.
QStringList spansOf(QString paragraph)
{
    QString content = _extractTag(paragraph, QStringLiteral("p"), 0).at(1);
    return _splitTag(content, QStringLiteral("span"));
}

// Applies one span's style attribute over base, keeping neither family nor size, so a span with no
// font-size keeps the base's size. The default base is the default font in black, which is the
// colour reported for a span without its own "color:".
JTFontColor spanFormat(QString piece, JTFontColor base = {QFont(), QColor(Qt::black)})
{
    return _modifyFont(_extractTag(piece, QStringLiteral("span"), 0).at(2), base, false, false);
}

} // namespace

class TestRichTextTags : public QObject
{
    Q_OBJECT

private slots:
    void extractTag_data();
    void extractTag();
    void splitTag_data();
    void splitTag();
    void getFont_data();
    void getFont();
    void modifyFont_data();
    void modifyFont();
    void colourIsTheSpansOwn();
    void decodeEntities_data();
    void decodeEntities();
    void readsEditorParagraphsAndSpans();
    void readsEditorFormats();
    void editorEntitiesDecodeOnce();
    void familyRoundTrip_data();
    void familyRoundTrip();
    void qtHtmlGolden();
};

// Each row gives the text, the tag name, how many matching elements to skip, and the expected
// whole element, content and attributes. When no complete opening tag is found, the result is
// three null strings.
void TestRichTextTags::extractTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("expected");

    const QString span = QStringLiteral("<span style=\" color:#ff0000;\">x^(2)</span>");
    QTest::newRow("no element") << QStringLiteral("plain text") << "span" << 0
                                << QStringList{QString(), QString(), QString()};
    QTest::newRow("span") << QStringLiteral("a ") + span + QStringLiteral(" b") << "span" << 0
                          << QStringList{span, QStringLiteral("x^(2)"), QStringLiteral("style=\" color:#ff0000;\"")};
    QTest::newRow("first of two") << QStringLiteral("<p a=\"1\">one</p>\n<p a=\"2\">two</p>") << "p" << 0
                                  << QStringList{QStringLiteral("<p a=\"1\">one</p>"), QStringLiteral("one"),
                                                 QStringLiteral("a=\"1\"")};
    QTest::newRow("from skips the first") << QStringLiteral("<p a=\"1\">one</p>\n<p a=\"2\">two</p>") << "p" << 1
                                          << QStringList{QStringLiteral("<p a=\"2\">two</p>"), QStringLiteral("two"),
                                                         QStringLiteral("a=\"2\"")};
    QTest::newRow("no attributes") << QStringLiteral("<p>bare</p>") << "p" << 0
                                   << QStringList{QStringLiteral("<p>bare</p>"), QStringLiteral("bare"), QString()};
    // A missing closing tag is not a failure: the element and its content run to the end of the
    // text.
    QTest::newRow("unclosed runs to the end") << QStringLiteral("<p a=\"1\">open") << "p" << 0
                                              << QStringList{QStringLiteral("<p a=\"1\">open"), QStringLiteral("open"),
                                                             QStringLiteral("a=\"1\"")};
    // Without the '>' that ends the opening tag there is no element at all, unlike the unclosed
    // case above.
    QTest::newRow("no closing bracket") << QStringLiteral("<p a=\"1\"") << "p" << 0
                                        << QStringList{QString(), QString(), QString()};
}

void TestRichTextTags::extractTag()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(int, from);
    QFETCH(QStringList, expected);
    QCOMPARE(_extractTag(text, tag, from), expected);
}

// Rows check how content splits into text pieces and span pieces. Text between elements is kept as
// its own piece, adjacent elements produce no empty piece between them, and empty input gives an
// empty list.
void TestRichTextTags::splitTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const QString s1 = QStringLiteral("<span style=\" color:#ff0000;\">x</span>");
    const QString s2 = QStringLiteral("<span style=\" color:#0000ff;\">y</span>");
    QTest::newRow("text span text span") << QStringLiteral("a ") + s1 + QStringLiteral(" b ") + s2
                                         << QStringList{QStringLiteral("a "), s1, QStringLiteral(" b "), s2};
    QTest::newRow("line feed before the first span")
        << QStringLiteral("\n") + s1 + QStringLiteral(" b ") + s2 << QStringList{s1, QStringLiteral(" b "), s2};
    QTest::newRow("adjacent spans") << s1 + s2 << QStringList{s1, s2};
    QTest::newRow("no element") << QStringLiteral("just text") << QStringList{QStringLiteral("just text")};
    QTest::newRow("empty") << QString() << QStringList{};
    // The whole piece is left out, not only its leading line feed.
    QTest::newRow("begins with a line feed") << QStringLiteral("\nrest") << QStringList{};
    // The tag name must be followed by a blank, so "<spanx" stays text and is not read as a span.
    QTest::newRow("name must be followed by a blank")
        << QStringLiteral("<spanx a=\"1\">t</spanx>") << QStringList{QStringLiteral("<spanx a=\"1\">t</spanx>")};
    QTest::newRow("unclosed element") << QStringLiteral("a <span b=\"1\">x")
                                      << QStringList{QStringLiteral("a "), QStringLiteral("<span b=\"1\">x")};
}

void TestRichTextTags::splitTag()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(_splitTag(text, QStringLiteral("span")), expected);
}

// Rows cover how a style maps to a font. Weights 600 and 700 read as bold and 400 does not, only
// "italic" sets italic, and a size in px is ignored, leaving the default point size.
void TestRichTextTags::getFont_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    QTest::newRow("normal") << "style=\" font-family:'Cambria'; font-size:18pt; font-weight:400; font-style:normal;\""
                            << "Cambria" << 18.0 << false << false;
    QTest::newRow("weight 600 is bold")
        << "style=\" font-family:'Cambria'; font-size:13.5pt; font-weight:600; font-style:italic;\"" << "Cambria"
        << 13.5 << true << true;
    QTest::newRow("pixel size is not taken")
        << "style=\" font-family:'Arial'; font-size:20px; font-weight:700; font-style:normal;\"" << "Arial"
        << QFont().pointSizeF() << true << false;
    // A weight that is not a number is not bold, and "oblique" is not taken as italic.
    QTest::newRow("unreadable weight is not bold")
        << "style=\" font-family:'Arial'; font-size:9pt; font-weight:heavy; font-style:oblique;\"" << "Arial" << 9.0
        << false << false;
}

void TestRichTextTags::getFont()
{
    QFETCH(QString, style);
    QFETCH(QString, family);
    QFETCH(double, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // Qt writes sizes with a decimal point whatever the locale.
    for (const QString& locale : JTTest::testLocales()) {
        JTTest::ScopedLocale scoped(locale);
        const JTFontColor result = _getFont(style);
        QCOMPARE(result.font.family(), family);
        QCOMPARE(result.font.pointSizeF(), pointSize);
        QCOMPARE(result.font.bold(), bold);
        QCOMPARE(result.font.italic(), italic);
        // _getFont leaves the colour black in every row; colour is read per span by _modifyFont.
        QCOMPARE(result.color, QColor(Qt::black));
    }
}

// keepFamily and keepSize protect the base's family and size from the style. In these rows,
// keepFamily alone gives Arial at 24pt, both flags give Arial at 12pt, and keepSize alone gives
// Cambria at 24pt, so keepSize has an effect only together with keepFamily.
void TestRichTextTags::modifyFont_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("baseUnderlined");
    QTest::addColumn<bool>("keepFamily");
    QTest::addColumn<bool>("keepSize");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");

    const QString styled = QStringLiteral("style=\" font-family:'Cambria'; font-size:24pt; text-decoration: underline;\"");
    QTest::newRow("underline") << styled << false << false << false << "Cambria" << 24.0 << true << false;
    // Underline follows the style alone: a style with no underline clears an underline the base
    // had.
    QTest::newRow("no underline clears the base's")
        << "style=\" font-weight:600;\"" << true << false << false << "Arial" << 12.0 << false << false;
    QTest::newRow("keep family takes the size") << styled << false << true << false << "Arial" << 24.0 << true << false;
    QTest::newRow("keep both") << styled << false << true << true << "Arial" << 12.0 << true << false;
    QTest::newRow("keep size alone keeps nothing") << styled << false << false << true << "Cambria" << 24.0 << true
                                                   << false;
    QTest::newRow("line-through") << "style=\" text-decoration: underline line-through;\"" << false << false << false
                                  << "Arial" << 12.0 << true << true;
}

void TestRichTextTags::modifyFont()
{
    QFETCH(QString, style);
    QFETCH(bool, baseUnderlined);
    QFETCH(bool, keepFamily);
    QFETCH(bool, keepSize);
    QFETCH(QString, family);
    QFETCH(double, pointSize);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);

    // The base is dark green and always struck out. The rows therefore show that strike-out is
    // cleared unless the style says line-through, and that the base colour survives a style
    // without "color:".
    JTFontColor base{QFont(QStringLiteral("Arial"), 12), QColor(Qt::darkGreen)};
    base.font.setUnderline(baseUnderlined);
    base.font.setStrikeOut(true);
    const JTFontColor result = _modifyFont(style, base, keepFamily, keepSize);
    QCOMPARE(result.font.family(), family);
    QCOMPARE(result.font.pointSizeF(), pointSize);
    QCOMPARE(result.font.underline(), underline);
    QCOMPARE(result.font.strikeOut(), strikeOut);
    QCOMPARE(result.color, QColor(Qt::darkGreen));
}

// A highlighted span of the default text colour keeps the base colour: the
// tail of "background-color:" is not its colour.
void TestRichTextTags::colourIsTheSpansOwn()
{
    JTFontColor base{QFont(), QColor(Qt::black)};
    // Only a background is set, so the colour stays the base's black.
    QCOMPARE(_modifyFont(QStringLiteral("style=\" background-color:#00ff00;\""), base, false, false).color,
             QColor(Qt::black));
    QCOMPARE(_modifyFont(QStringLiteral("style=\" background-color:#00ff00; color:#ff0000;\""), base, false, false)
                 .color,
             QColor(QStringLiteral("#ff0000")));
    // The parameter search must match a whole property name, not the end of a longer one such as
    // background-color.
    QCOMPARE(_findFontParameter(QStringLiteral("background-color:#00ff00;"), QStringLiteral("color:"), 0), QString());

    // The same case through the editor: a highlighted, underlined run exports a background-color
    // but no color.
    QTextCharFormat highlighted;
    highlighted.setFontUnderline(true);
    highlighted.setBackground(QColor(QStringLiteral("#00ff00")));
    const QStringList spans = spansOf(paragraphsOf(TextBox().text(QStringLiteral("x"), highlighted).html()).at(0));
    QCOMPARE(spans.size(), 1);
    QCOMPARE(spanFormat(spans.at(0)).color, QColor(Qt::black));
}

// Decoding handles &quot;, &amp;, &gt; and &lt; in a single pass. An entity the user typed, which
// Qt writes with its ampersand escaped, therefore comes back as typed instead of being decoded
// twice. Unknown entities and a lone ampersand pass through unchanged.
void TestRichTextTags::decodeEntities_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");

    QTest::newRow("all four") << "&quot;a&quot; &amp; b &gt; c &lt; d" << "\"a\" & b > c < d";
    QTest::newRow("typed entity stays") << "&amp;lt;" << "&lt;";
    QTest::newRow("typed ampersand entity stays") << "&amp;amp;" << "&amp;";
    QTest::newRow("unknown entity") << "&nbsp;&" << "&nbsp;&";
    QTest::newRow("no entity") << "x^(2)" << "x^(2)";
}

void TestRichTextTags::decodeEntities()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(_decodeEntities(html), text);
}

void TestRichTextTags::readsEditorParagraphsAndSpans()
{
    TextBox editor;
    // Builds one paragraph of text, two coloured equations and more text, then a centred paragraph
    // and an empty right-aligned one.
    editor.text(QStringLiteral("a ")).equation(QStringLiteral("x^(2)"), QStringLiteral("#ff0000"));
    editor.equation(QStringLiteral("+1"), QStringLiteral("#0000ff")).text(QStringLiteral(" b"));
    editor.paragraph(Qt::AlignHCenter).text(QStringLiteral("second"));
    editor.paragraph(Qt::AlignRight);

    QStringList paragraphs = paragraphsOf(editor.html());
    QCOMPARE(paragraphs.size(), 3);
    // Alignment is read from the p element's attributes at index 2, not from its style.
    QVERIFY(_extractTag(paragraphs[1], QStringLiteral("p"), 0).at(2).contains(QLatin1String("align=\"center\"")));
    QVERIFY(_extractTag(paragraphs[2], QStringLiteral("p"), 0).at(2).contains(QLatin1String("align=\"right\"")));

    const QStringList spans = spansOf(paragraphs.at(0));
    // Plain text runs come out as bare pieces, while each equation is a span of its own.
    QCOMPARE(spans.size(), 4);
    QCOMPARE(spans.at(0), QStringLiteral("a "));
    QCOMPARE(spans.at(3), QStringLiteral(" b"));
    QString span = spans.at(1);
    QCOMPARE(_extractTag(span, QStringLiteral("span"), 0).at(1), QStringLiteral("x^(2)"));
    QCOMPARE(spanFormat(spans.at(1)).color, QColor(QStringLiteral("#ff0000")));
    QCOMPARE(spanFormat(spans.at(2)).color, QColor(QStringLiteral("#0000ff")));
    // Equation spans carry an underline as well as their colour.
    QVERIFY(spanFormat(spans.at(1)).font.underline());
    QVERIFY(spanFormat(spans.at(2)).font.underline());

    QCOMPARE(spansOf(paragraphs.at(1)), QStringList{QStringLiteral("second")});
    // An empty paragraph holds only a line break.
    QCOMPARE(spansOf(paragraphs.at(2)), QStringList{QStringLiteral("<br />")});
}

void TestRichTextTags::readsEditorFormats()
{
    QTextCharFormat boldItalic;
    boldItalic.setFontWeight(QFont::Bold);
    boldItalic.setFontItalic(true);
    // The family and size set here override those of the fixture's equation format, which still
    // gives the span its underline and colour.
    QTextCharFormat cambria = equationFormat(QStringLiteral("#008000"));
    cambria.setFontFamily(QStringLiteral("Cambria"));
    cambria.setFontPointSize(13.5);

    QString html = TextBox()
                             .text(QStringLiteral("bold\t"), boldItalic)
                             .text(QStringLiteral("y"), cambria)
                             .html();
    QString body = _extractTag(html, QStringLiteral("body"), 0).at(2);
    // The body's attributes give the base font that every span is read against: the fixture's
    // default of Times New Roman at 18pt.
    const JTFontColor base = _getFont(body);
    QCOMPARE(base.font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(base.font.pointSizeF(), 18.0);
    QVERIFY(!base.font.bold());

    const QStringList spans = spansOf(paragraphsOf(html).at(0));
    QCOMPARE(spans.size(), 2);
    QString first = spans.at(0);
    QCOMPARE(_extractTag(first, QStringLiteral("span"), 0).at(1), QStringLiteral("bold\t"));
    // Read over the base, a span that sets only weight and style keeps the base's family.
    const JTFontColor strong = spanFormat(spans.at(0), base);
    QVERIFY(strong.font.bold());
    QVERIFY(strong.font.italic());
    QVERIFY(!strong.font.underline());
    QCOMPARE(strong.font.family(), QStringLiteral("Times New Roman"));

    // The equation span's own family and 13.5pt size replace the base's, because keepFamily and
    // keepSize are false.
    const JTFontColor equation = spanFormat(spans.at(1), base);
    QVERIFY(equation.font.underline());
    QCOMPARE(equation.font.family(), QStringLiteral("Cambria"));
    QCOMPARE(equation.font.pointSizeF(), 13.5);
    QCOMPARE(equation.color, QColor(QStringLiteral("#008000")));
}

void TestRichTextTags::editorEntitiesDecodeOnce()
{
    const QStringList spans =
        spansOf(paragraphsOf(TextBox().text(QStringLiteral("a<b & \"c\" &lt;")).html()).at(0));
    QCOMPARE(spans.size(), 1);
    QCOMPARE(_decodeEntities(spans.at(0)), QStringLiteral("a<b & \"c\" &lt;"));
}

// Family names containing quotes, separators, entity-like text or property names, none of which
// the style parsing may cut short or misread.
void TestRichTextTags::familyRoundTrip_data()
{
    QTest::addColumn<QString>("family");

    QTest::newRow("double quote") << "My\"Font";
    QTest::newRow("apostrophe") << "O'Brien Sans";
    QTest::newRow("both quotes") << "Q'\"x\"";
    QTest::newRow("semicolon") << "A;B";
    QTest::newRow("apostrophe and semicolon") << "X';Y";
    QTest::newRow("comma") << "Serif, Bold";
    QTest::newRow("entity-like text") << "&lt;Amp&amp;";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Schrift \u00c4\u00df \u660e\u671d");
    // Property names inside a family are not the span's properties.
    QTest::newRow("property names") << "Underline line-through color:red font-size:9pt";
}

// A family set in the text box comes back exactly, from the body's style and
// from a span's, and leaves the span's other properties alone.
void TestRichTextTags::familyRoundTrip()
{
    QFETCH(QString, family);

    QTextCharFormat plain;
    plain.setFontFamily(family);
    // The text box's own font becomes the body's style, so _getFont reads the family from there;
    // the span below carries the family in its own style instead.
    QString html = TextBox(QFont(family, 18)).text(QStringLiteral("a")).html();
    QString body = _extractTag(html, QStringLiteral("body"), 0).at(2);
    const JTFontColor base = _getFont(body);
    QCOMPARE(base.font.family(), family);
    QCOMPARE(base.font.pointSizeF(), 18.0);

    const QStringList spans = spansOf(paragraphsOf(TextBox().text(QStringLiteral("a"), plain).html()).at(0));
    QCOMPARE(spans.size(), 1);
    // With an Arial 12pt base, the span takes only its family: size, underline, strike-out and
    // colour stay as the base gives them.
    const JTFontColor styled = spanFormat(spans.at(0), {QFont(QStringLiteral("Arial"), 12), QColor(Qt::black)});
    QCOMPARE(styled.font.family(), family);
    QCOMPARE(styled.font.pointSizeF(), 12.0);
    QVERIFY(!styled.font.underline());
    QVERIFY(!styled.font.strikeOut());
    QCOMPARE(styled.color, QColor(Qt::black));
}

// Qt 5.15's own HTML for a small document. When a Qt update changes this
// form, the readers above need a look.
void TestRichTextTags::qtHtmlGolden()
{
    TextBox editor;
    editor.text(QStringLiteral("a ")).equation(QStringLiteral("x^(2)"), QStringLiteral("#ff0000"));
    editor.paragraph(Qt::AlignHCenter).text(QStringLiteral("b"));
    const QString golden = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n"
        "</style></head><body style=\" font-family:'Times New Roman'; font-size:18pt; font-weight:400; "
        "font-style:normal;\">\n"
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
        "text-indent:0px;\">a <span style=\" text-decoration: underline; color:#ff0000;\">x^(2)</span></p>\n"
        "<p align=\"center\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; text-indent:0px;\">b</p></body></html>");
    // The whole string is compared, so any change in Qt's markup, spacing or property order fails
    // here before the readers are affected.
    QCOMPARE(editor.html(), golden);

    // The same readers run on the golden text: the line feeds after the body tag and between
    // paragraphs produce no pieces.
    const QStringList paragraphs = paragraphsOf(golden);
    QCOMPARE(paragraphs.size(), 2);
    const QStringList spans = spansOf(paragraphs.at(0));
    QCOMPARE(spans.size(), 2);
    QCOMPARE(spans.at(0), QStringLiteral("a "));
    QVERIFY(spanFormat(spans.at(1)).font.underline());
    QCOMPARE(spansOf(paragraphs.at(1)), QStringList{QStringLiteral("b")});
}

JT_TEST_MAIN(TestRichTextTags)
#include "tst_richtexttags.moc"
