// The Edit commands of the window: what each copy leaves on the clipboard,
// the Copy As default that the Copy As entry repeats, the picture exports and
// printing, and the commands that act on the entry text box.

#include "documenthelpers.h"
#include "jttest.h"
#include "scriptedwindow.h"

#include "layout/jtepaintsetup.h"
#include "shell/jtpicturecrop.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTextCodec>

#include <cmath>
#include <memory>

#include <sys/resource.h>

namespace {

const QByteArray HtmlOpening =
    "<html xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:w=\"urn:schemas-microsoft-com:office:word\" xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\""
    " xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body>";
const QString MathMLHeader = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">");

const QMimeData* clipboard()
{
    return QApplication::clipboard()->mimeData();
}

QString decodedMathML(const QByteArray& bytes)
{
    return QTextCodec::codecForName("UTF-16")->toUnicode(bytes);
}

// Limits the address space of the process to what it takes now and `more`
// bytes while the object lives, as on a machine short of memory: an
// allocation beyond that fails.
class AddressSpaceLimit
{
public:
    // Nothing changes when the current size reads as 0 or the present limit cannot be read;
    // active() then stays false, and the one caller skips its row instead of running without a
    // limit.
    explicit AddressSpaceLimit(qint64 more)
    {
        const qint64 used = addressSpaceTaken();
        if (used <= 0 || ::getrlimit(RLIMIT_AS, &previous) != 0)
            return;
        // Only the soft limit is lowered; the hard limit stays as it was. For example, 300 MB in
        // use with `more` of 96 MB gives a limit of 396 MB.
        const rlimit limited{ rlim_t(used + more), previous.rlim_max };
        limiting = ::setrlimit(RLIMIT_AS, &limited) == 0;
    }
    // The limit is put back only when setting it succeeded, since `previous` is filled only on the
    // path that sets it.
    ~AddressSpaceLimit()
    {
        if (limiting)
            ::setrlimit(RLIMIT_AS, &previous);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    // False means no limit was set, so a shortage of memory cannot be brought about in this
    // process.
    bool active() const { return limiting; }

private:
    // The process's address space in bytes, as the system counts it for the
    // limit; 0 where it cannot be read.
    static qint64 addressSpaceTaken()
    {
        // The file exists only on Linux; where it cannot be opened the size is 0 and no limit is
        // set.
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        // A line looks like "VmSize:   123456 kB". After the 7-character tag and trimming, the
        // first space-separated field is 123456, which times 1024 gives 126418944 bytes. A number
        // that does not parse gives 0.
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return 0;
    }

    // Filled by getrlimit in the constructor and written back by the destructor.
    rlimit previous{};
    bool limiting = false;
};

// Leaves a format on the clipboard that no copy writes.
void fillClipboard()
{
    // setMimeData hands the object to the clipboard. The private format lets a test tell whether a
    // command replaced the clipboard or left it alone.
    auto data = new QMimeData;
    data->setData(QStringLiteral("application/x-earlier"), "earlier");
    QApplication::clipboard()->setMimeData(data);
}

} // namespace

// QtTest runs init before each test function, so no test sees the settings or clipboard of
// another.
class TestCopyCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clearing the settings also puts the Copy As default back where a fresh start has it,
        // which copyAsStartsWithLaTeX relies on.
        QSettings().clear();
        QApplication::clipboard()->clear();
    }

    void officeMathCopy();
    void mathMLCopyMatchesOfficeMathCopy();
    void textCopies_data();
    void textCopies();
    void copyAsStartsWithLaTeX();
    void copyAsDefaultIsRepeated();
    void copyAsWithoutEquationOnlyMovesTheDefault();
    void pictureCopy();
    void pictureNotMadeIsToldAndTheEquationCopiedAsOfficeMath_data();
    void pictureNotMadeIsToldAndTheEquationCopiedAsOfficeMath();
    void copySavesAConnectedDocument();
    void copyKeysInTheTextBox_data();
    void copyKeysInTheTextBox();
    void editCommandsActOnTheTextBox();
    void exportPicture_data();
    void exportPicture();
    void exportSvg();
    void failedExportIsReported_data();
    void failedExportIsReported();
    void print();
};

