// The road of a paste of Office Math that a word processor wrote: the
// import of the clipboard page into linear text with its format runs, and
// the loading of that text with its runs into the entry text box, which
// replaces the box's content. Each on one long formula of 12.5 to 400 kB of
// HTML in which every run stands in a styled span, as word processors write
// them (the import also of a formula of probabilities, each of whose P it
// tells from a permutation): both must grow with the length, never with its
// square.
//
// Then the paste of a page of one long style, pasted into the text box as
// HTML and drawn as the display draws the box's text: a span whose style is
// one character reference repeated, or whose "font" value is a list of short
// words, of 75 to 600 kB: the reading of the style grows with its length too,
// and so does the reading of a document whose equation holds such a page.
//
// Last the paste of a page that holds a picture given by a "data:" address
// of 1 or 10 MB, in the text or behind it, and a keystroke after it, each
// drawn as the display draws the box's text: a picture is no part of an
// equation, so its data is never read at length, and neither costs more
// with a larger picture.
//
// The same picture of 10 MB spelled as mail and browsers write it: in lines
// of 76 characters, split by blanks, behind the text in "url(&quot;",
// after a value that holds ">"; and behind the text in the spellings that
// Qt's CSS reader reads: "url(d\61ta:", "url(/*x*/data:", in a style sheet
// after an end tag; pasted, and read from a document and shown in the text
// box and the display: each costs what the page without the data costs.
//
// Then the paste of a table of one row of n cells followed by n rows of
// one, of 4 to 29 kB, drawn as the display draws it: Qt would build and lay
// out a grid of n × n cells for it (at 1000, some 25 s), so the box reads
// the cells as paragraphs, and the paste costs what a paste of their text
// as 2n paragraphs costs.
//
// Last, a page of 1,000 to 16,000 paragraphs pasted into the text box of
// the editor's window and the Backspace after it, each until the window has
// followed and the display is drawn: both grow with the paragraphs. So do
// a list of as many items pasted and a key typed after it, and a key typed
// after a spreadsheet's range of 625 to 2,500 cells pasted into the empty
// box, the table then first in the text. A document of 2,000 to 8,000
// identical lines opened, and the first key typed after the opening, grow
// with its lines too.

#include "benchgrowth.h"
#include "entry/jteentrybuttonbar.h"
#include "entry/jteentrytextedit.h"
#include "import/jtommltojtequation.h"
#include "paragraphs/jtvaruzodivorenderer.h"
#include "shell/document/jtedocumentfile.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwindow.h"
#include "shell/jtgraphicbase.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

// The terms of a long formula: plain, a number times the probability of a
// letter, "2P(a)", and the probability after the letter's absolute value,
// "2|a|P(a)", whose P the import tells from a permutation of its
// neighbours.
enum class Terms { Plain, Probabilities, AfterAbsoluteValues };

// A clipboard page of one formula of about `bytes` bytes: a sum of terms,
// each sign, letter and number a run in a span of its own, the letters in
// another colour.
QString longFormulaPage(int bytes, Terms terms = Terms::Plain)
{
    const bool probabilities = terms != Terms::Plain;
    const QString span = QStringLiteral(
        "<span lang=EN-US style='font-size:11.0pt;font-family:\"Cambria Math\",serif%1'><m:r>%2</m:r></span>\n");
    const QString letter = QStringLiteral(";color:#C00000");
    QString formula;
    for (int term = 0; formula.size() < bytes; ++term) {
        formula += span.arg(QString(), term == 0 ? QStringLiteral("y=") : QStringLiteral("+"));
        formula += span.arg(QString(), QString::number(term % 9 + 2));
        if (terms == Terms::AfterAbsoluteValues)
            formula += span.arg(QString(), QStringLiteral("|")) + span.arg(letter, QString(QChar('a' + term % 26)))
                       + span.arg(QString(), QStringLiteral("|"));
        if (probabilities)
            formula += span.arg(letter, QStringLiteral("P")) + span.arg(QString(), QStringLiteral("("));
        formula += span.arg(letter, QString(QChar('a' + term % 26)));
        if (probabilities)
            formula += span.arg(QString(), QStringLiteral(")"));
    }
    return QStringLiteral("<html xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\"><body><p>"
                          "<m:oMathPara><m:oMath>")
           + formula + QStringLiteral("</m:oMath></m:oMathPara></p></body></html>");
}

