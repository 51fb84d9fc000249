// The paragraph road of one keystroke, as an equation widget paints after an
// edit: JTVaruZodivoRenderer::set with the text box's new HTML, size, and
// drawText on a 72 dpi image of the block's size.
//
// - a 20-line paragraph of text and equations in which one line changes per
//   keystroke (the other lines keep their parse), with and without the
//   alignment of equals signs; beside it the repaint of unchanged input and a
//   forced rebuild that parses every line;
// - a 2,000-character prose paragraph in varuzodivo mode in which one word
//   changes per keystroke;
// - paragraphs of 100, 1,000 and 10,000 lines, of equations (with and
//   without the alignment of equals signs) and of prose, in which one line
//   changes, drawn on an image of a window's size; beside them the text
//   box's own toHtml of such a paragraph;
// - one paragraph of 100 and 1,000 prose lines parted by line breaks, in
//   varuzodivo mode, in which one line changes;
// - texts of 1,000 to 16,000 prose paragraphs in varuzodivo mode, one of
//   which holds a quotation (closed in its paragraph, or left open), and
//   texts half of which are the cells of a table (in the text or first in
//   it), in which one paragraph (or one cell) changes, and texts of 1,000
//   to 16,000 list items and a tenth as many paragraphs after them, one
//   of which changes; the growth of a keystroke's time per doubling of
//   the text is printed under each row;
// - texts of 2,000 to 8,000 identical lines given another size as a whole.

#include "benchgrowth.h"
#include "layout/jtepaintsetup.h"
#include "paragraphs/jtvaruzodivorenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

namespace {

const char* const Equations[] = {
    "x=(-b+-sr(b2-4ac))/2a", "a^(2)+b^(2)=c^(2)", "int(0,1) x^2 dx=1/3", "f(x)=sin(x)/(1+cos(x))",
    "y=mx+c",
};

// The HTML of the entry text box, written as the user writes: every other
// line begins with its equation (these take part in the alignment of equals
// signs), the others with text. Line 11 holds `changedEquation`.
QString mixedParagraph(const QString& changedEquation)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
    QTextCursor cursor(&document);
    QTextCharFormat equation;
    equation.setFontUnderline(true);
    for (int line = 0; line < 20; ++line) {
        if (line > 0)
            cursor.insertBlock();
        const QString text = line == 10 ? changedEquation : QString::fromLatin1(Equations[line % 5]);
        if (line % 2 == 0) {
            cursor.insertText(text, equation);
            cursor.insertText(QStringLiteral(" holds in step %1.").arg(line + 1), QTextCharFormat());
        } else {
            cursor.insertText(QStringLiteral("Step %1: ").arg(line + 1), QTextCharFormat());
            cursor.insertText(text, equation);
        }
    }
    return document.toHtml();
}

// About 2,000 characters of prose with mathematics among the words.
QString proseText(const QString& firstWord)
{
    const QString sentence = QStringLiteral(
        "Let x = 5 and the sine of x is sin x, so f(x) = 2x holds for every value we try here. ");
    QString prose = firstWord + QLatin1Char(' ');
    while (prose.size() + sentence.size() <= 2000)
        prose += sentence;
    return prose;
}

QString proseParagraph(const QString& prose)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
    document.setPlainText(prose);
    return document.toHtml();
}