void TestCopyCommands::officeMathCopy()
{
    TypedWindow window(QStringLiteral("x^2"));
    // Return in the text box starts a second line, so the copy holds two oMath elements inside the
    // one oMathPara.
    QTest::keyClick(window.document()->textEdit(), Qt::Key_Return);
    window.type(QStringLiteral("y<1"));
    window.document()->repaint();
    fillClipboard();
    window.commands.copyAsOMML->trigger();

    const QMimeData* data = clipboard();
    // The order of the formats is compared as well as the set.
    QCOMPARE(data->formats(), (QStringList{ "text/html", "text/plain", "MathML", "MathML Presentation" }));
    const QByteArray html = data->data(QStringLiteral("text/html"));
    // The opening is pinned by length too, so any change to its namespaces shows up here first.
    QCOMPARE(HtmlOpening.size(), 262);
    QVERIFY(html.startsWith(HtmlOpening + "<m:oMathPara><m:oMath>"));
    QVERIFY(html.endsWith("</m:oMathPara><tarvik></body></html>\r\n"));
    QCOMPARE(html.count("<m:oMath>"), 2);
    // The relation sign as a character reference.
    QVERIFY(html.contains("<m:r>&#60;</m:r>"));
    // The lines' texts run together.
    QCOMPARE(data->text(), QStringLiteral("x^2y<1"));
    // The MathML bytes start with the UTF-16 little-endian byte order mark, and the Presentation
    // flavour carries exactly the same bytes.
    QVERIFY(data->data(QStringLiteral("MathML")).startsWith("\xFF\xFE"));
    QCOMPARE(data->data(QStringLiteral("MathML Presentation")), data->data(QStringLiteral("MathML")));
}

void TestCopyCommands::mathMLCopyMatchesOfficeMathCopy()
{
    // The msqrt check below requires "sr(x)" to come out as a square root.
    TypedWindow window(QStringLiteral("sr(x)"));
    window.commands.copyAsOMML->trigger();
    // The MathML left by the OMML copy is kept to compare with what the MathML command writes.
    const QByteArray fromOfficeMath = clipboard()->data(QStringLiteral("MathML"));
    window.commands.copyAsMathML->trigger();

    const QMimeData* data = clipboard();
    // The MathML command writes no HTML. Its plain text is the whole decoded MathML document, not
    // the typed text.
    QCOMPARE(data->formats(), (QStringList{ "MathML", "MathML Presentation", "text/plain" }));
    QCOMPARE(data->data(QStringLiteral("MathML")), fromOfficeMath);
    QCOMPARE(data->data(QStringLiteral("MathML Presentation")), fromOfficeMath);
    const QString document = decodedMathML(fromOfficeMath);
    QVERIFY(document.startsWith(MathMLHeader + QStringLiteral("<mml:mrow>")));
    QVERIFY(document.endsWith(QStringLiteral("</mml:math>\r\n")));
    QVERIFY(document.contains(QStringLiteral("<mml:msqrt>")));
    QCOMPARE(data->text(), document);
}

void TestCopyCommands::textCopies_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    // Each row names a Copy As menu entry by its exact label, with the text its copy must start
    // and end with. For the last row, x^2 must come out starting "{x}" and ending "{2}".
    QTest::newRow("LaTeX") << "Copy As LaTeX" << "\\begin{equation}" << "\\end{equation}";
    QTest::newRow("Moodle") << "Copy As Moodle LaTeX" << "$$ " << " $$";
    QTest::newRow("LibreOffice") << "Copy As LibreOffice/OpenOffice Equation" << "{x}" << "{2}";
}