void labelSize(benchmark::State& state, const QString& page)
{
    state.SetLabel(QStringLiteral("%1 kB").arg(page.toUtf8().size() / 1000.0).toStdString());
}

void BM_ImportLongFormula(benchmark::State& state)
{
    const QString page = longFormulaPage(int(state.range(0)), Terms(state.range(1)));
    for (auto _ : state) {
        JTOMMLToJTEquation importer;
        benchmark::DoNotOptimize(importer.convert(page));
    }
    labelSize(state, page);
}

// The entry toolbar driving its text box, as the document wires them.
struct EntryBox
{
    JTEEntryTextEdit box;
    JTEEntryButtonBar bar;

    EntryBox()
    {
        bar.setTextEditor(&box);
        bar.makeConnections();
        bar.loadDefaults(QStringLiteral("Default Equation Options"));
        bar.setToBlank();
    }
};

void BM_LoadPastedFormula(benchmark::State& state)
{
    const QString page = longFormulaPage(int(state.range(0)));
    JTOMMLToJTEquation importer;
    const QString text = importer.convert(page);
    EntryBox entry;
    for (auto _ : state)
        entry.bar.setJTFormattedText(text, importer.formats());
    labelSize(state, page);
    state.counters["runs"] = importer.formats().size();
}

// A page whose one span has a style of about `bytes` bytes: "&#1" repeated,
// or, with `fontWords`, a "font" value of words of two letters.
QString longStylePage(int bytes, bool fontWords)
{
    const QString style = fontWords ? QStringLiteral("font:") + QStringLiteral(" ab").repeated(bytes / 3)
                                    : QStringLiteral("&#1").repeated(bytes / 3);
    return QStringLiteral("<p><span style=\"%1\">x+1</span></p>").arg(style);
}

void BM_PasteLongStyle(benchmark::State& state)
{
    const QString page = longStylePage(int(state.range(0)), state.range(1) != 0);
    EntryBox entry;
    JTVaruZodivoRenderer display;
    for (auto _ : state) {
        entry.bar.setToBlank();
        auto data = new QMimeData;
        data->setHtml(page);
        QApplication::clipboard()->setMimeData(data);
        entry.box.paste();
        display.set(entry.box.toHtml(), JTEOptions(), true);
    }
    labelSize(state, page);
}

void BM_ReadDocumentWithLongStyle(benchmark::State& state)
{
    const QString page = longStylePage(int(state.range(0)), state.range(1) != 0);
    JTEDocumentContents contents;
    contents.equations.resize(1);
    contents.equations.front().html = page;
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    JTEDocumentFile::write(file, contents);
    for (auto _ : state) {
        JTEDocumentContents read;
        JTEDocumentFile::read(file, JTEOptions(), 2.0, read);
        benchmark::DoNotOptimize(read.equations.size());
    }
    labelSize(state, page);
}

// A page of "y=", a picture given by a "data:" address of `bytes` bytes and
// " and more"; with `behind`, the picture stands behind the paragraph.
QString dataPicturePage(int bytes, bool behind)
{
    const QString address = QStringLiteral("data:image/png;base64,") + QString(bytes, QLatin1Char('A'));
    return behind ? QStringLiteral("<p style=\"background-image:url(%1)\">y= and more</p>").arg(address)
                  : QStringLiteral("<p>y=<img src=\"%1\" /> and more</p>").arg(address);
}

// The box's text, read by the display and measured as it is drawn.
void display(JTVaruZodivoRenderer& renderer, const EntryBox& entry)
{
    renderer.set(entry.box.toHtml(), JTEOptions(), true);
    QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    benchmark::DoNotOptimize(renderer.size(&painter));
}

void labelPicture(benchmark::State& state)
{
    state.SetLabel(QStringLiteral("%1 MB %2").arg(state.range(0) / 1000000).arg(state.range(1) ? "behind" : "in the text").toStdString());
}

// Each round pastes the page into a blank box and draws it.
void pasteAndDisplay(benchmark::State& state, const QString& page)
{
    auto data = new QMimeData;
    data->setHtml(page);
    QApplication::clipboard()->setMimeData(data);
    EntryBox entry;
    JTVaruZodivoRenderer renderer;
    for (auto _ : state) {
        entry.bar.setToBlank();
        entry.box.paste();
        display(renderer, entry);
    }
}

