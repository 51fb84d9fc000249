// Concatenations build each string in one allocation: the markup of a
// construct holds the markup of everything inside it.
#define QT_USE_QSTRINGBUILDER

#include "export_omml/jteommlwriter.h"

#include "foundation/jtc.h"
#include "foundation/jtmarkup.h"
#include "model/jteexportrow.h"
#include "model/jtematrixgrid.h"
#include "model/jtetoken.h"
#include "options/jteoptions.h"

namespace {

const QLatin1String ControlProperties("<m:ctrlPr></m:ctrlPr>");
const QLatin1String UprightProperties("<m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>");
// Normal text marked literal: the quoted text of an equation, which the
// import tells from the normal text of a paragraph's prose.
const QLatin1String QuotedTextProperties("<m:rPr><m:lit/><m:nor/></m:rPr>");
const QChar InvisiblePlus(0x2064);
// An arc over the content: the combining inverted breve.
const QChar ArcAccent(0x0311);

QString run(const QString& content)
{
    return QLatin1String("<m:r>") + content + QLatin1String("</m:r>");
}

QString bold(const QString& content)
{
    return QLatin1String("<b>") + content + QLatin1String("</b>");
}

// An option that selects a form, read from an old document perhaps: a value
// outside 0..last counts as 0, so nothing of the token is lost.
int formOption(int value, int last)
{
    return value >= 0 && value <= last ? value : 0;
}

// The Office Math character of a bracket as the linear text writes it: the
// double square brackets "[|" and "|]", and the bars "|[" and "]|" that
// stand apart from their contents.
QString bracketCharacter(const QString& bracket)
{
    if (bracket == QLatin1String("[|"))
        return QString(QChar(0x27E6));
    if (bracket == QLatin1String("|]"))
        return QString(QChar(0x27E7));
    if (bracket == QLatin1String("|[") || bracket == QLatin1String("]|"))
        return QStringLiteral("|");
    return bracket;
}

// The double-struck capital for the character that stands for it; none for
// any other text.
QString doubleStruckLetter(const QString& text)
{
    if (text.size() != 1)
        return QString();
    switch (text.at(0).unicode()) {
    case 0x2102:
        return QStringLiteral("C");
    case 0x2124:
        return QStringLiteral("Z");
    case 0x211D:
        return QStringLiteral("R");
    case 0x2115:
        return QStringLiteral("N");
    case 0x211A:
        return QStringLiteral("Q");
    }
    return QString();
}

} // namespace

JTEOMMLWriter::JTEOMMLWriter(const JTEOptions& options, int& formatIndex, const QList<JTFontColor>& formats,
                             double scale)
    : options(options), formatIndex(formatIndex), formats(formats), scale(scale)
{
}

QString JTEOMMLWriter::row(const JTETokenList& tokens, const QString& prefix, const QString& suffix, int depth)
{
    if (depth > JTE_MAX_NESTING_DEPTH)
        return prefix + suffix;
    return JTEExportRow::walk(tokens, prefix, suffix, JTEExportRow::Style(),
                              [this, depth](const JTEToken& t, const QString& preceding, bool& consumed) {
                                  return token(t, preceding, consumed, depth);
                              });
}

QString JTEOMMLWriter::styled(const JTEToken& t, const QString& content)
{
    if (t.formatIndex == -1)
        return content;
    return styleStart(t, false) + content + styleEnd(t);
}

