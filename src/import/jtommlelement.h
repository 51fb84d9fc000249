#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>

// One node of the Office Math tree read from clipboard HTML: its local name
// ("r", "sSup", "span"), the attributes of its start tag, the character data
// read while it was the innermost open element, its parent and its children.
// An element owns its children. `convert` turns the element and its subtree
// into linear equation text.
class JTOMMLElement
{
public:
    using SymbolPairs = QList<QPair<QString, QString>>;

    // A root, without parent.
    JTOMMLElement();
    // An element below `parent`; the caller appends it to the parent's
    // children.
    explicit JTOMMLElement(JTOMMLElement* parent);
    ~JTOMMLElement();
    JTOMMLElement(const JTOMMLElement&) = delete;
    JTOMMLElement& operator=(const JTOMMLElement&) = delete;

    void setAttributes(const QXmlStreamAttributes& attributes);

    // Reads a list written keyword, comma, code, comma, keyword, ... into
    // (keyword, character) pairs: a code from 1 to 65499 stands for the
    // character with that code, any other code text is kept as text. A
    // trailing keyword without a code is dropped. The text is consumed.
    static void _addSymbolPairs(QString& definition, SymbolPairs& pairs);
    // The symbol characters of Office Math with the keywords of the linear
    // notation that stand for them, and the supplementary list (double-struck
    // capitals and the placeholders of "&gt;" and "&lt;").
    static const SymbolPairs& symbolPairs();
    static const SymbolPairs& supplementaryPairs();
    // Every character of the symbol pairs replaced by its keyword, then the
    // same with the supplementary pairs; where a character has several
    // keywords the first one wins. Text between double quotes is quoted
    // text, which the linear notation takes as it stands: it is left alone.
    static QString characterToCommand(const QString& text);
    // characterToCommand for the signs whose keywords hold no letter: the
    // signs written with letters ("pi", "element", "inf") stay characters,
    // for signsInContext to write once their neighbours are known.
    static QString symbolsToCommands(const QString& text);
    // The signs that symbolsToCommands left, each written so that it reads
    // back as itself beside its neighbours: its keyword where the keyword
    // stands apart from letters; beside a letter (or before a digit) a set
    // or logic sign stays the character, which the editor draws as its
    // keyword, and any other sign's keyword is parted from the letter by
    // the keyword "!!", which draws nothing. Quoted text and font markers
    // are left alone.
    static QString signsInContext(const QString& text);
    // The text with each OpeningBar and ClosingBar written so that the
    // parser, which pairs the bars of a line with each other, reads it as
    // the side of its delimiters: a plain bar where a bar is open before a
    // closing one, or none before an opening one that no such bar of
    // delimiters follows in the line; else the keyword that is always an
    // opening ("|[") or a closing ("]|") bar. The bars of the text stay as
    // the writer wrote them.
    static QString delimiterBarsInContext(const QString& text);
    // The text with each letter P or C that the parser would read with its
    // neighbours as a permutation or combination ("2P(A)", "xP(X=x)", a
    // sum's limits before "P(B)", an absolute value or a norm before or
    // after it: "|A|P(B)") parted from what stands before it by "!!": a
    // word processor writes a probability's P and a capacitance's C as
    // plain letters. The letters of the combinations and permutations that
    // the structure wrote (behind SelectionLetter) stay as they are, and the
    // marks go.
    static QString selectionLettersInContext(const QString& text);

    // Queries on the direct children, first match in document order. Names
    // are local names ("rPr"), attributes qualified names ("m:val").
    JTOMMLElement* _listElement(const QString& name) const;
    // The attribute's value on the first child of that name that carries it.
    QString _listAttribute(const QString& child, const QString& attribute, const QString& defaultValue) const;
    // The conversion of the first child of that name.
    QString _listEntry(const QString& name, const QString& defaultValue);
    // The same with every font marker removed.
    QString _listEntryRaw(const QString& name, const QString& defaultValue);
    // Every child converted and mapped, joined without separator.
    QString _listConvert();

    // The linear text of this element and its subtree. An element is
    // converted once; later calls give the same text.
    QString convert();
    // The matrix text for rows of cells, each cell ended by "$me$" and each
    // row by "$mr$": column by column, the cells of a column separated by
    // the list separator, the columns by a blank. With `inBrackets` (the
    // matrix stands alone in a bracket group) a matrix with a column of one
    // cell is written as the matrix wizard writes it, every cell in
    // parentheses and every column ending in two blanks, which the parser
    // reads as a matrix even of one row or one cell.
    static QString _matrixDefnToString(const QString& rows, bool inBrackets = false);
    // One cell of a column or matrix as the linear text writes it: in
    // brackets when it has two or more characters (font markers aside), or,
    // where `bracketLetter` asks, when it is one letter; nothing for a cell
    // of blanks.
    static QString cellText(const QString& cell, bool bracketLetter);
    // The opening font marker for the value of a span's style attribute.
    static QString _fontstring(const QString& style);
    // Prose beside the equations as the converted text holds it until
    // _buildFormats makes it a prose run: a prose marker, the text as quoted
    // text, which every pass over the converted text leaves as it is, and
    // the closing marker.
    static QString proseText(const QString& prose);
    // The converted text of a line with each stretch of its prose that a
    // blank or the line's edge parts from the mathematics on both sides kept
    // as prose (closing brackets, quotation marks and punctuation that begin
    // it, with a blank after them, part it from the word before, and a
    // blank with opening brackets and quotation marks that end it from the
    // word after, as prose writes them: "A, B", "(as x→0) of", "He wrote
    // "x=2" on"); a stretch that touches the mathematics ("total" in
    // "total=5") is the equation's quoted text.
    static QString proseApartFromMathematics(const QString& line);