// The text notations leave their text alone on the clipboard.
void TestCopyCommands::textCopies()
{
    QFETCH(QString, command);
    QFETCH(QString, start);
    QFETCH(QString, end);
    TypedWindow window(QStringLiteral("x^2"));
    fillClipboard();
    const QList<QAction*> copies = window.commands.copyAsMenu->actions();
    // The entry is found by its label, so a renamed entry fails the QVERIFY below instead of
    // dereferencing the end iterator.
    const auto named = std::find_if(copies.cbegin(), copies.cend(), [&](QAction* a) { return a->text() == command; });
    QVERIFY(named != copies.cend());
    (*named)->trigger();
    QCOMPARE(clipboard()->formats(), QStringList{ "text/plain" });
    QVERIFY2(clipboard()->text().startsWith(start) && clipboard()->text().endsWith(end),
             qPrintable(clipboard()->text()));
    // Triggering an entry also makes it the default, and the Copy As command takes that entry's
    // label.
    QCOMPARE(window.commands.copyAs->text(), command);
}

// Right after start, "Ctrl+G" copies LaTeX.
void TestCopyCommands::copyAsStartsWithLaTeX()
{
    TypedWindow window(QStringLiteral("x+1"));
    QCOMPARE(window.commands.copyAs->text(), QStringLiteral("Copy As LaTeX"));
    // Ctrl+G goes through the window's shortcut, which needs the window active before the key is
    // sent.
    QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(clipboard()->text().startsWith(QStringLiteral("\\begin{equation}")));
    // Using the default does not move it.
    QCOMPARE(window.commands.copyAs->text(), QStringLiteral("Copy As LaTeX"));
}