void BM_PasteDataPicture(benchmark::State& state)
{
    pasteAndDisplay(state, dataPicturePage(int(state.range(0)), state.range(1) != 0));
    labelPicture(state);
}

void BM_KeystrokeAfterDataPicture(benchmark::State& state)
{
    auto data = new QMimeData;
    data->setHtml(dataPicturePage(int(state.range(0)), state.range(1) != 0));
    QApplication::clipboard()->setMimeData(data);
    EntryBox entry;
    entry.box.paste();
    JTVaruZodivoRenderer renderer;
    display(renderer, entry);
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&entry.box, &key);
        display(renderer, entry);
    }
    labelPicture(state);
}

// The ways of spelling a picture's data that mail and browsers write, and
// those that Qt's CSS reader reads alike: the scheme's "a" as a hex escape,
// a comment before the address, and a style sheet after an end tag that
// ends no element.
enum class DataSpelling { InLines, SplitByBlanks, InReferences, AfterAngleBracket, CssEscape, CssComment, SheetAfterEndTag };

// A page of "y=", a picture of `bytes` bytes of data spelled so, and
// " and more".
QString spelledDataPicturePage(int bytes, DataSpelling spelling)
{
    QString data;
    data.reserve(bytes + bytes / 38);
    for (int at = 0; at < bytes; at += 76)
        data += QString(76, QLatin1Char('A')) + (spelling == DataSpelling::SplitByBlanks ? QStringLiteral(" ") : QStringLiteral("\r\n"));
    const QString address = QStringLiteral("data:image/png;base64,") + data;
    switch (spelling) {
    case DataSpelling::InReferences:
        return QStringLiteral("<p style=\"background-image:url(&quot;%1&quot;)\">y= and more</p>").arg(address);
    case DataSpelling::AfterAngleBracket:
        return QStringLiteral("<p>y=<img alt=\"a>b\" src=\"%1\" /> and more</p>").arg(address);
    case DataSpelling::CssEscape:
        return QStringLiteral("<p style=\"background-image:url(d\\61ta%1)\">y= and more</p>").arg(address.mid(4));
    case DataSpelling::CssComment:
        return QStringLiteral("<p style=\"background-image:url(/*x*/%1)\">y= and more</p>").arg(address);
    case DataSpelling::SheetAfterEndTag:
        return QStringLiteral("<style></b>p{background-image:url(%1)}</style><p>y= and more</p>").arg(address);
    default:
        return QStringLiteral("<p>y=<img src=\"%1\" /> and more</p>").arg(address);
    }
}

void labelSpelling(benchmark::State& state)
{
    static const char* const names[] = { "in lines", "split by blanks", "in url(&quot;", "after a \">\"",
                                         "url(d\\61ta:", "url(/*x*/data:", "sheet after </b>" };
    state.SetLabel(QStringLiteral("%1 MB %2").arg(state.range(0) / 1000000).arg(QLatin1String(names[state.range(1)])).toStdString());
}

void BM_PasteSpelledDataPicture(benchmark::State& state)
{
    pasteAndDisplay(state, spelledDataPicturePage(int(state.range(0)), DataSpelling(state.range(1))));
    labelSpelling(state);
}

// A document whose equation holds the page, read, loaded into the text box
// and drawn by the display.
void BM_OpenDocumentWithSpelledDataPicture(benchmark::State& state)
{
    JTEDocumentContents contents;
    contents.equations.resize(1);
    contents.equations.front().html = spelledDataPicturePage(int(state.range(0)), DataSpelling(state.range(1)));
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    JTEDocumentFile::write(file, contents);
    EntryBox entry;
    JTVaruZodivoRenderer renderer;
    for (auto _ : state) {
        JTEDocumentContents read;
        JTEDocumentFile::read(file, JTEOptions(), 1.0, read);
        entry.box.loadHtml(read.equations.front().html);
        display(renderer, entry);
    }
    labelSpelling(state);
}

// A table of one row of `cells` cells, then `cells` rows of one.
QString wideRowPage(int cells)
{
    return QStringLiteral("<p>y=</p><table><tr>") + QStringLiteral("<td>a</td>").repeated(cells)
           + QStringLiteral("</tr>") + QStringLiteral("<tr><td>b</td></tr>").repeated(cells)
           + QStringLiteral("</table>");
}

