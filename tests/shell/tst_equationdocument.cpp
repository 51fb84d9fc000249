/*
 * Qt Test cases for JTEquationCollection, the scrolling display of equations that works with a
 * text box, a button bar and a vertical scroll bar. The Document helper wires the collection into
 * a scroll area, connects its scrolling, and adds JTEquationWidgets, each drawn by a FakeRenderer
 * that records its set and draw calls. Edits reach the selected equation through the text box or
 * updateFromTextEditor and are stored in its html and mode. A paint then hands them to the
 * renderer, whose recorded extent and boundaries size the document and place its lines. The tests
 * check those records, the widgets' fields, the pixels and both scroll bars, which follow each
 * other.
 */
#include "fakerenderer.h"
#include "jttest.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"

#include <QCheckBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QWheelEvent>

namespace {

// An equation document in a frameless scroll area without a horizontal
// scroll bar, so that the viewport is the area's size; its equations draw
// with fake renderers.
struct Document
{
    Document()
    {
        area.setFrameShape(QFrame::NoFrame);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        equations = new JTEquationCollection;
        // The collection is given its scroll area and put into it before buildScrollConnections
        // runs, so the connections are made once the area and its widget are in place.
        equations->scrollArea = &area;
        area.setWidget(equations);
        area.setWidgetResizable(true);
        equations->buildScrollConnections();
    }

    FakeRenderer* add(const QString& html = QString(), JTEquationMode mode = EM_VARUZODIVO)
    {
        auto renderer = new FakeRenderer;
        // The equation takes the renderer through a unique_ptr, so the returned raw pointer is
        // valid only while that equation lives.
        auto equation = new JTEquationWidget(false, equations, std::unique_ptr<JTEquationRenderer>(renderer));
        equation->html = html;
        equation->mode = mode;
        // The tests below rely on addGraphic selecting the new equation and loading its text and
        // mode into the text box.
        equations->addGraphic(equation);
        return renderer;
    }

    // Shows the display with a viewport of the given size.
    bool show(QSize viewport)
    {
        area.resize(viewport);
        area.show();
        // Fails if the window is not exposed in time or the viewport does not come out at the
        // requested size, since the tests' scroll and size numbers assume it.
        return QTest::qWaitForWindowExposed(&area, JTTest::HangMilliseconds) && area.viewport()->size() == viewport;
    }

    JTEquationWidget* selected() const { return equations->selectedEquation(); }
    QTextEdit* box() const { return equations->textEdit(); }

    // Paints the display.
    void paint() { equations->grab(); }

    // After setWidget the area owns the collection, so destroying a Document destroys the
    // collection and the equations still in it.
    QScrollArea area;
    JTEquationCollection* equations = nullptr;
};

// Parsing through a QTextDocument lets tests compare text while ignoring the markup and styling
// that Qt adds to HTML.
QString plainTextOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Where two pictures of one size differ by more than `tolerance` in a colour
// channel; empty where they agree.
QString imageDifference(const QImage& actual, const QImage& expected, int tolerance)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    // Both pictures are converted to one format so pixel() returns comparable values whatever
    // format the grab produced.
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = e.pixel(x, y);
            // A difference of exactly `tolerance` passes; the first failing pixel, in row order,
            // is reported.
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance || qAbs(qAlpha(p) - qAlpha(q)) > tolerance)
                return QStringLiteral("pixel %1,%2 is %3, not %4").arg(x).arg(y).arg(p, 8, 16).arg(q, 8, 16);
        }
    }
    return QString();
}

// The HTML of a text box holding `count` lines, each an equation marked
// (underlined) as such, with tall constructs among them.
QString equationLines(int count)
{
    const char* const equations[] = { "int(0,1) x^2 dx=1/3", "x=(-b+-sr(b2-4ac))/2a", "sum(k=1,n)(k^2)=n^3/3",
                                      "y=mx+c" };
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat equation;
    equation.setFontUnderline(true);
    for (int line = 0; line < count; ++line) {
        // A block is started before every line except the first, so `count` lines make `count`
        // blocks and no trailing empty one.
        if (line > 0)
            cursor.insertBlock();
        cursor.insertText(QString::fromLatin1(equations[line % 4]), equation);
    }
    return document.toHtml();
}

