/*
 * Tests the graphic collection on fake graphics. Adding a graphic selects it and makes the
 * collection its owner. The selected index drives which graphic gets input events and painting,
 * and it shifts when graphics are removed. The tests also cover the modified flag, zoom and
 * display factor, the cached picture, and the BaseDoc settings, which a collection reads when
 * constructed and stores with writeSettings. init clears the settings before each test, so every
 * new collection starts from the defaults checked in settingsDefaults.
 */
#include "fakegraphic.h"
#include "foundation/jtglobals.h"
#include "jttest.h"
#include "shell/jtgraphiccollection.h"

#include <QPointer>
#include <QSettings>
#include <QSignalSpy>

namespace {

// A document with `count` graphics, the last one selected.
struct Document
{
    // Each graphic is added in turn and each add selects the newest, so a Document starts with
    // index count-1 selected; with count 3 that is index 2.
    explicit Document(int count)
    {
        for (int i = 0; i < count; ++i) {
            graphics << new FakeGraphic;
            collection.addGraphic(graphics.last());
        }
    }
    // Declared before the list, so the list of plain pointers goes first and the collection then
    // destroys the graphics it owns.
    JTGraphicCollection collection;
    QList<FakeGraphic*> graphics;
};

} // namespace

class TestGraphicDocument : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test; without it the values stored by settingsAreClamped or
    // writeSettingsStoresTheFieldsAndTheZoom would change what later collections read.
    void init() { QSettings().clear(); }

    void addingSelectsTheNewGraphicAndOwnsIt()
    {
        JTGraphicCollection collection;
        QSignalSpy spy(&collection, &JTGraphicCollection::updateSelection);
        QCOMPARE(collection.selected(), nullptr);
        auto graphic = new FakeGraphic;
        collection.addGraphic(graphic);
        collection.addGraphic(new FakeGraphic);
        collection.addGraphic(new FakeGraphic);
        // Three adds leave the last one, index 2, selected, and each add emits updateSelection
        // once, so the spy counts 3.
        QCOMPARE(collection.selectedIndex, 2);
        QCOMPARE(graphic->owner, &collection);
        QCOMPARE(spy.count(), 3);
    }

    void changeSelection()
    {
        Document doc(3);
        doc.collection.changeSelection(doc.graphics.first());
        QCOMPARE(doc.collection.selectedIndex, 0);

        // A null graphic leaves the selection as it was, while a graphic that is not in the list
        // clears it to -1.
        doc.collection.changeSelection(nullptr);
        QCOMPARE(doc.collection.selectedIndex, 0);

        FakeGraphic stranger;
        doc.collection.changeSelection(&stranger);
        QCOMPARE(doc.collection.selectedIndex, -1);
        QCOMPARE(doc.collection.selected(), nullptr);
    }

    void selectOutsideTheListKeepsTheSelectionButSignals()
    {
        Document doc(2);
        QSignalSpy spy(&doc.collection, &JTGraphicCollection::updateSelection);
        // Indexes outside 0..1 leave the selection at 1 but still emit updateSelection, once each,
        // so the spy counts 2.
        doc.collection.select(5);
        doc.collection.select(-1);
        QCOMPARE(doc.collection.selectedIndex, 1);
        QCOMPARE(spy.count(), 2);
        doc.collection.select(0);
        QCOMPARE(doc.collection.selected(), doc.graphics.first());
    }

    void deleteWidget_data()
    {
        QTest::addColumn<int>("selectedBefore");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("selectedAfter");
        // Removing a graphic before the selected one moves the selection down one place, from 2 to
        // 1. Removing the selected last graphic selects the one before it. Removing the selected
        // first graphic leaves no selection.
        QTest::newRow("C selected, remove A: C stays selected") << 2 << 0 << 1;
        QTest::newRow("C selected, remove C: B selected") << 2 << 2 << 1;
        QTest::newRow("B selected, remove C: B stays selected") << 1 << 2 << 1;
        QTest::newRow("A selected, remove A: no selection") << 0 << 0 << -1;
    }

    void deleteWidget()
    {
        QFETCH(int, selectedBefore);
        QFETCH(int, removed);
        QFETCH(int, selectedAfter);
        Document doc(3);
        doc.collection.select(selectedBefore);
        // QPointer clears itself when the graphic is destroyed, which lets the test see when the
        // deletion happens.
        QPointer<FakeGraphic> gone = doc.graphics.at(removed);

        doc.collection.deleteWidget(gone);

        QCOMPARE(doc.collection.graphics.size(), 2);
        QVERIFY(!doc.collection.graphics.contains(gone.data()));
        QCOMPARE(doc.collection.selectedIndex, selectedAfter);
        // The removed graphic is destroyed once control is back in the loop.
        QVERIFY(gone);
        // Delivering only the DeferredDelete events completes the removal without running an event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
    }

    void deleteWidgetIgnoresAGraphicOfAnotherDocument()
    {
        Document doc(2);
        FakeGraphic stranger;
        // Posted deletions are flushed before the checks, so a graphic of another document that
        // had been queued would already be gone; the list and the selection must be unchanged.
        doc.collection.deleteWidget(&stranger);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(doc.collection.graphics.size(), 2);
        QCOMPARE(doc.collection.selectedIndex, 1);
    }

    void destroyingTheDocumentDestroysItsGraphics()
    {
        // These pointers outlive the inner scope, so they show whether destroying the Document
        // destroyed both graphics.
        QPointer<FakeGraphic> first;
        QPointer<FakeGraphic> second;
        {
            Document doc(2);
            first = doc.graphics.at(0);
            second = doc.graphics.at(1);
        }
        QVERIFY(!first);
        QVERIFY(!second);
    }

    void deleteAllEmptiesTheDocument()
    {
        Document doc(2);
        QPointer<FakeGraphic> first = doc.graphics.first();
        // Unlike deleteWidget, deleteAll destroys the graphics at once: first is null with no
        // posted events delivered. A second call on the empty document keeps the index at -1.
        doc.collection.deleteAll();
        QVERIFY(!first);
        QVERIFY(doc.collection.graphics.isEmpty());
        QCOMPARE(doc.collection.selectedIndex, -1);
        doc.collection.deleteAll();
        QCOMPARE(doc.collection.selectedIndex, -1);
    }

    void modifiedFollowsTheGraphics()
    {
        Document doc(2);
        QVERIFY(!doc.collection.isModified());
        doc.graphics.first()->setModified(true);
        // The collection counts as modified while any graphic is modified or while its own
        // modified field is set.
        QVERIFY(doc.collection.isModified());
        doc.graphics.first()->setModified(false);
        doc.collection.modified = true;
        QVERIFY(doc.collection.isModified());
    }

    void zoomAndDisplayFactorReachEveryGraphic()
    {
        Document doc(2);
        doc.collection.setZoom(2.5);
        doc.collection.setDisplayFactor(3.0);
        for (FakeGraphic* graphic : qAsConst(doc.graphics)) {
            QCOMPARE(graphic->zoom, 2.5);
            QCOMPARE(graphic->displayFactor, 3.0);
        }
    }

    void eventsReachTheSelectedGraphicOnly()
    {
        Document doc(2);
        // Input sent to the collection widget is passed to the selected graphic, the last one
        // here, and not to the first.
        QTest::mouseClick(&doc.collection, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseDClick(&doc.collection, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(&doc.collection, QPoint(6, 6));
        QTest::keyClick(&doc.collection, Qt::Key_A);
        const QList<QEvent::Type> events = doc.graphics.last()->events;
        QVERIFY(events.contains(QEvent::MouseButtonPress));
        QVERIFY(events.contains(QEvent::MouseButtonRelease));
        QVERIFY(events.contains(QEvent::MouseButtonDblClick));
        QVERIFY(events.contains(QEvent::KeyPress));
        QVERIFY(doc.graphics.first()->events.isEmpty());

        FakeGraphic stranger;
        doc.collection.changeSelection(&stranger); // not in the list: no selection
        // With the selection cleared, the key press reaches no graphic in the list.
        QTest::keyClick(&doc.collection, Qt::Key_B);
        QVERIFY(doc.graphics.first()->events.isEmpty());
    }

    void paintingDrawsTheSelectedGraphicScaledByZoom()
    {
        Document doc(1);
        doc.collection.backgroundColor = QColor(255, 0, 0);
        doc.collection.setZoom(2.0);
        // With zoom 2.0, the 100 by 60 widget gives the graphic a paint rectangle of 100/2 by
        // 60/2, so corners (0,0) to (49,29). The display factor is 2540 divided by the canvas DPI,
        // about 26.46 at 96 DPI.
        doc.collection.resize(100, 60);
        QImage canvas(100, 60, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        doc.collection.render(&canvas);

        FakeGraphic* graphic = doc.graphics.first();
        QCOMPARE(graphic->paints, 1);
        QCOMPARE(graphic->paintRect, QRect(QPoint(0, 0), QPoint(49, 29)));
        QCOMPARE(GLOBAL_ReportedDPI, canvas.logicalDpiX());
        QCOMPARE(graphic->displayFactor, 2540.0 / canvas.logicalDpiX());
        // The black block covers the view; nothing shows through.
        QCOMPARE(canvas.pixelColor(90, 50), QColor(Qt::black));
    }

    void paintingWithoutSelectionDrawsNothing()
    {
        JTGraphicCollection collection;
        collection.backgroundColor = Qt::red;
        collection.resize(40, 40);
        QImage canvas(40, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        // Passing only DrawChildren leaves out DrawWindowBackground, so the red background is not
        // painted; with nothing selected, the pixel stays white.
        collection.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(canvas.pixelColor(20, 20), QColor(Qt::white));
    }

    void cachedPictureIsKeptUntilTheGraphicChanges()
    {
        FakeGraphic graphic;
        QImage scratch(1, 1, QImage::Format_ARGB32);
        QPainter painter(&scratch);
        graphic.paint(&painter, QRect());
        painter.end();

        // At a reported DPI of 72, image(144) gives a 400 by 100 picture, and a second call
        // returns the same cached pointer.
        GLOBAL_ReportedDPI = 72;
        QImage* picture = graphic.image(144);
        QCOMPARE(picture->size(), QSize(400, 100));
        QCOMPARE(picture->pixelColor(399, 99), QColor(Qt::black));
        QCOMPARE(graphic.image(144), picture);

        QSignalSpy spy(&graphic, &JTGraphicBase::needUpdate);
        // updateAll emits needUpdate once and drops the cached picture.
        graphic.updateAll();
        QCOMPARE(spy.count(), 1);
        QVERIFY(!graphic.hasCachedImage());
    }

    void thumbnailOfAnUndrawnGraphicIsBlank()
    {
        FakeGraphic graphic;
        // The thumbnail has the requested size and is made without calling the graphic's paint.
        QImage* thumb = graphic.thumb(30, 20);
        QCOMPARE(thumb->size(), QSize(30, 20));
        QCOMPARE(graphic.paints, 0);
    }

    void settingsDefaults()
    {
        JTGraphicCollection collection;
        // Defaults that apply when nothing is stored, because init cleared the settings.
        QCOMPARE(collection.copyResolution, 300);
        QCOMPARE(collection.exportResolution, 300);
        QCOMPARE(collection.oleResolution, 300);
        QCOMPARE(collection.cropMargin, 5);
        QVERIFY(collection.transparentPNG);
        QCOMPARE(collection.zoom, 1.5);
        QVERIFY(!collection.interviewed);
        QVERIFY(!collection.checkedWordIntegration);
    }

    void settingsAreClamped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("expected");
        // Resolutions are clamped to 36..1200, and a value that is not a number reads as 36.
        // cropMargin is clamped to 0..1000. A viewZoom inside 0.1..10 is kept, ends included. A
        // zoom outside that range, not finite or not a number falls back to 1.5 rather than to the
        // nearest bound.
        QTest::newRow("copyResolution below range") << "copyResolution" << QVariant(20) << 36.0;
        QTest::newRow("copyResolution above range") << "copyResolution" << QVariant(5000) << 1200.0;
        QTest::newRow("exportResolution inside range") << "exportResolution" << QVariant(600) << 600.0;
        QTest::newRow("oleResolution not a number") << "oleResolution" << QVariant("lots") << 36.0;
        QTest::newRow("cropMargin negative") << "cropMargin" << QVariant(-3) << 0.0;
        QTest::newRow("cropMargin above range") << "cropMargin" << QVariant(99999) << 1000.0;
        QTest::newRow("viewZoom kept") << "viewZoom" << QVariant(2.25) << 2.25;
        QTest::newRow("viewZoom zero") << "viewZoom" << QVariant(0.0) << 1.5;
        QTest::newRow("viewZoom negative") << "viewZoom" << QVariant(-2.0) << 1.5;
        QTest::newRow("viewZoom not finite") << "viewZoom" << QVariant("inf") << 1.5;
        QTest::newRow("viewZoom not a number") << "viewZoom" << QVariant("big") << 1.5;
        QTest::newRow("viewZoom largest") << "viewZoom" << QVariant(10.0) << 10.0;
        QTest::newRow("viewZoom smallest") << "viewZoom" << QVariant(0.1) << 0.1;
        QTest::newRow("viewZoom below the smallest") << "viewZoom" << QVariant(0.09) << 1.5;
        QTest::newRow("viewZoom tiny") << "viewZoom" << QVariant(1e-6) << 1.5;
        QTest::newRow("viewZoom 1000") << "viewZoom" << QVariant(1000.0) << 1.5;
    }

    void settingsAreClamped()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(double, expected);
        // The value is stored under the BaseDoc group before the collection exists, since the
        // collection reads its settings when constructed.
        QSettings().setValue(QStringLiteral("BaseDoc/") + key, stored);

        JTGraphicCollection collection;
        // Every field is collected as a double, so one expected column can cover both the integer
        // fields and the zoom.
        const QMap<QString, double> fields = {
            { "copyResolution", collection.copyResolution },
            { "exportResolution", collection.exportResolution },
            { "oleResolution", collection.oleResolution },
            { "cropMargin", collection.cropMargin },
            { "viewZoom", collection.zoom },
        };
        QCOMPARE(fields.value(key), expected);
    }

    void writeSettingsStoresTheFieldsAndTheZoom()
    {
        {
            JTGraphicCollection collection;
            collection.copyResolution = 600;
            collection.cropMargin = 12;
            collection.transparentPNG = false;
            collection.interviewed = true;
            collection.setZoom(2.0);
            // The inner scope ends the first collection, so reread must take its values from the
            // stored settings, including the zoom kept under BaseDoc/viewZoom.
            collection.writeSettings(QStringLiteral("ignored"));
        }
        JTGraphicCollection reread;
        QCOMPARE(reread.copyResolution, 600);
        QCOMPARE(reread.cropMargin, 12);
        QVERIFY(!reread.transparentPNG);
        QVERIFY(reread.interviewed);
        QCOMPARE(reread.zoom, 2.0);
        QCOMPARE(QSettings().value("BaseDoc/viewZoom").toDouble(), 2.0);
    }
};

JT_TEST_MAIN(TestGraphicDocument)
#include "tst_graphicdocument.moc"
