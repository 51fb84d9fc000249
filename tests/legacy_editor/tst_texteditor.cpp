/*
 * Tests of the legacy text editor, each built on a fresh LegacyFixture whose signal spy counts the
 * editor's needUpdate announcements. A test drives the form's widgets with clicks, keys and
 * pastes, then checks the box's text and character formats, the toolbar's state, the options
 * record and what QSettings holds. Each announcement carries the box's HTML at index 0, its plain
 * text at 1, the mode at 2 and the force flag at 3. The fixture's loadDefaults reads QSettings, so
 * init empties it before each test function to keep values stored by one test from reaching the
 * next.
 */
#include "foundation/jtc.h"
#include "jttest.h"
#include "legacy_editor/jtzoomtextedit.h"
#include "legacyfixture.h"
#include "outsidelengths.h"
#include "watchedfifo.h"

#include "foundation/widgets/jtcolorbutton.h"
#include "foundation/widgets/jtfontsizecombo.h"

#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QLineEdit>
#include <QTextBlock>
#include <QDialog>
#include <QFontComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

class TestTextEditor : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    // Each of the three keys announces once; the plain text starts with the blank that setToBlank
    // left, so it reads " x^2", and every announcement of typing is forced and in equation mode.
    void typingAnnouncesTheBox()
    {
        LegacyFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("x^2"));
        QCOMPARE(f.updates.count(), 3);
        QCOMPARE(f.lastPlainText(), QStringLiteral(" x^2"));
        QCOMPARE(f.updates.last().at(0).toString(), f.box()->toHtml());
        QCOMPARE(f.lastMode(), EM_EQUATION);
        QVERIFY(f.lastForce());
    }

    // Font and colour are stored before the fixture is built, because its constructor calls
    // loadDefaults, which reads them into the standard font and colour.
    void emptyingTheBoxLeavesABlankInTheStandardFont()
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Default Equation Options/Font"), QFont(QStringLiteral("Arial"), 14));
        settings.setValue(QStringLiteral("Default Equation Options/FontColor"), QColor(Qt::red));
        LegacyFixture f;
        f.box()->setPlainText(QStringLiteral("y"));
        f.updates.clear();
        f.box()->selectAll();
        QTest::keyClick(f.box(), Qt::Key_Backspace);

        // Deleting everything leaves a single blank, not an empty box, with the cursor after it at
        // position 1 and no selection, and this announces only once.
        QCOMPARE(f.box()->toPlainText(), QStringLiteral(" "));
        QVERIFY(!f.box()->textCursor().hasSelection());
        QCOMPARE(f.box()->textCursor().position(), 1);
        QCOMPARE(f.updates.count(), 1);
        QCOMPARE(f.lastPlainText(), QStringLiteral(" "));
        const QTextCharFormat blank = formatAt(f.box(), 1);
        QCOMPARE(blank.fontFamily(), QStringLiteral("Arial"));
        QCOMPARE(blank.fontPointSize(), 14.0);
        QCOMPARE(blank.foreground().color(), QColor(Qt::red));

        // The next letter follows the blank in the standard format.
        QTest::keyClicks(f.box(), QStringLiteral("z"));
        QCOMPARE(f.box()->toPlainText(), QStringLiteral(" z"));
        QCOMPARE(formatAt(f.box(), 2).fontFamily(), QStringLiteral("Arial"));
        QCOMPARE(formatAt(f.box(), 2).foreground().color(), QColor(Qt::red));
    }

    void varuzodivoClickDisablesEquationAndAnnouncesTwice()
    {
        LegacyFixture f;
        // The spy is made after the typing so that it sees only the signal from the click.
        QTest::keyClicks(f.box(), QStringLiteral("the area is pi r^2"));
        QSignalSpy switched(&f.editor, &JTTextEditor::fontVaruzodivo);
        f.updates.clear();
        f.editor.ui.varuzodivo->click();

        QVERIFY(!f.editor.ui.Equation->isEnabled());
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toBool(), true);
        // Both announcements of the click are forced and carry EM_VARUZODIVO, not EM_EQUATION.
        QCOMPARE(f.updates.count(), 2);
        for (const QList<QVariant>& update : qAsConst(f.updates)) {
            QCOMPARE(update.at(2).value<JTEquationMode>(), EM_VARUZODIVO);
            QVERIFY(update.at(3).toBool());
        }
        // The text itself is not marked.
        QVERIFY(!formatAt(f.box(), 3).fontUnderline());
        // A second click undoes the switch: Equation is enabled again and the last announcement is
        // back in EM_EQUATION.
        f.editor.ui.varuzodivo->click();
        QVERIFY(f.editor.ui.Equation->isEnabled());
        QCOMPARE(f.lastMode(), EM_EQUATION);
    }

    void columnVectorButtonSwitchesTheOption()
    {
        LegacyFixture f;
        f.options.DetectColumnVectors = true;
        // The click flips DetectColumnVectors in the record, from true to false here, and
        // announces once; updateToolbar then copies the option back into the button's check state,
        // both ways.
        f.editor.ui.columnVector->click();
        QCOMPARE(f.options.DetectColumnVectors, false);
        QVERIFY(!f.editor.ui.columnVector->isChecked());
        QCOMPARE(f.updates.count(), 1);

        f.options.DetectColumnVectors = false;
        f.editor.updateToolbar();
        QVERIFY(!f.editor.ui.columnVector->isChecked());
        f.options.DetectColumnVectors = true;
        f.editor.updateToolbar();
        QVERIFY(f.editor.ui.columnVector->isChecked());
    }

    void commandsOnTheOptionsDoNothingWithoutARecord()
    {
        LegacyFixture f;
        // With no options record, the column vector button, the options button and updateToolbar
        // must neither announce nor open anything.
        f.editor.options = nullptr;
        f.editor.ui.columnVector->click();
        f.editor.ui.options->click(); // no dialog is shown: the test would hang waiting for it
        f.editor.updateToolbar();
        QCOMPARE(f.updates.count(), 0);
    }

    void optionsDialog_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void optionsDialog()
    {
        QFETCH(bool, accepted);
        LegacyFixture f;
        f.options.DetectColumnVectors = false;
        // A copy taken before the click, so that a change made by the dialog shows up as an
        // inequality.
        const JTEOptions before = f.options;
        bool hadParent = true;
        // The handler ends the modal dialog that the click opens, accepting or rejecting it per
        // row, and records whether it had a parent widget.
        JTTest::onNextModal([accepted, &hadParent](QWidget* modal) {
            hadParent = modal->parentWidget() != nullptr;
            auto* dialog = qobject_cast<QDialog*>(modal);
            accepted ? dialog->accept() : dialog->reject();
        });
        f.editor.ui.options->click();

        QVERIFY(!hadParent);
        // OK leaves the record different from the copy and Cancel leaves it equal; either way the
        // toolbar is refreshed and one forced announcement follows.
        QCOMPARE(f.options == before, !accepted);
        QVERIFY(!f.editor.ui.columnVector->isChecked()); // the toolbar was refreshed
        QCOMPARE(f.updates.count(), 1);
        QVERIFY(f.lastForce());
    }

    void loadDefaultsReadsTheStandardFont_data()
    {
        QTest::addColumn<QVariant>("font");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::newRow("missing") << QVariant() << "Times New Roman" << 12.0;
        QTest::newRow("stored") << QVariant(QFont(QStringLiteral("Arial"), 20)) << "Arial" << 20.0;
        QFont huge(QStringLiteral("Arial"));
        huge.setPointSizeF(5000);
        QTest::newRow("unusable size") << QVariant(huge) << "Arial" << 12.0;
    }

    // The font is stored under "group", the name loadDefaults is given: with no stored value it
    // gives Times New Roman at 12 points, a stored font is used as it is, and a stored size of
    // 5000 keeps the family but falls back to 12. No colour is stored, so the standard colour is
    // black.
    void loadDefaultsReadsTheStandardFont()
    {
        QFETCH(QVariant, font);
        QFETCH(QString, family);
        QFETCH(double, points);
        if (font.isValid())
            QSettings().setValue(QStringLiteral("group/Font"), font);
        JTTextEditor editor;
        editor.loadDefaults(QStringLiteral("group"));
        QCOMPARE(editor.standardFont().family(), family);
        QCOMPARE(editor.standardFont().pointSizeF(), points);
        QCOMPARE(editor.standardColor(), QColor(Qt::black));
    }

    void setAsDefaultStoresTheControls_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("points");
        QTest::newRow("points") << "16" << 16.0;
        QTest::newRow("centimetres") << "1cm" << 28.3465;
        // An unreadable size keeps the standard size: no broken font is stored.
        QTest::newRow("unreadable") << "abc" << 12.0;
        QTest::newRow("zero") << "0" << 12.0;
        QTest::newRow("too large") << "5000" << 12.0;
    }

    // Set As Default writes the font box, size box, bold, italic and colour under the fixture's
    // group; "1cm" becomes 28.3465 points (72 / 2.54), while "abc", "0" and "5000" keep the size
    // at 12.
    void setAsDefaultStoresTheControls()
    {
        QFETCH(QString, size);
        QFETCH(double, points);
        LegacyFixture f;
        f.editor.ui.FontName->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        f.editor.ui.FontSize->setEditText(size);
        f.editor.ui.Bold->setChecked(true);
        f.editor.ui.Italic->setChecked(true);
        f.editor.ui.FontColor->setColor(Qt::blue);
        f.updates.clear();
        f.editor.ui.setAsDefault->click();

        const QFont stored = QSettings().value(QStringLiteral("Default Equation Options/Font")).value<QFont>();
        QCOMPARE(stored.family(), QStringLiteral("DejaVu Sans"));
        // The centimetre row is converted, so a tolerance of 0.01 stands in for an exact
        // comparison.
        QVERIFY2(qAbs(stored.pointSizeF() - points) < 0.01, qPrintable(QString::number(stored.pointSizeF())));
        QCOMPARE(stored.weight(), int(QFont::Bold));
        QCOMPARE(stored.style(), QFont::StyleItalic);
        QCOMPARE(QSettings().value(QStringLiteral("Default Equation Options/FontColor")).value<QColor>(),
                 QColor(Qt::blue));
        // The stored font also becomes the editor's standard font, and storing it announces
        // nothing.
        QCOMPARE(f.editor.standardFont(), stored);
        QCOMPARE(f.updates.count(), 0);
    }

    void setAsDefaultBeforeLoadDefaultsWritesAtTheTopLevel()
    {
        // Without a loadDefaults call there is no group, so the two keys are written at the top
        // level of QSettings.
        JTTextEditor editor;
        editor.ui.setAsDefault->click();
        QVERIFY(QSettings().contains(QStringLiteral("Font")));
        QVERIFY(QSettings().contains(QStringLiteral("FontColor")));
    }

    void cellSeparatorFollowsTheLocale()
    {
        for (const QString& locale : JTTest::testLocales()) {
            JTTest::ScopedLocale scoped(locale);
            JTTextEditor editor;
            // A locale whose decimal point is "." gets "," between cells; one whose decimal point
            // is, say, "," gets ";".
            QCOMPARE(editor.cellSeparator(), QLocale().decimalPoint() == QLatin1Char('.') ? QLatin1Char(',')
                                                                                          : QLatin1Char(';'));
        }
    }

    void sizeSteps_data()
    {
        QTest::addColumn<bool>("increase");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("announcements");
        QTest::newRow("up 8") << true << "8" << "9" << 2;
        QTest::newRow("up 12") << true << "12" << "14" << 2;
        QTest::newRow("up 34") << true << "34" << "36" << 2;
        QTest::newRow("up 36") << true << "36" << "48" << 2;
        QTest::newRow("up 47") << true << "47" << "59" << 2;
        QTest::newRow("up 48") << true << "48" << "72" << 2;
        QTest::newRow("up 72") << true << "72" << "96" << 2;
        QTest::newRow("up 12.5") << true << "12.5" << "14.5" << 2;
        QTest::newRow("up 10pt") << true << "10pt" << "11" << 2;
        QTest::newRow("down 72") << false << "72" << "48" << 2;
        QTest::newRow("down 48") << false << "48" << "36" << 2;
        QTest::newRow("down 36") << false << "36" << "32" << 2;
        QTest::newRow("down 14") << false << "14" << "12" << 2;
        QTest::newRow("down 13") << false << "13" << "12" << 2;
        QTest::newRow("down 12") << false << "12" << "11" << 2;
        QTest::newRow("down 0.5") << false << "0.5" << "0.5" << 1;
    }

    // Row by row: from 8 up gives 9, from 12 up 14, from 36 up 48, from 48 up 72, and from 36 down
    // 32; "10pt" is read as 10 and gives 11. From 0.5 down the size stays 0.5, with one
    // announcement instead of two, and the text keeps its old size.
    void sizeSteps()
    {
        QFETCH(bool, increase);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, announcements);
        LegacyFixture f;
        // All three letters are selected, so the size read at position 2 is the one the step
        // applied.
        f.select(QStringLiteral("abc"), 0, 3);
        f.editor.ui.FontSize->setEditText(from);
        const double before = formatAt(f.box(), 2).fontPointSize();
        (increase ? f.editor.ui.Increase : f.editor.ui.Decrease)->click();

        QCOMPARE(f.editor.ui.FontSize->currentText(), to);
        QCOMPARE(f.updates.count(), announcements);
        // Two announcements mean the new size reached the selection; with one, the text must still
        // have the size read before the click.
        QCOMPARE(formatAt(f.box(), 2).fontPointSize(), announcements == 2 ? to.toDouble() : before);
    }

    void stepToZeroLeavesTheTextUnchanged()
    {
        LegacyFixture f;
        f.select(QStringLiteral("abc"), 0, 3);
        const double before = formatAt(f.box(), 2).fontPointSize();
        // From 1 the box steps down to 0, which is shown but not applied, so the text keeps its
        // size.
        f.editor.ui.FontSize->setEditText(QStringLiteral("1"));
        f.editor.ui.Decrease->click();
        QCOMPARE(f.editor.ui.FontSize->currentText(), QStringLiteral("0"));
        QCOMPARE(formatAt(f.box(), 2).fontPointSize(), before);
    }

    void typedSizeAppliesOnEnterAndKeepsTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("points");
        QTest::newRow("20") << "20" << 20.0;
        QTest::newRow("unreadable") << "x" << 0.0;
        QTest::newRow("too large") << "2000" << 0.0;
        QTest::newRow("negative") << "-4" << 0.0;
    }

    // A typed size is applied only on Return; rows with 0 points ("x", "2000", "-4") must leave
    // the text and the announcements untouched.
    void typedSizeAppliesOnEnterAndKeepsTheText()
    {
        QFETCH(QString, typed);
        QFETCH(double, points);
        LegacyFixture f;
        // The window has to be active so that setFocus and the key clicks reach the size box.
        QVERIFY(f.showActive());
        f.select(QStringLiteral("a+b"), 0, 3);
        const double before = formatAt(f.box(), 2).fontPointSize();

        QComboBox* sizeBox = f.editor.ui.FontSize;
        sizeBox->setFocus();
        sizeBox->lineEdit()->selectAll();
        QTest::keyClicks(sizeBox, typed);
        // Nothing is applied while typing, and the keys stay in the size box.
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("a+b"));
        QCOMPARE(formatAt(f.box(), 2).fontPointSize(), before);
        QVERIFY(sizeBox->hasFocus());
        QTest::keyClick(sizeBox, Qt::Key_Return);

        QCOMPARE(f.box()->toPlainText(), QStringLiteral("a+b"));
        QCOMPARE(formatAt(f.box(), 2).fontPointSize(), points > 0 ? points : before);
        QCOMPARE(f.updates.count(), points > 0 ? 1 : 0);
    }

    // Moving the focus to the font box applies the typed 30 without Return, and the focus stays
    // where it was moved.
    void sizeAppliesWhenTheBoxLosesTheFocus()
    {
        LegacyFixture f;
        QVERIFY(f.showActive());
        f.select(QStringLiteral("abc"), 0, 3);
        QComboBox* sizeBox = f.editor.ui.FontSize;
        sizeBox->setFocus();
        sizeBox->lineEdit()->selectAll();
        QTest::keyClicks(sizeBox, QStringLiteral("30"));
        f.editor.ui.FontName->setFocus();
        QCOMPARE(formatAt(f.box(), 2).fontPointSize(), 30.0);
        QVERIFY(f.editor.ui.FontName->hasFocus());
    }

    void toolbarFollowsTheSelection_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("bold");
        QTest::newRow("63") << 63 << true;
        QTest::newRow("57") << 57 << false;
        QTest::newRow("75") << 75 << true;
    }

    // Weights 63 and 75 check Bold and 57 leaves it unchecked; the underline shows as a checked
    // Equation button and the size box shows 17.
    void toolbarFollowsTheSelection()
    {
        QFETCH(int, weight);
        QFETCH(bool, bold);
        LegacyFixture f;
        f.box()->setPlainText(QStringLiteral("abc"));
        QTextCursor cursor(f.box()->document());
        cursor.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFontWeight(weight);
        format.setFontUnderline(true);
        format.setFontPointSize(17);
        cursor.mergeCharFormat(format);
        f.updates.clear();
        f.box()->selectAll();

        QCOMPARE(f.editor.ui.Bold->isChecked(), bold);
        QVERIFY(f.editor.ui.Equation->isChecked());
        QCOMPARE(f.editor.ui.FontSize->currentText(), QStringLiteral("17"));
        QCOMPARE(f.updates.count(), 0);
        // Showing a format must not write it back: the weight stays as merged and nothing is
        // announced.
        QCOMPARE(formatAt(f.box(), 2).fontWeight(), weight); // showing a format changes nothing
    }

    void formattingControlsChangeTheSelection()
    {
        LegacyFixture f;
        f.select(QStringLiteral("abc"), 0, 3);
        f.editor.ui.Italic->click();
        f.editor.ui.StrikeOut->click();
        f.editor.ui.Equation->click();
        f.editor.ui.justifyCentre->click();
        QVERIFY(formatAt(f.box(), 2).fontItalic());
        QVERIFY(formatAt(f.box(), 2).fontStrikeOut());
        QVERIFY(formatAt(f.box(), 2).fontUnderline());
        QCOMPARE(f.box()->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
        // Italic, strike-out, equation and centring each announce once, four in all; the Equation
        // button's effect is an underline on the text.
        QCOMPARE(f.updates.count(), 4);

        f.editor.ui.FontColor->setColor(Qt::red);
        // Setting the colour alone is not expected to change the text; the colour is applied when
        // colorChange is emitted.
        emit f.editor.ui.FontColor->colorChange();
        QCOMPARE(formatAt(f.box(), 2).foreground().color(), QColor(Qt::red));
        f.editor.ui.FontName->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
        QCOMPARE(formatAt(f.box(), 2).fontFamily(), QStringLiteral("DejaVu Sans"));
    }

    void boldShortcutOnlySetsBoldAndTheButtonToggles()
    {
        LegacyFixture f;
        QVERIFY(f.showActive());
        f.box()->setFocus();
        f.select(QStringLiteral("ab"), 0, 2);
        // Pressed twice, the shortcut still leaves bold text, so it sets bold rather than toggling
        // it; the Bold button, once updateToolbar has checked it, does toggle back to normal
        // weight.
        QTest::keySequence(f.box(), QKeySequence::Bold);
        QTest::keySequence(f.box(), QKeySequence::Bold);
        QCOMPARE(formatAt(f.box(), 1).fontWeight(), int(QFont::Bold));
        f.editor.updateToolbar();
        QVERIFY(f.editor.ui.Bold->isChecked());
        f.editor.ui.Bold->click();
        QCOMPARE(formatAt(f.box(), 1).fontWeight(), int(QFont::Normal));
    }

    void formIsBuiltAsTheEditorExpects()
    {
        JTTextEditor editor;
        // Names, titles, captions and tooltips that the form is expected to carry, with the column
        // vector button checked and equation mode current on a new editor.
        QCOMPARE(editor.objectName(), QStringLiteral("JTTextMiniToolbar"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("JTTextMiniToolbar"));
        QVERIFY(editor.ui.columnVector->isChecked());
        QCOMPARE(editor.ui.setAsDefault->text(), QStringLiteral("Set As Default"));
        QCOMPARE(editor.ui.varuzodivo->text(), QStringLiteral("Auto"));
        QCOMPARE(editor.ui.columnVector->toolTip(), QStringLiteral("Use Commas for Column Vectors"));
        QCOMPARE(editor.ui.symbols->toolTip(), QStringLiteral("Mathematical Symbols"));
        QCOMPARE(editor.ui.degrees->toolTip(), QStringLiteral("Degrees Symbol"));
        QCOMPARE(editor.ui.options->toolTip(), QStringLiteral("Edit Equation Options"));
        QCOMPARE(editor.currentMode(), EM_EQUATION);

        JTZoomTextEdit zoom;
        QCOMPARE(zoom.objectName(), QStringLiteral("JTZoomTextEdit"));
        QCOMPARE(zoom.windowTitle(), QStringLiteral("JTZoomTextEdit"));
        // A new zoom edit is expected to be 400 by 300.
        QCOMPARE(zoom.size(), QSize(400, 300));
    }

    // HTML pasted into the editor's box: a size that the size box would
    // refuse, in markup whose text reads otherwise than Qt reads it, is
    // taken out, and a picture naming a FIFO that nothing writes is not
    // opened, while the box is drawn, and is taken out too.
    void pastedHtmlKeepsUsableSizesAndOpensNothing()
    {
        JTTest::WatchedFifo fifo;
        // Without the FIFO the test could not tell whether the picture was opened, so it stops
        // here.
        QVERIFY(fifo.made);
        LegacyFixture f;
        f.editor.show();
        auto data = new QMimeData;
        // The first span is written "< span", with a space, and its size of 1e9pt is far beyond
        // what the size box accepts.
        data->setHtml(QStringLiteral("<p>< span style=\"font-size:1e9pt\">x</span><img src=\"%1\" />"
                                     "<span style=\"font-size:30pt\">y</span></p>")
                          .arg(fifo.path));
        QApplication::clipboard()->setMimeData(data);
        f.box()->selectAll();
        f.box()->paste();
        // Grabbing draws the box, which is when the picture would be loaded if it were.
        f.box()->grab();
        QVERIFY(!fifo.wasOpened());
        // The picture is taken out, leaving only the two letters; "x" at position 1 carries no
        // point size, while "y" keeps its 30.
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("xy"));
        QVERIFY(!formatAt(f.box(), 1).hasProperty(QTextFormat::FontPointSize));
        QCOMPARE(formatAt(f.box(), 2).fontPointSize(), 30.0);
    }

    // HTML pasted into the editor's box after "y=" that gives the layout a
    // length far beyond what the box can lay out, of each kind, or tables
    // nested too deep: the paste ends with its text in the box, which is
    // laid out at the size of a few lines.
    void pastedLengthsAreLaidOut_data()
    {
        // Each row gives one piece of HTML whose text contains "x=1", with a length or nesting
        // outside what the box can lay out.
        JTTest::addOutsideLengthRows();
    }

    void pastedLengthsAreLaidOut()
    {
        QFETCH(QString, html);
        LegacyFixture f;
        f.editor.show();
        // Typed first so that the paste lands after text already in the box.
        QTest::keyClicks(f.box(), QStringLiteral("y="));
        auto data = new QMimeData;
        data->setHtml(html);
        QApplication::clipboard()->setMimeData(data);
        f.box()->paste();
        QVERIFY2(f.box()->toPlainText().contains(QLatin1String("x=1")), qPrintable(f.box()->toPlainText()));
        // The largest extent the box laid out, which must not pass SaneExtent.
        const qreal extent = JTTest::largestLaidOutExtent(f.box()->document());
        QVERIFY2(extent <= JTTest::SaneExtent, qPrintable(QString::number(extent)));
    }
};

JT_TEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
