// Every construct of the notation measured and drawn on an image and on an
// SVG generator: the ink stays inside the measured box, the box reaches no
// higher than its ink and the ascent of its fonts, brackets in a row stand
// apart, the SVG is well formed and the options are left as they were.
// Sheets of the drawings are written to the build folder ("renders/") for
// people to look at; they are never compared with stored pictures.

#include "jttest.h"
#include "layouttestsupport.h"
#include "rendercorpus.h"

#include "layout/jtelayoutfonts.h"

#include <QBuffer>
#include <QDir>
#include <QSvgGenerator>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <QtMath>

#include <limits>

using namespace LayoutTest;
using RenderCorpus::Corpus;
using RenderCorpus::CorpusEntry;

namespace {

// The characters of brackets, as text and as pieces.
bool isBracketCharacter(QChar c)
{
    return QStringLiteral("()[]{}|").contains(c) || (c.unicode() >= 0x239B && c.unicode() <= 0x23AD);
}

// The options of a formula: the built-in defaults, or those of settings
// that hold no key.
JTEOptions defaultOptions(bool settingsDefaults)
{
    JTEOptions options;
    if (settingsDefaults)
        options.readSettings(QStringLiteral("No such group"));
    return options;
}

// The bracket groups with brackets in a row and the rows below it.
void collectBracketGroups(const JTETokenList& row, QList<JTEToken*>& groups)
{
    for (JTEToken* token : row.tokens) {
        if (token->type == TK_BRACKETS && !token->text.isEmpty())
            groups << token;
        for (const JTETokenList* child : token->childLists())
            collectBracketGroups(*child, groups);
    }
}

bool isPiece(QChar c)
{
    return c.unicode() >= 0x239B && c.unicode() <= 0x23AE;
}

// Whether any piece of a tall bracket was drawn in `color`.
bool drewPiecesIn(const RecordingDevice& device, const QColor& color)
{
    for (const DrawnText& drawn : device.engine.texts) {
        if (drawn.color == color && drawn.text.size() == 1 && isPiece(drawn.text.at(0)))
            return true;
    }
    return false;
}

// What a column of a picture holds: ink of the marked colour, other ink, or
// none (alpha at most the threshold of inkBounds).
enum class Column { Marked, Other, Blank };

bool isInk(QRgb pixel)
{
    return qAlpha(pixel) > 40;
}

// Premultiplied red: as much red as alpha, no green.
bool isMarked(QRgb pixel)
{
    return isInk(pixel) && qRed(pixel) * 2 >= qAlpha(pixel) && qGreen(pixel) * 4 < qAlpha(pixel);
}

QVector<Column> columnsOf(const QImage& image)
{
    QVector<Column> columns(image.width(), Column::Blank);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isMarked(line[x]))
                columns[x] = Column::Marked;
            else if (isInk(line[x]) && columns[x] == Column::Blank)
                columns[x] = Column::Other;
        }
    }
    return columns;
}

// The first and last rows with ink of the kind asked for in the columns
// from `left` to `right`; a null pair where there is none.
QPair<int, int> inkRows(const QImage& image, int left, int right, bool marked)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = qMax(0, left); x <= qMin(right, image.width() - 1); ++x) {
            if (marked ? isMarked(line[x]) : (isInk(line[x]) && !isMarked(line[x]))) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

// How far `text` drawn in `font` on `device` reaches above its baseline: the
// greatest ascent of the fonts that draw its characters.
double drawnAscent(const QFont& font, const QString& text, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.ascent();
}

} // namespace

class TestCorpusRender : public QObject
{
    Q_OBJECT

private slots:
    void inkInsideBox_data();
    void inkInsideBox();
    void boxHugsInkAtTop_data();
    void boxHugsInkAtTop();
    void tallBracketsSpanContents_data();
    void tallBracketsSpanContents();
    void bracketsApart_data();
    void bracketsApart();
    void wellFormedSvg_data();
    void wellFormedSvg();
    void optionsLeftAlone();
    void writeSheets();
};

void TestCorpusRender::inkInsideBox_data()
{
    boxHugsInkAtTop_data();
}

void TestCorpusRender::inkInsideBox()
{
    QFETCH(QString, text);
    QFETCH(bool, settingsDefaults);
    JTEOptions options = defaultOptions(settingsDefaults);
    JTESize box;
    const QImage image = renderEquation(text, options, 4, &box);
    const QString outside = inkOutsideBox(image, box, 4);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
}

void TestCorpusRender::boxHugsInkAtTop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("settingsDefaults");
    for (const CorpusEntry& entry : Corpus) {
        QTest::addRow("%s", entry.text) << QString::fromUtf8(entry.text) << false;
        QTest::addRow("%s, settings defaults", entry.text) << QString::fromUtf8(entry.text) << true;
    }
}