// One paint of the widget: set, size, and drawText on an image of the block.
void paint(JTVaruZodivoRenderer& renderer, const QString& html, const JTEOptions& options, bool detect,
           bool force = false)
{
    renderer.set(html, options, detect, force);
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter measurer;
    JTEPaintSetup::begin(&measurer, &probe);
    const JTESize block = renderer.size(&measurer);
    measurer.end();

    QImage image(qMax(1, block.width), qMax(1, block.height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter;
    JTEPaintSetup::begin(&painter, &image);
    renderer.drawText(&painter, 0, 0, 0x21, 0.0, false);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

// Alternates between two texts, so that every paint follows a real edit.
void keystrokes(benchmark::State& state, const QString (&texts)[2], const JTEOptions& options, bool detect)
{
    JTVaruZodivoRenderer renderer;
    paint(renderer, texts[1], options, detect);
    int next = 0;
    for (auto _ : state) {
        paint(renderer, texts[next], options, detect);
        next = 1 - next;
    }
}

void BM_MixedParagraphKeystroke(benchmark::State& state)
{
    JTEOptions options;
    options.AlignEquals = state.range(0) != 0;
    const QString texts[2] = {mixedParagraph("z=(p+q)/2"), mixedParagraph("z=(p+q)/23")};
    keystrokes(state, texts, options, false);
    state.SetLabel(options.AlignEquals ? "20 lines, equals aligned" : "20 lines");
}

void BM_MixedParagraphRepaint(benchmark::State& state)
{
    const QString html = mixedParagraph("z=(p+q)/2");
    JTVaruZodivoRenderer renderer;
    for (auto _ : state)
        paint(renderer, html, JTEOptions(), false);
    state.SetLabel("20 lines, unchanged");
}

void BM_MixedParagraphForcedRebuild(benchmark::State& state)
{
    const QString html = mixedParagraph("z=(p+q)/2");
    JTVaruZodivoRenderer renderer;
    for (auto _ : state)
        paint(renderer, html, JTEOptions(), false, true);
    state.SetLabel("20 lines, every line parsed");
}

void BM_ProseKeystroke(benchmark::State& state)
{
    const QString prose[2] = {proseText("Suppose"), proseText("Supposes")};
    const QString texts[2] = {proseParagraph(prose[0]), proseParagraph(prose[1])};
    keystrokes(state, texts, JTEOptions(), true);
    state.SetLabel(QStringLiteral("%1 characters, varuzodivo").arg(prose[0].size()).toStdString());
}

// A paragraph of `lines` lines, every other one beginning with an equation
// (equation mode) or of prose (varuzodivo mode); line `lines` / 2 holds
// `changed`.
QString longParagraph(int lines, bool prose, const QString& changed)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
    QTextCursor cursor(&document);
    QTextCharFormat equation;
    equation.setFontUnderline(true);
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            cursor.insertBlock();
        const QString text = line == lines / 2 ? changed : QString::fromLatin1(Equations[line % 5]);
        if (prose) {
            cursor.insertText(QStringLiteral("Let %1 hold, so the sine of x is sin x in step %2.").arg(text).arg(line),
                              QTextCharFormat());
        } else {
            cursor.insertText(text, equation);
            cursor.insertText(QStringLiteral(" holds in step %1.").arg(line + 1), QTextCharFormat());
        }
    }
    return document.toHtml();
}

// As `keystrokes`, drawn on an image of a window's size.
void windowKeystrokes(benchmark::State& state, const QString (&texts)[2], const JTEOptions& options, bool detect)
{
    JTVaruZodivoRenderer renderer;
    QImage window(1200, 800, QImage::Format_ARGB32_Premultiplied);
    const auto paintWindow = [&](const QString& html) {
        renderer.set(html, options, detect);
        QPainter painter;
        JTEPaintSetup::begin(&painter, &window);
        renderer.size(&painter);
        renderer.drawText(&painter, 0, 0, 0x21, 0.0, false);
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    };
    // The paragraph as it stood before the first keystroke.
    paintWindow(texts[1]);
    int next = 0;
    for (auto _ : state) {
        paintWindow(texts[next]);
        next = 1 - next;
    }
}

// The modes of the long paragraphs.
enum LongParagraphMode { EquationLines, ProseLines, AlignedEquationLines };

// One keystroke in a long paragraph: set with the changed HTML, size, and
// drawText on an image of a window's size.
void BM_LongParagraphKeystroke(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const auto mode = LongParagraphMode(state.range(1));
    const bool prose = mode == ProseLines;
    const QString texts[2] = {longParagraph(lines, prose, "z=(p+q)/2"), longParagraph(lines, prose, "z=(p+q)/23")};
    JTEOptions options;
    options.AlignEquals = mode == AlignedEquationLines;
    windowKeystrokes(state, texts, options, prose);
    const char* const modeNames[] = {"equations", "varuzodivo", "equations, equals aligned"};
    state.SetLabel(QStringLiteral("%1 lines, %2").arg(lines).arg(modeNames[mode]).toStdString());
}

// One paragraph of `lines` prose lines parted by line breaks (Shift+Enter),
// in varuzodivo mode, in which line `lines` / 2 holds `changed`.
QString softBrokenParagraph(int lines, const QString& changed)
{
    QStringList texts;
    for (int line = 0; line < lines; ++line) {
        const QString text = line == lines / 2 ? changed : QString::fromLatin1(Equations[line % 5]);
        texts << QStringLiteral("Let %1 hold, so (x, y) lies on it in step %2.").arg(text).arg(line);
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
    QTextCursor(&document).insertText(texts.join(QChar(QChar::LineSeparator)));
    return document.toHtml();
}

// One keystroke in a paragraph of line breaks, drawn on an image of a
// window's size: the whole paragraph is read again, and the text that
// varuzodivo found is placed on its line.
void BM_SoftBrokenParagraphKeystroke(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const QString texts[2] = {softBrokenParagraph(lines, "z=(p+q)/2"), softBrokenParagraph(lines, "z=(p+q)/23")};
    windowKeystrokes(state, texts, JTEOptions(), true);
    state.SetLabel(QStringLiteral("%1 lines in one paragraph, varuzodivo").arg(lines).toStdString());
}

// The text box's HTML of such a paragraph, which the editor hands over on
// every keystroke.
void BM_LongParagraphToHtml(benchmark::State& state)
{
    QTextDocument document;
    document.setHtml(longParagraph(int(state.range(0)), false, "z=(p+q)/2"));
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toHtml());
    state.SetLabel(QStringLiteral("%1 lines").arg(state.range(0)).toStdString());
}

// A prose paragraph of a long text, numbered.
QString proseLine(int line, const QString& changed = QString())
{
    return QStringLiteral("Let %1 hold, so the sine of x is sin x in step %2.")
        .arg(changed.isEmpty() ? QString::fromLatin1(Equations[line % 5]) : changed)
        .arg(line);
}

// `paragraphs` prose paragraphs, the tenth of which holds `quotation`;
// paragraph `paragraphs` / 2 holds `changed`.
QString quotedText(int paragraphs, const QString& quotation, const QString& changed)
{
    QStringList lines;
    for (int line = 0; line < paragraphs; ++line)
        lines << (line == 10 ? quotation : proseLine(line, line == paragraphs / 2 ? changed : QString()));
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
    document.setPlainText(lines.join(QLatin1Char('\n')));
    return document.toHtml();
}

// Where the keystroke of BM_KeystrokeBesideTable changes the text: in a
// paragraph before the table, in a cell, or after a table that stands
// first in the text.
enum TableKeystroke { BesideTheTable, InACell, AfterTableFirst };

// `paragraphs` prose paragraphs, half of them (up to 2,000, below the
// bound of cells that outside HTML keeps as a table) the cells of a table
// of two columns that stands after the first quarter, or first; the
// paragraph or the cell in the middle of its kind holds `changed`.
QString tabledText(int paragraphs, TableKeystroke where, const QString& changed)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
    QTextCursor cursor(&document);
    const int cells = qMin(paragraphs / 2, 2000);
    const int before = where == AfterTableFirst ? 0 : paragraphs / 4;
    const int changedParagraph = where == AfterTableFirst ? (cells + paragraphs) / 2 : before / 2;
    int line = 0;
    const auto next = [&](bool cell) {
        const bool holds = (where == InACell) == cell && line == (cell ? before + cells / 2 : changedParagraph);
        return proseLine(line++, holds ? changed : QString());
    };
    for (int i = 0; i < before; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(next(false));
    }
    if (before > 0)
        cursor.insertBlock();
    QTextTable* table = cursor.insertTable(cells / 2, 2);
    for (int cell = 0; cell < cells; ++cell) {
        QTextCursor inCell = table->cellAt(cell / 2, cell % 2).firstCursorPosition();
        inCell.insertText(next(true));
    }
    cursor.movePosition(QTextCursor::End);
    while (line < paragraphs) {
        cursor.insertBlock();
        cursor.insertText(next(false));
    }
    return document.toHtml();
}

