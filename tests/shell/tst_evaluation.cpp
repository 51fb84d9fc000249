// "Evaluate Selection" and "Degrees/Radians" in the window: the selection
// goes to the clipboard and its value replaces it; a failure leaves the
// clipboard as the copy left it.

#include "jttest.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"
#include "shell/jtequationwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QSettings>
#include <QTextEdit>

namespace {

// The product window started without arguments.
class Window : public JTEquationWindow
{
protected:
    // The window gets just a program name as its command line, so it opens with no file arguments
    // whatever the test runner was given.
    QStringList commandLineArguments() const override { return { QStringLiteral("jtequation5") }; }
};

QImage pictureOf(const QIcon& icon)
{
    // QIcon has no equality, so icons are compared as 32-pixel images.
    return icon.pixmap(32).toImage();
}

QImage toolbarPicture(const char* name)
{
    return pictureOf(QIcon(QStringLiteral(":/Toolbar/Resources/") + QLatin1String(name)));
}

// Writes text into the text box and selects all of it.
void selectText(QTextEdit* box, const QString& text)
{
    box->setPlainText(text);
    box->selectAll();
}

} // namespace

class TestEvaluation : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so no test sees settings or clipboard contents left by another.
    void init()
    {
        QSettings().clear();
        QApplication::clipboard()->clear();
    }

    void ctrlEPutsTheValueOfTheSelectionOnTheClipboard()
    {
        Window window;
        window.create();
        window.show();
        // An active window lets the Ctrl+E shortcut reach its action.
        QVERIFY(QTest::qWaitForWindowActive(&window, JTTest::HangMilliseconds));
        QTextEdit* box = window.equationDocument()->textEdit();
        selectText(box, "2+3*4");
        const QString html = window.equationDocument()->selectedEquation()->html;

        // The value goes to the clipboard as plain text only. The box text, its selection and the
        // equation's HTML stay untouched.
        QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("14"));
        QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList("text/plain"));
        QCOMPARE(box->toPlainText(), QString("2+3*4"));
        QCOMPARE(box->textCursor().selectedText(), QString("2+3*4"));
        QCOMPARE(window.equationDocument()->selectedEquation()->html, html);
    }

    void theSelectionIsEvaluated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("radians");
        QTest::addColumn<QString>("value");
        QTest::newRow("one half") << "1/2" << false << "0.5";
        QTest::newRow("no group separators") << "12345" << false << "12345";
        QTest::newRow("mixed numeral") << "2 3/4" << false << "2.75";
        QTest::newRow("sine of 90 in degrees") << "sin(90)" << false << "1";
        // In radians sin(90) is about 0.894; the degree mark in the next row overrides the radians
        // setting.
        QTest::newRow("sine of 90 in radians") << "sin(90)" << true << "0.89399666";
        QTest::newRow("the degree mark forces degrees") << "sin(90`)" << true << "1";
        QTest::newRow("exact power") << "10^15+1" << false << "1000000000000001";
        QTest::newRow("whole number in its shortest digits") << "2^70" << false << "1180591620717411300000";
        QTest::newRow("no binary noise") << "1.15*10^8" << false << "115000000";
        // 10000000000/3 is shown with 15 significant digits: ten whole digits and five decimals.
        QTest::newRow("at most 15 significant digits") << "10000000000/3" << false << "3333333333.33333";
        QTest::newRow("16 whole digits rounded to units") << "e^35" << false << "1586013452313431";
    }

    void theSelectionIsEvaluated()
    {
        QFETCH(QString, text);
        QFETCH(bool, radians);
        QFETCH(QString, value);
        Window window;
        window.create();
        if (radians)
            window.commands.degreesRadians->trigger();
        selectText(window.equationDocument()->textEdit(), text);
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), value);
    }

    // Numbers are read as they are written, with the varuzodivo switch as a
    // new equation has it and switched over.
    void numbersAreReadAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("varuzodivo");
        QTest::addColumn<QString>("value");
        // Each number is tried once with the switch on and once with it off, so every row appears
        // twice.
        for (const bool varuzodivo : {true, false}) {
            const char* state = varuzodivo ? "on" : "off";
            QTest::addRow("E notation, the switch %s", state) << "7.5E+2" << varuzodivo << "750";
            QTest::addRow("one decimal number, the switch %s", state)
                << "6.022E23*2" << varuzodivo << "1204400000000000000000000";
            QTest::addRow("mixed numeral in brackets, the switch %s", state) << "5*(2 1/2)" << varuzodivo << "12.5";
        }
    }

    void numbersAreReadAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(bool, varuzodivo);
        QFETCH(QString, value);
        Window window;
        window.create();
        QCheckBox* toggle = window.equationDocument()->buttonBar.ui.varuzodivo;
        // The box is clicked only when its state differs from the row's, so it ends in the wanted
        // state either way.
        if (toggle->isChecked() != varuzodivo)
            toggle->click();
        QCOMPARE(toggle->isChecked(), varuzodivo);
        selectText(window.equationDocument()->textEdit(), text);
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), value);
    }

    void commaDecimalPoint()
    {
        // Under a German locale the decimal separator in the result is a comma.
        JTTest::ScopedLocale locale("de_DE");
        Window window;
        window.create();
        selectText(window.equationDocument()->textEdit(), "1/2");
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("0,5"));
    }

    void withoutSelectionTheClipboardIsEvaluated()
    {
        Window window;
        window.create();
        window.equationDocument()->textEdit()->setPlainText("7*6");
        auto formats = new QMimeData;
        formats->setText("2^10");
        formats->setHtml("<b>Office Math</b>");
        // The clipboard takes ownership of the QMimeData. After evaluation its HTML format is gone
        // and only the plain-text value remains.
        QApplication::clipboard()->setMimeData(formats);
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("1024"));
        QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList("text/plain"));
    }

    void withoutEquationNothingHappens()
    {
        Window window;
        window.create();
        selectText(window.equationDocument()->textEdit(), "5");
        QApplication::clipboard()->setText("2+2");
        // With no selected equation, evaluation does nothing and the clipboard keeps what it held.
        window.equationDocument()->selectedIndex = -1;
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("2+2"));
    }

    void switchingTheModeChangesTheNextEvaluationOnly()
    {
        Window window;
        window.create();
        QTextEdit* box = window.equationDocument()->textEdit();
        selectText(box, "cos(180)");
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("-1"));
        // Switching the mode does not touch the clipboard. The next evaluation works in radians,
        // where cos(180) is about -0.598.
        window.commands.degreesRadians->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("-1"));
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("-0.59846007"));
    }

    void everyRunStartsInDegrees()
    {
        {
            Window window;
            window.create();
            QVERIFY(window.evaluation.degrees());
            QCOMPARE(pictureOf(window.commands.degreesRadians->icon()), toolbarPicture("degrees.png"));
            window.commands.degreesRadians->trigger();
            QVERIFY(!window.evaluation.degrees());
            QCOMPARE(pictureOf(window.commands.degreesRadians->icon()), toolbarPicture("radians.png"));
            QVERIFY(toolbarPicture("radians.png") != toolbarPicture("degrees.png"));
            window.commands.degreesRadians->trigger();
            QCOMPARE(pictureOf(window.commands.degreesRadians->icon()), toolbarPicture("degrees.png"));
            // This window is left in radians when it closes, and the next window still starts in
            // degrees.
            window.commands.degreesRadians->trigger();
        }
        Window next;
        next.create();
        QVERIFY(next.evaluation.degrees());
        QCOMPARE(pictureOf(next.commands.degreesRadians->icon()), toolbarPicture("degrees.png"));
    }

    // A text that cannot be evaluated leaves the clipboard holding the
    // selection, never a number or the error value.
    void failureLeavesTheSelectionOnTheClipboard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("two operators in a row") << "2*+3";
        QTest::newRow("unknown word") << "2+foo";
        QTest::newRow("missing operand") << "2*";
        QTest::newRow("undefined power") << "(-2)^1.5";
        QTest::newRow("exponential too large") << "e^1000";
        QTest::newRow("a variable") << "exp(1000)";
        QTest::newRow("power too large") << "10^400";
        QTest::newRow("overflow") << "2^1024";
        // 310 ones followed by "+5" make a number beyond the range of a double.
        QTest::newRow("a number too large for a double") << QString(310, '1') + "+5";
        QTest::newRow("division by zero") << "1/0";
    }

    void failureLeavesTheSelectionOnTheClipboard()
    {
        QFETCH(QString, text);
        Window window;
        window.create();
        selectText(window.equationDocument()->textEdit(), text);
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), text);
        // Evaluating the clipboard directly fails too, reports it by returning false, and leaves
        // the clipboard as the copy left it.
        QVERIFY(!window.evaluation.evaluateClipboard());
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    // Nothing selected: what the clipboard holds stays there.
    void failureLeavesTheClipboardAlone_data()
    {
        QTest::addColumn<QString>("clipboard");
        // An empty row sets nothing, so the clipboard stays as cleared by init.
        QTest::newRow("nothing at all") << QString();
        QTest::newRow("200 numbers separated by commas") << QString("1,").repeated(199) + "1";
        QTest::newRow("200 nested brackets") << QString("(").repeated(200) + "2" + QString(")").repeated(200);
    }

    void failureLeavesTheClipboardAlone()
    {
        QFETCH(QString, clipboard);
        Window window;
        window.create();
        if (!clipboard.isEmpty())
            QApplication::clipboard()->setText(clipboard);
        window.commands.evaluate->trigger();
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
        QVERIFY(!window.evaluation.evaluateClipboard());
    }
};

JT_TEST_MAIN(TestEvaluation)
#include "tst_evaluation.moc"