void TestCorpusRender::boxHugsInkAtTop()
{
    // The box reaches no higher above the ink than the font that draws the
    // tallest glyph reaches above that glyph: a picture cut to the box has
    // no band of white above the equation. A box may also reach the ascent
    // of any text in it (a blank has no ink).
    QFETCH(QString, text);
    QFETCH(bool, settingsDefaults);
    const double scale = 4;
    JTEOptions options = defaultOptions(settingsDefaults);
    JTESize box;
    const QImage image = renderEquation(text, options, scale, &box);
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isNull());

    auto equation = parse(text, options);
    RecordingDevice device;
    QPainter painter(&device);
    equation->GetExtent(&painter, options);
    equation->Draw(&painter, RenderMargin, RenderMargin + box.height - box.align, options);
    // From the tallest glyph's ink up to its font's ascent; without glyphs,
    // the ascent of the equation's font.
    double tallestGlyph = std::numeric_limits<double>::max();
    double roomAboveTallest = QFontMetricsF(options.Font, &device).ascent();
    double highestAscent = std::numeric_limits<double>::max();
    for (const DrawnText& drawn : qAsConst(device.engine.texts)) {
        const double ascentLine = drawn.position.y() - drawnAscent(drawn.font, drawn.text, &device);
        highestAscent = qMin(highestAscent, ascentLine);
        const QRect glyphInk = JTELayoutFonts::inkRect(&painter, drawn.font, drawn.text);
        if (!glyphInk.isNull() && drawn.position.y() + glyphInk.top() < tallestGlyph) {
            tallestGlyph = drawn.position.y() + glyphInk.top();
            roomAboveTallest = tallestGlyph - ascentLine;
        }
    }
    const double inkTop = ink.top() / scale;
    const double highestAllowed = qMin(inkTop - roomAboveTallest, highestAscent);
    QVERIFY2(RenderMargin >= highestAllowed - 1 / scale,
             qPrintable(QString("box top %1 pt above the ink, which allows %2 pt")
                            .arg(inkTop - RenderMargin)
                            .arg(inkTop - highestAllowed)));
}

void TestCorpusRender::tallBracketsSpanContents_data()
{
    boxHugsInkAtTop_data();
}

void TestCorpusRender::tallBracketsSpanContents()
{
    // The ink of each tall bracket, brace and bar reaches from above the
    // highest to below the lowest ink of what it encloses, within the pixel
    // that antialiasing adds. A group's brackets are drawn in red to tell
    // them from the rest; the contents are the ink between them (after the
    // opening bracket, for a group without a closing one).
    QFETCH(QString, text);
    QFETCH(bool, settingsDefaults);
    const double scale = 4;
    JTEOptions options = defaultOptions(settingsDefaults);
    auto equation = parse(text, options);
    QImage probe = blankImage(QSize(1, 1));
    QPainter measurer;
    QVERIFY(JTEPaintSetup::begin(&measurer, &probe));
    const JTESize box = equation->GetExtent(&measurer, options);
    measurer.end();
    const int baseline = RenderMargin + box.height - box.align;

    QList<JTEToken*> groups;
    collectBracketGroups(equation->root, groups);
    const QColor marked(Qt::red);
    equation->formats.append(JTFontColor{options.Font, marked});
    for (JTEToken* group : qAsConst(groups)) {
        const int formatIndex = group->formatIndex;
        group->formatIndex = equation->formats.size() - 1;
        RecordingDevice device;
        {
            QPainter recorder(&device);
            equation->Draw(&recorder, RenderMargin, baseline, options);
        }
        const bool lineBrackets = group->text.contains(QLatin1String("[|")) || group->text.contains(QLatin1String("|]"));
        if (!drewPiecesIn(device, marked) && !lineBrackets) {
            group->formatIndex = formatIndex;
            continue; // brackets drawn as text
        }
        QImage image = blankImage(QSize(int(std::ceil((box.width + 2 * RenderMargin) * scale)),
                                        int(std::ceil((box.height + 2 * RenderMargin) * scale))));
        {
            QPainter painter;
            QVERIFY(JTEPaintSetup::begin(&painter, &image, scale));
            equation->Draw(&painter, RenderMargin, baseline, options);
        }
        group->formatIndex = formatIndex;

        // The brackets: the runs of columns from the first and from the
        // last marked column to the nearest column of other ink.
        const QVector<Column> columns = columnsOf(image);
        const int firstMarked = int(columns.indexOf(Column::Marked));
        const int lastMarked = int(columns.lastIndexOf(Column::Marked));
        QVERIFY(firstMarked >= 0);
        int openingEnd = firstMarked;
        while (openingEnd + 1 < columns.size() && columns.at(openingEnd + 1) != Column::Other)
            ++openingEnd;
        int closingStart = lastMarked;
        while (closingStart > 0 && columns.at(closingStart - 1) != Column::Other)
            --closingStart;
        const bool closing = closingStart > openingEnd;
        const QPair<int, int> contents =
            inkRows(image, openingEnd + 1, closing ? closingStart - 1 : image.width() - 1, false);
        QVERIFY(contents.first >= 0);
        QVector<QPair<int, int>> brackets{inkRows(image, firstMarked, openingEnd, true)};
        if (closing)
            brackets << inkRows(image, closingStart, lastMarked, true);
        for (const QPair<int, int>& bracket : qAsConst(brackets)) {
            QVERIFY2(bracket.first <= contents.first + 1 && bracket.second >= contents.second - 1,
                     qPrintable(QString("%1: bracket ink rows %2 to %3, contents %4 to %5")
                                    .arg(group->text).arg(bracket.first).arg(bracket.second)
                                    .arg(contents.first).arg(contents.second)));
        }
    }
}