// `items` prose list items, then a tenth as many prose paragraphs, the
// middle one of which holds `changed`.
QString listedText(int items, const QString& changed)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 18));
    QTextCursor cursor(&document);
    cursor.insertList(QTextListFormat::ListDisc);
    for (int item = 0; item < items; ++item) {
        if (item > 0)
            cursor.insertBlock();
        cursor.insertText(proseLine(item));
    }
    const int after = items / 10;
    for (int paragraph = 0; paragraph < after; ++paragraph) {
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(proseLine(items + paragraph, paragraph == after / 2 ? changed : QString()));
    }
    return document.toHtml();
}

// One keystroke in a paragraph of a long prose text after `quotation`.
void keystrokesAfterQuotation(benchmark::State& state, const QString& quotation, const char* kind)
{
    const int paragraphs = int(state.range(0));
    const QString texts[2] = {quotedText(paragraphs, quotation, "z=(p+q)/2"),
                              quotedText(paragraphs, quotation, "z=(p+q)/23")};
    windowKeystrokes(state, texts, JTEOptions(), true);
    state.SetLabel(QStringLiteral("%1 paragraphs, %2, varuzodivo").arg(paragraphs).arg(kind).toStdString());
}

void BM_KeystrokeBesideQuote(benchmark::State& state)
{
    keystrokesAfterQuotation(state, QStringLiteral("She said \"yes\" to it."), "one quotation");
}