void TestCopyCommands::copyAsDefaultIsRepeated()
{
    TypedWindow window(QStringLiteral("a+b"));
    JTEquationCommands& commands = window.commands;
    QCOMPARE(commands.copyAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    // Choosing MathML once makes it the default. The loop then checks that repeated Copy As keeps
    // copying MathML and keeps that default.
    commands.copyAsMathML->trigger();
    for (int i = 0; i < 2; ++i) {
        // Clearing before each trigger ensures the MathML found comes from this trigger, not the
        // one before.
        QApplication::clipboard()->clear();
        commands.copyAs->trigger();
        QVERIFY(clipboard()->hasFormat(QStringLiteral("MathML")));
        QVERIFY(!clipboard()->hasFormat(QStringLiteral("text/html")));
        QCOMPARE(commands.copyAsMenu->defaultAction(), commands.copyAsMathML);
        QCOMPARE(commands.copyAs->text(), QStringLiteral("Copy As MathML"));
    }
    // Choosing another entry moves the default again, so the next Copy As writes HTML.
    commands.copyAsOMML->trigger();
    QApplication::clipboard()->clear();
    commands.copyAs->trigger();
    QVERIFY(clipboard()->hasFormat(QStringLiteral("text/html")));
    QCOMPARE(commands.copyAs->text(), QStringLiteral("Copy As Microsoft Office Equation"));
}

void TestCopyCommands::copyAsWithoutEquationOnlyMovesTheDefault()
{
    Window window;
    // With the text box emptied there is no equation to copy.
    window.document()->deleteAll();
    fillClipboard();
    window.commands.copyAsOMML->trigger();
    QCOMPARE(window.commands.copyAs->text(), QStringLiteral("Copy As Microsoft Office Equation"));
    // The entry still becomes the default, but the earlier clipboard contents survive because no
    // copy took place.
    QCOMPARE(clipboard()->formats(), QStringList{ "application/x-earlier" });
    // Edit > Copy with no equation leaves the clipboard untouched as well.
    window.actions.editCopy->trigger();
    QCOMPARE(clipboard()->formats(), QStringList{ "application/x-earlier" });
}

// The picture is transparent, cropped to the document's margin, at the copy
// resolution, and at its true size whatever the view zoom.
void TestCopyCommands::pictureCopy()
{
    TypedWindow window(QStringLiteral("x+1"));
    // The resolution is in dots per inch. 144 dpi is 144 / 2.54 * 100 = 5669.29 dots per metre,
    // which int truncates to 5669, the value the picture must record.
    window.document()->copyResolution = 144;
    fillClipboard();
    window.actions.editCopy->trigger();
    const QImage copied = QApplication::clipboard()->image();
    QVERIFY(!clipboard()->hasFormat(QStringLiteral("application/x-earlier")));
    QVERIFY(!copied.isNull());
    QCOMPARE(copied.dotsPerMeterX(), int(144 / 2.54 * 100));
    // The top-left pixel lies in the crop margin, so a transparent pixel there shows the
    // background was not filled.
    QCOMPARE(copied.pixel(0, 0), JTTransparentPixel);
    // The next display paint is zoomed again.
    QVERIFY(!window.equation(0)->unzoomedOnce);

    // Twice the resolution: twice the ink's box, give or take antialiasing.
    window.document()->copyResolution = 288;
    window.actions.editCopy->trigger();
    const QImage twice = QApplication::clipboard()->image();
    // The crop margin is the same number of pixels at any resolution, so it is taken off both
    // sides before comparing. For example, ink 100 pixels wide at 144 dpi must be 196 to 204
    // pixels wide at 288 dpi.
    const int margin = window.document()->cropMargin;
    QVERIFY(qAbs((twice.width() - 2 * margin) - 2 * (copied.width() - 2 * margin)) <= 4);

    // At the view zoom the same text draws larger than the picture.
    window.equation(0)->unzoomedOnce = false;
    // With the flag cleared, this picture is drawn at the view zoom. The unique_ptr frees the
    // returned image.
    const std::unique_ptr<QImage> zoomed(window.document()->getSelectedQImage(144, false, true, false));
    QVERIFY(zoomed->width() > copied.width());
}

// A picture that is not made is not copied, as an empty picture or at all:
// one beyond the bound, one of an equation of blanks, and one whose crop
// finds no memory to be copied into. The user is told why, and the equation
// is on the clipboard as the Office Math copy puts it there, at the
// display's zoom; a document that saves itself on Copy is not saved.
void TestCopyCommands::pictureNotMadeIsToldAndTheEquationCopiedAsOfficeMath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("resolution"); // 0: a picture of 64 MB, on a machine short of memory
    QTest::addColumn<QString>("refusal"); // a regular expression
    // 201 lines of "x" at 1200 dpi: the row expects the picture to be refused by its size before
    // any drawing.
    QTest::newRow("beyond the bound")
        << QStringLiteral("x\n").repeated(200) + QStringLiteral("x") << 1200
        << "the picture of the equation would be \\d+ x \\d+ pixels, larger than a picture can be \\(32767 pixels a "
           "side and 128 MB\\)";
    // Three blanks draw no ink, so the picture would be empty.
    QTest::newRow("blanks alone") << QStringLiteral("   ") << 300
                                  << "the equation draws nothing, so its picture would be empty";
    // chopped(1) drops the last newline, leaving 60 lines with no empty line at the end. The
    // resolution 0 is replaced in the test by one computed for a 64 MB picture.
    QTest::newRow("crop without memory")
        << (QStringLiteral("x+").repeated(60) + QStringLiteral("1\n")).repeated(60).chopped(1) << 0
        << "the picture of the equation, \\d+ x \\d+ pixels, could not be made, as there is not enough memory for it";
}