QString JTEOMMLWriter::token(const JTEToken& t, const QString& preceding, bool& consumed, int depth)
{
    consumed = false;
    // A group's scripts and a matrix's cells are written token by token, not
    // through row(), so the bound is checked here too.
    if (depth > JTE_MAX_NESTING_DEPTH)
        return QString();
    const int inner = depth + 1;
    const auto text = [&t] { return JTMarkupText(t.text); };
    const auto plainRun = [&](const QString& content) { return styled(t, run(content)); };
    const auto body = [&](const JTETokenList& list) {
        return row(list, QStringLiteral("<m:r>"), QStringLiteral("</m:r>"), inner);
    };

    switch (t.type) {
    case TK_NOSPACE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_PARAMETER:
    case TK_ABS:
    case TK_DELTA:
    case TK_EQUATIONMARKER:
        return QString();
    case TK_ERROR:
        // The parser leaves this kind only as the gap of a mixed numeral,
        // where nothing is drawn: the invisible plus that joins a whole
        // number to its fraction.
        return plainRun(QString(InvisiblePlus));
    case TK_OPEN:
    case TK_CLOSE:
        // A bracket without a partner is drawn as its text.
        return t.text.isEmpty() ? QString() : plainRun(text());
    case TK_TAB:
        return plainRun(QStringLiteral("\t"));
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CELLSEPARATOR:
        break;
    case TK_NUMBER:
        return plainRun(JTMarkupText(QString(t.text).replace(QLatin1Char('.'), locale.decimalPoint)));
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_RAW:
    case TK_VARIABLE:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_LITERAL:
    case TK_EQUATIONNUMBER:
        return plainRun(text());
    case TK_MULTIPLY:
        // Chosen here, not read from the token, whose text changes only
        // when the equation is measured.
        return plainRun(options.multiplySign());
    case TK_QUOTED:
        // Normal text, as word processors mark text in an equation.
        // Measuring takes the quotation marks out of the text; the export
        // does not depend on whether the equation was drawn first.
        return plainRun(QuotedTextProperties + JTMarkupText(QString(t.text).remove(QLatin1Char('"'))));
    case TK_SEPARATOR:
        return plainRun(QString(locale.listSeparator));
    case TK_ADD:
        return plainRun(QStringLiteral("+"));
    case TK_SUBTRACT:
        return plainRun(QStringLiteral("-"));
    case TK_DIVIDE:
        return plainRun(QStringLiteral("/"));
    case TK_SPACE:
        return plainRun(QStringLiteral("&nbsp;"));
    case TK_EQUAL:
        return plainRun(QStringLiteral("="));
    case TK_GREATER:
        // As character references, which a reader takes for the sign alone;
        // the entities read as the sign and a blank.
        return plainRun(QStringLiteral("&#62;"));
    case TK_LESS:
        return plainRun(QStringLiteral("&#60;"));
    case TK_GREEK:
        return styled(t, QLatin1String("<span>") + run(UprightProperties + text()) + QLatin1String("</span>"));
    case TK_DEGREE:
        return plainRun(UprightProperties + text());
    case TK_DOUBLESTRUCK:
        return plainRun(QLatin1String("<m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/></m:rPr>")
                        + doubleStruckLetter(t.text));
    case TK_MTEXTRASYMBOL:
        return styled(t, extraSymbol(t));
    case TK_CODEDRAW2:
        return operatorWord(t, preceding, consumed, inner);
    case TK_MATRIX:
        return matrix(t, inner);
    case TK_BRACKETS:
        return brackets(t, inner);
    case TK_POWER:
        consumed = true;
        return styled(t, row(t.exponent(), QLatin1String("<m:sSup><m:e>") + preceding + QLatin1String("</m:e><m:sup><m:r>"),
                             QStringLiteral("</m:r></m:sup></m:sSup>"), inner));
    case TK_SUBSCRIPT:
        consumed = true;
        return styled(t, row(t.subscript(), QLatin1String("<m:sSub><m:e>") + preceding + QLatin1String("</m:e><m:sub><m:r>"),
                             QStringLiteral("</m:r></m:sub></m:sSub>"), inner));
    case TK_ARCSINCOSTAN:
        return styled(t, QLatin1String("<m:sSup><m:e>") + JTMarkupText(t.text.left(3))
                             + QLatin1String("</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>"));
    case TK_SQRT:
        return styled(t, row(t.radicand(),
                             QStringLiteral("<m:rad><m:radPr><m:degHide m:val=\"on\"/></m:radPr><m:deg></m:deg><m:e><m:r>"),
                             QStringLiteral("</m:r></m:e></m:rad>"), inner));
    case TK_ROOT:
        return styled(t, row(t.radicand(),
                             QLatin1String("<m:rad><m:radPr></m:radPr><m:deg>") + body(t.rootIndex())
                                 + QLatin1String("</m:deg><m:e><m:r>"),
                             QStringLiteral("</m:r></m:e></m:rad>"), inner));
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (t.numerator().IsEmpty())
            return styled(t, QString());
        return styled(t, QLatin1String("<m:f><m:num>") + body(t.numerator()) + QLatin1String("</m:num><m:den>")
                             + body(t.denominator()) + QLatin1String("</m:den></m:f>"));
    case TK_COLUMN:
        return styled(t, column(t, inner));
    case TK_PERMUTATION:
        return selection(t, QLatin1Char('P'), inner);
    case TK_COMBINATION:
        return selection(t, QLatin1Char('C'), inner);
    case TK_MODIFIER:
        return modifier(t, inner);
    case TK_ABVECTOR:
        return styled(t, capitalsVector(t));
    case TK_LCVECTOR:
        return styled(t, letterVector(t));
    case TK_IVRIGHT:
        return styled(t, accent(t, QChar(0x20D7), body(t.argument())));
    case TK_IVLEFT:
        return styled(t, accent(t, QChar(0x20D6), body(t.argument())));
    case TK_IVBOTH:
        return styled(t, accent(t, QChar(0x20E1), body(t.argument())));
    case TK_ARC:
        return styled(t, row(t.argument(), QLatin1String("<m:acc><m:accPr><m:chr m:val=\"") + ArcAccent
                                               + QLatin1String("\"/></m:accPr><m:e><m:r>"),
                             QStringLiteral("</m:r></m:e></m:acc>"), inner));
    case TK_LONGDIV:
        return styled(t, longDivision(t, inner));
    }
    return QStringLiteral("<m:r>Confused</m:r>");
}

