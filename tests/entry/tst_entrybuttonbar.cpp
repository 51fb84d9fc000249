/*
 * Qt Test cases that drive the entry toolbar and its text panel through EntryFixture. Keystrokes,
 * button clicks and direct calls go in, and the checks read the box's character formats, the
 * toolbar controls, the attached options and the needUpdate signals the spy recorded. Sizes held
 * in the box are the size box's value times the view zoom read from settings, so many cases check
 * both numbers. The last case builds the text panel on its own to check its form.
 */
#include "entryfixture.h"
#include "foundation/jtc.h"
#include "jttest.h"
#include "../shell/drawnruns.h"

#include <QDialog>
#include <QRadioButton>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace {

// Visits positions 1 to characterCount()-1, one per character, because characterCount also counts
// the document's closing paragraph separator; an empty box has a count of 1, so it returns true.
bool wholeTextUnderlined(QTextEdit* box, bool underlined)
{
    for (int i = 1; i < box->document()->characterCount(); ++i) {
        if (formatAt(box, i).fontUnderline() != underlined)
            return false;
    }
    return true;
}

} // namespace

class TestEntryButtonBar : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Fixtures read the stored typing font, view zoom and default options when they are built,
        // so settings written by one case would change the next.
        QSettings().clear();
    }

    void typingAnnouncesEachChange()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("x+1"));
        // One keystroke gives one announcement, so three characters give exactly three.
        QCOMPARE(f.updates.count(), 3);
        QCOMPARE(f.lastPlainText(), QStringLiteral("x+1"));
        QCOMPARE(f.lastHtml(), f.box()->toHtml());
        QCOMPARE(f.lastMode(), EM_EQUATION);
        QVERIFY(f.lastForce());
    }

    // After "a " (characters 1 and 2), clicking Equation makes what is typed next underlined:
    // characters 3 to 5, "x=1", are underlined and the "a" is not.
    void equationSwitchThenTypingGivesUnderlinedText()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("a "));
        f.bar->ui.Equation->click();
        QVERIFY(f.lastForce());
        QTest::keyClicks(f.box(), QStringLiteral("x=1"));
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("a x=1"));
        QVERIFY(!formatAt(f.box(), 1).fontUnderline());
        for (int i = 3; i <= 5; ++i)
            QVERIFY(formatAt(f.box(), i).fontUnderline());
        QVERIFY(f.lastHtml().contains(QStringLiteral("text-decoration: underline")));
    }

    // An item ended in an equation underlines the paragraph mark that the
    // next item begins with; the item typed after it draws, with the switch
    // off and on, only what the box shows underlined as its equation.
    void listItemsKeepTheirEquationsAsTyped()
    {
        EntryFixture f;
        // The box starts as a bulleted list. Return opens a second item, and the Equation clicks
        // then turn it off for "Take " and on again for "y=2".
        f.box()->textCursor().createList(QTextListFormat::ListDisc);
        f.bar->ui.Equation->click();
        QTest::keyClicks(f.box(), QStringLiteral("x=1"));
        QTest::keyClick(f.box(), Qt::Key_Return);
        f.bar->ui.Equation->click();
        QTest::keyClicks(f.box(), QStringLiteral("Take "));
        f.bar->ui.Equation->click();
        QTest::keyClicks(f.box(), QStringLiteral("y=2"));
        QVERIFY(f.box()->document()->lastBlock().textList());
        // The last block's position plus one is the format of its first character, the "T", which
        // must not be underlined.
        QVERIFY(!formatAt(f.box(), f.box()->document()->lastBlock().position() + 1).fontUnderline());

        for (const bool detect : {false, true}) {
            // Each pass renders with a default JTEOptions rather than the fixture's, so only the
            // detection flag differs between the two passes.
            JTVaruZodivoRenderer renderer;
            renderer.set(f.lastHtml(), JTEOptions(), detect);
            QCOMPARE(runsOf(renderer), (QStringList{"[x=1]", "Take |[y=2]"}));
        }
    }

    void varuzodivoSwitchesTheUnderliningOfTheWholeText()
    {
        EntryFixture f;
        f.bar->ui.Equation->click();
        QTest::keyClicks(f.box(), QStringLiteral("area = 3 m"));
        QVERIFY(wholeTextUnderlined(f.box(), true));

        // Cleared so the checks below see only the announcements that the switch click caused.
        f.updates.clear();
        f.bar->ui.varuzodivo->click();
        QVERIFY(wholeTextUnderlined(f.box(), false));
        QVERIFY(!f.bar->ui.Equation->isEnabled());
        // At least two announcements are required, not an exact count, and every one of them must
        // carry the new mode.
        QVERIFY(f.updates.count() >= 2);
        for (const QList<QVariant>& update : qAsConst(f.updates))
            QCOMPARE(update.at(2).value<JTEquationMode>(), EM_VARUZODIVO);
        QVERIFY(f.lastForce());
        QCOMPARE(f.bar->currentMode(), EM_VARUZODIVO);

        f.updates.clear();
        f.box()->moveCursor(QTextCursor::End);
        f.bar->ui.varuzodivo->click();
        QVERIFY(wholeTextUnderlined(f.box(), true));
        QVERIFY(f.bar->ui.Equation->isEnabled());
        bool announcedWithoutForce = false;
        for (const QList<QVariant>& update : qAsConst(f.updates)) {
            QCOMPARE(update.at(2).value<JTEquationMode>(), EM_EQUATION);
            // At least one of the announcements from switching back must be unforced, while the
            // last one must still be forced.
            announcedWithoutForce |= !update.at(3).toBool();
        }
        QVERIFY(announcedWithoutForce);
        QVERIFY(f.lastForce());
    }

    void deletingTheLastCharacterResetsTheBoxOnce()
    {
        EntryFixture f;
        f.bar->ui.Equation->click();
        QTest::keyClicks(f.box(), QStringLiteral("x"));
        f.updates.clear();
        // Removing the only character must produce exactly one announcement, with empty text, and
        // put the box back in its blank state.
        QTest::keyClick(f.box(), Qt::Key_Backspace);

        QCOMPARE(f.updates.count(), 1);
        QCOMPARE(f.lastPlainText(), QString());
        QVERIFY(f.lastForce());
        QVERIFY(!f.box()->currentCharFormat().fontUnderline());
        // 18pt is the 12 that the size box shows by default, times the default view zoom of 1.5
        // (see viewZoomIsReadFromTheSettings).
        QCOMPARE(f.box()->styleSheet(), QStringLiteral("font: 18pt \"Cambria\";"));
        QCOMPARE(f.box()->document()->defaultStyleSheet(), f.box()->styleSheet());
        QCOMPARE(f.box()->document()->defaultFont().family(), QStringLiteral("Cambria"));
        QCOMPARE(f.box()->document()->defaultFont().pointSize(), 18);
        QCOMPARE(f.box()->font().pointSize(), 18);
    }

    void clearButtonEmptiesTheBoxAndAnnouncesOnce()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("y=2"));
        f.updates.clear();
        f.panel->ui.clear->click();
        QCOMPARE(f.box()->toPlainText(), QString());
        // Clearing the box sends exactly one announcement, not one per removed character.
        QCOMPARE(f.updates.count(), 1);
    }

    void setToBlankEmptiesTheBox()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("previous equation"));
        f.bar->setToBlank();
        QCOMPARE(f.box()->toPlainText(), QString());
    }

    // Increases go up by 1 below 12, by 2 from 12, by 12 from 36 and by 24 from 48. So 47 goes to
    // 59 and 48 goes to 72. Decreases do not mirror them: 48 and 40 both go to 36, 1 goes to 0,
    // and 0.5 stays 0.5.
    void sizeSteps_data()
    {
        QTest::addColumn<bool>("increase");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::newRow("up 0.5") << true << 0.5 << 1.5;
        QTest::newRow("up 11") << true << 11.0 << 12.0;
        QTest::newRow("up 12") << true << 12.0 << 14.0;
        QTest::newRow("up 34") << true << 34.0 << 36.0;
        QTest::newRow("up 36") << true << 36.0 << 48.0;
        QTest::newRow("up 47") << true << 47.0 << 59.0;
        QTest::newRow("up 48") << true << 48.0 << 72.0;
        QTest::newRow("up 72") << true << 72.0 << 96.0;
        QTest::newRow("down 72") << false << 72.0 << 48.0;
        QTest::newRow("down 48") << false << 48.0 << 36.0;
        QTest::newRow("down 40") << false << 40.0 << 36.0;
        QTest::newRow("down 32") << false << 32.0 << 30.0;
        QTest::newRow("down 14") << false << 14.0 << 12.0;
        QTest::newRow("down 12.5") << false << 12.5 << 11.5;
        QTest::newRow("down 1") << false << 1.0 << 0.0;
        QTest::newRow("down 0.5") << false << 0.5 << 0.5;
    }

    void sizeSteps()
    {
        QFETCH(bool, increase);
        QFETCH(double, from);
        QFETCH(double, to);
        // Each row runs under every locale from testLocales, with the size text built by JTC under
        // that locale, so 0.5 and 12.5 are checked in each locale's spelling.
        for (const QString& locale : JTTest::testLocales()) {
            JTTest::ScopedLocale scoped(locale);
            EntryFixture f;
            f.bar->ui.FontSize->setEditText(JTC(from, -1));
            f.updates.clear();
            (increase ? f.bar->ui.Increase : f.bar->ui.Decrease)->click();
            QCOMPARE(f.bar->ui.FontSize->currentText(), JTC(to, -1));
            QVERIFY(!f.updates.isEmpty());
            QVERIFY(f.lastForce());
        }
    }

    void unusableSizesChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("no number") << QStringLiteral("abc");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("negative") << QStringLiteral("-3");
        QTest::newRow("too large") << QStringLiteral("2000");
    }

    void unusableSizesChangeNothing()
    {
        QFETCH(QString, text);
        EntryFixture f;
        f.bar->ui.Increase->click();
        // Increase moved the size box from 12 to 14, and the box holds 14 × 1.5 = 21.
        QCOMPARE(f.box()->fontPointSize(), 21.0);
        f.updates.clear();

        f.bar->ui.FontSize->setEditText(text);
        QCOMPARE(f.box()->fontPointSize(), 21.0);
        QCOMPARE(f.updates.count(), 0);
        // The stored typing font keeps the unzoomed 14, not the 21 that the box holds.
        QCOMPARE(QSettings().value(QStringLiteral("Transient/LastFont")).value<QFont>().pointSizeF(), 14.0);

        // The steps go on from the last usable size.
        f.bar->ui.Increase->click();
        // The next step is 14 to 16, which gives 16 × 1.5 = 24 in the box.
        QCOMPARE(f.bar->ui.FontSize->currentText(), QStringLiteral("16"));
        QCOMPARE(f.box()->fontPointSize(), 24.0);
    }

    void sizeBoxShowsSizesDividedByTheViewZoom()
    {
        {
            EntryFixture f;
            QCOMPARE(f.bar->ui.FontSize->currentText(), QStringLiteral("12"));
            // The list entry below 12 is 14.
            QTest::keyClick(f.bar->ui.FontSize, Qt::Key_Down);
            QTest::keyClicks(f.box(), QStringLiteral("ab"));
            // Text typed at the size-box value 14 is held at 21 in the box, while the settings
            // store 14.
            QCOMPARE(formatAt(f.box(), 1).fontPointSize(), 21.0);
            QCOMPARE(QSettings().value(QStringLiteral("Transient/LastFont")).value<QFont>().pointSizeF(), 14.0);

            QTest::keyClick(f.bar->ui.FontSize, Qt::Key_Down);
            QCOMPARE(f.bar->ui.FontSize->currentText(), QStringLiteral("16"));
            f.box()->moveCursor(QTextCursor::Start);
            f.box()->moveCursor(QTextCursor::NextCharacter);
            // With the cursor after the "a", typed at 14, the size box follows that character
            // rather than the 16 chosen last.
            QCOMPARE(f.bar->ui.FontSize->currentText(), QStringLiteral("14"));
        }
        // A new start reads the typing font again, at the box's scale.
        QSettings().setValue(QStringLiteral("Transient/LastFont"), QFont(QStringLiteral("Cambria"), 12));
        EntryFixture restarted;
        restarted.bar->focusTextEdit();
        // A stored 12 comes back as 18 in the editor font (12 × 1.5) and as 12 in the size box.
        QCOMPARE(restarted.bar->currentTextEditorFont().pointSize(), 18);
        QCOMPARE(restarted.bar->ui.FontSize->currentText(), QStringLiteral("12"));
    }

    void viewZoomIsReadFromTheSettings_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("zoom");
        QTest::newRow("2") << QVariant(2.0) << 2.0;
        // A stored zoom that is zero, negative or not a number falls back to 1.5.
        QTest::newRow("zero") << QVariant(0.0) << 1.5;
        QTest::newRow("negative") << QVariant(-1.0) << 1.5;
        QTest::newRow("text") << QVariant(QStringLiteral("big")) << 1.5;
    }

    void viewZoomIsReadFromTheSettings()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, zoom);
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), stored);
        EntryFixture f;
        QCOMPARE(f.bar->viewZoom(), zoom);
        // The editor font is the default 12 scaled by the zoom and rounded: 24 at zoom 2, and 18
        // at the fallback 1.5.
        QCOMPARE(f.bar->currentTextEditorFont().pointSize(), qRound(12 * zoom));
    }

    void standardFontReplacesTheTypingFontWhenAsked()
    {
        QSettings().setValue(QStringLiteral("Default Equation Options/Font"), QFont(QStringLiteral("Arial"), 10));
        QSettings().setValue(QStringLiteral("Transient/LastFont"), QFont(QStringLiteral("Cambria"), 14));
        EntryFixture f;
        QCOMPARE(f.bar->currentTextEditorFont().family(), QStringLiteral("Cambria"));
        // The typing font from settings wins at first: Cambria at 14 × 1.5 = 21.
        QCOMPARE(f.bar->currentTextEditorFont().pointSize(), 21);

        f.options.useStandardFont = true;
        f.bar->loadDefaults(QStringLiteral("Default Equation Options"));
        QCOMPARE(f.bar->currentTextEditorFont().family(), QStringLiteral("Arial"));
        // With useStandardFont on, reloading the defaults brings in the standard family and its
        // size as well: 10 × 1.5 = 15.
        QCOMPARE(f.bar->currentTextEditorFont().pointSize(), 15);
    }

    void resetToStandardSetsTheStandardFamilyAndSize()
    {
        QSettings().setValue(QStringLiteral("Default Equation Options/Font"), QFont(QStringLiteral("Arial"), 10));
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("abc"));
        f.options.useStandardFont = true;
        f.options.useStandardFontSize = true;
        // updateToolbar is called so the button's visibility reflects the options just changed.
        f.bar->updateToolbar();
        QVERIFY(!f.bar->ui.resetToStandard->isHidden());
        f.bar->ui.resetToStandard->click();
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(formatAt(f.box(), i).fontFamily(), QStringLiteral("Arial"));
            QCOMPARE(formatAt(f.box(), i).fontPointSize(), 15.0);
        }

        // Only useStandardFont is switched off; useStandardFontSize is still true, yet the button
        // hides.
        f.options.useStandardFont = false;
        f.bar->updateToolbar();
        QVERIFY(f.bar->ui.resetToStandard->isHidden());
    }

    void boldShortcutOnlySetsBoldAndTheButtonToggles()
    {
        EntryFixture f;
        f.window.show();
        QApplication::setActiveWindow(&f.window);
        // The window is shown and made active, and focus is put in the box, before sending the
        // shortcut; QTest::keySequence needs this for the shortcut to take effect.
        QVERIFY(QTest::qWaitForWindowActive(&f.window, JTTest::HangMilliseconds));
        f.box()->setFocus();
        QTest::keyClicks(f.box(), QStringLiteral("ab"));
        f.box()->selectAll();

        f.updates.clear();
        QTest::keySequence(f.box(), QKeySequence::Bold);
        QCOMPARE(formatAt(f.box(), 1).fontWeight(), int(QFont::Bold));
        QVERIFY(!f.updates.isEmpty());
        // A second press of the shortcut leaves the text bold, so the shortcut only sets bold; the
        // button, by contrast, toggles it.
        QTest::keySequence(f.box(), QKeySequence::Bold);
        QCOMPARE(formatAt(f.box(), 2).fontWeight(), int(QFont::Bold));

        // The toolbar is refreshed first so Bold shows the selection's state before it is clicked.
        f.bar->updateToolbar();
        QVERIFY(f.bar->ui.Bold->isChecked());
        f.bar->ui.Bold->click();
        QCOMPARE(formatAt(f.box(), 1).fontWeight(), int(QFont::Normal));
        f.bar->ui.Bold->click();
        QCOMPARE(formatAt(f.box(), 1).fontWeight(), int(QFont::Bold));
    }

    void formattingControlsChangeTheSelection()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("abc"));
        f.box()->selectAll();
        f.bar->ui.Italic->click();
        f.bar->ui.StrikeOut->click();
        QVERIFY(formatAt(f.box(), 2).fontItalic());
        QVERIFY(formatAt(f.box(), 2).fontStrikeOut());
        f.bar->ui.justifyRight->click();
        QCOMPARE(f.box()->document()->firstBlock().blockFormat().alignment(), Qt::AlignRight);
        f.bar->ui.justifyCentre->click();
        QCOMPARE(f.box()->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);

        f.bar->ui.FontColor->setColor(Qt::red);
        // The colour is applied by emitting colorChange after setColor. The spy is cleared between
        // the two, so the count covers only the emission.
        f.updates.clear();
        emit f.bar->ui.FontColor->colorChange();
        QCOMPARE(formatAt(f.box(), 2).foreground().color(), QColor(Qt::red));
        QCOMPARE(f.updates.count() >= 1, true);
    }

    void movingTheCursorRefreshesTheControlsOnly()
    {
        EntryFixture f;
        f.bar->ui.Bold->click();
        QTest::keyClicks(f.box(), QStringLiteral("ab"));
        f.bar->ui.Bold->click();
        QTest::keyClicks(f.box(), QStringLiteral("cd"));
        const QString html = f.box()->toHtml();
        f.updates.clear();

        f.box()->moveCursor(QTextCursor::Start);
        // Start then one character right puts the cursor after the bold "a"; End puts it after the
        // unbolded "d".
        f.box()->moveCursor(QTextCursor::NextCharacter);
        QVERIFY(f.bar->ui.Bold->isChecked());
        f.box()->moveCursor(QTextCursor::End);
        QVERIFY(!f.bar->ui.Bold->isChecked());
        // Moving the cursor only refreshes the controls: it sends no announcement and leaves the
        // HTML as it was.
        QCOMPARE(f.updates.count(), 0);
        QCOMPARE(f.box()->toHtml(), html);
    }

    void optionSwitchesSetTheAttachedOptions()
    {
        EntryFixture f;
        QVERIFY(f.bar->ui.columnVector->isChecked());
        f.bar->ui.columnVector->click();
        QCOMPARE(f.options.DetectColumnVectors, false);
        QVERIFY(f.lastForce());
        // The switch is unchecked first so the click below turns it on.
        f.bar->ui.alignEquals->setChecked(false);
        f.bar->ui.alignEquals->click();
        QCOMPARE(f.options.AlignEquals, true);
        // The spy was not cleared in this test, so the count of 2 covers everything since the
        // fixture's own clear: the setChecked call and both clicks.
        QCOMPARE(f.updates.count(), 2);
    }

    void optionSlotsDoNothingWithoutOptions()
    {
        EntryFixture f;
        f.bar->setOptions(nullptr);
        QTest::keyClicks(f.box(), QStringLiteral("a"));
        // Cleared after typing so that the only thing counted is whatever the option slots emit
        // with no options attached.
        f.updates.clear();
        f.bar->ui.columnVector->click();
        f.bar->ui.alignEquals->click();
        f.bar->resetToStandard();
        f.bar->loadDefaults(QStringLiteral("Default Equation Options"));
        f.bar->updateToolbar();
        QCOMPARE(f.updates.count(), 0);
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("a"));
    }

    void currentLineAndFont()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("first"));
        QTest::keyClick(f.box(), Qt::Key_Return);
        QTest::keyClicks(f.box(), QStringLiteral("second"));
        QCOMPARE(f.bar->currentLine(), QStringLiteral("second"));
        f.bar->updateToolbar();
        // currentFont is read after updateToolbar, which the test calls first.
        QCOMPARE(f.bar->currentFont(), QStringLiteral("Cambria"));
    }

    // The options button edits a copy of the attached options: OK assigns
    // it and inverts the change toggle, Cancel drops it; either way the
    // toolbar shows the record and a forced change is announced.
    void optionsButtonEditsTheAttachedOptions_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void optionsButtonEditsTheAttachedOptions()
    {
        QFETCH(bool, accepted);
        EntryFixture f;
        QVERIFY(f.bar->ui.options->isEnabled());
        QVERIFY(!f.options.useStandardFont);
        const bool toggle = f.options.ChangeToggle;
        // The handler is registered before the click because the click opens a modal dialog and
        // does not return until the dialog closes. The handler selects useStandard and then
        // accepts or rejects, depending on the row.
        JTTest::onNextModal([accepted](QWidget* modal) {
            modal->findChild<QRadioButton*>(QStringLiteral("useStandard"))->click();
            auto* dialog = qobject_cast<QDialog*>(modal);
            accepted ? dialog->accept() : dialog->reject();
        });
        f.bar->ui.options->click();
        QCOMPARE(f.options.useStandardFont, accepted);
        // Accepting inverts ChangeToggle; cancelling leaves it as it was.
        QCOMPARE(f.options.ChangeToggle, accepted ? !toggle : toggle);
        QCOMPARE(!f.bar->ui.resetToStandard->isHidden(), accepted);
        // Exactly one announcement either way, and it is forced.
        QCOMPARE(f.updates.size(), 1);
        QVERIFY(f.lastForce());
    }

    void textPanelForm()
    {
        QWidget named;
        named.setObjectName(QStringLiteral("mine"));
        Ui_JTEEntryTextBar form;
        form.setupUi(&named);
        // The form's setupUi keeps an object name the widget already has and sets its own only on
        // an unnamed widget, as the plain panel below shows.
        QCOMPARE(named.objectName(), QStringLiteral("mine"));

        JTEEntryTextBar panel;
        QCOMPARE(panel.objectName(), QStringLiteral("JTEEntryTextBar"));
        QCOMPARE(panel.ui.clear->text(), QStringLiteral("Clear"));
        QCOMPARE(panel.ui.textEdit->minimumHeight(), 95);
        QCOMPARE(panel.ui.textEdit->toPlainText(), QString());
        panel.setTabStop(0);
        QCOMPARE(panel.ui.textEdit->tabStopDistance(), 0.0);
        panel.setTabStop(40);
        QCOMPARE(panel.ui.textEdit->tabStopDistance(), 40.0);

        panel.resize(600, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel, JTTest::HangMilliseconds));
        // QRect::right() is left + width - 1, so a right edge at width() - 2 leaves one pixel
        // column free after the button.
        QCOMPARE(panel.ui.clear->geometry().right(), panel.width() - 2);
        // The text edit takes most of the extra height when the panel is resized to 300 pixels
        // tall.
        QVERIFY(panel.ui.textEdit->height() > 200);
    }
};

JT_TEST_MAIN(TestEntryButtonBar)
#include "tst_entrybuttonbar.moc"
