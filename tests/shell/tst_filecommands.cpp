/*
 * Tests drive a scripted window and its file commands through saving, opening, merging, closing
 * and the recent-files list. They check the documents on disk, window titles, stored settings and
 * the message boxes shown. Before each test, init clears QSettings, and every test shares one
 * temporary folder. A window that writes a file is built in its own scope, so a fresh window reads
 * that file back. Message boxes are answered ahead of time with answerNextBox, and file dialogs
 * take paths queued on the window's dialogs, whose asked list records each dialog shown. Damaged
 * or hostile documents are written directly with JTEDocumentFile, or by changing a saved file's
 * bytes.
 */
#include "jttest.h"
#include "documenthelpers.h"
#include "exchangefolder.h"
#include "outsidelengths.h"
#include "outsidenames.h"
#include "scriptedwindow.h"
#include "watchedfifo.h"

#include "foundation/jtsettingclamp.h"
#include "foundation/jtsettingsformat.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtequationwindow.h"
#include "shell/jtsessionstate.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextDocument>

#include <limits>

namespace {


// Gives one entry per equation, in document order, so a document without equations gives an empty
// list.
QStringList documentTexts(const Window& window)
{
    QStringList texts;
    for (int i = 0; i < window.document()->graphics.size(); ++i)
        texts << plainText(window.equation(i)->html);
    return texts;
}

// No message box shows during the action, nor from what it left queued;
// the watch for one ends with it.
void expectNoBox(const std::function<void()>& action)
{
    // The watch is set before the action so that a box the action raises at once is caught;
    // answering Cancel stops a close from going ahead if a box does show.
    const auto box = answerNextBox(QMessageBox::Cancel);
    action();
    // Delivers the events the action posted, so that a box raised from them is shown before the
    // check.
    QCoreApplication::sendPostedEvents();
    // The watch still holds "no box" only when no message box appeared; any box text fails this
    // comparison.
    QCOMPARE(*box, QStringLiteral("no box"));
}

// Title of a document that has no file name, as after New or New Empty.
const QString Untitled = QStringLiteral("JT Equation 5 - JT Equation.jte");

// Writes a document of two equations of the HTML, the first selected.
bool writeHtmlDocument(const QString& path, const QString& html)
{
    JTEDocumentContents contents;
    // Both equations get the same HTML, so each stored entry can be checked after a save, as the
    // picture test does with its two.
    contents.equations.resize(2);
    for (JTEDocumentEquation& equation : contents.equations)
        equation.html = html;
    contents.selectedIndex = 0;
    QFile file(path);
    // Opening the file fails first when the path cannot be written, and the write is then skipped.
    return file.open(QIODevice::WriteOnly) && JTEDocumentFile::write(file, contents);
}

} // namespace