QString JTEOMMLWriter::styleStart(const JTEToken& t, bool scaled)
{
    if (t.formatIndex == -1)
        return QString();
    formatIndex = t.formatIndex;
    return scaled ? makeSpan(t, true).opening : span(t).opening;
}

QString JTEOMMLWriter::styleEnd(const JTEToken& t)
{
    if (t.formatIndex == -1)
        return QString();
    return span(t).closing;
}

const JTEOMMLWriter::StyleSpan& JTEOMMLWriter::span(const JTEToken& t)
{
    // Unscaled, the font and colour follow from the format and the kind the
    // token takes its style from alone, and a row's tokens share a few
    // formats.
    const quint64 key = quint64(quint32(t.formatIndex)) << 32 | quint32(t.styleKind(options));
    auto found = spans.find(key);
    if (found == spans.end())
        found = spans.insert(key, makeSpan(t, false));
    return found.value();
}

JTEOMMLWriter::StyleSpan JTEOMMLWriter::makeSpan(const JTEToken& t, bool scaled) const
{
    const JTFontColor style = t._fontColor(options, formats, scaled);
    const bool bold = style.font.weight() > 57;
    const bool italic = style.font.style() != QFont::StyleNormal;
    // The family the text was given, not the one its kind is drawn in (a
    // letter in Times New Roman, a sign in Cambria Math): the editor draws
    // the same from it, and text read back keeps one family where it had
    // one.
    const bool given = t.formatIndex >= 0 && t.formatIndex < formats.size();
    const QString family = given ? formats.at(t.formatIndex).font.family() : style.font.family();
    StyleSpan span;
    if (bold)
        span.opening += QLatin1String("<b>");
    if (italic)
        span.opening += QLatin1String("<i>");
    // CSS lengths take "." whatever the locale.
    span.opening += QLatin1String("<span style='font-size:") + JTCssNumber(style.font.pointSizeF() / scale)
                    + QLatin1String("pt;font-family:\"") + JTStyleFamily(family) + QLatin1String("\";");
    if (style.color.rgb() != QColor(Qt::black).rgb())
        span.opening += QLatin1String("color:") + style.color.name() + QLatin1Char(';');
    span.opening += QLatin1String("'>");
    span.closing = QStringLiteral("</span>");
    if (italic)
        span.closing += QLatin1String("</i>");
    if (bold)
        span.closing += QLatin1String("</b>");
    return span;
}