// After a quote that nothing closes in its paragraph.
void BM_KeystrokeAfterOpenQuote(benchmark::State& state)
{
    keystrokesAfterQuotation(state, QStringLiteral("She said \"yes to it."), "a quote left open");
}

// One keystroke beside a table or in one of its cells, in a long text that
// the table is half of (2,000 cells at most), with the varuzodivo switch
// off or on.
void BM_KeystrokeBesideTable(benchmark::State& state)
{
    const int paragraphs = int(state.range(0));
    const auto where = TableKeystroke(state.range(1));
    const bool detect = state.range(2) != 0;
    const QString texts[2] = {tabledText(paragraphs, where, "z=(p+q)/2"), tabledText(paragraphs, where, "z=(p+q)/23")};
    windowKeystrokes(state, texts, JTEOptions(), detect);
    state.SetLabel(QStringLiteral("%1 paragraphs, %2 cells, keystroke %3%4")
                       .arg(paragraphs)
                       .arg(qMin(paragraphs / 2, 2000))
                       .arg(where == InACell ? "in a cell" : where == AfterTableFirst ? "after the table first" : "beside the table")
                       .arg(detect ? ", varuzodivo" : "")
                       .toStdString());
}

// `lines` identical lines of one equation in a font of `size` points,
// underlined as equations unless `prose`.
QString identicalLines(int lines, int size, bool prose)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), size));
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontUnderline(!prose);
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("y=mx+c"), format);
    }
    return document.toHtml();
}

// The whole text of identical lines given another size: every line is made
// again, each taking over the parse of an equation of the same spans where
// there is one.
void BM_RestyleIdenticalLines(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const bool detect = state.range(1) != 0;
    const QString texts[2] = {identicalLines(lines, 20, detect), identicalLines(lines, 18, detect)};
    windowKeystrokes(state, texts, JTEOptions(), detect);
    state.SetLabel(QStringLiteral("%1 lines%2").arg(lines).arg(detect ? ", varuzodivo" : "").toStdString());
}

// One keystroke in a paragraph after a list, with the varuzodivo switch
// off or on.
void BM_KeystrokeAfterList(benchmark::State& state)
{
    const int items = int(state.range(0));
    const bool detect = state.range(1) != 0;
    const QString texts[2] = {listedText(items, "z=(p+q)/2"), listedText(items, "z=(p+q)/23")};
    windowKeystrokes(state, texts, JTEOptions(), detect);
    state.SetLabel(QStringLiteral("%1 list items, %2 paragraphs after%3")
                       .arg(items)
                       .arg(items / 10)
                       .arg(detect ? ", varuzodivo" : "")
                       .toStdString());
}

BENCHMARK(BM_MixedParagraphKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedParagraphRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedParagraphForcedRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProseKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongParagraphKeystroke)
    ->ArgsProduct({{100, 1000, 10000}, {EquationLines, ProseLines, AlignedEquationLines}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftBrokenParagraphKeystroke)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongParagraphToHtml)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeBesideQuote)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeAfterOpenQuote)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeBesideTable)
    ->ArgsProduct({{1000, 2000, 4000, 8000, 16000}, {BesideTheTable, InACell}, {0}})
    ->ArgsProduct({{1000, 2000, 4000, 8000, 16000}, {BesideTheTable, AfterTableFirst}, {1}})
    ->ArgsProduct({{1000, 2000, 4000, 8000, 16000}, {AfterTableFirst}, {0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestyleIdenticalLines)->ArgsProduct({{2000, 4000, 8000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeAfterList)->ArgsProduct({{1000, 2000, 4000, 8000, 16000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksWithGrowth<QGuiApplication>(argc, argv);
}