void TestCopyCommands::pictureNotMadeIsToldAndTheEquationCopiedAsOfficeMath()
{
    QFETCH(QString, text);
    QFETCH(int, resolution);
    QFETCH(QString, refusal);
    TypedWindow window(QStringLiteral("x"));
    // setPlainText replaces the typed "x" with the row's text.
    window.document()->textEdit()->setPlainText(text);
    std::unique_ptr<AddressSpaceLimit> shortOfMemory;
    if (resolution == 0) {
        // The canvas, with its room round the drawing, fits in the memory
        // left; the crop's copy of it does not.
        window.equation(0)->unzoomedOnce = true;
        // The picture's size in pixels when drawn at the layout resolution, measured with the same
        // flag the copy uses.
        const QSize points = window.equation(0)->pictureSize(JTEPaintSetup::LayoutDpi);
        const double pictureBytes = 64.0 * 1024 * 1024;
        // The pixel count grows with the square of the resolution, at 4 bytes a pixel. For
        // example, 1000 x 500 at LayoutDpi is 2,000,000 bytes; 64 MB / 2,000,000 = 33.55, whose
        // root is 5.79, so the resolution is 5.79 times LayoutDpi.
        resolution = int(JTEPaintSetup::LayoutDpi * std::sqrt(pictureBytes / (4.0 * points.width() * points.height())));
        // The computed resolution must lie above the layout resolution and at most 1200, otherwise
        // the row does not test what it claims.
        QVERIFY2(resolution > JTEPaintSetup::LayoutDpi && resolution <= 1200, qPrintable(QString::number(resolution)));
        // This leaves room for one and a half pictures beyond the current size.
        shortOfMemory = std::make_unique<AddressSpaceLimit>(qint64(1.5 * pictureBytes));
        // Where the address space cannot be limited, the row is skipped instead of running without
        // a shortage.
        if (!shortOfMemory->active())
            QSKIP("The address space cannot be limited here");
    }
    window.document()->copyResolution = resolution;
    fillClipboard();
    // The spy counts pictureCopied emissions, and none may come.
    QSignalSpy pictureCopied(&window.copyCommands, &JTCopyCommands::pictureCopied);
    // The next message box is answered with OK, and its text is read through *box after the copy
    // has shown it.
    const auto box = answerNextBox(QMessageBox::Ok);
    window.actions.editCopy->trigger();
    // The limit is lifted right after the copy, so the checks below run with the usual address
    // space.
    shortOfMemory.reset();
    // The row's reason is itself a regular expression, inserted into a pattern anchored at both
    // ends, so the whole message must match.
    const QRegularExpression told(QStringLiteral("^No picture was copied: %1\\.\nThe equation was copied as Microsoft "
                                                 "Office Equation, MathML and text instead\\.$")
                                      .arg(refusal));
    QVERIFY2(told.match(*box).hasMatch(), qPrintable(*box));
    QVERIFY(pictureCopied.isEmpty());
    QVERIFY(!clipboard()->hasImage());
    // The earlier clipboard contents are replaced even though no picture is made.
    QVERIFY(!clipboard()->hasFormat(QStringLiteral("application/x-earlier")));
    const QByteArray html = clipboard()->data(QStringLiteral("text/html"));
    QVERIFY(html.contains("<m:oMathPara>"));
    QVERIFY(clipboard()->hasFormat(QStringLiteral("MathML")));

    // The fallback HTML must equal what the OMML command writes for the same equation.
    window.commands.copyAsOMML->trigger();
    QCOMPARE(clipboard()->data(QStringLiteral("text/html")), html);
}

void TestCopyCommands::copySavesAConnectedDocument()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("connected.jte"));
    TypedWindow window(QStringLiteral("x"));
    window.fileCommands.setCurrentFile(path);
    // With a file path set and autoSave on, Edit > Copy writes the document.
    window.fileCommands.autoSave = true;
    // The OMML copy does not save.
    window.commands.copyAsOMML->trigger();
    QVERIFY(!QFile::exists(path));
    window.actions.editCopy->trigger();
    QVERIFY(QFile::exists(path));
    // The file is removed and the copy repeated, to show that each Edit > Copy saves, not only the
    // first.
    QVERIFY(QFile::remove(path));
    window.actions.editCopy->trigger();
    QVERIFY(QFile::exists(path));
}

// Ctrl+C in the text box copies the text selected there; with nothing
// selected it copies the equation's picture, as Edit > Copy does.
void TestCopyCommands::copyKeysInTheTextBox_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("text selected") << true;
    QTest::newRow("nothing selected") << false;
}

