#include "fakegraphic.h"
#include "jttest.h"
#include "shell/document/jtedocumentfile.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtequationwindow.h"
#include "shell/jtfilmstrip.h"
#include "shell/jtgraphicthumbnails.h"
#include "startedwindow.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A graphic that records the cells it is asked to draw.
class ThumbGraphic : public FakeGraphic
{
public:
    void drawThumb(QPainter*, QColor colour, int x, int y, int width, int height) override
    {
        cells << QRect(x, y, width, height);
        colours << colour;
    }

    QList<QRect> cells;
    QList<QColor> colours;
};

// A shown film strip with `count` graphics, the first highlighted and
// scrolled to the left edge.
struct StripFixture
{
    explicit StripFixture(int count)
    {
        strip.resize(600, 82);
        strip.show();
        for (int i = 0; i < count; ++i) {
            graphics.push_back(std::make_unique<ThumbGraphic>());
            strip.addWidget(graphics.back().get());
        }
        if (count > 0)
            strip.setSelection(graphic(0));
    }

    JTGraphicThumbnails& row() { return *strip.thumbs; }
    ThumbGraphic* graphic(int index) { return graphics.at(size_t(index)).get(); }
    // The graphic's index in the fixture, or "none".
    QString nameOf(const JTGraphicBase* graphic) const
    {
        for (size_t i = 0; i < graphics.size(); ++i) {
            if (graphics.at(i).get() == graphic)
                return QString::number(i);
        }
        return QStringLiteral("none");
    }

    JTFilmStrip strip;
    std::vector<std::unique_ptr<ThumbGraphic>> graphics;
};

// Sends a mouse event to the cell row at the local position; the global
// position follows from the widget's place on the screen.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint local)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void click(QWidget* widget, Qt::MouseButton button, QPoint local)
{
    sendMouse(widget, QEvent::MouseButtonPress, button, local);
    sendMouse(widget, QEvent::MouseButtonRelease, button, local);
}

void drag(QWidget* widget, QPoint from, QPoint to)
{
    sendMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, from);
    sendMouse(widget, QEvent::MouseMove, Qt::LeftButton, to);
    sendMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, to);
}

// The width that a window manager's title bar takes beside its title: the
// window's icon, three buttons and the bar's ends in openbox's theme.
constexpr int titleBarBesideTitle = 105;

// Answers the next confirmation with the button. The box is wide enough
// for a title bar to show its whole title, in bold.
void answerNextQuestion(QMessageBox::StandardButton answer)
{
    JTTest::onNextModal([answer](QWidget* modal) {
        auto box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Confirm Delete"));
        QCOMPARE(box->text(), QStringLiteral("Really Delete?"));
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const int titleBar = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + titleBarBesideTitle;
        const int width = box->width();
        box->button(answer)->click();
        QVERIFY2(width >= titleBar, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(titleBar)));
    });
}

// Whether the whole cell at the index is seen in the row.
bool cellIsSeen(JTGraphicThumbnails& row, int index)
{
    return row.rect().contains(QRect(row.cellX(index), 0, row.cellWidth, row.cellHeight));
}

// A document of `count` empty equations, the one at `selected` selected.
bool writeDocument(const QString& path, int count, int selected, int target)
{
    JTEDocumentContents contents;
    contents.target = target;
    contents.equations.resize(size_t(count));
    contents.selectedIndex = selected;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && JTEDocumentFile::write(file, contents);
}

JTGraphicBase* signalGraphic(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<JTGraphicBase*>();
}

// The centre of the delete cross as last painted.
QPoint crossCentre(JTGraphicThumbnails& row)
{
    row.grab();
    return row.deleteBox.center();
}

} // namespace

class TestFilmStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<JTGraphicBase*>(); }
    void init() { QSettings().clear(); }

    // Each press of an arrow moves the highlight one cell and scrolls one
    // cell (112 pixels) the same way, from any offset, as far as the whole
    // highlighted cell is seen and no room is left after the last cell. The
    // row is 392 pixels wide, three cells and a half.
    void arrows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("presses"); // r: right arrow, l: left arrow
        QTest::addColumn<QList<int>>("highlights");
        QTest::addColumn<QList<double>>("starts");
        QTest::newRow("right to the end of eight")
            << 8 << 0 << 0.0 << "rrrrrrrr" << QList<int>{ 1, 2, 3, 4, 5, 6, 7, 7 }
            << QList<double>{ 112, 224, 336, 448, 504, 504, 504, 504 };
        QTest::newRow("left from the last cell at the right edge")
            << 8 << 7 << 504.0 << "llllllll" << QList<int>{ 6, 5, 4, 3, 2, 1, 0, 0 }
            << QList<double>{ 392, 280, 168, 56, 0, 0, 0, 0 };
        QTest::newRow("left and right") << 8 << 2 << 112.0 << "lrr" << QList<int>{ 1, 2, 3 }
                                        << QList<double>{ 0, 112, 224 };
        QTest::newRow("a highlight out of view comes into view")
            << 8 << 6 << 0.0 << "lr" << QList<int>{ 5, 6 } << QList<double>{ 280, 392 };
        QTest::newRow("three cells that fit do not scroll")
            << 3 << 0 << 0.0 << "rrrlll" << QList<int>{ 1, 2, 2, 1, 0, 0 } << QList<double>{ 0, 0, 0, 0, 0, 0 };
    }

    void arrows()
    {
        QFETCH(int, count);
        QFETCH(QString, presses);
        QFETCH(QList<int>, highlights);
        QFETCH(QList<double>, starts);
        StripFixture fixture(count);
        JTGraphicThumbnails& row = fixture.row();
        fixture.strip.resize(fixture.strip.width() - row.width() + 392, fixture.strip.height());
        fixture.strip.layout()->activate();
        QCOMPARE(row.width(), 392);
        QFETCH(int, selected);
        QFETCH(double, start);
        row.selected = selected;
        row.start = start;
        QSignalSpy picked(&fixture.strip, &JTFilmStrip::selectionChanged);

        for (int i = 0; i < presses.size(); ++i) {
            QTest::mousePress(presses.at(i) == QLatin1Char('r') ? fixture.strip.right : fixture.strip.left,
                              Qt::LeftButton);
            QCOMPARE(row.selected, highlights.at(i));
            QCOMPARE(row.start, starts.at(i));
            // Every press announces the highlighted graphic, even unchanged.
            QCOMPARE(picked.count(), i + 1);
            QCOMPARE(signalGraphic(picked, i), fixture.graphic(highlights.at(i)));
        }
    }

    void emptyStrip()
    {
        StripFixture fixture(0);
        JTGraphicThumbnails& row = fixture.row();
        QCOMPARE(row.selected, -1);
        QSignalSpy picked(&fixture.strip, &JTFilmStrip::selectionChanged);
        const double start = row.start;
        QTest::mousePress(fixture.strip.right, Qt::LeftButton);
        QTest::mousePress(fixture.strip.left, Qt::LeftButton);
        QCOMPARE(row.start, start);
        QCOMPARE(picked.count(), 0);

        // A click names no graphic; the frame and cross are still painted.
        click(&row, Qt::LeftButton, QPoint(50, 30));
        QCOMPARE(picked.count(), 1);
        QCOMPARE(signalGraphic(picked, 0), nullptr);
        row.grab();
        QVERIFY(row.deleteBox.isValid());

        // Forgetting the cells keeps the highlight and the offset; the next
        // cell resets both.
        StripFixture filled(2);
        filled.strip.clear();
        QCOMPARE(filled.row().graphics.size(), 0);
        QCOMPARE(filled.row().selected, 0);
        ThumbGraphic next;
        filled.row().start = 50;
        filled.strip.addWidget(&next);
        QCOMPARE(filled.row().selected, 0);
        QCOMPARE(filled.row().start, 0.0);
    }

    void cellsAreDrawnByTheirGraphics()
    {
        StripFixture fixture(20);
        fixture.row().start = 100;
        fixture.row().grab();
        // Cell i lies at i * 112 - 100; cells from x 1612 on are not drawn.
        for (int i = 0; i < 20; ++i) {
            const ThumbGraphic* graphic = fixture.graphic(i);
            const int x = i * 112 - 100;
            if (x < 112 + 1500) {
                QCOMPARE(graphic->cells, QList<QRect>{ QRect(x, 0, 112, 75) });
                QCOMPARE(graphic->colours.first(), i % 2 ? QColor(220, 220, 255) : QColor(240, 255, 240));
            } else {
                QVERIFY2(graphic->cells.isEmpty(), qPrintable(QString::number(i)));
            }
        }
        // The cross of the highlighted first cell.
        QCOMPARE(fixture.row().deleteBox, QRect(QPoint(-3, 9), QPoint(2, 14)));
    }

    void clickHighlightsTheCellUnderThePointer()
    {
        StripFixture fixture(3);
        QSignalSpy picked(&fixture.strip, &JTFilmStrip::selectionChanged);
        click(fixture.strip.thumbs, Qt::LeftButton, QPoint(120, 40));
        QCOMPARE(fixture.row().selected, 1);
        QCOMPARE(fixture.row().start, 0.0);
        QCOMPARE(signalGraphic(picked, 0), fixture.graphic(1));
        // Beyond the last cell the last one is taken.
        click(fixture.strip.thumbs, Qt::LeftButton, QPoint(500, 40));
        QCOMPARE(fixture.row().selected, 2);
        sendMouse(fixture.strip.thumbs, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(10, 40));
        QCOMPARE(fixture.row().selected, 0);
    }

    // A drag scrolls the row by the distance dragged (the cells follow the
    // pointer) and highlights nothing; the offset is clamped on release.
    void dragging_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("start");
        QTest::newRow("50 to the left") << 200 << 150 << 50.0;
        QTest::newRow("past the last cell") << 500 << 10 << 224.0;
        QTest::newRow("to the right of the first cell") << 100 << 180 << 0.0;
    }

    void dragging()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        StripFixture fixture(3);
        JTGraphicThumbnails& row = fixture.row();
        QSignalSpy picked(&fixture.strip, &JTFilmStrip::selectionChanged);
        sendMouse(&row, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(from, 40));
        sendMouse(&row, QEvent::MouseMove, Qt::LeftButton, QPoint(to, 40));
        QCOMPARE(row.cellX(1), 112 + to - from);
        sendMouse(&row, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(to, 40));
        QTEST(row.start, "start");
        QCOMPARE(row.dragOffset, 0);
        QCOMPARE(row.selected, 0);
        QCOMPARE(picked.count(), 0);
    }

    // A right click asks to edit the cell under the pointer, and scrolls
    // nothing even when the last left press was elsewhere.
    void rightClick()
    {
        StripFixture fixture(3);
        QSignalSpy edited(&fixture.strip, &JTFilmStrip::selectionEdited);
        sendMouse(fixture.strip.thumbs, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(250, 40));
        click(fixture.strip.thumbs, Qt::RightButton, QPoint(130, 40));
        QCOMPARE(fixture.row().start, 0.0);
        QCOMPARE(fixture.row().selected, 1);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(signalGraphic(edited, 0), fixture.graphic(1));

        StripFixture empty(0);
        QSignalSpy noEdit(&empty.strip, &JTFilmStrip::selectionEdited);
        click(empty.strip.thumbs, Qt::RightButton, QPoint(20, 40));
        QCOMPARE(noEdit.count(), 0);
    }

    void answeringNoKeepsEverything()
    {
        StripFixture fixture(2);
        QSignalSpy deleted(fixture.strip.thumbs, &JTGraphicThumbnails::deleteWidget);
        answerNextQuestion(QMessageBox::No);
        click(fixture.strip.thumbs, Qt::LeftButton, crossCentre(fixture.row()));
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(fixture.row().graphics.size(), 2);
    }

    // Deleting through the cross: the new highlight is announced (never the
    // graphic being deleted), then the deletion; a click without a drag
    // then also highlights the cell under the pointer.
    void deleteCross_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<bool>("dragFirst");
        QTest::addColumn<QStringList>("signals");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("the only graphic") << 1 << 0 << false << QStringList{ "delete 0", "pick none" } << -1;
        QTest::newRow("the first of three")
            << 3 << 0 << false << QStringList{ "pick 1", "delete 0", "pick 1" } << 0;
        QTest::newRow("the second of three")
            << 3 << 1 << false << QStringList{ "pick 0", "delete 1", "pick 2" } << 1;
        QTest::newRow("after a drag") << 3 << 1 << true << QStringList{ "pick 0", "delete 1" } << 0;
    }

    void deleteCross()
    {
        QFETCH(int, count);
        QFETCH(int, highlighted);
        QFETCH(bool, dragFirst);
        StripFixture fixture(count);
        JTGraphicThumbnails& row = fixture.row();
        row.selected = highlighted;
        QStringList signalsSeen;
        connect(&row, &JTGraphicThumbnails::selectionChanged, this,
                [&](JTGraphicBase* graphic) { signalsSeen << "pick " + fixture.nameOf(graphic); });
        connect(&row, &JTGraphicThumbnails::deleteWidget, this,
                [&](JTGraphicBase* graphic) { signalsSeen << "delete " + fixture.nameOf(graphic); });

        const QPoint cross = crossCentre(row);
        answerNextQuestion(QMessageBox::Yes);
        if (dragFirst)
            drag(&row, cross + QPoint(3, 0), cross);
        else
            click(&row, Qt::LeftButton, cross);

        QTEST(signalsSeen, "signals");
        QTEST(row.selected, "selectedAfter");
        QVERIFY(!row.graphics.contains(fixture.graphic(highlighted)));
        QCOMPARE(row.graphics.size(), count - 1);
    }

    // The window shows the strip from the second equation on, and a delete
    // through the strip removes the equation from the document; the editor
    // always keeps an equation selected to type into, and the strip hides
    // with one equation left.
    void windowFeedsTheStripAndDeletes()
    {
        StartedWindow window;
        window.create();
        JTEquationCollection* document = window.equationDocument();
        JTGraphicThumbnails& row = *window.filmStrip->thumbs;
        QVERIFY(window.filmStripToolbar->isHidden());
        QCOMPARE(row.graphics, document->graphics);
        window.newGraphic();
        window.newGraphic();
        QVERIFY(!window.filmStripToolbar->isHidden());
        QCOMPARE(row.graphics, document->graphics);

        // Picking a cell does not change the equation being edited.
        document->select(0);
        window.filmStrip->setSelection(document->graphics.at(2));
        QCOMPARE(document->selectedIndex, 0);

        // Deleting the selected first equation selects the next one.
        JTGraphicBase* second = document->graphics.at(1);
        row.selected = 0;
        answerNextQuestion(QMessageBox::Yes);
        row.deleteSelection();
        QCOMPARE(document->graphics.size(), 2);
        QCOMPARE(document->selected(), second);
        QCOMPARE(row.graphics, document->graphics);
        QVERIFY(!window.filmStripToolbar->isHidden());

        // Deleting every equation leaves one new, empty equation in the
        // text box.
        QTest::keyClicks(document->textEdit(), QStringLiteral("abc"));
        for (int left = 2; left > 0; --left) {
            answerNextQuestion(QMessageBox::Yes);
            row.selected = 0;
            row.deleteSelection();
        }
        QCOMPARE(document->graphics.size(), 1);
        QCOMPARE(row.graphics, document->graphics);
        QCOMPARE(document->selectedIndex, 0);
        QCOMPARE(document->textEdit()->toPlainText(), QString());
        QVERIFY(window.filmStripToolbar->isHidden());
    }

    // Opening a document fills the strip in document order and highlights
    // the selected equation, the last one; the strip shows its cells from
    // the first as far as they fit, and the whole highlighted cell. Closing
    // empties it.
    void documentsFillTheStrip_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("firstSeen");
        QTest::newRow("three equations") << 3 << 0 << true << true;
        QTest::newRow("twelve equations") << 12 << 0 << true << false;
        QTest::newRow("one equation") << 1 << 0 << false << true;
        QTest::newRow("one equation of a target") << 1 << 1 << true << true;
    }

    void documentsFillTheStrip()
    {
        QFETCH(int, count);
        QFETCH(int, target);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("three.jte"));
        QVERIFY(writeDocument(path, count, count - 1, target));
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        JTEquationCollection* document = window.equationDocument();
        JTGraphicThumbnails& row = *window.filmStrip->thumbs;

        QVERIFY(window.fileCommands.loadFile(path));
        QCOMPARE(row.graphics, document->graphics);
        QTEST(!window.filmStripToolbar->isHidden(), "shown");
        QCOMPARE(row.selected, count - 1);
        if (!window.filmStripToolbar->isHidden()) {
            QTEST(row.cellX(0) == 0, "firstSeen");
            QVERIFY(cellIsSeen(row, row.selected));
        }
        row.grab();

        window.fileCommands.fileClose();
        QCOMPARE(document->graphics.size(), 1);
        QCOMPARE(row.graphics, document->graphics);
        row.grab();
    }

    // A document of twelve equations opens with its last cell whole at the
    // right edge, an offset of no whole number of cells. The arrows take the
    // highlight to either end, its cell always whole, and the row never
    // scrolls past its last cell.
    void arrowsFromTheOpeningOffset()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("twelve.jte"));
        QVERIFY(writeDocument(path, 12, 11, 0));
        StartedWindow window;
        window.create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        QVERIFY(window.fileCommands.loadFile(path));
        JTGraphicThumbnails& row = *window.filmStrip->thumbs;
        const auto lastCellRight = [&row] { return row.cellX(11) + row.cellWidth; };
        QCOMPARE(lastCellRight(), row.width());
        QVERIFY(std::fmod(row.start, row.cellWidth) != 0);

        for (int press = 1; press <= 12; ++press) {
            QTest::mousePress(window.filmStrip->left, Qt::LeftButton);
            QCOMPARE(row.selected, std::max(11 - press, 0));
            QVERIFY2(cellIsSeen(row, row.selected), qPrintable(QString::number(row.cellX(row.selected))));
        }
        QCOMPARE(row.cellX(0), 0);
        for (int press = 1; press <= 12; ++press) {
            QTest::mousePress(window.filmStrip->right, Qt::LeftButton);
            QCOMPARE(row.selected, std::min(press, 11));
            QVERIFY2(cellIsSeen(row, row.selected), qPrintable(QString::number(row.cellX(row.selected))));
            QVERIFY(lastCellRight() >= row.width());
        }
        QCOMPARE(lastCellRight(), row.width());
    }
};

JT_TEST_MAIN(TestFilmStrip)
#include "tst_filmstrip.moc"