bool JTEOMMLWriter::isNumberFraction(const JTEToken& t)
{
    const auto loneNumberInGroup = [](const JTETokenList& operand) {
        const JTEToken* group = operand.GetAt(0);
        return group && group->contents().Count() == 1 && group->contents().TokenAt(0) == TK_NUMBER;
    };
    return t.type == TK_FRACTION && loneNumberInGroup(t.numerator()) && loneNumberInGroup(t.denominator());
}

QString JTEOMMLWriter::controlProperties(const JTEToken& t)
{
    return styled(t, ControlProperties);
}

QString JTEOMMLWriter::accent(const JTEToken& t, QChar character, const QString& body)
{
    return QLatin1String("<m:acc><m:accPr><m:chr m:val=\"") + character + QLatin1String("\"/>")
           + controlProperties(t) + QLatin1String("</m:accPr><m:e>") + body + QLatin1String("</m:e></m:acc>");
}

QString JTEOMMLWriter::brackets(const JTEToken& t, int depth)
{
    const JTETokenList& scripts = t.groupScripts();
    const bool hasScripts = scripts.Count() == 2;
    const bool barred = t.modifier == 4;
    QString out = styleStart(t, false);
    if (hasScripts) {
        out += QLatin1String("<m:sSubSup><m:sSubSupPr>") + controlProperties(t)
               + QLatin1String("</m:sSubSupPr><m:e>") + styleStart(t, false);
    }
    if (barred) {
        out += QLatin1String("<m:acc><m:accPr><m:chr m:val=\"") + QChar(0x0305) + QLatin1String("\"/>")
               + controlProperties(t) + QLatin1String("</m:accPr><m:e>");
    }

    // The text is "opening,closing"; the comma alone is a group without
    // brackets.
    const QString& kinds = t.text;
    if (kinds == QLatin1String(",")) {
        out += row(t.contents(), QStringLiteral("<m:r>"), QStringLiteral("</m:r>"), depth);
    } else {
        const int comma = kinds.indexOf(QLatin1Char(','));
        const QString opening = comma < 0 ? QString() : kinds.left(comma);
        const QString closing = comma < 0 ? QString() : kinds.mid(comma + 1);
        // The mark "#" closes a group with nothing drawn (a piecewise
        // function), and so does the end of a group left open (the opening
        // bracket of "(A|B)", whose bar pairs with the closing one): no
        // closing character, as word processors write one. A group left
        // open has a blank separator, which a delimiter of one part never
        // draws, so that the import tells it from a group closed by "#"; as
        // its closing character an office suite would read the blank as no
        // closing at all and drop everything after the group.
        const bool leftOpen = comma >= 0 && closing.isEmpty();
        const QString closingCharacter = closing == QLatin1String("#") ? QString() : bracketCharacter(closing);
        out += delimiters(t, bracketCharacter(opening), closingCharacter, depth,
                          leftOpen ? QStringLiteral(" ") : QString());
    }

    if (barred)
        out += QLatin1String("</m:e></m:acc>");
    if (hasScripts) {
        const auto script = [&](int i) {
            bool consumed = false;
            return token(*scripts.GetAt(i), QString(), consumed, depth);
        };
        out += styleEnd(t) + QLatin1String("</m:e><m:sub>") + script(1) + QLatin1String("</m:sub><m:sup>")
               + script(0) + QLatin1String("</m:sup></m:sSubSup>");
    }
    out += styleEnd(t);
    return out;
}