void TestCopyCommands::copyKeysInTheTextBox()
{
    QFETCH(bool, selected);
    TypedWindow window(QStringLiteral("x+1"));
    // Ctrl+C reaches the focused text box only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
    QTextEdit* box = window.document()->textEdit();
    box->setFocus();
    if (selected)
        box->selectAll();
    fillClipboard();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);

    QVERIFY(!clipboard()->hasFormat(QStringLiteral("application/x-earlier")));
    // With nothing selected the plain text is empty and an image is there instead. In both cases
    // the box keeps its text.
    QCOMPARE(clipboard()->text(), selected ? QStringLiteral("x+1") : QString());
    QCOMPARE(clipboard()->hasImage(), !selected);
    QCOMPARE(box->toPlainText(), QStringLiteral("x+1"));
}

void TestCopyCommands::editCommandsActOnTheTextBox()
{
    TypedWindow window(QStringLiteral("abc"));
    QTextEdit* box = window.document()->textEdit();
    // Each Edit command acts on the text box: select all, cut, then two pastes.
    window.actions.editSelectAll->trigger();
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("abc"));
    window.actions.editCut->trigger();
    QCOMPARE(box->toPlainText(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    window.actions.editPaste->trigger();
    window.actions.editPaste->trigger();
    QCOMPARE(box->toPlainText(), QStringLiteral("abcabc"));
    // After the pastes, the equation's stored HTML matches the box's HTML.
    QCOMPARE(window.equation(0)->html, box->toHtml());
    // One undo takes back only the second paste.
    window.actions.editUndo->trigger();
    QCOMPARE(box->toPlainText(), QStringLiteral("abc"));
    window.actions.editRedo->trigger();
    QCOMPARE(box->toPlainText(), QStringLiteral("abcabc"));
}

void TestCopyCommands::exportPicture_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("transparentPNG");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    // The rows show that the extension is added when missing or when the name ends in a lone dot,
    // and otherwise kept as typed, case included. Only PNG with transparentPNG set keeps a
    // transparent corner.
    QTest::newRow("PNG") << "PNG" << true << true << "equation" << "equation.png";
    QTest::newRow("PNG on white") << "PNG" << false << false << "equation.png" << "equation.png";
    QTest::newRow("BMP") << "BMP" << true << false << "equation" << "equation.bmp";
    QTest::newRow("JPG") << "JPG" << true << false << "equation.JPG" << "equation.JPG";
    QTest::newRow("TIF") << "TIF" << true << false << "equation." << "equation.tif";
}

void TestCopyCommands::exportPicture()
{
    QFETCH(QString, format);
    QFETCH(bool, transparentPNG);
    QFETCH(bool, transparent);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir folder;
    TypedWindow window(QStringLiteral("x^2"));
    window.document()->transparentPNG = transparentPNG;
    window.document()->exportResolution = 144;
    window.dialogs->toSave << folder.filePath(typed);
    // The save-as actions are in this order, so the format's index picks its action, and the data
    // check confirms the pick.
    const QAction* command = window.saveAsActions.at(QStringList{ "JTE", "SVG", "BMP", "JPG", "PNG", "TIF" }
                                                         .indexOf(format));
    QCOMPARE(command->data().toString(), format);
    // toSave queues the answer for the one save dialog this export opens.
    QVERIFY(window.pictureExport.exportAs(format));

    QCOMPARE(window.dialogs->asked.size(), 1);
    // The dialog is asked once, with "Save as " and the format before the '|'.
    QVERIFY(window.dialogs->asked.first().startsWith(QStringLiteral("Save as ") + format + QLatin1Char('|')));
    // The folder of the saved file is remembered under lastDirectory.
    QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(), folder.path());
    // Exactly one file is written, with the expected name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{ written });
    QImage picture(folder.filePath(written));
    QVERIFY(!picture.isNull());
    const QRgb corner = picture.pixel(0, 0);
    if (transparent)
        QCOMPARE(qAlpha(corner), 0);
    else
        QVERIFY(qAlpha(corner) == 255 && qGray(corner) > 245);
    QVERIFY(picture.width() > 20 && picture.height() > 20);

    // Cancelled: nothing written.
    QVERIFY(!window.pictureExport.exportAs(format));
}

