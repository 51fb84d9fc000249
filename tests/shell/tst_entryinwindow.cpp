/*
 * Drives the built main window through real key presses and mouse clicks, and checks what a user
 * of the equation entry toolbar and text box would see. ActiveWindow creates, shows and activates
 * the window and holds pointers to its text box, toolbar and size box; each test starts it and
 * then sends input to whichever widget has the focus. The checks cover the displayed text size,
 * the stored last font setting, where the focus ends up, the scroll position, the text kept in the
 * selected equation, and what the wizards insert. Settings are cleared before every test so each
 * one starts without a stored font.
 */
#include "formhelpers.h"
#include "jttest.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtscrollarea.h"
#include "startedwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>

// The entry toolbar and text box used as a user meets them in the built
// window: every key goes to the widget that has the keyboard focus.
namespace {

// Settings key that holds the last applied font; the tests only read it to see whether a size was
// stored and which one.
const QString lastFontKey = QStringLiteral("Transient/LastFont");

// Types at the keyboard focus.
void type(const QString& keys)
{
    QTest::keyClicks(nullptr, keys);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The cast picks the QWidget overload, because a bare nullptr would match the QWindow overload
    // equally well and not compile.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// The built window, shown and active, with the keyboard in the text box.
struct ActiveWindow
{
    // The pointers below stay null until start() has created the window.
    StartedWindow window;
    JTEquationCollection* document = nullptr;
    QTextEdit* box = nullptr;
    JTEEntryButtonBar* bar = nullptr;
    QComboBox* sizeBox = nullptr;

    bool start()
    {
        window.create();
        document = window.equationDocument();
        box = document->textEdit();
        bar = &document->buttonBar;
        sizeBox = bar->ui.FontSize;
        window.show();
        QApplication::setActiveWindow(&window);
        // Returns false unless the window becomes active within the hang timeout and the text box
        // already holds the focus; every test checks this first so its later key presses reach the
        // box.
        return QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds) && QApplication::focusWidget() == box;
    }

    // Types the text into the text box and selects it.
    void typeSelected(const QString& text)
    {
        type(text);
        box->selectAll();
    }

    // Clicks into the size box and selects what it shows, ready to type.
    void enterSizeBox()
    {
        // The click gives the size box the focus, which its click focus policy allows, and Ctrl+A
        // then selects the shown size so typed digits replace it rather than adding to it.
        QTest::mouseClick(sizeBox->lineEdit(), Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
    }
};

// Whether every character of the box is in the size, in points.
bool wholeTextInSize(QTextEdit* box, double points)
{
    // characterCount also counts the closing paragraph separator, so for "ab" it is 3 and
    // positions 1 and 2 are checked; an empty box gives 1, the loop never runs, and the result is
    // true.
    for (int i = 1; i < box->document()->characterCount(); ++i) {
        if (formatAt(box, i).fontPointSize() != points)
            return false;
    }
    return true;
}

// The insert menus' entry of the toolbar with the text.
QAction* menuEntry(JTEEntryButtonBar* bar, const QString& text)
{
    // Only direct children of the toolbar are searched, and the first action whose text matches
    // exactly is returned; nullptr when none matches, which the wizard test rejects.
    for (QAction* action : bar->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Parses the HTML kept in the equation into a fresh document so the stored text can be compared
// without depending on its markup.
QString storedPlainText(JTEquationWidget* equation)
{
    QTextDocument stored;
    stored.setHtml(equation->html);
    return stored.toPlainText();
}

} // namespace

class TestEntryInWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so no stored last font is carried over from an earlier test.
    void init() { QSettings().clear(); }

    // Typing line after line, and moving back up, the line with the text
    // cursor stays whole in the display.
    void theDisplayKeepsTheEditedLineInView()
    {
        ActiveWindow active;
        QVERIFY(active.start());
        QScrollBar* display = active.window.scrollArea->verticalScrollBar();
        QWidget* viewport = active.window.scrollArea->viewport();
        JTEquationWidget* equation = active.document->selectedEquation();
        // The rows of the display that the line with the text cursor covers.
        auto editedLine = [&] {
            const int block = active.box->textCursor().blockNumber();
            const QVector<int> boundaries = equation->lineBoundaries();
            if (block + 1 >= boundaries.size())
                return QString();
            return QStringLiteral("%1..%2").arg(boundaries.at(block) + equation->margin)
                .arg(boundaries.at(block + 1) + equation->margin);
        };
        auto inView = [&] {
            const QStringList rows = editedLine().split(QStringLiteral(".."));
            return rows.size() == 2 && rows.at(0).toInt() >= display->value()
                && rows.at(1).toInt() <= display->value() + viewport->height();
        };
        // Twenty-four lines are enough for the display to scroll, which the check after the loop
        // requires; each line is waited for before the next is typed.
        for (int line = 1; line <= 24; ++line) {
            if (line > 1)
                press(Qt::Key_Return);
            type(QStringLiteral("x^%1 + y_%1").arg(line));
            QTRY_VERIFY2_WITH_TIMEOUT(inView(),
                                      qPrintable(QStringLiteral("line %1: rows %2, display %3 to %4")
                                                     .arg(line).arg(editedLine()).arg(display->value())
                                                     .arg(display->value() + viewport->height())),
                                      JTTest::HangMilliseconds);
        }
        QVERIFY(display->value() > 0);
        // Pictures and the printed page leave the display where it was.
        const int scrolled = display->value();
        // Copying and repainting produce pictures of the document, and the scroll value has to
        // come through both unchanged.
        active.window.actions.editCopy->trigger();
        active.document->repaint();
        QCOMPARE(display->value(), scrolled);
        QVERIFY(inView());
        // Ctrl+Home puts the cursor on the first line, so the display has to scroll back to the
        // top.
        press(Qt::Key_Home, Qt::ControlModifier);
        JT_TRY_VERIFY(inView());
        QCOMPARE(display->value(), 0);
    }

    // The text is expected at one and a half times the size the box shows: 12 shows as 18 points,
    // and 20 as 30.
    void typedSizeAppliesOnEnter()
    {
        ActiveWindow w;
        QVERIFY(w.start());
        w.typeSelected(QStringLiteral("x+1=2"));
        QVERIFY(!QSettings().contains(lastFontKey));

        w.enterSizeBox();
        QCOMPARE(QApplication::focusWidget(), w.sizeBox);
        // With the old size selected, typing replaces it; each digit alone must not apply a size
        // or store it.
        type(QStringLiteral("2"));
        // Half typed: the keyboard stays in the size box and nothing is
        // applied or stored.
        QCOMPARE(QApplication::focusWidget(), w.sizeBox);
        QVERIFY(wholeTextInSize(w.box, 18));
        QVERIFY(!QSettings().contains(lastFontKey));
        type(QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), w.sizeBox);
        QVERIFY(wholeTextInSize(w.box, 18));

        // Return applies the typed 20, stores it as the last font, keeps the text itself unchanged
        // and sends the focus back to the text box.
        press(Qt::Key_Return);
        QCOMPARE(w.sizeBox->currentText(), QStringLiteral("20"));
        QCOMPARE(w.box->toPlainText(), QStringLiteral("x+1=2"));
        QVERIFY(wholeTextInSize(w.box, 30));
        QCOMPARE(storedPlainText(w.document->selectedEquation()), QStringLiteral("x+1=2"));
        QCOMPARE(QSettings().value(lastFontKey).value<QFont>().pointSizeF(), 20.0);
        QCOMPARE(QApplication::focusWidget(), w.box);
    }

    void escapeOrAnUnreadableSizeChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        // The rows cover Escape with a readable size, text that is no number, an empty entry,
        // zero, a negative size given with the keypad Enter, and a size that is too large.
        QTest::newRow("escape") << QStringLiteral("20") << int(Qt::Key_Escape);
        QTest::newRow("letters") << QStringLiteral("abc") << int(Qt::Key_Return);
        QTest::newRow("empty") << QString() << int(Qt::Key_Return);
        QTest::newRow("zero") << QStringLiteral("0") << int(Qt::Key_Return);
        QTest::newRow("negative") << QStringLiteral("-3") << int(Qt::Key_Enter);
        QTest::newRow("too large") << QStringLiteral("2000") << int(Qt::Key_Return);
    }

    void escapeOrAnUnreadableSizeChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        ActiveWindow w;
        QVERIFY(w.start());
        w.typeSelected(QStringLiteral("x+1"));
        const QString html = w.box->toHtml();
        QSignalSpy updates(w.bar, &JTEEntryButtonBar::needUpdate);

        w.enterSizeBox();
        // Backspace removes the size that enterSizeBox selected, so the "empty" row leaves the box
        // with no text at all.
        press(Qt::Key_Backspace);
        type(typed);
        press(Qt::Key(key));
        // Each row has to fall back to the size shown before, 12.
        QCOMPARE(w.sizeBox->currentText(), QStringLiteral("12"));
        // Leaving the box afterwards applies nothing either.
        QTest::mouseClick(w.box->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w.box);

        QCOMPARE(w.box->toHtml(), html);
        // No needUpdate signal may be sent, so no redraw of the equation is asked for.
        QCOMPARE(updates.count(), 0);
        QVERIFY(!QSettings().contains(lastFontKey));
        QCOMPARE(storedPlainText(w.document->selectedEquation()), QStringLiteral("x+1"));
    }

    void leavingTheSizeBoxAppliesTheTypedSizeAndKeepsTheFocusWhereItWent()
    {
        ActiveWindow w;
        QVERIFY(w.start());
        w.typeSelected(QStringLiteral("ab"));

        w.enterSizeBox();
        // The typed 16 is applied without Enter, only because the focus leaves the box; it shows
        // as 24 points and is stored as 16.
        type(QStringLiteral("16"));
        QTest::mouseClick(w.bar->ui.FontName->lineEdit(), Qt::LeftButton);

        QCOMPARE(QApplication::focusWidget(), w.bar->ui.FontName);
        QVERIFY(wholeTextInSize(w.box, 24));
        QCOMPARE(QSettings().value(lastFontKey).value<QFont>().pointSizeF(), 16.0);
    }

    void pickingAListEntryApplies()
    {
        ActiveWindow w;
        QVERIFY(w.start());
        w.typeSelected(QStringLiteral("ab"));

        // The list opens on the size shown, 12; the entry below is 14.
        QTest::mouseClick(w.sizeBox->lineEdit(), Qt::LeftButton);
        // F4 opens the size list; the check that follows makes sure it really opened before Down
        // and Return pick from it.
        press(Qt::Key_F4);
        QVERIFY(QApplication::activePopupWidget());
        press(Qt::Key_Down);
        press(Qt::Key_Return);

        QCOMPARE(w.sizeBox->currentText(), QStringLiteral("14"));
        // The picked 14 shows as 21 points, and the focus goes back to the text box.
        QVERIFY(wholeTextInSize(w.box, 21));
        QCOMPARE(QApplication::focusWidget(), w.box);
    }

    void sizeStepsApplyAtOnce()
    {
        ActiveWindow w;
        QVERIFY(w.start());
        w.typeSelected(QStringLiteral("ab"));

        // Each step button applies the new size at once: 12 steps up to 14, shown as 21 points and
        // stored, then back down to 12 and 18 points.
        QTest::mouseClick(w.bar->ui.Increase, Qt::LeftButton);
        QCOMPARE(w.sizeBox->currentText(), QStringLiteral("14"));
        QVERIFY(wholeTextInSize(w.box, 21));
        QCOMPARE(QSettings().value(lastFontKey).value<QFont>().pointSizeF(), 14.0);

        QTest::mouseClick(w.bar->ui.Decrease, Qt::LeftButton);
        QCOMPARE(w.sizeBox->currentText(), QStringLiteral("12"));
        QVERIFY(wholeTextInSize(w.box, 18));
        // The focus never leaves the text box, since the step buttons take no focus.
        QCOMPARE(QApplication::focusWidget(), w.box);
    }

    void undoToTheEmptyBoxKeepsTheSize_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::newRow("fresh start") << false;
        QTest::newRow("after Clear") << true;
    }

    // Undo back past the first keystroke leaves the box in the size a new
    // equation starts with, for what is typed next.
    void undoToTheEmptyBoxKeepsTheSize()
    {
        QFETCH(bool, cleared);
        ActiveWindow w;
        QVERIFY(w.start());
        if (cleared) {
            type(QStringLiteral("old"));
            // The clear button of the text bar empties the box before the text whose undo is
            // checked here.
            QTest::mouseClick(w.document->textBar.ui.clear, Qt::LeftButton);
        }
        type(QStringLiteral("ab"));
        press(Qt::Key_Return);
        type(QStringLiteral("cd"));
        // Undo stops as soon as the box is empty, and after eight presses at most, so the test
        // cannot hang if undo never empties it.
        for (int undo = 0; undo < 8 && !w.box->toPlainText().isEmpty(); ++undo)
            press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(w.box->toPlainText().isEmpty());
        QCOMPARE(w.sizeBox->currentText(), QStringLiteral("12"));

        // After undo has emptied the box, newly typed text must still come out at 18 points while
        // the box shows 12.
        type(QStringLiteral("x"));
        QCOMPARE(w.box->toPlainText(), QStringLiteral("x"));
        QVERIFY(wholeTextInSize(w.box, 18));
        QCOMPARE(w.sizeBox->currentText(), QStringLiteral("12"));
    }

    void typingGoesOnInTheTextBoxAfterAButtonClick_data()
    {
        QTest::addColumn<QString>("button");
        // Each name is a button's object name, which the test passes to findChild.
        for (const char* name : { "Equation", "Bold", "Italic", "StrikeOut", "alignEquals", "columnVector",
                                  "varuzodivo", "justifyCentre", "Increase" })
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void typingGoesOnInTheTextBoxAfterAButtonClick()
    {
        QFETCH(QString, button);
        ActiveWindow w;
        QVERIFY(w.start());
        // The Equation button is disabled while "Auto" is ticked.
        if (button == QLatin1String("Equation"))
            QTest::mouseClick(w.bar->ui.varuzodivo, Qt::LeftButton);
        type(QStringLiteral("a"));

        auto clicked = w.bar->findChild<QAbstractButton*>(button);
        QVERIFY(clicked);
        QTest::mouseClick(clicked, Qt::LeftButton);
        // The checked state is read right after the click so the test can show that the typing
        // that follows does not toggle the button.
        const bool checked = clicked->isChecked();
        type(QStringLiteral("b c"));

        QCOMPARE(QApplication::focusWidget(), w.box);
        // "ab c" shows that neither the letters nor the space typed after the click went anywhere
        // but the text box.
        QCOMPARE(w.box->toPlainText(), QStringLiteral("ab c"));
        QCOMPARE(clicked->isChecked(), checked);
    }

    void noButtonOfTheEntryToolbarTakesTheFocus()
    {
        StartedWindow window;
        window.create();
        const QList<QAbstractButton*> buttons = window.equationDocument()->buttonBar.findChildren<QAbstractButton*>();
        // At least twenty buttons are required so that the search for them cannot pass on an empty
        // or almost empty toolbar.
        QVERIFY(buttons.size() >= 20);
        for (const QAbstractButton* button : buttons)
            QVERIFY2(button->focusPolicy() == Qt::NoFocus, qPrintable(button->objectName()));
        // ClickFocus is a single flag inside policies such as StrongFocus, so the two combo boxes
        // are tested bitwise: they must take the focus when clicked.
        QVERIFY(window.equationDocument()->buttonBar.ui.FontSize->focusPolicy() & Qt::ClickFocus);
        QVERIFY(window.equationDocument()->buttonBar.ui.FontName->focusPolicy() & Qt::ClickFocus);
    }

    void aWizardInsertsOneEquation_data()
    {
        QTest::addColumn<QString>("wizard");
        // Each entry of the form name=value is handed to fillAndAccept for the wizard's dialog.
        QTest::addColumn<QStringList>("fields");
        // The LaTeX copy of the construct that the wizard shows, without the
        // "equation" environment around it.
        QTest::addColumn<QString>("construct");
        QTest::newRow("root") << "nth Root (root)" << QStringList{ "root=3", "subject=x y" }
                              << "{\\sqrt[{3}]{{x}~{y}}}";
        QTest::newRow("limit") << "Limit (lim)" << QStringList{ "variable=x", "limit=0" } << "\\lim_{{x}\\to0}";
        QTest::newRow("integral") << "Integral (int)" << QStringList{ "lower=0", "upper=1" } << "\\int_{{0}} ^{{1}} ";
        QTest::newRow("bounds") << "Bounds of Definite Integral"
                                << QStringList{ "subject=x^2", "lower=0", "upper=1" }
                                << "{\\left[{x}^{2} \\right]}_{0}^{1}";
        QTest::newRow("derivative") << "d/dx at a Point (d/dx|)" << QStringList{ "function=x^2", "point=x=3" }
                                    << "{\\frac{{d}}{{d}{x}}}~{x}^{2}~\\Big|_{{x}=3}";
        QTest::newRow("sum") << "Summation Notation (sigma)" << QStringList{ "lower=i=1", "upper=n" }
                             << "\\sum_{{i}={1}} ^{{{n}}} ";
        QTest::newRow("product") << "Product Notation (product)" << QStringList{ "lower=i=1", "upper=n" }
                                 << "\\prod_{{i}={1}} ^{{{n}}} ";
        QTest::newRow("scientific") << "Scientific Notation (2.3E3)" << QStringList{ "decimal=12345" }
                                    << "1.2345\\times10^{4}";
        QTest::newRow("combination") << "Combination (4C2)" << QStringList{ "first=4", "second=2" }
                                     << "{^{4}\\textrm{C}_{2}}";
        QTest::newRow("permutation") << "Permutation (4P2)" << QStringList{ "first=n", "second=r" }
                                     << "{^{{n}}\\textrm{P}_{{r}}}";
        QTest::newRow("matrix") << "Matrix" << QStringList{ "c00=1", "c01=2", "c10=3", "c11=4" }
                                << "{\\left[\\begin{matrix}{1}&{2}\\\\\n{3}&{4}\n\\end{matrix} \\right]}";
        // Grids of one row or one cell, or with a column of one cell, whose
        // cells stand between blanks as circled numbers do.
        QTest::newRow("matrix of one row") << "Matrix" << QStringList{ "c00=2", "c01=3" }
                                           << "{\\left[\\begin{matrix}{2}&{3}\n\\end{matrix} \\right]}";
        // Cells left unset stay empty in the copy: here the second row ends in "&" with nothing
        // after it.
        QTest::newRow("matrix with a column of one cell")
            << "Matrix" << QStringList{ "c00=1", "c10=2", "c01=3" }
            << "{\\left[\\begin{matrix}{1}&{3}\\\\\n{2}&\n\\end{matrix} \\right]}";
        QTest::newRow("column vector of one entry") << "Column Vector" << QStringList{ "c00=2" }
                                                    << "{\\left(\\begin{matrix}{2}\n\\end{matrix} \\right)}";
        QTest::newRow("piecewise of one piece") << "Piecewise Defined Function" << QStringList{ "f1=2", "f1_2=3" }
                                                << "{\\left \\{ ~~\\begin{matrix}{2}&{3}\n\\end{matrix}\\right.}";
        QTest::newRow("column vector") << "Column Vector" << QStringList{ "c00=1", "c10=2", "c20=3" }
                                       << "{\\left(\\begin{matrix}{1}\\\\\n{2}\\\\\n{3}\n\\end{matrix} \\right)}";
        QTest::newRow("piecewise") << "Piecewise Defined Function"
                                   << QStringList{ "f1=x^2", "f1_2=x<0", "f2=2x", "f2_2=x>=0" }
                                   << "{\\left \\{ ~~\\begin{matrix}{{x}^{2}}&{{x}<0}\\\\\n{2{x}}&{{x}\\geq0}\n"
                                      "\\end{matrix}\\right.}";
    }

    // What a wizard inserts into a new equation is one equation, drawn and
    // copied alike with the switch on, as a user meets it, and off: as the
    // wizard shows its construct, the prose detection parting nothing of it
    // at its blanks into words of their own.
    void aWizardInsertsOneEquation()
    {
        QFETCH(QString, wizard);
        QFETCH(QStringList, fields);
        QFETCH(QString, construct);
        QStringList copies;
        QList<QImage> pictures;
        // The same wizard runs twice in fresh windows, first with the varuzodivo button left
        // checked as it starts and then with it clicked off.
        for (const bool proseSwitch : { true, false }) {
            ActiveWindow w;
            QVERIFY(w.start());
            QVERIFY(w.bar->ui.varuzodivo->isChecked());
            if (!proseSwitch)
                QTest::mouseClick(w.bar->ui.varuzodivo, Qt::LeftButton);
            QAction* entry = menuEntry(w.bar, wizard);
            QVERIFY(entry);
            // The callback is registered before the trigger so that it is in place when the
            // wizard's dialog opens.
            JTTest::onNextModal([fields](QWidget* modal) { fillAndAccept(modal, fields); });
            entry->trigger();
            QVERIFY(!w.box->toPlainText().isEmpty());
            // With the button checked the equation is expected in EM_VARUZODIVO mode, otherwise in
            // EM_EQUATION mode.
            QCOMPARE(w.document->selectedEquation()->mode, proseSwitch ? EM_VARUZODIVO : EM_EQUATION);
            w.document->repaint();
            w.window.commands.copyAsLaTeX->trigger();
            copies << QApplication::clipboard()->text();
            // The exported picture is owned by the unique_ptr and copied into the list before that
            // pointer goes out of scope.
            const std::unique_ptr<QImage> picture(w.document->exportPicture(true, true));
            pictures << *picture;
        }
        // Both runs have to give the same LaTeX copy and the same picture, and that copy is the
        // wizard's construct wrapped in an equation environment.
        QCOMPARE(copies.first(), copies.last());
        QCOMPARE(copies.first(), QStringLiteral("\\begin{equation}%1\\end{equation}").arg(construct));
        QCOMPARE(pictures.first(), pictures.last());
    }

    void untickingAutoGivesTheCursorBack_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("underlined"); // one letter per character: u underlined, - not
        // The positions refer to "x+1=2", which has five characters; "selection" covers "1=2", and
        // only those three characters are expected underlined.
        QTest::newRow("cursor at the end") << 5 << 5 << "uuuuu";
        QTest::newRow("cursor inside") << 2 << 2 << "uuuuu";
        QTest::newRow("selection") << 2 << 5 << "--uuu";
    }

    void untickingAutoGivesTheCursorBack()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, underlined);
        ActiveWindow w;
        QVERIFY(w.start());
        QVERIFY(w.bar->ui.varuzodivo->isChecked());
        type(QStringLiteral("x+1=2"));
        QTextCursor cursor = w.box->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        w.box->setTextCursor(cursor);

        // Clicking the varuzodivo button must keep the cursor and selection exactly where they
        // were, and switch the equation to EM_EQUATION mode with the Equation button enabled and
        // checked.
        QTest::mouseClick(w.bar->ui.varuzodivo, Qt::LeftButton);

        QCOMPARE(w.box->textCursor().anchor(), anchor);
        QCOMPARE(w.box->textCursor().position(), position);
        QString formats;
        for (int i = 1; i <= 5; ++i)
            formats += formatAt(w.box, i).fontUnderline() ? QLatin1Char('u') : QLatin1Char('-');
        QCOMPARE(formats, underlined);
        QVERIFY(w.bar->ui.Equation->isEnabled());
        QVERIFY(w.bar->ui.Equation->isChecked());
        QCOMPARE(w.document->selectedEquation()->mode, EM_EQUATION);

        // Typing is checked only when nothing is selected, since it would replace a selection; at
        // position 2 the text becomes "x++y1=2".
        if (anchor == position) {
            type(QStringLiteral("+y"));
            QCOMPARE(w.box->toPlainText(), QString(QStringLiteral("x+1=2").insert(position, QStringLiteral("+y"))));
        }
    }
};

JT_TEST_MAIN(TestEntryInWindow)
#include "tst_entryinwindow.moc"
