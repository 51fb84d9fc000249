// Coming back to the editor from another program: Office Math that a word
// processor put on the clipboard is loaded into the entry text box; a short
// absence, the editor's own copy, other clipboard contents and the object
// modes leave the box and the equations as they are.

#include "jttest.h"
#include "drawnruns.h"
#include "exchangefolder.h"
#include "startedwindow.h"

#include "import/jtommltojtequation.h"
#include "shell/jtequationcollection.h"
#include "shell/jtequationwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>

namespace {

QString wordFraction()
{
    return JTTest::dataFile(QStringLiteral("omml/fraction.html"));
}

// Puts HTML (none when empty) and plain text on the clipboard.
void putOnClipboard(const QString& html)
{
    auto data = new QMimeData;
    if (!html.isEmpty())
        data->setHtml(html);
    data->setText(QStringLiteral("plain text"));
    QApplication::clipboard()->setMimeData(data);
}

QString plainTextOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// A word processor's A=πr².
QString wordCircleArea()
{
    return QString::fromUtf8("<html><body><p><m:oMathPara><m:oMath><span style='font-family:\"Cambria Math\"'>"
                             "<m:r>A=\u03C0</m:r></span><m:sSup><m:e><m:r>r</m:r></m:e><m:sup><m:r>2</m:r>"
                             "</m:sup></m:sSup></m:oMath></m:oMathPara></p></body></html>");
}

// The HTML of the text typed, and the same made one equation, as the
// switch turned off makes it.
QString typedHtml(const QString& text, bool oneEquation)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontUnderline(oneEquation);
    cursor.insertText(text, format);
    return document.toHtml();
}

// A started window whose absences are timed by a clock the test moves.
struct ReturningWindow
{
    explicit ReturningWindow(QStringList arguments = { QStringLiteral("jtequation5") })
        : window(std::move(arguments))
    {
        window.focusReturn = JTFocusReturn([this] { return now; });
        window.create();
    }

    QTextEdit* box() const { return window.equationDocument()->textEdit(); }
    int equationCount() const { return window.equationDocument()->graphics.size(); }
    const JTEquationWidget* selected() const { return window.equationDocument()->selectedEquation(); }
    QStringList drawnSelected() const
    {
        return drawnRuns(selected()->html, selected()->options, selected()->mode == EM_VARUZODIVO);
    }

    // Shown and active, as the user meets it; keys go to the text box.
    bool activate()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    void setSwitch(bool varuzodivo)
    {
        QCheckBox* toggle = window.equationDocument()->buttonBar.ui.varuzodivo;
        if (toggle->isChecked() != varuzodivo)
            toggle->click();
    }

    // The focus leaves the application and comes back `milliseconds` later.
    void comeBackAfter(qint64 milliseconds)
    {
        window.focusChanged(box(), nullptr);
        now += milliseconds;
        window.focusChanged(nullptr, box());
    }

    qint64 now = 0;
    StartedWindow window;
};

} // namespace

class TestClipboardRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void init() { QApplication::clipboard()->clear(); }

    // The equation being edited holds text, so an import goes into a new
    // equation and the first one keeps its text.
    void onlyWordsOfficeMathAfterASecondAwayIsImported_data()
    {
        QTest::addColumn<qint64>("away");
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("imported");
        QTest::newRow("away 900 ms") << qint64(900) << wordFraction() << false;
        QTest::newRow("away 1000 ms") << qint64(1000) << wordFraction() << false;
        QTest::newRow("away 1001 ms") << qint64(1001) << wordFraction() << true;
        QTest::newRow("the editor's own copy") << qint64(5000) << wordFraction() + "<tarvik>" << false;
        QTest::newRow("a web page") << qint64(5000) << "<html><body><p>x+1 &amp; more</p></body></html>" << false;
        QTest::newRow("no HTML") << qint64(5000) << QString() << false;
    }

    void onlyWordsOfficeMathAfterASecondAwayIsImported()
    {
        QFETCH(qint64, away);
        QFETCH(QString, html);
        QFETCH(bool, imported);
        ReturningWindow returning;
        returning.box()->setPlainText("y=2");
        JTEquationWidget* edited = returning.window.equationDocument()->selectedEquation();
        putOnClipboard(html);

        returning.comeBackAfter(away);
        QCOMPARE(plainTextOf(edited->html), QString("y=2"));
        QCOMPARE(returning.equationCount(), imported ? 2 : 1);
        QCOMPARE(returning.box()->toPlainText(), QString(imported ? "(a)/(b)" : "y=2"));
        JTEquationWidget* selected = returning.window.equationDocument()->selectedEquation();
        QCOMPARE(plainTextOf(selected->html), returning.box()->toPlainText());
    }

    void anEmptyEquationTakesTheTextWithItsRuns()
    {
        ReturningWindow returning;
        const QString html = JTTest::dataFile(QStringLiteral("omml/word.html"));
        putOnClipboard(html);
        returning.comeBackAfter(2000);

        JTOMMLToJTEquation importer;
        QCOMPARE(returning.box()->toPlainText(), importer.convert(html));
        QCOMPARE(returning.equationCount(), 1);
        QVERIFY(importer.formats().size() > 1);
        for (const JTOMMLFormatEntry& run : importer.formats()) {
            QTextCursor cursor(returning.box()->document());
            cursor.setPosition(run.start + 1);
            QCOMPARE(cursor.charFormat().foreground().color(), run.color);
            QCOMPARE(cursor.charFormat().fontPointSize(), run.font.pointSizeF());
        }
    }

    // Office Math that gives no text (its run's style attribute is quoted
    // with the quotes of its family names) adds no equation and is reported,
    // once for that clipboard content.
    void unreadableOfficeMathAddsNothing()
    {
        ReturningWindow returning;
        returning.box()->setPlainText("y=2");
        QSignalSpy reported(&returning.window.clipboardImport, &JTClipboardImport::unreadable);
        putOnClipboard(QStringLiteral("<html xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\"><body>"
                                      "<p><m:oMathPara><m:oMath><m:r><span style='font-family:'Cambria Math','serif''>"
                                      "<m:t>x+1</m:t></span></m:r></m:oMath></m:oMathPara></p></body></html>"));
        returning.comeBackAfter(2000);
        QCOMPARE(returning.equationCount(), 1);
        QCOMPARE(returning.box()->toPlainText(), QString("y=2"));
        QCOMPARE(reported.count(), 1);

        returning.comeBackAfter(2000);
        QCOMPARE(reported.count(), 1);
    }

    void aClipboardContentIsImportedOnce()
    {
        ReturningWindow returning;
        putOnClipboard(wordFraction());
        returning.comeBackAfter(2000);
        QCOMPARE(returning.box()->toPlainText(), QString("(a)/(b)"));
        returning.box()->setPlainText("(a)/(b)+1");

        returning.comeBackAfter(2000);
        QCOMPARE(returning.box()->toPlainText(), QString("(a)/(b)+1"));
        QCOMPARE(returning.equationCount(), 1);

        putOnClipboard(JTTest::dataFile(QStringLiteral("omml/plain.html")));
        returning.comeBackAfter(2000);
        QCOMPARE(returning.box()->toPlainText(), QString("x+1"));
        QCOMPARE(returning.equationCount(), 2);
    }

    void focusMovingInsideTheEditorIsNoReturn()
    {
        ReturningWindow returning;
        putOnClipboard(wordFraction());
        QWidget dialog;
        returning.now = 5000;
        returning.window.focusChanged(nullptr, returning.box());
        QCOMPARE(returning.box()->toPlainText(), QString());

        returning.window.focusChanged(returning.box(), &dialog);
        returning.now += 5000;
        returning.window.focusChanged(&dialog, returning.box());
        QCOMPARE(returning.box()->toPlainText(), QString());
    }

    // The sign that the equation the import goes into draws the product
    // operator with reads back as the operator; the other stays a character.
    // The empty equation selected and a new one take different signs.
    void theProductSignIsReadAsTheEquationDrawsIt_data()
    {
        QTest::addColumn<bool>("intoNewEquation");
        QTest::newRow("the empty equation selected") << false;
        QTest::newRow("a new equation") << true;
    }

    void theProductSignIsReadAsTheEquationDrawsIt()
    {
        QFETCH(bool, intoNewEquation);
        const int times = 0, middleDot = 1;
        JTEOptions defaults;
        defaults.MultiplyStyle = intoNewEquation ? middleDot : times;
        defaults.writeSettings(QStringLiteral("Default Equation Options"));
        ReturningWindow returning;
        JTEquationWidget* selected = returning.window.equationDocument()->selectedEquation();
        selected->options.MultiplyStyle = intoNewEquation ? times : middleDot;
        if (intoNewEquation)
            returning.box()->setPlainText("y=2");
        putOnClipboard("<html><body><m:oMathPara><m:oMath><m:r>2\u00B73\u00D74</m:r></m:oMath></m:oMathPara>"
                       "</body></html>");

        returning.comeBackAfter(2000);
        QCOMPARE(returning.equationCount(), intoNewEquation ? 2 : 1);
        QCOMPARE(returning.box()->toPlainText(), QString("2*3\u00D74"));
        QSettings().remove(QStringLiteral("Default Equation Options"));
    }

    // The empty equation selected takes the import in the varuzodivo state
    // it has; either way the paste is drawn as the one equation it is.
    void thePasteIsDrawnAsAnEquationInEitherSwitchState_data()
    {
        QTest::addColumn<bool>("varuzodivo");
        QTest::newRow("switch on") << true;
        QTest::newRow("switch off") << false;
    }

    void thePasteIsDrawnAsAnEquationInEitherSwitchState()
    {
        QFETCH(bool, varuzodivo);
        ReturningWindow returning;
        QCheckBox* toggle = returning.window.equationDocument()->buttonBar.ui.varuzodivo;
        if (toggle->isChecked() != varuzodivo)
            toggle->click();
        putOnClipboard(wordFraction());
        returning.comeBackAfter(2000);
        QCOMPARE(returning.equationCount(), 1);

        const JTEquationWidget* pasted = returning.window.equationDocument()->selectedEquation();
        QCOMPARE(pasted->mode, varuzodivo ? EM_VARUZODIVO : EM_EQUATION);
        QCOMPARE(drawnRuns(pasted->html, pasted->options, varuzodivo), QStringList { "{\\frac{{a}}{{b}}}" });
    }

    void typingAfterAPasteIsTextBesideIt_data()
    {
        QTest::addColumn<bool>("varuzodivo");
        QTest::newRow("switch on") << true;
        QTest::newRow("switch off") << false;
    }

    // The pasted equation ends where the paste ends. With the switch on,
    // text typed after it is prose, as after a typed equation: the line is
    // drawn as the same line typed. With the switch off, typing at an
    // equation's end goes on with it, as with every equation then. Either
    // way the paste is one undo step and the typing another.
    void typingAfterAPasteIsTextBesideIt()
    {
        QFETCH(bool, varuzodivo);
        ReturningWindow returning;
        QVERIFY(returning.activate());
        returning.setSwitch(varuzodivo);
        putOnClipboard(wordCircleArea());
        returning.comeBackAfter(2000);
        QCOMPARE(returning.box()->toPlainText(), QString("A=pir^(2)"));
        const QStringList pasted = returning.drawnSelected();
        QCOMPARE(pasted, QStringList { "{A}=\\pi{r}^{2}" });

        QTest::keyClick(returning.box(), Qt::Key_End);
        QTest::keyClicks(returning.box(), " is the area");
        const QString line = QStringLiteral("A=pir^(2) is the area");
        QCOMPARE(returning.box()->toPlainText(), line);
        if (varuzodivo)
            QCOMPARE(returning.drawnSelected(), QStringList({ "{A}=\\pi{r}^{2}~", "text:is the area" }));
        QCOMPARE(returning.drawnSelected(),
                 drawnRuns(typedHtml(line, !varuzodivo), returning.selected()->options, varuzodivo));

        QTest::keyClick(returning.box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(returning.box()->toPlainText(), QString("A=pir^(2)"));
        QCOMPARE(returning.drawnSelected(), pasted);
    }

    void typingOverASelectedPasteIsTextBesideIt_data()
    {
        QTest::addColumn<bool>("varuzodivo");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("typed");
        for (const bool varuzodivo : { true, false }) {
            for (const char* typed : { "then the area", "x+y" }) {
                QTest::addRow("switch %s, Ctrl+A, %s", varuzodivo ? "on" : "off", typed)
                    << varuzodivo << true << QString(typed);
                QTest::addRow("switch %s, Home then Shift+End, %s", varuzodivo ? "on" : "off", typed)
                    << varuzodivo << false << QString(typed);
            }
        }
    }

    // Text typed over the whole of a selected paste takes its place: with
    // the switch on it is prose, as text typed beside the paste is, and the
    // line is drawn and copied as the same text typed into a new equation
    // (whose switch is on); with the switch off it is the equation, as text
    // typed at its end is. One undo brings the paste back.
    void typingOverASelectedPasteIsTextBesideIt()
    {
        QFETCH(bool, varuzodivo);
        QFETCH(bool, selectAll);
        QFETCH(QString, typed);
        ReturningWindow returning;
        QVERIFY(returning.activate());
        returning.setSwitch(varuzodivo);
        putOnClipboard(wordCircleArea());
        returning.comeBackAfter(2000);
        const QStringList pasted = returning.drawnSelected();
        QCOMPARE(pasted, QStringList { "{A}=\\pi{r}^{2}" });

        if (selectAll) {
            QTest::keyClick(returning.box(), Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(returning.box(), Qt::Key_Home);
            QTest::keyClick(returning.box(), Qt::Key_End, Qt::ShiftModifier);
        }
        QCOMPARE(returning.box()->textCursor().selectedText(), QString("A=pir^(2)"));
        QTest::keyClicks(returning.box(), typed);
        QCOMPARE(returning.box()->toPlainText(), typed);
        const QStringList drawn = returning.drawnSelected();
        if (varuzodivo && typed == QLatin1String("then the area"))
            QCOMPARE(drawn, QStringList { "text:then the area" });
        QCOMPARE(drawn, drawnRuns(typedHtml(typed, !varuzodivo), returning.selected()->options, varuzodivo));
        returning.window.equationDocument()->repaint();
        returning.window.commands.copyAsLaTeX->trigger();
        const QString latex = QApplication::clipboard()->text();

        QTest::keyClick(returning.box(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(returning.box()->toPlainText(), QString("A=pir^(2)"));
        QCOMPARE(returning.drawnSelected(), pasted);

        if (!varuzodivo)
            return;
        returning.window.newGraphic();
        QTest::keyClicks(returning.box(), typed);
        returning.window.equationDocument()->repaint();
        returning.window.commands.copyAsLaTeX->trigger();
        QCOMPARE(latex, QApplication::clipboard()->text());
    }

    // The editor's Office Math copy of a paragraph of prose and mathematics,
    // typed with the varuzodivo switch on, or of an equation typed with the
    // switch off, without the marker that keeps the editor from importing
    // its own copy, comes back as it was drawn into an equation in either
    // switch state: the words of the paragraph are text, not keywords, and
    // the commas and colons of the equation before a blank are its own.
    void aCopiedParagraphComesBackAsItWasDrawn_data()
    {
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<bool>("typedVaruzodivo");
        QTest::addColumn<bool>("varuzodivo");
        const char* const paragraphs[] = { "Then the sum is 10.", "The points A, B and C are collinear.",
                                           "Let x=3, then x^2=9.", "The pair (x, y) lies on the circle.",
                                           "Let S={x\u2208R: x>0} be the positive reals.",
                                           "Let g(x, y)=x+y be given.",
                                           "The limit (as x\u2192" "0) of sin x/x is 1." };
        for (const char* paragraph : paragraphs) {
            for (const bool varuzodivo : { true, false })
                QTest::addRow("%s, pasted with the switch %s", paragraph, varuzodivo ? "on" : "off")
                    << QString::fromUtf8(paragraph) << true << varuzodivo;
        }
        for (const char* equation : { "x:: + k x = 0", "z: + 1", "x_(1, 2) = a: + b" }) {
            for (const bool varuzodivo : { true, false })
                QTest::addRow("%s typed with the switch off, pasted with the switch %s", equation,
                              varuzodivo ? "on" : "off")
                    << QString::fromUtf8(equation) << false << varuzodivo;
        }
    }

    void aCopiedParagraphComesBackAsItWasDrawn()
    {
        QFETCH(QString, paragraph);
        QFETCH(bool, typedVaruzodivo);
        QFETCH(bool, varuzodivo);
        ReturningWindow returning;
        QVERIFY(returning.activate());
        returning.setSwitch(typedVaruzodivo);
        // With the switch off, the Equation button makes what is typed an
        // equation.
        if (!typedVaruzodivo)
            returning.window.equationDocument()->buttonBar.ui.Equation->click();
        // Signs beyond ASCII are typed as a keyboard layout that has them
        // sends them: keys that carry their text.
        for (const QChar character : paragraph) {
            if (character.unicode() < 0x80)
                QTest::keyClick(returning.box(), character.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, returning.box(), Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
        const QStringList typed = returning.drawnSelected();
        if (typedVaruzodivo)
            QVERIFY(typed.size() > 1);
        else
            QVERIFY(typed.size() == 1 && !typed.first().startsWith(QLatin1String("text:")));
        returning.window.equationDocument()->repaint();
        returning.window.commands.copyAsOMML->trigger();
        putOnClipboard(QApplication::clipboard()->mimeData()->html().remove(QStringLiteral("<tarvik>")));
        returning.window.newGraphic();
        returning.setSwitch(varuzodivo);

        returning.comeBackAfter(2000);
        QCOMPARE(returning.equationCount(), 2);
        QCOMPARE(returning.drawnSelected(), typed);
    }

    void anEmbeddedObjectIsNeverImportedInto()
    {
        const ExchangeFolder exchange;
        ReturningWindow returning({ "jtequation5", "OLEEDIT", "object" });
        const int equations = returning.equationCount();
        const QString text = returning.box()->toPlainText();
        QSignalSpy cleared(&returning.window, &JTMainWindow::clearClipboard);
        putOnClipboard(wordFraction());

        returning.comeBackAfter(5000);
        QCOMPARE(returning.box()->toPlainText(), text);
        QCOMPARE(returning.equationCount(), equations);
        QCOMPARE(cleared.count(), 1);
    }
};

JT_TEST_MAIN(TestClipboardRoundTrip)
#include "tst_clipboardroundtrip.moc"