    // Diagnostics: this element and its subtree, one line each.
    QString report(const QString& indent) const;

    // Character data read into the element (its dollar signs as
    // DollarSign, its bars as WrittenBar): before its first child it
    // goes to `text`, after a child it stands in a text element of its own
    // (named TextName) at its place among the children. White space only
    // goes to `text` wherever it stands; white space that holds a line
    // break is no content but in a text element (m:t).
    void addCharacters(const QString& characters);

    // The name of the element that holds character data read after a
    // child.
    static const QString TextName;
    // Stands for each dollar sign of the character data until the font
    // markers are read, so that no text reads as a marker ("$%" before a
    // closing marker) or joins one; the importer puts the signs back.
    static const QChar DollarSign;
    // Stands for each bar of the character data until the part of the
    // structure that holds it (a slot: a numerator, a limit, a line) is
    // converted and knows whether the bar has a partner.
    static const QChar WrittenBar;
    // Stands before the letter of a combination or permutation that the
    // structure wrote, until selectionLettersInContext tells it from the
    // letters P and C of runs.
    static const QChar SelectionLetter;
    // Stand for the bar of delimiters whose other side is no bar (an
    // opening bar closed by a bracket, a closing bar opened by one) until
    // delimiterBarsInContext knows the bars around it.
    static const QChar OpeningBar;
    static const QChar ClosingBar;

    QList<JTOMMLElement*> children;
    JTOMMLElement* parent = nullptr;
    QXmlStreamAttributes attributes;
    // Character data as mapped by characterToCommand, and as read.
    QString text;
    QString sourceText;
    QString name;

private:
    // The value of "m:val" on the first child `child` of the property
    // element `properties` that carries it, looking through the HTML (span,
    // b, i) that the clipboard form wraps round properties; the default
    // when there is none.
    QString property(const QString& properties, const QString& child, const QString& defaultValue) const;

    // Whether the on/off property `child` of `properties` is on; present
    // without a value counts as on.
    bool flag(const QString& properties, const QString& child) const;

    QString convertOnce();
    QString ownText();
    // The element's character data as the linear text takes it.
    QString characters() const;
    // The first child `name` converted, without the zero-width spaces that
    // writers put for an empty base.
    QString scriptPart(const QString& name);
    // The cells written as a column of the linear text, which the text
    // after it must not join (see FollowingText::PartedFromCells).
    QString column(const QStringList& cells);
    // The character data of this element and of its text children, as read.
    QString sourceContent() const;
    // A line of the paragraph: its normal text standing in it is prose
    // where it stands apart from the mathematics.
    QString line();
    QString run();
    // Marks the runs among the children (looking into the HTML wrappers)
    // that write a name: those that together write the limit inferior or
    // superior, runs of one upright letter each side by side, and a rank or
    // trace before its operand.
    void markNames();
    static void markLimitNames(const QVector<JTOMMLElement*>& items);
    static void markUprightLetters(const QVector<JTOMMLElement*>& items);
    static void markOperands(const QVector<JTOMMLElement*>& items);
    // Whether the notation reads letters with a sign or a construct among
    // them (the o of Cov as the ring operator, es as the empty set) where a
    // word processor showed letters alone.
    static bool lettersReadWithSigns(const QString& letters);
    // A function's name and argument; the name's run is told that it names
    // a function.
    QString function();
    // The run that holds the name of this function (m:func): the name's own
    // run, or the base of the scripts or limits around the name; null when
    // the name is no run.
    JTOMMLElement* functionNameRun() const;
    QString textChild();
    QString fraction();
    QString superscript();
    QString subscript();
    QString subSuperscript();
    QString delimiters();
    // Every part of the delimiters (the e children), the separator between
    // each two: a set-builder's condition, a bracket of several parts.
    QString delimitedParts();
    // The dividend of a long division, when the delimiters are a division
    // bracket: a closing parenthesis on the left, nothing on the right, and
    // a bar over the dividend.
    const JTOMMLElement* longDivisionBar() const;
    QString radical();
    QString accent();
    // The text of the base under an accent mark, combining or spacing.
    QString accentOver(QString mark);
    QString bar();
    QString upperLimit();
    QString equationArray();
    // The form of the editor's lower-case letter vector: the letter in bold
    // directly inside the accent's base.
    bool boldLetterBase() const;
    // The form of the editor's double-capital vector: the two capitals
    // directly in the accent's base, in no run.
    bool capitalsVectorBase() const;
    QString preScript();
    // A combination or permutation: its pool, letter and size, each operand
    // written so that the parser takes it whole and nothing beside it joins
    // it.
    QString selection(const QString& pool, const QString& letter, const QString& size);
    // The form of the editor's own combination after its letter: the bold
    // letter directly in the base, in no run.
    bool selectionLetterBase() const;
    QString lowerLimit();
    QString borderBox();
    QString naryOperator();
    // The sign with its limits, each null when absent: the sign's keyword
    // with the limits in brackets after it (empty brackets without
    // limits), or a sign without keyword with the limits as scripts.
    QString signWithLimits(const QString& sign, const QString& lower, const QString& upper);
    // The element when its text is a large operator sign alone (font
    // markers and blanks aside); null otherwise.
    static JTOMMLElement* largeOperator(JTOMMLElement* element);
    // A limit below or above (this limLow or limUpp) a large operator, with
    // the limit on the other side where the base is an `otherLimits`
    // element around the sign: the sign with its limits. Null when the base
    // is no large operator.
    QString largeOperatorLimits(const QString& otherLimits);
    QString matrix();
    // Whether the matrix stands alone, blanks aside, between the opening
    // bracket of delimiters of one part and their closing bracket.
    bool standsAloneInBrackets();
    QString matrixRow();
    QString span();