void TestCopyCommands::exportSvg()
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("equation.svg"));
    TypedWindow window(QStringLiteral("x^2"));
    // The name is typed without an extension, and the file checked below ends in ".svg".
    window.dialogs->toSave << folder.filePath(QStringLiteral("equation"));
    window.actions.saveAsSVG->trigger();
    QCOMPARE(window.dialogs->asked,
             QStringList{ QStringLiteral("Save as SVG|Scalable Vector Graphics File(*.svg)") });
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<title>Tarvik</title>"));

    // A copy made right after the SVG is the copy made before it.
    window.actions.editCopy->trigger();
    const QImage afterSvg = QApplication::clipboard()->image();
    window.document()->repaint();
    // The second copy follows a display paint and must still have the size of the copy made right
    // after the SVG.
    window.actions.editCopy->trigger();
    QCOMPARE(QApplication::clipboard()->image().size(), afterSvg.size());
}

void TestCopyCommands::failedExportIsReported_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("reason");

    // A missing subfolder makes the write fail with the system's error text. BMP chosen with an
    // unknown extension is refused by the image writer. "written" is the name the message must
    // report, with any added extension.
    QTest::newRow("PNG, no folder") << "PNG" << "missing/equation" << "missing/equation.png"
                                    << "No such file or directory";
    QTest::newRow("SVG, no folder") << "SVG" << "missing/equation" << "missing/equation.svg"
                                    << "No such file or directory";
    QTest::newRow("unknown format") << "BMP" << "equation.xyz" << "equation.xyz" << "Unsupported image format";
}

// The user learns which file could not be written and why; the command
// fails and leaves no file behind.
void TestCopyCommands::failedExportIsReported()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    TypedWindow window(QStringLiteral("x^2"));
    window.dialogs->toSave << folder.filePath(typed);
    const auto box = answerNextBox(QMessageBox::Ok);
    // SVG goes through fileSaveAsSVG and the other formats through exportAs; each must return
    // false.
    QVERIFY(format == QLatin1String("SVG") ? !window.pictureExport.fileSaveAsSVG()
                                            : !window.pictureExport.exportAs(format));
    // The message names the full path, then the reason, followed by a full stop.
    QCOMPARE(*box, QStringLiteral("Cannot write file %1:\n%2.").arg(folder.filePath(written), reason));
    // The folder must hold no file at all, not even a partial one.
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

void TestCopyCommands::print()
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("printed.pdf"));
    TypedWindow window(QStringLiteral("x^2"));
    bool asked = false;
    // The dialog is replaced by a lambda that records whether the window was its parent, sends the
    // output to a PDF file and accepts.
    window.printing.setPrintDialog([&](QPrinter& printer, QWidget* parent) {
        asked = parent == &window;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
        return true;
    });
    window.actions.filePrint->trigger();
    QVERIFY(asked);
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray printed = file.readAll();
    QVERIFY(printed.startsWith("%PDF"));
    // The equation goes as its picture, not as text in fonts.
    QCOMPARE(printed.count("/Subtype /Image"), 1);
    // No embedded font file either, which agrees with the equation being printed as a picture.
    QVERIFY(!printed.contains("/FontFile"));
    file.close();
    QVERIFY(file.remove());

    // A dialog that returns false cancels the print, so no file is written.
    window.printing.setPrintDialog([](QPrinter&, QWidget*) { return false; });
    window.actions.filePrint->trigger();
    QVERIFY(!QFile::exists(name));
}

JT_TEST_MAIN(TestCopyCommands)
#include "tst_copycommands.moc"