void TestCorpusRender::bracketsApart_data()
{
    QTest::addColumn<QString>("text");
    for (const CorpusEntry& entry : Corpus)
        QTest::newRow(entry.text) << QString::fromUtf8(entry.text);
}

void TestCorpusRender::bracketsApart()
{
    // The ink of a bracket (its pieces stand above one another) ends before
    // the ink of the next bracket begins, closing brackets in a row included.
    QFETCH(QString, text);
    JTEOptions options;
    auto equation = parse(text, options);
    RecordingDevice device;
    QPainter painter(&device);
    const JTESize box = equation->GetExtent(&painter, options);
    equation->Draw(&painter, 10, 10 + box.height - box.align, options);
    QMap<qreal, QPair<int, int>> columns; // x of a bracket: its ink's left and right
    for (const DrawnText& drawn : qAsConst(device.engine.texts)) {
        if (drawn.text.size() != 1 || !isBracketCharacter(drawn.text.at(0)))
            continue;
        const QRect ink = JTELayoutFonts::inkRect(&painter, drawn.font, drawn.text);
        const int left = int(drawn.position.x()) + ink.left();
        const int right = int(drawn.position.x()) + ink.right();
        const auto known = columns.constFind(drawn.position.x());
        columns.insert(drawn.position.x(), known == columns.cend()
                                               ? qMakePair(left, right)
                                               : qMakePair(qMin(left, known->first), qMax(right, known->second)));
    }
    int previousRight = std::numeric_limits<int>::min();
    for (const QPair<int, int>& column : qAsConst(columns)) {
        QVERIFY2(column.first > previousRight, qPrintable(QString("%1 <= %2").arg(column.first).arg(previousRight)));
        previousRight = column.second;
    }
}

void TestCorpusRender::wellFormedSvg_data()
{
    bracketsApart_data();
}

void TestCorpusRender::wellFormedSvg()
{
    QFETCH(QString, text);
    JTEOptions options;
    auto equation = parse(text, options);
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(400, 100));
    QPainter painter;
    QVERIFY(JTEPaintSetup::begin(&painter, &svg));
    const JTESize box = equation->GetExtent(&painter, options);
    equation->Draw(&painter, 5, 5 + box.height - box.align, options);
    painter.end();

    QXmlStreamReader reader(buffer.data());
    int elements = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QVERIFY(elements > 2);
}

void TestCorpusRender::optionsLeftAlone()
{
    JTEOptions options;
    options.FractionGap = 1;
    options.MatrixAlign = 2;
    const JTEOptions before = options;
    JTESize box;
    for (const CorpusEntry& entry : Corpus)
        renderEquation(QString::fromUtf8(entry.text), options, 1, &box);
    QCOMPARE(options.FractionGap, 1);
    QCOMPARE(options.MatrixAlign, 2);
    QVERIFY(options == before);
}

void TestCorpusRender::writeSheets()
{
    const QString folder = QCoreApplication::applicationDirPath() + "/renders";
    QVERIFY(QDir().mkpath(folder));
    QMap<QString, QList<QImage>> sheets;
    const double scale = 3;
    for (const CorpusEntry& entry : Corpus) {
        JTEOptions options;
        JTESize box;
        sheets[entry.sheet] << renderEquation(QString::fromUtf8(entry.text), options, scale, &box);
    }
    for (auto it = sheets.cbegin(); it != sheets.cend(); ++it) {
        int width = 0, height = 0;
        for (const QImage& image : it.value()) {
            width = qMax(width, image.width());
            height += image.height();
        }
        QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        int y = 0;
        for (const QImage& image : it.value()) {
            painter.fillRect(QRect(0, y, image.width(), image.height()), QColor(0xF4, 0xF4, 0xFF));
            painter.drawImage(0, y, image);
            y += image.height();
        }
        painter.end();
        const QString path = folder + "/" + it.key() + ".png";
        QVERIFY2(sheet.save(path), qPrintable(path));
    }
}

JT_TEST_MAIN(TestCorpusRender)
#include "tst_corpusrender.moc"