void BM_PasteWideRowOverManyRows(benchmark::State& state)
{
    const QString page = wideRowPage(int(state.range(0)));
    pasteAndDisplay(state, page);
    labelSize(state, page);
}

// The editor's window, shown offscreen.
struct EditorWindow
{
    JTEquationWindow window;

    EditorWindow()
    {
        window.create();
        window.show();
        QApplication::processEvents();
    }

    QTextEdit* box() const { return window.equationDocument()->textEdit(); }

    // Lets the window follow the box and draws the display, as after a
    // user's action.
    void settle() const
    {
        QApplication::processEvents();
        window.equationDocument()->repaint();
    }

    void paste(const QString& page) const
    {
        auto data = new QMimeData;
        data->setHtml(page);
        QApplication::clipboard()->setMimeData(data);
        box()->paste();
        settle();
    }

    void press(int key, const QString& text = QString()) const
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box(), &event);
        settle();
    }

    // A key typed at the text cursor: a letter, then its Backspace, so
    // that the text stays as it was every second round.
    void typeOrErase(bool erase) const
    {
        if (erase)
            press(Qt::Key_Backspace);
        else
            press(Qt::Key_A, QStringLiteral("a"));
    }
};

QString paragraphsPage(int paragraphs)
{
    return QStringLiteral("<p>x</p>").repeated(paragraphs);
}

// A list of `items` items of one letter each.
QString listPage(int items)
{
    return QStringLiteral("<ul>") + QStringLiteral("<li>x</li>").repeated(items) + QStringLiteral("</ul>");
}

// A spreadsheet's range of `cells` cells in rows of 25, as a spreadsheet
// writes it to the clipboard.
QString spreadsheetPage(int cells)
{
    QString page = QStringLiteral("<table border=\"0\" cellspacing=\"0\">");
    for (int cell = 0; cell < cells; ++cell) {
        if (cell % 25 == 0)
            page += cell == 0 ? QStringLiteral("<tr>") : QStringLiteral("</tr><tr>");
        page += QStringLiteral("<td align=\"right\">%1</td>").arg(cell % 97);
    }
    return page + QStringLiteral("</tr></table>");
}

// Each round pastes the page into the emptied box.
void pasteIntoEmptiedBox(benchmark::State& state, const QString& page)
{
    EditorWindow editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.box()->clear();
        editor.settle();
        state.ResumeTiming();
        editor.paste(page);
    }
}

// Each round types a key at the end of the pasted page.
void keystrokesAfterPaste(benchmark::State& state, const QString& page)
{
    EditorWindow editor;
    editor.paste(page);
    bool erase = false;
    for (auto _ : state) {
        editor.typeOrErase(erase);
        erase = !erase;
    }
}

void BM_PasteParagraphsInWindow(benchmark::State& state)
{
    pasteIntoEmptiedBox(state, paragraphsPage(int(state.range(0))));
}

void BM_BackspaceAfterPastedParagraphs(benchmark::State& state)
{
    EditorWindow editor;
    editor.paste(paragraphsPage(int(state.range(0))));
    for (auto _ : state)
        editor.press(Qt::Key_Backspace);
}

void BM_PasteListInWindow(benchmark::State& state)
{
    pasteIntoEmptiedBox(state, listPage(int(state.range(0))));
}

void BM_KeystrokeAfterPastedList(benchmark::State& state)
{
    keystrokesAfterPaste(state, listPage(int(state.range(0))));
}

void BM_KeystrokeAfterPastedSpreadsheet(benchmark::State& state)
{
    keystrokesAfterPaste(state, spreadsheetPage(int(state.range(0))));
    state.SetLabel(QStringLiteral("%1 rows of 25").arg(state.range(0) / 25).toStdString());
}

// A document file of one equation of `lines` identical lines, pasted and
// saved by the editor.
class LinesDocument
{
public:
    explicit LinesDocument(int lines)
    {
        EditorWindow editor;
        editor.paste(QStringLiteral("<p>y=mx+c</p>").repeated(lines));
        editor.window.fileCommands.saveFile(path());
    }

    QString path() const { return folder_.filePath(QStringLiteral("lines.jte")); }

private:
    QTemporaryDir folder_;
};