void click(QWidget* widget, Qt::MouseButton button, int y)
{
    // Only a press is sent, directly to the widget, at x 5 and the given y in widget coordinates.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, y), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

void wheel(QWidget* widget, int delta)
{
    // Only the vertical angle delta is set; in the tests -120 moves the display down one step and
    // 120 moves it back up.
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestEquationDocument : public QObject
{
    Q_OBJECT

private slots:
    void newEquationIsAnEmptyVaruzodivoEquationAtZoomOne()
    {
        Document document;
        // Unchecking the box first shows that adding an equation in the default mode turns it back
        // on.
        document.equations->buttonBar.ui.varuzodivo->setChecked(false);
        document.add();
        JTEquationWidget* equation = document.selected();
        QCOMPARE(equation->mode, EM_VARUZODIVO);
        QVERIFY(document.equations->buttonBar.ui.varuzodivo->isChecked());
        QVERIFY(equation->html.isEmpty());
        QCOMPARE(equation->margin, 10);
        QCOMPARE(equation->zoom, 1.0);
        QCOMPARE(equation->owner, document.equations);
        QCOMPARE(equation->objectName(), QStringLiteral("JTEquationWidget"));
        QCOMPARE(document.equations->zoom, 1.0);
        QCOMPARE(document.equations->backgroundColor, QColor(100, 255, 100, 50));
        QCOMPARE(document.equations->focusPolicy(), Qt::StrongFocus);
        QVERIFY(!equation->thumb(40, 30));
    }

    void addingAnEquationLoadsItsTextAndModeIntoTheEditor()
    {
        Document document;
        document.add("<p>x^2</p>", EM_EQUATION);
        QCOMPARE(document.box()->toPlainText(), QStringLiteral("x^2"));
        QVERIFY(!document.equations->buttonBar.ui.varuzodivo->isChecked());
        QCOMPARE(document.selected()->html, QStringLiteral("<p>x^2</p>"));
        QCOMPARE(document.selected()->mode, EM_EQUATION);
        // A pointer comparison: the button bar edits the selected equation's own options object.
        QCOMPARE(document.equations->buttonBar.options(), &document.selected()->options);
    }

    void typingStoresTheBoxHtmlAndModeInTheSelectedEquation()
    {
        Document document;
        document.add();
        JTEquationWidget* equation = document.selected();
        QSignalSpy repaints(equation, &JTGraphicBase::needUpdate);

        // The change reaches the equation synchronously, so its html equals the box HTML straight
        // after the call.
        document.box()->setPlainText(QStringLiteral("sr(x)"));
        QCOMPARE(equation->html, document.box()->toHtml());
        QCOMPARE(equation->mode, EM_VARUZODIVO);
        QVERIFY(repaints.count() > 0);

        // Clicking the box switches the mode to EM_EQUATION; only the plain text is compared,
        // because the stored HTML comes from the box and its markup is not fixed.
        document.equations->buttonBar.ui.varuzodivo->click();
        QCOMPARE(equation->mode, EM_EQUATION);
        QCOMPARE(plainTextOf(equation->html), QStringLiteral("sr(x)"));
    }

    void forcedUpdateHoldsABlankOnlyUntilTheTextArrives()
    {
        Document document;
        document.add();
        JTEquationWidget* equation = document.selected();
        QStringList seen;
        connect(equation, &JTGraphicBase::needUpdate, this, [&] { seen << equation->html; });

        // With force set the equation is first repainted with a single space and then with the
        // real HTML: two needUpdate signals. Without force there is a single repaint.
        document.equations->updateFromTextEditor("<p>a</p>", "a", EM_EQUATION, true);
        QCOMPARE(seen, QStringList({ " ", "<p>a</p>" }));
        QCOMPARE(equation->mode, EM_EQUATION);

        seen.clear();
        document.equations->updateFromTextEditor("<p>b</p>", "b", EM_VARUZODIVO, false);
        QCOMPARE(seen, QStringList({ "<p>b</p>" }));
    }

    void withoutASelectionTheEditingRoadStoresNothing()
    {
        Document document;
        // No equation is selected, so the call and the repaint must store nothing and select
        // nothing.
        document.equations->updateFromTextEditor("<p>a</p>", "a", EM_EQUATION, true);
        document.equations->update();
        QVERIFY(!document.selected());
    }

    void paintingHandsTheRendererTheEquationAndSizesTheDocument_data()
    {
        QTest::addColumn<QSize>("drawing");
        QTest::addColumn<QRect>("graphicRect");
        QTest::addColumn<QSize>("document");
        // A 200×50 drawing gives a 230×80 graphic rect (QRect's corners are inclusive, hence
        // 229,79) and leaves the document at the 600×400 viewport. A 900×500 drawing gives a
        // 930×530 rect and a 910×510 document.
        QTest::newRow("smaller than the viewport") << QSize(200, 50) << QRect(QPoint(0, 0), QPoint(229, 79))
                                                   << QSize(600, 400);
        QTest::newRow("larger than the viewport") << QSize(900, 500) << QRect(QPoint(0, 0), QPoint(929, 529))
                                                  << QSize(910, 510);
    }

    void paintingHandsTheRendererTheEquationAndSizesTheDocument()
    {
        QFETCH(QSize, drawing);
        Document document;
        QVERIFY(document.show(QSize(600, 400)));
        FakeRenderer* renderer = document.add("<p>x</p>", EM_VARUZODIVO);
        // The third extent field is the alignment; it reappears as lastSize.align.
        renderer->extent = { drawing.width(), drawing.height(), 12, 0, 0 };
        document.paint();

        QCOMPARE(renderer->sets.size(), 1);
        QCOMPARE(renderer->sets.last().html, QStringLiteral("<p>x</p>"));
        QVERIFY(renderer->sets.last().detect);
        QVERIFY(!renderer->sets.last().force);
        QVERIFY(!renderer->sets.last().unzoomed);
        QCOMPARE(renderer->draws.size(), 1);
        const FakeRenderer::DrawCall draw = renderer->draws.last();
        // The drawing starts at 10,10, the equation's margin.
        QCOMPARE(QPoint(draw.x, draw.y), QPoint(10, 10));
        QCOMPARE(draw.anchor, 0x21);
        QCOMPARE(draw.rotation, 0.0);
        QVERIFY(!draw.mark);

        JTEquationWidget* equation = document.selected();
        QCOMPARE(equation->lastSize.width, drawing.width());
        QCOMPARE(equation->lastSize.align, 12);
        QTEST(equation->graphicRect, "graphicRect");
        QTEST(document.equations->minimumSize(), "document");
        QTEST(document.equations->maximumSize(), "document");
    }

    void oneShotFlagsLastForOnePaint()
    {
        Document document;
        FakeRenderer* renderer = document.add("<p>x</p>", EM_EQUATION);
        JTEquationWidget* equation = document.selected();
        // Both one-shot flags are set before the first paint; that paint uses them (unzoomed, no
        // detection, a mark) and clears them, so the second paint sees neither.
        equation->unzoomedOnce = true;
        equation->bottomMarkOnce = true;
        document.paint();
        document.paint();
        QCOMPARE(renderer->sets.size(), 2);
        QVERIFY(renderer->sets.at(0).unzoomed);
        QVERIFY(!renderer->sets.at(0).detect);
        QVERIFY(!renderer->sets.at(1).unzoomed);
        QVERIFY(renderer->draws.at(0).mark);
        QVERIFY(!renderer->draws.at(1).mark);
        QVERIFY(!equation->unzoomedOnce);
        QVERIFY(!equation->bottomMarkOnce);
    }

    void theDisplayPaintsTheSelectedEquationOnItsBackground()
    {
        Document document;
        document.add("<p>x</p>");
        QVERIFY(document.show(QSize(300, 200)));
        const QImage shot = document.equations->grab().toImage();
        // The pixel near the origin falls on the fake drawing. The far pixel is neither black nor
        // white, so the equation's translucent background is painted there.
        QCOMPARE(shot.pixelColor(15, 15), QColor(Qt::black));
        QVERIFY(shot.pixelColor(250, 150) != QColor(Qt::black));
        QVERIFY(shot.pixelColor(250, 150) != QColor(Qt::white));
    }

    void aScrolledDisplayDrawsOnlyWhatIsInView_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QRectF>("inView");
        QTest::newRow("unzoomed") << 1.0 << QRectF(0, 3000, 300, 200);
        // At zoom 2 the 300×200 viewport scrolled to 3000 covers 150×100 drawing units from 1500,
        // since each is halved.
        QTest::newRow("zoomed") << 2.0 << QRectF(0, 1500, 150, 100);
    }

    void aScrolledDisplayDrawsOnlyWhatIsInView()
    {
        QFETCH(double, zoom);
        Document document;
        FakeRenderer* renderer = document.add("<p>x</p>");
        renderer->extent = { 200, 5000, 12, 0, 0 };
        QVERIFY(document.show(QSize(300, 200)));
        QScrollBar* display = document.area.verticalScrollBar();
        // The drawing is 5000 high and the document 10 more, 5010; less the 200-high viewport, the
        // bar reaches 4810. JT_TRY_COMPARE waits for the layout to settle.
        JT_TRY_COMPARE(display->maximum(), 4810);
        document.equations->setZoom(zoom);
        display->setValue(3000);

        // An edit repaints the display, and its drawing reaches no further
        // than the viewport.
        document.equations->updateFromTextEditor("<p>y</p>", "y", EM_VARUZODIVO, false);
        document.equations->repaint();
        QCOMPARE(renderer->sets.last().html, QStringLiteral("<p>y</p>"));
        QTEST(renderer->reachable, "inView");
    }

    void aScrolledDisplayShowsTheLinesOfTheWholePicture()
    {
        Document document;
        // No renderer is passed here, so real pixels are drawn and compared.
        auto equation = new JTEquationWidget(false, document.equations);
        equation->html = equationLines(60);
        equation->mode = EM_EQUATION;
        document.equations->addGraphic(equation);
        QVERIFY(document.show(QSize(400, 300)));
        const QImage whole = document.equations->grab().toImage();
        // A picture taller than 1500 gives the loop many views to check.
        QVERIFY(whole.height() > 1500);
        // Views whose edges cut the lines at many heights. A slanted stroke
        // that an edge cuts is shaded a level or two otherwise: the painter
        // works out its coverage from where the view starts.
        for (int top = 0; top + 120 < whole.height(); top += 137) {
            // Views 120 high, stepped by 137, put their cut edges at many different offsets within
            // the lines. A tolerance of 8 allows the shading shift described above.
            const QRect view(0, top, 400, 120);
            const QString difference = imageDifference(document.equations->grab(view).toImage(), whole.copy(view), 8);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    void updateTakesTheTabStopOfTheSelectedEquation()
    {
        Document document;
        document.add();
        document.selected()->options.TabWidth = 37;
        // update copies the selected equation's TabWidth into the text box's tab stop distance.
        document.equations->update();
        QCOMPARE(document.box()->tabStopDistance(), 37.0);
    }

    // After the selected equation is deleted the selection moves to another
    // one; the text box must then hold that equation's text, or the next
    // keystroke would write the deleted equation's text into it.
    void theTextBoxFollowsASelectionThatMovesWithoutAnAdd()
    {
        Document document;
        document.add("<p>first</p>");
        document.add("<p>second</p>");
        auto first = static_cast<JTEquationWidget*>(document.equations->graphics.at(0));
        QPointer<JTGraphicBase> second = document.selected();
        QCOMPARE(document.box()->toPlainText(), QStringLiteral("second"));

        // deleteWidget takes the equation out and selects the remaining one, but its destruction
        // is deferred.
        document.equations->deleteWidget(second);
        QCOMPARE(document.selected(), first);
        QCOMPARE(document.box()->toPlainText(), QStringLiteral("first"));
        QCOMPARE(document.equations->buttonBar.options(), &first->options);
        document.box()->moveCursor(QTextCursor::End);
        document.box()->insertPlainText(QStringLiteral("!"));
        QCOMPARE(plainTextOf(first->html), QStringLiteral("first!"));

        // Removed from the document, destroyed once the event loop runs.
        QVERIFY(second);
        // Running the deferred deletions destroys the removed equation, which nulls the QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);

        document.add("<p>third</p>");
        // Selecting the first equation again reloads its edited text into the box.
        document.equations->select(0);
        QCOMPARE(document.box()->toPlainText(), QStringLiteral("first!"));

        document.equations->deleteWidget(first);
        // Once the first equation is gone, graphics.first() is the third one, so this empties the
        // document: no selection and no options for the bar.
        document.equations->deleteWidget(document.equations->graphics.first());
        QVERIFY(!document.selected());
        QVERIFY(!document.equations->buttonBar.options());
    }

    void theDocumentDestroysTheEquationsStillInIt()
    {
        QPointer<JTGraphicBase> equation;
        {
            Document document;
            document.add();
            equation = document.selected();
        }
        // The QPointer is null because the equation was destroyed along with the document.
        QVERIFY(!equation);
    }

    void aKeyOnTheEquationRedrawsIt()
    {
        Document document;
        document.add();
        QSignalSpy repaints(document.selected(), &JTGraphicBase::needUpdate);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // The key goes to the collection itself, not to the text box, and gives exactly one
        // repaint request.
        QApplication::sendEvent(document.equations, &key);
        QCOMPARE(repaints.count(), 1);
    }

    void topLineAndScrollForLine_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("topLine");
        // With boundaries 0, 30, 60 and 90, topLine returns how many boundaries are at or above y.
        // So 0 and 15 give 1, 30 gives 2, 95 gives 4 and -5 gives 0.
        QTest::newRow("top") << 0 << 1;
        QTest::newRow("inside the first line") << 15 << 1;
        QTest::newRow("on a boundary") << 30 << 2;
        QTest::newRow("below the drawing") << 95 << 4;
        QTest::newRow("above the drawing") << -5 << 0;
    }

    void topLineAndScrollForLine()
    {
        Document document;
        document.add()->boundaries = { 0, 30, 60, 90 };
        document.paint();
        JTEquationWidget* equation = document.selected();
        QFETCH(int, y);
        QTEST(equation->topLine(y), "topLine");
        // scrollForLine returns the boundary at that index; indexes outside the list, such as 7 or
        // -1, give 0.
        QCOMPARE(equation->scrollForLine(0), 0);
        QCOMPARE(equation->scrollForLine(2), 60);
        QCOMPARE(equation->scrollForLine(3), 90);
        QCOMPARE(equation->scrollForLine(7), 0);
        QCOMPARE(equation->scrollForLine(-1), 0);
    }

    void aClickPutsTheTextCursorOnTheLineClicked_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("position"); // -1: the cursor did not move
        // The text "a\nb\nc" starts its lines at positions 0, 2 and 4 and ends at 5. A position of
        // -1 means the cursor stays at 5, where it was moved before the click.
        QTest::newRow("first line") << int(Qt::LeftButton) << 15 << 0;
        QTest::newRow("second line") << int(Qt::LeftButton) << 45 << 2;
        QTest::newRow("last line") << int(Qt::LeftButton) << 85 << 4;
        QTest::newRow("on a boundary") << int(Qt::LeftButton) << 30 << 0;
        QTest::newRow("below the drawing") << int(Qt::LeftButton) << 120 << 0;
        QTest::newRow("at the top") << int(Qt::LeftButton) << 0 << -1;
        QTest::newRow("right button") << int(Qt::RightButton) << 45 << -1;
    }

    void aClickPutsTheTextCursorOnTheLineClicked()
    {
        Document document;
        document.add()->boundaries = { 0, 30, 60, 90 };
        document.box()->setPlainText(QStringLiteral("a\nb\nc"));
        document.box()->moveCursor(QTextCursor::End);
        document.paint();

        QFETCH(int, button);
        QFETCH(int, y);
        QFETCH(int, position);
        click(document.equations, Qt::MouseButton(button), y);
        QCOMPARE(document.box()->textCursor().position(), position < 0 ? 5 : position);
    }

    void wheelStep_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        // A maximum of 1 or less gives no step, so a display that can scroll by at most one pixel
        // does not move.
        QTest::newRow("1000") << 1000 << 276;
        QTest::newRow("2") << 2 << 27;
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("0") << 0 << 0;
    }

    void wheelStep()
    {
        QFETCH(int, maximum);
        QTEST(JTEquationCollection::wheelStep(maximum), "step");
    }

    void theWheelScrollsTheDisplayByItsStep()
    {
        Document document;
        QVERIFY(document.show(QSize(600, 400)));
        // A 1400-high document in a 400-high viewport gives a maximum of 1000, and so a step of
        // 276 per notch.
        document.add()->extent = { 200, 1390, 12, 0, 0 }; // the document is 1400 high
        document.paint();
        QScrollBar* bar = document.area.verticalScrollBar();
        JT_TRY_COMPARE(bar->maximum(), 1000);

        wheel(document.equations, -120);
        QCOMPARE(bar->value(), 276);
        wheel(document.equations, -120);
        QCOMPARE(bar->value(), 552);
        wheel(document.equations, 120);
        QCOMPARE(bar->value(), 276);
        // A zero delta leaves the display where it was.
        wheel(document.equations, 0);
        QCOMPARE(bar->value(), 276);
    }

    void theWheelLeavesAShortDisplayAlone()
    {
        Document document;
        QVERIFY(document.show(QSize(600, 400)));
        // A 401-high document gives a maximum of 1, whose step is 0.
        document.add()->extent = { 200, 391, 12, 0, 0 };
        document.paint();
        QScrollBar* bar = document.area.verticalScrollBar();
        JT_TRY_COMPARE(bar->maximum(), 1);
        wheel(document.equations, -120);
        QCOMPARE(bar->value(), 0);
    }

    void theTextBoxAndTheDisplayScrollTogether()
    {
        Document document;
        QVERIFY(document.show(QSize(600, 200)));
        FakeRenderer* renderer = document.add();
        // Each line of the display starts 30 rows below the one before, so line n begins at 30n.
        renderer->boundaries = { 0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360 };
        renderer->extent = { 200, 400, 12, 0, 0 }; // the document is 410 high
        document.equations->textBar.resize(300, 80);
        document.equations->textBar.show();
        QTextEdit* box = document.box();
        box->setPlainText(QStringLiteral("0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11"));
        document.paint();
        QScrollBar* display = document.area.verticalScrollBar();
        QScrollBar* boxBar = box->verticalScrollBar();
        JT_TRY_VERIFY(display->maximum() >= 200);
        JT_TRY_VERIFY(boxBar->maximum() > 0);
        auto topBlock = [box] { return box->cursorForPosition(QPoint(0, 0)).blockNumber(); };
        // The row at which each line begins while the box is at its top.
        QVector<int> blockTop;
        // Scans rows downward, recording the first row of each of the first six blocks; rows are
        // capped at 1000 so the loop ends even if fewer blocks appear.
        for (int row = 0; blockTop.size() < 6 && row < 1000; ++row) {
            if (box->cursorForPosition(QPoint(0, row)).blockNumber() == blockTop.size())
                blockTop.append(row);
        }

        // The text box leads: the display goes to the line's top and the
        // text box stays where it was put.
        boxBar->setValue(blockTop[2]);
        QCOMPARE(topBlock(), 2);
        QCOMPARE(display->value(), 60);
        QCOMPARE(boxBar->value(), blockTop[2]);

        // The display leads: the text box shows the first line whose top is
        // in view, and the display stays.
        display->setValue(95);
        QCOMPARE(topBlock(), 4);
        QCOMPARE(display->value(), 95);

        // A display at its top shows the text box at its top.
        display->setValue(0);
        QCOMPARE(topBlock(), 0);
        QCOMPARE(boxBar->value(), 0);

        // Neither side is left deaf after the other led.
        boxBar->setValue(blockTop[3]);
        QCOMPARE(display->value(), 90);
        display->setValue(150);
        QCOMPARE(topBlock(), 5);
    }

    void setInitialFontOnlyForEquationsWithoutTheStandardFont()
    {
        Document document;
        document.add();
        QTextEdit* box = document.box();
        // With the standard font in use, setInitialFont must leave the box's default font as it
        // was.
        document.selected()->options.useStandardFont = true;
        const QString before = box->document()->defaultFont().family();
        document.equations->setInitialFont(QStringLiteral("DejaVu Serif"), 14);
        QCOMPARE(box->document()->defaultFont().family(), before);

        document.selected()->options.useStandardFont = false;
        document.equations->setInitialFont(QStringLiteral("DejaVu Serif"), 14);
        QCOMPARE(box->document()->defaultFont().family(), QStringLiteral("DejaVu Serif"));
    }
};

JT_TEST_MAIN(TestEquationDocument)
#include "tst_equationdocument.moc"