QString JTEOMMLWriter::delimiters(const JTEToken& t, const QString& opening, const QString& closing, int depth,
                                  const QString& separator)
{
    // The schema orders the separator between the two brackets.
    const QString separatorProperty =
        separator.isNull() ? QString() : QLatin1String("<m:sepChr m:val=\"") + separator + QLatin1String("\"/>");
    QString prefix = QLatin1String("<m:d><m:dPr>") + styleStart(t, false) + QLatin1String("<m:begChr m:val=\"")
                     + JTMarkupAttribute(opening) + QLatin1String("\"/>") + separatorProperty
                     + QLatin1String("<m:endChr m:val=\"") + JTMarkupAttribute(closing) + QLatin1String("\"/>")
                     + ControlProperties + styleEnd(t) + QLatin1String("</m:dPr><m:e>");
    return row(t.contents(), prefix, QStringLiteral("</m:e></m:d>"), depth);
}

QString JTEOMMLWriter::column(const JTEToken& t, int depth)
{
    if (t.columnCell().IsEmpty())
        return QString();
    QString out = QStringLiteral("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/>"
                                 "</m:mcPr></m:mc></m:mcs></m:mPr>");
    const auto cell = [&](const JTETokenList& cell) {
        out += QLatin1String("<m:mr><m:e>") + row(cell, QStringLiteral("<m:r>"), QStringLiteral("</m:r>"), depth)
               + QLatin1String("</m:e></m:mr>");
    };
    // Each column token holds one cell and the rest of the column: a further
    // column token, or the last cell itself. A cell left empty ends the
    // column.
    const JTEToken* current = &t;
    while (!current->columnCell().IsEmpty()) {
        cell(current->columnCell());
        const JTETokenList& rest = current->columnRest();
        if (rest.IsEmpty())
            break;
        if (rest.TokenAt(0) != TK_COLUMN) {
            cell(rest);
            break;
        }
        current = rest.GetAt(0);
    }
    out += QLatin1String("</m:m>");
    return out;
}

QString JTEOMMLWriter::selection(const JTEToken& t, QChar letter, int depth)
{
    const auto properties = [&] { return controlProperties(t); };
    const auto styledLetter = [&]() -> QString { return styled(t, bold(QString(letter))); };
    const auto operand = [&](const JTETokenList& list) {
        return row(list, QStringLiteral("<m:r>"), QStringLiteral("</m:r>"), depth);
    };
    // The letter with the size of the selection as its subscript.
    const auto lettered = [&]() -> QString {
        return QLatin1String("<m:sSub><m:sSubPr>") + properties() + QLatin1String("</m:sSubPr><m:e>") + styledLetter()
               + QLatin1String("</m:e><m:sub>") + operand(t.selectionSize()) + QLatin1String("</m:sub></m:sSub>");
    };
    // The pool before the letter, below or above; the other script holds
    // a blank. The schema orders the pre-script's sub before its sup.
    const auto preScript = [&](const QString& sub, const QString& sup) -> QString {
        return QLatin1String("<m:sPre><m:sPrePr>") + properties() + QLatin1String("</m:sPrePr><m:sub>") + sub
               + QLatin1String("</m:sub><m:sup>") + sup + QLatin1String("</m:sup><m:e>") + lettered()
               + QLatin1String("</m:e></m:sPre>");
    };
    switch (options.PermCombStyle) {
    case 1:
        return preScript(operand(t.selectionPool()), QStringLiteral("&nbsp;"));
    case 2:
        return preScript(QStringLiteral("&nbsp;"), operand(t.selectionPool()));
    }
    return QLatin1String("<m:sSubSup><m:sSubSupPr>") + properties() + QLatin1String("</m:sSubSupPr><m:e>")
           + styledLetter() + QLatin1String("</m:e><m:sub>") + operand(t.selectionSize())
           + QLatin1String("</m:sub><m:sup>") + operand(t.selectionPool()) + QLatin1String("</m:sup></m:sSubSup>");
}

QString JTEOMMLWriter::modifier(const JTEToken& t, int depth)
{
    const auto body = [&] { return row(t.argument(), QStringLiteral("<m:r>"), QStringLiteral("</m:r>"), depth); };
    if (t.text == QLatin1String("_"))
        return accent(t, QChar(0x0305), body());
    if (t.text == QLatin1String("^^")) {
        // An accent without a character: a circumflex.
        return QLatin1String("<m:acc><m:accPr>") + controlProperties(t) + QLatin1String("</m:accPr><m:e>") + body()
               + QLatin1String("</m:e></m:acc>");
    }
    if (t.text == QLatin1String(":"))
        return accent(t, QChar(0x0307), body());
    if (t.text == QLatin1String("::"))
        return accent(t, QChar(0x0308), body());
    return QString();
}