// Opens the document in the window until the display is drawn; the
// document left unchanged, so that the opening asks nothing.
void open(EditorWindow& editor, const LinesDocument& document)
{
    JTEquationCollection* equations = editor.window.equationDocument();
    equations->modified = false;
    for (JTGraphicBase* equation : qAsConst(equations->graphics))
        equation->setModified(false);
    editor.window.fileCommands.loadFile(document.path());
    editor.settle();
}

void BM_OpenDocumentOfLines(benchmark::State& state)
{
    const LinesDocument document(int(state.range(0)));
    EditorWindow editor;
    for (auto _ : state)
        open(editor, document);
}

// Each round opens the document again, untimed, and types a key at the end
// of its text.
void BM_FirstKeystrokeAfterOpening(benchmark::State& state)
{
    const LinesDocument document(int(state.range(0)));
    EditorWindow editor;
    for (auto _ : state) {
        state.PauseTiming();
        open(editor, document);
        editor.box()->moveCursor(QTextCursor::End);
        editor.settle();
        state.ResumeTiming();
        editor.press(Qt::Key_A, QStringLiteral("a"));
    }
}

} // namespace

// 12.5, 25, 50, 100, 200 and 400 kB.
void formulaSizes(benchmark::internal::Benchmark* benchmark)
{
    for (int bytes = 12500; bytes <= 400000; bytes *= 2)
        benchmark->Arg(bytes);
    benchmark->Unit(benchmark::kMillisecond);
}

// The same sizes of each kind of terms.
void formulaKinds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgsProduct({ { 12500, 25000, 50000, 100000, 200000, 400000 }, { 0, 1, 2 } });
    benchmark->Unit(benchmark::kMillisecond);
}

// Plain terms (0), probabilities (1) and probabilities after absolute
// values (2).
BENCHMARK(BM_ImportLongFormula)->Apply(formulaKinds);
BENCHMARK(BM_LoadPastedFormula)->Apply(formulaSizes);
// 75 to 600 kB of "&#1" (0) and of words in "font" (1).
void styleSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgsProduct({ { 75000, 150000, 300000, 600000 }, { 0, 1 } });
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PasteLongStyle)->Apply(styleSizes);
// Read at another zoom than the one saved, so that the sizes are moved.
BENCHMARK(BM_ReadDocumentWithLongStyle)->Apply(styleSizes);

// 1 and 10 MB of data, in the text (0) and behind it (1).
void pictureSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgsProduct({ { 1000000, 10000000 }, { 0, 1 } });
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PasteDataPicture)->Apply(pictureSizes);
BENCHMARK(BM_KeystrokeAfterDataPicture)->Apply(pictureSizes);
// 10 MB in each spelling.
void spelledPictureSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgsProduct({ { 10000000 }, { 0, 1, 2, 3, 4, 5, 6 } });
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PasteSpelledDataPicture)->Apply(spelledPictureSizes);
BENCHMARK(BM_OpenDocumentWithSpelledDataPicture)->Apply(spelledPictureSizes);
// 125 to 1000 cells in the row and as many rows.
BENCHMARK(BM_PasteWideRowOverManyRows)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// 1,000 to 16,000 paragraphs.
void paragraphCounts(benchmark::internal::Benchmark* benchmark)
{
    for (int paragraphs = 1000; paragraphs <= 16000; paragraphs *= 2)
        benchmark->Arg(paragraphs);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PasteParagraphsInWindow)->Apply(paragraphCounts);
BENCHMARK(BM_BackspaceAfterPastedParagraphs)->Apply(paragraphCounts);
// As many list items.
BENCHMARK(BM_PasteListInWindow)->Apply(paragraphCounts);
BENCHMARK(BM_KeystrokeAfterPastedList)->Apply(paragraphCounts);
// 25, 50 and 100 rows of 25 cells.
BENCHMARK(BM_KeystrokeAfterPastedSpreadsheet)->Arg(625)->Arg(1250)->Arg(2500)->Unit(benchmark::kMillisecond);
// 2,000 to 8,000 lines.
BENCHMARK(BM_OpenDocumentOfLines)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
// Each opening, untimed, costs many times the keystroke.
BENCHMARK(BM_FirstKeystrokeAfterOpening)->Arg(2000)->Arg(4000)->Arg(8000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarksWithGrowth<QApplication>(argc, argv);
}