    QString conversion;
    bool converted = false;

    // What the text written after an element must give way to, for the
    // element to read back as itself; its conversion sets it.
    enum class FollowingText {
        AsWritten,
        // A number right after it would become its power, its subscript's
        // argument or a combination's operand: a blank parts them.
        PartedFromNumber,
        // A column of cells, or a combination whose size is written bare: a
        // letter right after it would join its last cell (the size), which
        // brackets then close; a number or decimal point would join it too,
        // and a blank parts them (making a column a matrix of one column:
        // the nearest drawing). A sign, group or quoted text stays outside
        // as it is.
        PartedFromCells,
        // A matrix of one column, which the editor writes as a column
        // followed by a blank: whatever follows it is parted by a blank.
        PartedFromAll,
        // The element wrote the blank that stood after it further in (the
        // editor keeps the blank typed before an operator's body after the
        // operator): a blank that follows it alone leaves the text after it.
        BlankTakenIn,
    };
    FollowingText followingText = FollowingText::AsWritten;
    // The conversion begins with a number that a letter or number before it
    // would join (a combination's pool written bare): brackets close it.
    bool leadingNumber = false;
    // The last cell of a column, or the size of a combination, as written.
    QString lastCell;
    // A run that holds a function's name: a name that the notation has no
    // keyword for stays the upright name it was, as quoted text.
    bool namesFunction = false;
    // The limit inferior or superior ("lim inf", "liminf") that a run
    // begins, where the writer spaced the two words with any white space
    // or split them over several runs; the runs after it that the name
    // takes in write nothing.
    QString limitName;
    // The letters of the runs of one upright letter each that this run
    // begins; the runs after it that the name takes in write nothing.
    QString uprightLetters;
    bool takenIntoName = false;
    // A run whose text is the rank or the trace, followed in its part of
    // the structure by something the name applies to: a letter, a number,
    // a group or a structure.
    bool beforeOperand = false;
};

// The text with every font marker ("$%$" up to and including the next "$#$")
// removed; a "$%$" without a "$#$" after it stays with what follows it.
QString jtRemoveFontMarkers(QString text);
// The position of the first character of the text from `from` on that is
// not part of a font marker; the text's length when there is none.
int jtFirstVisibleCharacter(const QString& text, int from = 0);
// The text with each character outside the font markers replaced by what
// `replace(at, quoted)` returns for the character at `at`; `quoted` tells
// whether it stands in quoted text (its quotes included). The markers stay
// as they are.
template <typename Replace>
QString jtReplaceVisibleCharacters(const QString& text, Replace replace)
{
    QString result;
    result.reserve(text.size());
    bool quoted = false;
    int i = 0;
    while (i < text.size()) {
        const int at = jtFirstVisibleCharacter(text, i);
        result += text.midRef(i, at - i);
        if (at >= text.size())
            break;
        i = at + 1;
        if (text.at(at) == QLatin1Char('"'))
            quoted = !quoted;
        result += replace(at, quoted);
    }
    return result;
}
// The position of the last character of the text before `before` that is
// not part of a font marker; -1 when there is none.
int jtLastVisibleCharacter(const QString& text, int before);
// The first visible character from `from` on, and the last one before
// `before`, that is no blank either; the text's length, and -1, when there
// is none.
int jtFirstVisibleNonBlank(const QString& text, int from = 0);
int jtLastVisibleNonBlank(const QString& text, int before);
// Whether the character begins a number of the linear text: a digit or the
// decimal point.
bool jtBeginsNumber(QChar c);
// Whether the character is a letter of ASCII.
bool jtIsAsciiLetter(QChar c);
// Whether the character closes a bracket group: ")", "]" or "}".
bool jtIsClosingBracket(QChar c);
// Whether the text, font markers aside, begins with a number.
bool jtStartsWithNumber(const QString& text);