QString JTEOMMLWriter::capitalsVector(const JTEToken& t)
{
    const QString letters = JTMarkupText(t.text.left(1) + t.text.right(1));
    switch (formOption(options.DoubleCaps, 3)) {
    case 1:
        return accent(t, QChar(0x20D7), letters);
    case 2:
        return accent(t, QChar(0x0305), letters);
    case 3:
        return accent(t, QChar(0x20E1), letters);
    }
    return run(letters);
}

QString JTEOMMLWriter::letterVector(const JTEToken& t)
{
    const QString letter = bold(JTMarkupText(t.text));
    switch (formOption(options.DisplayVect, 3)) {
    case 1:
        // The position below is the default; it is written all the same, as
        // some readers drop a bar that does not state it.
        return QLatin1String("<m:bar><m:barPr><m:pos m:val=\"bot\"/>") + controlProperties(t)
               + QLatin1String("</m:barPr><m:e>") + letter + QLatin1String("</m:e></m:bar>");
    case 2:
        return accent(t, QChar(0x0330), letter);
    case 3:
        return accent(t, QChar(0x20D7), letter);
    }
    return run(letter);
}

QString JTEOMMLWriter::extraSymbol(const JTEToken& t)
{
    // The keyword tables store the characters themselves; older trees hold
    // the letters "l" and "m" that stand for them.
    if (t.text == QLatin1String("l") || t.text == QString(QChar(0x2113)))
        return QStringLiteral("<m:r><m:rPr><m:scr m:val=\"script\"/><m:sty m:val=\"i\"/></m:rPr>l</m:r>");
    if (t.text == QLatin1String("m") || t.text == QString(QChar(0x2213)))
        return run(QString(QChar(0x2213)));
    return QString();
}

QString JTEOMMLWriter::operatorWord(const JTEToken& t, const QString& preceding, bool& consumed, int depth)
{
    const QString& word = t.text;
    if (word == QLatin1String("lim"))
        return limit(t, depth);
    if (word == QLatin1String("int"))
        return nary(t, options.IntegralStyle == 1 ? QStringLiteral("undOvr") : QStringLiteral("subSup"), QChar(), depth);
    if (word == QLatin1String("sigma") || word == QLatin1String("sum"))
        return nary(t, QStringLiteral("undOvr"), QChar(0x2211), depth);
    if (word == QLatin1String("product"))
        return nary(t, QStringLiteral("undOvr"), QChar(0x220F), depth);
    if (word == QLatin1String("box"))
        return borderBox(t, QString(), depth);
    if (word == QLatin1String("so")) {
        // Struck out: a box with its four sides hidden and a horizontal
        // stroke.
        return borderBox(t,
                         QStringLiteral("<m:hideTop m:val=\"on\"/><m:hideBot m:val=\"on\"/><m:hideLeft m:val=\"on\"/>"
                                        "<m:hideRight m:val=\"on\"/><m:strikeH m:val=\"on\"/>"),
                         depth);
    }
    if (word == QLatin1String("@")) {
        consumed = true;
        return evaluationBar(t, preceding, depth);
    }
    return QString();
}

QString JTEOMMLWriter::limit(const JTEToken& t, int depth)
{
    QString out = QLatin1String("<m:limLow><m:limLowPr>") + controlProperties(t) + QLatin1String("</m:limLowPr><m:e>");
    // "lim" is upright whatever the token's font; its span still carries
    // the size, family, colour, bold and italic.
    out += styled(t, run(UprightProperties + QLatin1String("lim")));
    out += QLatin1String("</m:e>");
    out += row(t.lowerLimit(), QStringLiteral("<m:lim><m:r>"), QStringLiteral("</m:r></m:lim></m:limLow>"), depth);
    return out;
}