class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clears recent files, the last directory and the view zoom left by an earlier test, so
        // each test starts from defaults.
        QSettings().clear();
        // The folder is made once for the test object and shared by every test, so files from
        // earlier tests may still be in it.
        QVERIFY(folder.isValid());
    }

    void saveAsThenOpenAgain()
    {
        const QString path = folder.filePath(QStringLiteral("first.jte"));
        {
            // This window is destroyed at the end of the block, before the saved file is read
            // back.
            Window window;
            window.type(QStringLiteral("x^2 + 1"));
            // The queued path answers the next Save dialog.
            window.dialogs->toSave << path;
            QVERIFY(window.fileCommands.fileSaveAs());
            // Each dialog is recorded as its title and filter, joined by a bar.
            QCOMPARE(window.dialogs->asked, QStringList{ QStringLiteral("Save File|JT Equation (*.jte)") });
            QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5 - ") + path);
            // Save As keeps the folder of the saved file under lastDirectory.
            QCOMPARE(QSettings().value("lastDirectory").toString(), folder.path());
            // The close must go through, with no question, because the document was just saved.
            QVERIFY(window.close());
        }
        QCOMPARE(equationTexts(path), QStringList{ QStringLiteral("x^2 + 1") });

        // A second, fresh window opens the file through the Open action, not through loadFile.
        Window window;
        window.dialogs->toOpen << path;
        window.actions.fileOpen->trigger();
        QCOMPARE(window.dialogs->asked, QStringList{ QStringLiteral("Open File|JT Equation (*.jte)") });
        QCOMPARE(documentTexts(window), QStringList{ QStringLiteral("x^2 + 1") });
        QCOMPARE(window.document()->textEdit()->toPlainText(), QStringLiteral("x^2 + 1"));
        QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5 - ") + path);
        // A document that has just been opened counts as unmodified.
        QVERIFY(!window.document()->isModified());
    }

    // A name without a suffix is saved as a document that the Open dialog
    // lists; a name with a suffix is kept.
    void saveAsAddsTheDocumentSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "first" << "first.jte";
        // The trailing dot is dropped before the suffix is added: "first." becomes "first.jte",
        // not "first..jte".
        QTest::newRow("trailing dot") << "first." << "first.jte";
        QTest::newRow("suffix") << "first.jte" << "first.jte";
        // A name that already has another suffix keeps it, and no document suffix is added.
        QTest::newRow("other suffix") << "first.txt" << "first.txt";
        // The dot in the folder name is not a suffix of the file name, so "a.b/first" still gains
        // ".jte".
        QTest::newRow("dotted folder") << "a.b/first" << "a.b/first.jte";
    }

    void saveAsAddsTheDocumentSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // Each row gets its own folder, so the entry list below sees only this row's file.
        QTemporaryDir into;
        // The dotted folder is made in every row, though only the "dotted folder" row writes into
        // it.
        QVERIFY(QDir(into.path()).mkpath(QStringLiteral("a.b")));
        Window window;
        window.type(QStringLiteral("x"));
        window.dialogs->toSave << into.filePath(typed);
        QVERIFY(window.fileCommands.fileSaveAs());
        const QString path = into.filePath(written);
        QCOMPARE(window.fileCommands.currentFile(), path);
        QCOMPARE(equationTexts(path), QStringList{ QStringLiteral("x") });
        // The folder written to holds exactly one file, so no second file was left under the typed
        // name.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{ QFileInfo(path).fileName() });
    }

    // The text box holds the stored selection, and typing changes that
    // equation alone.
    void openedSelectionIsEdited()
    {
        const QString path = folder.filePath(QStringLiteral("three.jte"));
        QVERIFY(writeDocument(path, { "first", "second", "third" }, 0, 0));
        Window window;
        QVERIFY(window.fileCommands.loadFile(path));
        QCOMPARE(window.document()->selectedIndex, 0);
        QCOMPARE(window.document()->textEdit()->toPlainText(), QStringLiteral("first"));
        // The edit must reach the selected equation only and leave the other two as written.
        window.type(QStringLiteral("!"));
        QCOMPARE(documentTexts(window), (QStringList{ "first!", "second", "third" }));
    }

    // An equation keeps its sizes when its document is saved at one view
    // zoom and opened at another: Office Math copied from it and the size
    // box say the 12 points it was typed in.
    void sizesAreKeptAcrossViewZooms_data()
    {
        QTest::addColumn<double>("savedAt");
        QTest::addColumn<double>("openedAt");
        QTest::newRow("150 % to 200 %") << 1.5 << 2.0;
        QTest::newRow("200 % to 100 %") << 2.0 << 1.0;
    }

    void sizesAreKeptAcrossViewZooms()
    {
        QFETCH(double, savedAt);
        QFETCH(double, openedAt);
        const QString path = folder.filePath(QStringLiteral("zoomed.jte"));
        // The view zoom is set before the window that saves is built, and then changed before the
        // window that opens.
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), savedAt);
        {
            Window window;
            window.type(QStringLiteral("x+1"));
            // saveFile writes to the given path without showing a dialog.
            QVERIFY(window.fileCommands.saveFile(path));
        }
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), openedAt);
        Window window;
        QVERIFY(window.fileCommands.loadFile(path));
        // The window is shown, exposed and repainted, so the equation is drawn at the new zoom
        // before it is copied.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, JTTest::HangMilliseconds));
        window.document()->repaint();
        // Copying as Office Math puts HTML on the clipboard; its font-size must still be the typed
        // 12 points, whatever the two zooms are.
        window.commands.copyAsOMML->trigger();
        const QString copied = QApplication::clipboard()->mimeData()->html();
        QVERIFY2(copied.contains(QStringLiteral("font-size:12pt;")), qPrintable(copied));
        QCOMPARE(window.document()->buttonBar.ui.FontSize->currentText(), QStringLiteral("12"));
        // Opening at a zoom other than the saved one does not count as a change.
        QVERIFY(!window.document()->isModified());
    }

    // A document whose view zoom, the last eight bytes, is damaged or cut
    // short opens as one that names none: at View Zoom 150 % its equation
    // shows at the 12 points it was typed in, instead of sizes multiplied
    // past what the text box draws. Saved and opened again, it keeps them,
    // and every size it saves is one that the size box takes.
    void aDamagedViewZoomIsReadAsNone_data()
    {
        QTest::addColumn<QByteArray>("zoom"); // in place of the last eight bytes
        // QDataStream writes big-endian by default, so these bytes have the layout of a stored
        // zoom.
        const auto bigEndian = [](double zoom) {
            QByteArray bytes;
            QDataStream(&bytes, QIODevice::WriteOnly) << zoom;
            return bytes;
        };
        // These rows hold zooms far from any real view zoom, or ones that are not finite.
        QTest::newRow("tiny") << bigEndian(1e-6);
        QTest::newRow("tinier") << bigEndian(1e-300);
        QTest::newRow("denormal") << bigEndian(5e-324);
        QTest::newRow("huge") << bigEndian(1e300);
        QTest::newRow("infinite") << bigEndian(std::numeric_limits<double>::infinity());
        QTest::newRow("not a number") << bigEndian(std::numeric_limits<double>::quiet_NaN());
        // left(7) keeps seven of the eight bytes, and left(1) keeps one; either way the file ends
        // before a whole zoom field.
        QTest::newRow("last byte cut") << bigEndian(1.5).left(7);
        QTest::newRow("last 7 bytes cut") << bigEndian(1.5).left(1);
    }

    void aDamagedViewZoomIsReadAsNone()
    {
        QFETCH(QByteArray, zoom);
        const QString path = folder.filePath(QStringLiteral("damaged.jte"));
        {
            Window window;
            window.type(QStringLiteral("x+1"));
            QVERIFY(window.fileCommands.saveFile(path));
        }
        // The last eight bytes, the zoom field, are dropped and replaced by the row's bytes; the
        // check makes sure every byte was written.
        QByteArray bytes = fileBytes(path);
        bytes.chop(8);
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write(bytes + zoom) == bytes.size() + zoom.size());
        damaged.close();

        // Captures the number inside each "font-size:Npt;" declaration of the saved HTML.
        const QRegularExpression pointSize(QStringLiteral("font-size:([^;]*)pt;"));
        // The first pass reads the damaged file and saves over it; the second reads what that save
        // wrote.
        for (const char* opening : { "opened", "opened again" }) {
            Window window;
            // The pass name goes into the failure message, so a failure shows which opening broke.
            QVERIFY2(window.fileCommands.loadFile(path), opening);
            QCOMPARE(window.document()->textEdit()->toPlainText(), QStringLiteral("x+1"));
            QCOMPARE(window.document()->buttonBar.ui.FontSize->currentText(), QStringLiteral("12"));
            QVERIFY(window.fileCommands.saveFile(path));
            const QString saved = window.equation(0)->html;
            int sizes = 0;
            for (auto match = pointSize.globalMatch(saved); match.hasNext(); ++sizes) {
                const double points = match.next().captured(1).toDouble();
                // Dividing by 1.5, the 150 % zoom the comment above names, takes each saved size
                // back to a typed size; an 18 pt entry, for example, reads as 12 and must be a
                // size the size box takes.
                QVERIFY2(isUsableFontSize(points / 1.5), qPrintable(saved));
            }
            // At least one size must be found, so the loop above cannot pass without checking
            // anything.
            QVERIFY2(sizes > 0, qPrintable(saved));
            // The saved file must end with a fixed eight-byte zoom field, so the damaged field is
            // replaced on save rather than copied.
            QVERIFY(fileBytes(path).endsWith(QByteArray("\x3f\xf8\0\0\0\0\0\0", 8)));
        }
    }

    void recentFiles()
    {
        Window window;
        QStringList paths;
        // Ten documents are made, one more than the list keeps.
        for (int i = 0; i < 10; ++i) {
            paths << folder.filePath(QStringLiteral("doc%1.jte").arg(i));
            QVERIFY(writeDocument(paths.last(), { QString::number(i) }));
        }
        QVERIFY(window.fileCommands.loadFile(paths.at(0)));
        QVERIFY(window.fileCommands.loadFile(paths.at(1)));
        // Opening doc0 again moves it to the front instead of adding it twice, which leaves doc0
        // then doc1.
        QVERIFY(window.fileCommands.loadFile(paths.at(0)));
        QCOMPARE(QSettings().value("recentFileList").toStringList(), (QStringList{ paths.at(0), paths.at(1) }));
        // Each entry is numbered with an ampersand mnemonic and shows only the file name.
        QCOMPARE(window.recentFileActions[0]->text(), QStringLiteral("&1 doc0.jte"));
        // Only as many entry actions are visible as there are entries: two here.
        QVERIFY(window.recentFileActions[1]->isVisible() && !window.recentFileActions[2]->isVisible());
        QVERIFY(window.recentSeparator->isVisible());

        for (int i = 2; i < 10; ++i)
            QVERIFY(window.fileCommands.loadFile(paths.at(i)));
        const QStringList recent = QSettings().value("recentFileList").toStringList();
        // doc2 to doc9 add eight entries to the two already there, which makes ten; the list keeps
        // nine, newest first, and doc1, the oldest, drops out.
        QCOMPARE(recent.size(), 9);
        QCOMPARE(recent.first(), paths.at(9));
        QVERIFY(!recent.contains(paths.at(1)));

        // New and New Empty make the document untitled and add no entry.
        window.fileCommands.fileNew();
        QCOMPARE(window.windowTitle(), Untitled);
        QCOMPARE(window.document()->graphics.size(), 1);
        // New Empty leaves no equation at all, while New leaves one.
        window.fileCommands.fileNewEmpty();
        QCOMPARE(window.windowTitle(), Untitled);
        QVERIFY(window.document()->graphics.isEmpty());
        // Neither command changed the stored list.
        QCOMPARE(QSettings().value("recentFileList").toStringList(), recent);

        // A recent entry opens its file.
        window.recentFileActions[2]->trigger();
        // The list now runs doc9, doc8, doc7 and so on; entry 2 is doc7, whose only equation is
        // "7".
        QCOMPARE(documentTexts(window), QStringList{ QStringLiteral("7") });
    }

    void aFreshDocumentStartsWithoutUndo_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("New") << "New";
        QTest::newRow("Close") << "Close";
        QTest::newRow("Add Graphic to File") << "Add Graphic to File";
    }

    // Undo after New or Close, or in an added equation, finds nothing to
    // take back: neither the saved text nor the font of an older document.
    void aFreshDocumentStartsWithoutUndo()
    {
        QFETCH(QString, command);
        const QString older = folder.filePath(QStringLiteral("older.jte"));
        QVERIFY(writeDocument(older, { "older" }));
        Window window;
        QVERIFY(window.fileCommands.loadFile(older));
        // Bold applied to all the text, then typing and a Save As, build an undo history of both
        // text and format in the older document.
        window.document()->textEdit()->selectAll();
        window.document()->buttonBar.ui.Bold->click();
        window.type(QStringLiteral("first=1"));
        window.dialogs->toSave << folder.filePath(QStringLiteral("doc1.jte"));
        QVERIFY(window.fileCommands.fileSaveAs());

        const QMap<QString, QAction*> commands = { { "New", window.actions.fileNew },
                                                   { "Close", window.actions.fileClose },
                                                   { "Add Graphic to File", window.actions.addGraphic } };
        // Runs the row's command through its action.
        commands.value(command)->trigger();
        QTextEdit* box = window.document()->textEdit();
        QVERIFY(box->toPlainText().isEmpty());
        // Several undos are tried, so a history more than one step deep would also show.
        for (int undo = 0; undo < 3; ++undo)
            window.actions.editUndo->trigger();

        QVERIFY(box->toPlainText().isEmpty());
        // The bold from the older document must not come back.
        QVERIFY(!box->currentFont().bold());
        QVERIFY(plainText(window.document()->selectedEquation()->html).isEmpty());
        window.type(QStringLiteral("x"));
        // Text typed afterwards is not bold either, so the old format is not carried into the
        // fresh equation.
        QVERIFY(!box->currentFont().bold());
    }

    // An embedded object's document is named after no file, and a new one
    // starts in the host's font.
    void objectMode()
    {
        const ExchangeFolder exchange;
        // With these arguments the window runs as an embedded object.
        Window window({ QStringLiteral("jtequation5"), QStringLiteral("OLEEDIT"), QStringLiteral("obj") });
        // Even with a file set, the title is the fixed Inserted Object one, and no recent entry is
        // added.
        window.fileCommands.setCurrentFile(folder.filePath(QStringLiteral("object.temp")));
        QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5 - Inserted Object"));
        QVERIFY(QSettings().value("recentFileList").toStringList().isEmpty());

        // New reads the host's font name and size from adjustSettings.
        window.adjustSettings.setValue(QStringLiteral("Font/Name"), QStringLiteral("Arial"));
        window.adjustSettings.setValue(QStringLiteral("Font/Size"), QStringLiteral("20"));
        // The title is checked again below because New must not rename the object's document.
        window.fileCommands.fileNew();
        QCOMPARE(window.fileCommands.hostFontName, QStringLiteral("Arial"));
        QCOMPARE(window.fileCommands.hostFontSize, 20.0);
        QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5 - Inserted Object"));
        window.adjustSettings.remove(QStringLiteral("Font"));
    }

    void closingAsksAfterTyping_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Cancel keeps the window") << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("No closes without saving") << int(QMessageBox::No) << true << false;
        QTest::newRow("Yes saves first") << int(QMessageBox::Yes) << true << true;
    }

    void closingAsksAfterTyping()
    {
        QFETCH(int, answer);
        const QString path = folder.filePath(QStringLiteral("asked.jte"));
        // The shared folder may still hold this file from an earlier row, so it is removed and the
        // "saved" column reflects this close alone.
        QFile::remove(path);
        Window window;
        window.show();
        window.type(QStringLiteral("a+b"));
        // The document is untitled, so saving after Yes takes this queued path from the Save
        // dialog.
        window.dialogs->toSave << path;
        const auto question = answerNextBox(QMessageBox::StandardButton(answer));
        // QTEST compares the result with the row's "closed" column.
        QTEST(window.close(), "closed");
        QCOMPARE(*question, QStringLiteral("The file has been modified.\nDo you want to save your changes?"));
        QTEST(QFile::exists(path), "saved");
        // The file's contents are checked only in the row that saved it.
        if (QFile::exists(path))
            QCOMPARE(equationTexts(path), QStringList{ QStringLiteral("a+b") });
    }

    void nothingIsAskedWithoutChanges()
    {
        const QString path = folder.filePath(QStringLiteral("quiet.jte"));
        QVERIFY(writeDocument(path, { "kept" }));
        // The three steps are a fresh window, a file opened and left untouched, and a document
        // typed in and then saved.
        for (int step = 0; step < 3; ++step) {
            Window window;
            window.show();
            if (step == 1)
                QVERIFY(window.fileCommands.loadFile(path));
            if (step == 2) {
                window.type(QStringLiteral("typed"));
                window.dialogs->toSave << path;
                // The document is untitled, so fileSave takes the queued path.
                QVERIFY(window.fileCommands.fileSave());
            }
            expectNoBox([&] { QVERIFY(window.close()); });
        }
    }

    // An equation added to a saved document is a change, though it is empty.
    void addingAnEquationAsks()
    {
        const QString path = folder.filePath(QStringLiteral("added.jte"));
        QVERIFY(writeDocument(path, { "one" }));
        Window window;
        window.show();
        QVERIFY(window.fileCommands.loadFile(path));
        // The added equation is empty, yet the document must count as modified.
        window.actions.addGraphic->trigger();
        QVERIFY(window.document()->isModified());
        const auto question = answerNextBox(QMessageBox::Cancel);
        // Cancel keeps the window open, which proves a question was asked.
        QVERIFY(!window.close());
        QCOMPARE(*question, QStringLiteral("The file has been modified.\nDo you want to save your changes?"));
    }

    // A document named by a relative path is known by its full path: in the
    // title and in the recent list, which later runs read from elsewhere.
    void relativePathBecomesFull()
    {
        QVERIFY(writeDocument(folder.filePath(QStringLiteral("relative.jte")), { "r" }));
        const QString before = QDir::currentPath();
        // The working folder is changed only while the window is built, because the relative name
        // is resolved then; it is restored at once.
        QVERIFY(QDir::setCurrent(folder.path()));
        Window window({ QStringLiteral("jtequation5"), QStringLiteral("relative.jte") });
        QDir::setCurrent(before);
        // The expected name is absolute, built from the folder and not from the working folder.
        const QString full = QDir(folder.path()).absoluteFilePath(QStringLiteral("relative.jte"));
        QCOMPARE(window.fileCommands.currentFile(), full);
        QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5 - ") + full);
        QCOMPARE(QSettings().value("recentFileList").toStringList(), QStringList{ full });
    }

    // A document connected to a target saves itself: on closing even after
    // No, on a new equation, and once before another document replaces it.
    void connectedDocumentSavesItself()
    {
        const QString connected = folder.filePath(QStringLiteral("connected.jte"));
        const QString other = folder.filePath(QStringLiteral("other.jte"));
        // The document is stored with target 1, which the session takes up on loading.
        QVERIFY(writeDocument(connected, { "one", "two" }, 1, 1));
        QVERIFY(writeDocument(other, { "other" }));

        Window window;
        window.show();
        QVERIFY(window.fileCommands.loadFile(connected));
        // Loading a document that has a target turns automatic saving on.
        QVERIFY(window.fileCommands.autoSave);
        QCOMPARE(int(window.session.target), 1);
        window.type(QStringLiteral("!"));
        // A new equation saves the document first, so the file already holds three equations, the
        // last one empty.
        window.newGraphic();
        QCOMPARE(equationTexts(connected), (QStringList{ "one", "two!", "" }));

        window.type(QStringLiteral("three"));
        // Answering No would normally throw the changes away, yet the connected document is still
        // saved before "other" replaces it.
        const auto question = answerNextBox(QMessageBox::No);
        QVERIFY(window.fileCommands.loadFile(other));
        QCOMPARE(*question, QStringLiteral("The file has been modified.\nDo you want to save your changes?"));
        QCOMPARE(equationTexts(connected), (QStringList{ "one", "two!", "three" }));
        // "other" is written without a target, so automatic saving is off after it loads.
        QVERIFY(!window.fileCommands.autoSave);
        QCOMPARE(documentTexts(window), QStringList{ QStringLiteral("other") });
    }

    void failedLoadsKeepTheDocument_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A valid two-equation document is built in memory as the base of the damaged rows.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        JTEDocumentContents contents;
        contents.equations.resize(2);
        JTEDocumentFile::write(buffer, contents);
        const QByteArray valid = buffer.data();
        QByteArray hugeCount = valid;
        // The four bytes after the first byte of this marker are replaced; the row is named for
        // the count they then hold.
        hugeCount.replace(valid.indexOf(QByteArray("\x01\0\0\0\x02", 5)) + 1, 4, QByteArray("\x7f\xff\xff\xff"));
        QByteArray negativeCount = hugeCount;
        // The same four bytes are set to all ones, which the row names as a negative count.
        negativeCount.replace(valid.indexOf(QByteArray("\x01\0\0\0\x02", 5)) + 1, 4, QByteArray("\xff\xff\xff\xff"));
        QByteArray newer = valid;
        // The byte at offset 4 is changed; the row is named for a document from a newer version.
        newer[4] = '\x06';
        QTest::newRow("cut short") << valid.left(valid.size() / 2) << "is damaged and cannot be read.";
        QTest::newRow("count 2^31 - 1") << hugeCount << "is damaged and cannot be read.";
        QTest::newRow("negative count") << negativeCount << "is damaged and cannot be read.";
        QTest::newRow("newer version") << newer << "was written by a newer version of JT Equation and cannot be read.";
        QTest::newRow("not a document") << QByteArray("plain words") << "is not a JT Equation document.";
        // Empty bytes mean the file is never written, so this row reads a missing file.
        QTest::newRow("missing") << QByteArray() << "Cannot read file";
    }

    // A file that cannot be read leaves the document, its name and its
    // automatic saving as they were; nothing is ever saved over that file.
    void failedLoadsKeepTheDocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString kept = folder.filePath(QStringLiteral("kept.jte"));
        const QString bad = folder.filePath(QStringLiteral("bad.jte"));
        // kept.jte is written with target 2, which turns automatic saving on, as checked below.
        QVERIFY(writeDocument(kept, { "kept" }, 2));
        // Removes the bad file an earlier row left in the shared folder.
        QFile::remove(bad);
        if (!bytes.isEmpty()) {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        Window window;
        QVERIFY(window.fileCommands.loadFile(kept));
        const auto box = answerNextBox(QMessageBox::Ok);
        window.dialogs->toOpen << bad;
        window.actions.fileOpen->trigger();
        QVERIFY2(box->contains(message), qPrintable(*box));
        QCOMPARE(documentTexts(window), QStringList{ QStringLiteral("kept") });
        QCOMPARE(window.fileCommands.currentFile(), kept);
        QVERIFY(window.fileCommands.autoSave);
        // Saving after the failed open writes to kept.jte; the bad file still holds exactly the
        // row's bytes.
        QVERIFY(window.fileCommands.fileSave());
        QCOMPARE(fileBytes(bad), bytes);
    }

    void failedLoadAtStartLeavesAnEquation()
    {
        const QString missing = folder.filePath(QStringLiteral("missing.jte"));
        // The box is answered before the window is built, because the named file is loaded while
        // the window is made.
        const auto box = answerNextBox(QMessageBox::Ok);
        Window window({ QStringLiteral("jtequation5"), missing });
        QCOMPARE(*box, QStringLiteral("Unable to connect to %1.  The file was not found.").arg(missing));
        // After the failed load there is still one selected equation to type in, and no file name.
        QCOMPARE(window.document()->graphics.size(), 1);
        QVERIFY(window.document()->selected());
        QVERIFY(window.fileCommands.currentFile().isEmpty());
    }

    void documentNamedAtStartIsOpened()
    {
        const QString path = folder.filePath(QStringLiteral("named.jte"));
        QVERIFY(writeDocument(path, { "named" }));
        Window window({ QStringLiteral("jtequation5"), path });
        QCOMPARE(documentTexts(window), QStringList{ QStringLiteral("named") });
        QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5 - ") + path);
    }

    void failedSaveIsReported()
    {
        Window window;
        window.type(QStringLiteral("x"));
        const auto box = answerNextBox(QMessageBox::Ok);
        // A folder cannot be written as a file.
        QVERIFY(!window.fileCommands.saveFile(folder.path()));
        QVERIFY2(box->startsWith(QStringLiteral("Cannot write file ") + folder.path()), qPrintable(*box));
        // A failed save gives the document no name and leaves it modified.
        QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5"));
        QVERIFY(window.document()->isModified());
    }

    void mergeAppendsEquations()
    {
        const QString first = folder.filePath(QStringLiteral("a.jte"));
        const QString merged = folder.filePath(QStringLiteral("b.jte"));
        QVERIFY(writeDocument(first, { "a1" }));
        // The merged document is written with target 9, which the merge takes over, as checked
        // below.
        QVERIFY(writeDocument(merged, { "b1", "b2" }, 9));
        Window window;
        QVERIFY(window.fileCommands.loadFile(first));
        const auto report = answerNextBox(QMessageBox::Ok);
        window.dialogs->toOpen << merged;
        window.actions.fileMerge->trigger();
        // The report counts the equations brought in: two here.
        QCOMPARE(*report, QStringLiteral("2 graphics merged from ") + merged);
        QCOMPARE(documentTexts(window), (QStringList{ "a1", "b1", "b2" }));
        // The selection moves to the last merged equation, at index 2.
        QCOMPARE(window.document()->selectedIndex, 2);
        QCOMPARE(int(window.session.target), 9);
        // Automatic saving stays off after a merge, even though the merged document set a target.
        QVERIFY(!window.fileCommands.autoSave);
        QVERIFY(window.document()->isModified());
    }

    // After Close the document keeps the closed file's name; a merge that
    // brings nothing must not write an empty document over that file.
    void mergeAfterCloseDoesNotSaveOverTheClosedFile()
    {
        const QString closed = folder.filePath(QStringLiteral("closed.jte"));
        QVERIFY(writeDocument(closed, { "closed" }, 1));
        Window window;
        QVERIFY(window.fileCommands.loadFile(closed));
        // Close leaves one equation, keeps the file name and title, and leaves the file on disk
        // unchanged.
        window.fileCommands.fileClose();
        const QByteArray before = fileBytes(closed);
        QCOMPARE(equationTexts(closed), QStringList{ QStringLiteral("closed") });
        QCOMPARE(window.fileCommands.currentFile(), closed);
        QCOMPARE(window.windowTitle(), QStringLiteral("JT Equation 5 - ") + closed);
        QCOMPARE(window.document()->graphics.size(), 1);

        const QString unreadable = folder.filePath(QStringLiteral("none.jte"));
        const auto failure = answerNextBox(QMessageBox::Ok);
        // The merge fails because the file is missing; the document and the closed file must stay
        // as they were.
        window.fileCommands.mergeFile(unreadable, false);
        QVERIFY(failure->startsWith(QStringLiteral("Cannot read file")));
        QCOMPARE(window.document()->graphics.size(), 1);
        QCOMPARE(fileBytes(closed), before);
    }

    // The file commands need no window: they keep the target in the
    // session, store the window's place they are told with the document,
    // and announce what a window would follow.
    void workWithoutAWindow()
    {
        JTEquationCollection document;
        JTSessionState session;
        // The adjust settings are an INI file in the test folder, in the project's own settings
        // format.
        QSettings adjust(folder.filePath(QStringLiteral("adjust.ini")), JTSettingsFormat::format());
        // The place gives a geometry that is stored on each equation, and the geometry and state
        // that are written to saved documents.
        const JTWindowPlace place{ QRect(10, 20, 300, 200), "stored geometry", "stored state" };
        // No window is passed; the lambda returns the fixed place whenever the commands ask for
        // it.
        JTFileCommands commands(session, adjust, nullptr, [&place] { return place; });
        commands.setDocument(&document);
        // Without a window nothing else answers emptyEquationNeeded, so this connection adds the
        // empty equation that Close asks for below.
        connect(&commands, &JTFileCommands::emptyEquationNeeded, &document,
                [&document] { document.addGraphic(new JTEquationWidget(false, &document)); });
        QSignalSpy added(&commands, &JTFileCommands::equationAdded);
        QSignalSpy loaded(&commands, &JTFileCommands::documentLoaded);
        QSignalSpy named(&commands, &JTFileCommands::currentFileChanged);
        QSignalSpy recent(&commands, &JTFileCommands::recentFilesChanged);
        QSignalSpy filmStrip(&commands, &JTFileCommands::filmStripNeeded);

        const QString path = folder.filePath(QStringLiteral("latex.jte"));
        QVERIFY(writeDocument(path, { QStringLiteral("a"), QStringLiteral("b") }, CONNECT_LATEX));
        QVERIFY(commands.loadFile(path));
        QCOMPARE(int(session.target), int(CONNECT_LATEX));
        // equationAdded is sent once for each loaded equation.
        QCOMPARE(added.size(), 2);
        QCOMPARE(document.graphics.size(), 2);
        // The place's geometry is stored on the loaded equations; the second one is checked.
        QCOMPARE(document.graphics.at(1)->windowGeometry, place.geometry);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.at(0).at(0).toByteArray(), QByteArray());
        QCOMPARE(filmStrip.size(), 1);
        // currentFileChanged carries the path and the title a window would show.
        QCOMPARE(named.last(), QVariantList({ path, QStringLiteral("JT Equation 5 - ") + path }));
        QCOMPARE(recent.last().at(0).toStringList(), QStringList{ path });
        QVERIFY(commands.autoSave);

        const QString copy = folder.filePath(QStringLiteral("copy.jte"));
        QVERIFY(commands.saveFile(copy));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        JTEDocumentContents contents;
        // The copy is read back with a zoom of 1.5 to check what the save stored.
        QCOMPARE(JTEDocumentFile::read(file, JTEOptions(), 1.5, contents), JTEDocumentFile::ReadResult::Read);
        QCOMPARE(contents.geometry, place.savedGeometry);
        QCOMPARE(contents.state, place.savedState);
        QCOMPARE(int(contents.target), int(CONNECT_LATEX));

        commands.fileClose();
        // Close leaves one equation, added by the connection above, and turns automatic saving
        // off.
        QCOMPARE(document.graphics.size(), 1);
        QVERIFY(!commands.autoSave);
    }

    // A document whose equations' HTML names a picture, a background or a
    // style sheet, as a FIFO that nothing writes, /dev/zero or a missing
    // file: it opens with the text in the text box, and the window drawn
    // (the text box, the display of the equation) opens nothing.
    void documentsOpenNothingThatTheirHtmlNames_data()
    {
        // Each row gives HTML with a %1 where the named path goes, and a target kind for that
        // path.
        JTTest::addOutsideNameRows();
    }

    void documentsOpenNothingThatTheirHtmlNames()
    {
        QFETCH(QString, html);
        QFETCH(QString, target);
        // The FIFO records whether anything opened it; no writer exists, so an open would block.
        JTTest::WatchedFifo fifo;
        QVERIFY(fifo.made);
        // targetPath gives the row's kind of path, the FIFO's among them.
        const QString named = JTTest::targetPath(target, fifo.path);
        const QString path = folder.filePath(QStringLiteral("names.jte"));
        QVERIFY(writeHtmlDocument(path, html.arg(named)));
        Window window;
        window.show();
        QVERIFY(window.fileCommands.loadFile(path));
        const QString text = window.document()->textEdit()->toPlainText();
        QVERIFY2(JTTest::keepsTheText(text), qPrintable(text));
        // grab draws the whole window, so painting as well as loading must leave the FIFO
        // unopened.
        window.grab();
        QVERIFY(!fifo.wasOpened());
    }

    // A document whose equations' HTML gives the layout a length far beyond
    // what the text box can lay out, of each kind, or tables nested too
    // deep: it opens with the text in the text box, which is laid out at the
    // size of a few lines, and the window is drawn.
    void documentLengthsAreLaidOut_data()
    {
        JTTest::addOutsideLengthRows();
    }

    void documentLengthsAreLaidOut()
    {
        QFETCH(QString, html);
        const QString path = folder.filePath(QStringLiteral("lengths.jte"));
        QVERIFY(writeHtmlDocument(path, html));
        Window window;
        window.show();
        QVERIFY(window.fileCommands.loadFile(path));
        QTextDocument* box = window.document()->textEdit()->document();
        // The equation's own text must survive the extreme lengths in its HTML.
        QVERIFY2(box->toPlainText().contains(QLatin1String("x=1")), qPrintable(box->toPlainText()));
        const qreal extent = JTTest::largestLaidOutExtent(box);
        // Every laid-out part of the text document must fit within SaneExtent.
        QVERIFY2(extent <= JTTest::SaneExtent, qPrintable(QString::number(extent)));
        window.grab();
    }

    // A document whose equation holds a picture (given by a "data:"
    // address) between "y=" and " and more": the picture is no part of the
    // equation, so the text box takes none and no copy holds any of it; the
    // document still holds it, as it was, once it is saved again.
    void aPictureStaysInTheDocumentAndOutOfTheEquation()
    {
        // 5000 'A's make a long data address; the "AAAA" check below finds any part of it that
        // leaks into a copy.
        const QString picture = QStringLiteral("data:image/png;base64,") + QString(5000, QLatin1Char('A'));
        const QString path = folder.filePath(QStringLiteral("picture.jte"));
        QVERIFY(writeHtmlDocument(path, QStringLiteral("<p>y=<img src=\"%1\" /> and more</p>").arg(picture)));
        Window window;
        window.show();
        QVERIFY(window.fileCommands.loadFile(path));
        // The picture is dropped from the text box, leaving the text on both sides.
        QCOMPARE(window.document()->textEdit()->toPlainText(), QStringLiteral("y= and more"));
        window.grab();
        JTEquationWidget* equation = window.equation(0);
        // Each copy format is tried in turn through a pointer to member; none may carry the image
        // tag or its data.
        for (const auto copy : { &JTEquationWidget::copyLatexToClipboard, &JTEquationWidget::copyMoodleToClipboard,
                                 &JTEquationWidget::copyMathMLToClipboard, &JTEquationWidget::copyLOToClipboard,
                                 &JTEquationWidget::copyOMMLToClipboard }) {
            (equation->*copy)();
            const QMimeData* copied = QApplication::clipboard()->mimeData();
            for (const QString& text : { copied->text(), copied->html() })
                QVERIFY2(!text.contains(QLatin1String("img")) && !text.contains(QLatin1String("AAAA")), qPrintable(text));
        }
        const QString saved = folder.filePath(QStringLiteral("saved.jte"));
        QVERIFY(window.fileCommands.saveFile(saved));
        QFile file(saved);
        JTEDocumentContents contents;
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(JTEDocumentFile::read(file, JTEOptions(), 1.5, contents), JTEDocumentFile::ReadResult::Read);
        // Both stored equations, as writeHtmlDocument wrote them, must still hold the image tag
        // exactly as written.
        QCOMPARE(contents.equations.size(), std::size_t(2));
        for (const JTEDocumentEquation& stored : contents.equations)
            QVERIFY(stored.html.contains(QStringLiteral("<img src=\"%1\" />").arg(picture)));
    }

private:
    // One temporary folder for the test object, shared by every test and removed when the object
    // is destroyed.
    QTemporaryDir folder;
};

JT_TEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
