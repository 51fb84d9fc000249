/*
 * Exercises the undo store's bracket protocol: records are added only between OpenNew and
 * CloseNew, and each undo or redo opens a bracket, pulls records with GetUndoRec or GetRedoRec
 * until null, then closes it, which moves one whole group. Step records log undo, redo and
 * deletion into a shared journal, so the tests see both the order of replay and when the store
 * destroys a record. The graphic tests check that Undo and Redo on a graphic signal only when a
 * group was replayed, and the last test pins the image fingerprint distance.
 */
#include "fakegraphic.h"
#include "jttest.h"
#include "shell/jtfingerprint.h"
#include "shell/jtundo.h"

#include <QSignalSpy>

namespace {

// A record that logs what is done to it into a shared journal.
class Step : public JTUndoRec
{
public:
    Step(QString name, QStringList& journal)
        : name(std::move(name))
        , journal(journal)
    {
    }
    // Logging deletion shows when the store destroys a record; the journal must outlive every
    // Step, which is why each test declares it first.
    ~Step() override { journal << "delete " + name; }
    void report(QString& text) override { text += name + ";"; }
    void undo() override { journal << "undo " + name; }
    void redo() override { journal << "redo " + name; }

    QString name;
    QStringList& journal;
};

// A failing QCOMPARE in this helper returns only from the helper, and the calling test goes on.
void addGroup(JTUndo& store, QStringList& journal, const QStringList& names)
{
    QCOMPARE(store.OpenNew(), 0);
    for (const QString& name : names)
        store.AddRec(new Step(name, journal));
    QCOMPARE(store.CloseNew(), 0);
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void bracketResultCodes()
    {
        JTUndo store;
        QCOMPARE(store.CloseNew(), int(JTUndo::BracketNotOpen));
        QCOMPARE(store.CloseForUndo(), int(JTUndo::BracketNotOpen));
        QCOMPARE(store.OpenNew(), int(JTUndo::Success));
        // While one bracket is open, a second open of either kind is refused.
        QCOMPARE(store.OpenNew(), int(JTUndo::OtherBracketOpen));
        QCOMPARE(store.OpenForUndo(), int(JTUndo::OtherBracketOpen));
        QCOMPARE(store.CloseNew(), int(JTUndo::Success));
        // A group that got no record is dropped.
        QCOMPARE(store.GetNumUndo(), 0);

        // With nothing stored the undo bracket reports NothingToUndo, yet closing it still
        // succeeds.
        QCOMPARE(store.OpenForUndo(), int(JTUndo::NothingToUndo));
        QCOMPARE(store.GetUndoRec(), nullptr);
        QCOMPARE(store.CloseForUndo(), int(JTUndo::Success));
        // Closing the empty bracket does not push the level below zero.
        QCOMPARE(store.GetNumUndo(), 0);
        // A redo bracket opens with Success even when there is nothing to redo.
        QCOMPARE(store.OpenForRedo(), int(JTUndo::Success));
        QCOMPARE(store.CloseForRedo(), int(JTUndo::Success));
    }

    void groupsAreUndoneAndRedoneTogether()
    {
        QStringList journal;
        JTUndo store;
        addGroup(store, journal, { "a1", "a2" });
        addGroup(store, journal, { "b1" });
        QCOMPARE(store.GetNumUndo(), 2);
        // The report lists records oldest first, each name followed by a semicolon.
        QCOMPARE(store.UndoReport(), QStringLiteral("a1;a2;b1;"));

        QCOMPARE(store.OpenForUndo(), 0);
        // GetUndoRec hands out the top group's records one by one, and the loop stops when it
        // returns null.
        while (JTUndoRec* rec = store.GetUndoRec())
            rec->undo();
        store.CloseForUndo();
        // One bracket moved only the newest group, b, over to the redo side.
        QCOMPARE(journal, QStringList({ "undo b1" }));
        QCOMPARE(store.GetNumUndo(), 1);
        QCOMPARE(store.GetNumRedo(), 1);

        store.OpenForRedo();
        while (JTUndoRec* rec = store.GetRedoRec())
            rec->redo();
        store.CloseForRedo();
        QCOMPARE(journal, QStringList({ "undo b1", "redo b1" }));
        QCOMPARE(store.GetNumUndo(), 2);
        QCOMPARE(store.GetNumRedo(), 0);

        journal.clear();
        QCOMPARE(store.OpenForUndo(), 0);
        while (JTUndoRec* rec = store.GetUndoRec())
            rec->undo();
        store.CloseForUndo();
        QCOMPARE(store.OpenForUndo(), 0);
        while (JTUndoRec* rec = store.GetUndoRec())
            rec->undo();
        store.CloseForUndo();
        // Two brackets undo the two groups, and within group a the records come back newest first:
        // a2 before a1.
        QCOMPARE(journal, QStringList({ "undo b1", "undo a2", "undo a1" }));
        QCOMPARE(store.GetNumUndo(), 0);
    }

    void aNewGroupDropsTheRedoList()
    {
        QStringList journal;
        {
            JTUndo store;
            addGroup(store, journal, { "a" });
            store.OpenForUndo();
            while (JTUndoRec* rec = store.GetUndoRec())
                rec->undo();
            store.CloseForUndo();
            addGroup(store, journal, { "b" });
            // Closing the new group b deleted the undone group a that was waiting for redo.
            QCOMPARE(journal, QStringList({ "undo a", "delete a" }));
            QCOMPARE(store.GetNumRedo(), 0);
            journal.clear();
        }
        // The store destroys the records it still holds.
        QCOMPARE(journal, QStringList({ "delete b" }));
    }

    void deleteLastRecAndClear()
    {
        QStringList journal;
        JTUndo store;
        addGroup(store, journal, { "a" });
        addGroup(store, journal, { "b" });
        // Removes the top group; b was its only record, so the undo count drops from 2 to 1.
        store.DeleteLastRec();
        QCOMPARE(journal, QStringList({ "delete b" }));
        QCOMPARE(store.GetNumUndo(), 1);
        store.ClearUndo();
        QCOMPARE(journal, QStringList({ "delete b", "delete a" }));
        QCOMPARE(store.GetNumUndo(), 0);
        // The cleared store still accepts a new bracket.
        QCOMPARE(store.OpenNew(), 0);
    }

    void recordsOutsideANewBracketAreRefused()
    {
        QStringList journal;
        JTUndo store;
        Step outside(QStringLiteral("outside"), journal);
        // The record is a local, so the store must neither keep nor delete it; the empty report
        // shows it was not taken.
        store.AddRec(&outside);
        QCOMPARE(store.UndoReport(), QString());
    }

    void graphicUndoWithNothingToUndoChangesNothing()
    {
        FakeGraphic graphic;
        QSignalSpy updates(&graphic, &JTGraphicBase::needUpdate);
        graphic.Undo(); // no store yet
        graphic.createUndo();
        graphic.Undo(); // beeps
        graphic.Redo(); // beeps
        QCOMPARE(updates.count(), 0);
    }

    void graphicUndoReplaysTheLastGroup()
    {
        QStringList journal;
        FakeGraphic graphic;
        JTUndo* store = graphic.createUndo();
        addGroup(*store, journal, { "a" });
        QSignalSpy updates(&graphic, &JTGraphicBase::needUpdate);
        QSignalSpy states(&graphic, &JTGraphicBase::stateChanged);

        graphic.Undo();
        graphic.Redo();

        QCOMPARE(journal, QStringList({ "undo a", "redo a" }));
        // Each replay emits needUpdate and stateChanged once, so Undo then Redo gives two of each.
        QCOMPARE(updates.count(), 2);
        QCOMPARE(states.count(), 2);
    }

    void fingerprints()
    {
        QImage a(40, 10, QImage::Format_ARGB32);
        a.fill(Qt::black);
        QImage b = a;
        // fingerPrint replaces the image in place with its 30 by 30 fingerprint, whatever size it
        // had before.
        fingerPrint(a);
        fingerPrint(b);
        QCOMPARE(a.size(), QSize(30, 30));
        QCOMPARE(compareFingerprints(a, b, 1000), 0u);

        QImage white = a;
        white.fill(Qt::white);
        // A limit of 0 gives 0 at once, even for images that differ everywhere; the next check
        // shows the differences are squared, 255 * 255 = 65025.
        QCOMPARE(compareFingerprints(a, white, 0), 0u);
        // Stops as soon as the sum reaches the limit: one byte differs by 255.
        QCOMPARE(compareFingerprints(a, white, 1), 255u * 255u);
        // Against an image without a fingerprint the result is JTNoFingerprintDistance rather than
        // a sum.
        QCOMPARE(compareFingerprints(a, QImage(), 1000), JTNoFingerprintDistance);
    }
};

JT_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