QString JTEOMMLWriter::nary(const JTEToken& t, const QString& location, QChar sign, int depth)
{
    QString out = QStringLiteral("<m:nary><m:naryPr>");
    if (!sign.isNull())
        out += QLatin1String("<m:chr m:val=\"") + sign + QLatin1String("\"/>");
    out += QLatin1String("<m:limLoc m:val=\"") + location + QLatin1String("\"/>");
    // A missing limit is hidden rather than shown as an empty placeholder.
    if (t.lowerLimit().IsEmpty())
        out += QLatin1String("<m:subHide m:val=\"on\"/>");
    if (t.upperLimit().IsEmpty())
        out += QLatin1String("<m:supHide m:val=\"on\"/>");
    out += controlProperties(t) + QLatin1String("</m:naryPr>");
    // The limits hold their content directly: an element inside a run is
    // dropped by word processors.
    out += row(t.lowerLimit(), QStringLiteral("<m:sub>"), QStringLiteral("</m:sub>"), depth);
    out += row(t.upperLimit(), QStringLiteral("<m:sup>"), QStringLiteral("</m:sup>"), depth);
    out += row(t.body(), QStringLiteral("<m:e><m:r>"), QStringLiteral("</m:r></m:e></m:nary>"), depth);
    return out;
}

QString JTEOMMLWriter::borderBox(const JTEToken& t, const QString& properties, int depth)
{
    const QString prefix = QLatin1String("<m:borderBox><m:borderBoxPr>") + properties + controlProperties(t)
                           + QLatin1String("</m:borderBoxPr><m:e><m:r>");
    return row(t.lowerLimit(), prefix, QStringLiteral("</m:r></m:e></m:borderBox>"), depth);
}

QString JTEOMMLWriter::evaluationBar(const JTEToken& t, const QString& preceding, int depth)
{
    // The expression before the "@" inside a delimiter with only a closing
    // bar, the point of evaluation as its subscript.
    const QString prefix = QLatin1String("<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/><m:endChr m:val=\"|\"/>")
                           + ControlProperties + QLatin1String("</m:dPr><m:e>") + preceding
                           + QLatin1String("</m:e></m:d></m:e><m:sub><m:r>");
    return row(t.lowerLimit(), prefix, QStringLiteral("</m:r></m:sub></m:sSub>"), depth);
}

QString JTEOMMLWriter::longDivision(const JTEToken& t, int depth)
{
    // The divisor, then the division bracket: a closing parenthesis on the
    // left and a bar over the dividend.
    return row(t.divisor(), QString(), QString(), depth)
           + QLatin1String("<m:d><m:dPr><m:begChr m:val=\")\"/><m:endChr m:val=\"\"/>") + controlProperties(t)
           + QLatin1String("</m:dPr><m:e><m:bar><m:barPr><m:pos m:val=\"top\"/>") + controlProperties(t)
           + row(t.dividend(), QStringLiteral("</m:barPr><m:e>"), QStringLiteral("</m:e></m:bar></m:e></m:d>"), depth);
}

QString JTEOMMLWriter::matrix(const JTEToken& t, int depth)
{
    const JTEMatrixGrid grid(t);
    QString out = QLatin1String("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"")
                  + QString::number(grid.columns())
                  + QLatin1String("\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>") + controlProperties(t)
                  + QLatin1String("</m:mPr>");
    for (const QVector<const JTEToken*>& cells : grid.writtenRows()) {
        out += QLatin1String("<m:mr>");
        for (const JTEToken* cell : cells) {
            // A cell that is not a group gets a run of its own.
            const bool group = cell->type == TK_BRACKETS;
            bool consumed = false;
            out += QLatin1String(group ? "<m:e>" : "<m:e><m:r>") + token(*cell, QString(), consumed, depth)
                   + QLatin1String(group ? "</m:e>" : "</m:r></m:e>");
        }
        out += QLatin1String("</m:mr>");
    }
    out += QLatin1String("</m:m>");
    return out;
}
