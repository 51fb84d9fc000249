#pragma once

#include "import/jtommlelement.h"
#include "import/jtommleventreader.h"
#include "import/jtommlformatentry.h"
#include "model/jtfontcolor.h"
#include "options/jteoptions.h"

#include <QString>
#include <QVector>
#include <memory>

class QXmlStreamReader;

// Turns the Office Math that a word processor puts on the clipboard inside
// HTML into linear equation text with runs of font, size and colour. The
// first Office Math paragraph is cut out of the HTML, cleaned until an XML
// reader takes it, read into a tree of JTOMMLElement, converted, and its
// font markers become format runs. One importer serves one import.
class JTOMMLToJTEquation
{
public:
    // Elements nested deeper than this make the HTML count as ill-formed:
    // the reading stops there.
    static constexpr int MaxDepth = 256;

    // Reads the view zoom from the settings.
    JTOMMLToJTEquation();
    ~JTOMMLToJTEquation();
    JTOMMLToJTEquation(const JTOMMLToJTEquation&) = delete;
    JTOMMLToJTEquation& operator=(const JTOMMLToJTEquation&) = delete;

    // The linear text of the first Office Math paragraph of the HTML; its
    // format runs are left in formats(). Text that is not well-formed is
    // read up to its first fault. Each call starts afresh.
    QString convert(const QString& html);
    // Whether the last convert found an Office Math paragraph; HTML without
    // one converts to the empty text.
    bool foundOfficeMath() const { return officeMath; }
    // The format runs in text order, covering the whole text; prose runs
    // hold text beside the equations.
    const QVector<JTOMMLFormatEntry>& formats() const { return runs; }

    // Decimal character references of mathematical letters become plain
    // letters, those of italic Greek letters the two-letter keywords; the
    // italic small h becomes "h" in every form.
    static void _replaceUnicode(QString& text);
    // The HTML cut and cleaned for the XML reader: the first Office Math
    // paragraph inside an "html" element that declares its prefixes.
    static QString prepare(const QString& html);

    // The recurring decimals of converted text in their linear form: the
    // point as text followed by barred digits becomes "._" and the digits.
    static QString recurringDecimals(QString text);

    // The text with its font markers removed, each run appended to the run
    // list.
    QString _buildFormats(const QString& text);
    // The most frequent complete font marker of the text, or the standard
    // "Cambria,12.0,black".
    static QString _getStandardFontString(const QString& text);
    // The font and colour of a marker's content; empty fields and sizes
    // that are no usable size take those of `previous`.
    JTFontColor _fontFromString(const JTFontColor& previous, const QString& content) const;

    // The event-driven reader, which no import uses: it reads Office Math
    // one event of an XML reader at a time, without element tree and format
    // runs. Feed it each event the reader reads; convert starts it afresh.
    void add(QXmlStreamReader& reader) { events.add(reader); }
    // The text of the paragraphs the event-driven reader has finished.
    const QString& eventText() const { return events.workingText(); }

    // The view zoom by which imported font sizes are multiplied.
    double zoom = 1.5;
    // The sign the reader's equation draws the product operator with
    // (JTEOptions::multiplySign). Office Math holds the operator as the sign
    // it was drawn with: this one reads back as "*", which the reader draws
    // with its sign and spacing; a times sign or middle dot that is not the
    // reader's stays the character it is.
    QString productSign = JTEOptions().multiplySign();

private:
    void addToTree(QXmlStreamReader& reader);
    void start(QXmlStreamReader& reader);
    void addText(const QXmlStreamReader& reader);
    void appendRun(const JTFontColor& format, bool prose, int start, int length);
    // The text with productSign, outside quoted text and prose, as "*".
    QString productOperators(QString text) const;

    // The tree of the last convert, under a root named "r".
    std::unique_ptr<JTOMMLElement> root;
    JTOMMLElement* current = nullptr;
    int depth = 0;
    bool officeMath = false;
    QVector<JTOMMLFormatEntry> runs;
    JTOMMLEventReader events;
};
