/*
 * Tests that the entry toolbar's commands insert their plain-text markup into the EntryFixture's
 * box, and that the parser turns that markup into the expected tokens. Each word command replaces
 * the selection with its keyword, leaves the caret after it, gives focus back to the box and
 * causes one update. Template commands either wrap the selection or leave the caret between their
 * brackets. invoke reaches a command through its insert menu action or, if there is none, through
 * a slot of that name. findToken and dump inspect the token tree that JTEquation6::Set builds from
 * the box's text.
 */
#include "entry/jteinsertmenus.h"
#include "entryfixture.h"
#include "jttest.h"
#include "model/jtequation6.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTextCursor>

namespace {

// Every word command of the toolbar and the exact text it inserts.
const QList<QPair<const char*, QString>>& wordCommands()
{
    // Built once on first call. Some texts carry deliberate spaces: "divide" inserts a slash and a
    // space, and each equation number is padded on both sides, so expected lengths include them.
    static const QList<QPair<const char*, QString>> commands = {
        {"lessEqual", "<="},       {"greaterEqual", ">="},  {"notEqual", "<>"},
        {"congruence", "~="},      {"approximatelyEqual", "~~"}, {"congruence2", "-="},
        {"divide", "/ "},          {"arrow", "->"},         {"implies", "=>"},
        {"prop", "prop"},          {"plusMinus", "+-"},     {"minusPlus", "-+"},
        {"inf", "inf"},            {"tri", "tri"},          {"ang", "ang"},
        {"perp", "perp"},          {"setAnd", "$and"},      {"setOr", "$or"},
        {"es", "es"},              {"element", "element"},  {"notelement", "notelement"},
        {"subset", "subset"},      {"notsubset", "notsubset"}, {"propersubset", "propersubset"},
        {"tf", "tf"},              {"pd", "pd"},            {"te", "te"},
        {"fa", "fa"},              {"nabla", "nabla"},      {"dp", "dp"},
        {"au", "au"},              {"CC", "CC"},            {"NN", "NN"},
        {"QQ", "QQ"},              {"RR", "RR"},            {"ZZ", "ZZ"},
        {"logicAnd", "_and"},      {"logicOr", "_or"},      {"logicNot", "_not"},
        {"logicImplies", "_imp"},  {"logicIff", "_iff"},    {"logicQed", "_qed"},
        {"logicNor", "_nor"},      {"shortDivision", "div"}, {"dot", ":"},
        {"doubleDot", "::"},       {"hat", "^^"},           {"degreeSign", QStringLiteral("\u0060")},
        {"pi", "pi"}, {"th", "th"}, {"al", "al"}, {"be", "be"}, {"ch", "ch"}, {"de", "de"},
        {"ep", "ep"}, {"ph", "ph"}, {"ga", "ga"}, {"la", "la"}, {"mu", "mu"}, {"rh", "rh"},
        {"si", "si"}, {"ze", "ze"}, {"om", "om"}, {"et", "et"}, {"io", "io"}, {"ka", "ka"},
        {"nu", "nu"}, {"xi", "xi"}, {"ta", "ta"}, {"up", "up"}, {"ps", "ps"},
        {"SI", "SI"}, {"DE", "DE"}, {"OM", "OM"}, {"GA", "GA"}, {"TH", "TH"}, {"PI", "PI"},
        {"LA", "LA"}, {"XI", "XI"}, {"UP", "UP"}, {"PH", "PH"}, {"PS", "PS"},
        {"e0", " (0) "}, {"e1", " (1) "}, {"e2", " (2) "}, {"e3", " (3) "}, {"e4", " (4) "},
        {"e5", " (5) "}, {"e6", " (6) "}, {"e7", " (7) "}, {"e8", " (8) "}, {"e9", " (9) "},
    };
    // Returns a reference to the function-local static, which stays valid for the whole run.
    return commands;
}

// Runs the toolbar's command of that name: the insert menu entry that
// carries it, else the slot of that name (the degrees button's).
void invoke(JTEEntryButtonBar* bar, const char* command)
{
    // Matching is by the entry's internal name (qstrcmp), not its menu caption; the caption is
    // only used to find the action.
    for (const JTEInsertEntry& entry : jteInsertEntries(JTEInsertEditor::Entry)) {
        if (qstrcmp(entry.name, command) != 0)
            continue;
        // Only actions owned directly by the bar are searched, and the first whose text equals the
        // entry's caption is triggered.
        for (QAction* action : bar->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (action->text() == QLatin1String(entry.text)) {
                action->trigger();
                return;
            }
        }
        // A known entry with no matching action fails here; QFAIL returns only from this helper,
        // with the failure already recorded.
        QFAIL(command);
    }
    // Reached only when no insert entry has this name; invokeMethod returns false when the bar has
    // no invokable member of that name, and the message names the command.
    QVERIFY2(QMetaObject::invokeMethod(bar, command), command);
}

// The first token of the tree, depth first, whose text is `text`.
const JTEToken* findToken(const JTETokenList& tokens, const QString& text)
{
    // Each token is tested before its children, and a sibling's whole subtree is searched before
    // the next sibling, so the first match in that order wins; nullptr when nothing matches.
    for (int i = 0; i < tokens.Count(); ++i) {
        const JTEToken* token = tokens.GetAt(i);
        if (token->text == text)
            return token;
        for (const JTETokenList* children : token->childLists()) {
            if (const JTEToken* found = findToken(*children, text))
                return found;
        }
    }
    return nullptr;
}

// Renders the token tree as text for QVERIFY2 failure messages only.
QString dump(const JTEquation6& equation)
{
    QString out;
    equation.root.Report(out, QString());
    return out;
}

} // namespace

// Every test builds its own EntryFixture, so no box text, focus or update record carries over
// between tests or data rows.
class TestEntryMarkup : public QObject
{
    Q_OBJECT

private:
    // The box has the keyboard focus only in an active window.
    static void showActive(EntryFixture& f)
    {
        f.window.show();
        QApplication::setActiveWindow(&f.window);
        // QVERIFY here returns only from this helper; if the window never becomes active within
        // the hang limit, the failure is recorded and the caller goes on.
        QVERIFY(QTest::qWaitForWindowActive(&f.window, JTTest::HangMilliseconds));
    }

private slots:
    // One row per wordCommands entry, named after the command so a failure points at it.
    void wordCommandsInsertTheirKeyword_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("text");
        for (const auto& command : wordCommands())
            QTest::newRow(command.first) << QByteArray(command.first) << command.second;
    }

    void wordCommandsInsertTheirKeyword()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, text);
        EntryFixture f;
        showActive(f);
        // keyClicks goes straight to the box even while another widget has focus.
        f.bar->ui.varuzodivo->setFocus();
        QTest::keyClicks(f.box(), QStringLiteral("a[b]c"));
        QTextCursor cursor = f.box()->textCursor();
        cursor.setPosition(1);
        // Positions 1 to 4 select "[b]" in "a[b]c", so for lessEqual the result must be "a<=c"
        // with the caret at 3.
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        f.box()->setTextCursor(cursor);
        // Focus is moved off the box again so the focus check below proves the command returns it.
        f.bar->ui.varuzodivo->setFocus();
        // Cleared after setup typing so the count measures the command alone: exactly one update
        // per insertion.
        f.updates.clear();

        invoke(f.bar, slot.constData());
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("a") + text + QStringLiteral("c"));
        QCOMPARE(f.box()->textCursor().position(), 1 + text.length());
        QVERIFY(!f.box()->textCursor().hasSelection());
        QVERIFY(f.box()->hasFocus());
        QCOMPARE(f.updates.count(), 1);
        // The last reported update must carry the box's final text.
        QCOMPARE(f.lastPlainText(), f.box()->toPlainText());
    }

    void insertionTakesTheFormatAtTheCursor()
    {
        EntryFixture f;
        f.bar->ui.Equation->click();
        QTest::keyClicks(f.box(), QStringLiteral("x"));
        invoke(f.bar, "lessEqual");
        // Position 3 is just past "x<=", so the inserted text must carry the underline that the
        // typed "x" got after Equation was pressed.
        QVERIFY(formatAt(f.box(), 3).fontUnderline());
    }

    void commandsDoNotDependOnModeOrOptions()
    {
        EntryFixture f;
        f.options.logicAnd = QStringLiteral("8743");
        f.bar->ui.varuzodivo->click();
        // A changed logicAnd option, the varuzodivo mode and a connection setup must not alter
        // what is inserted: the box still gets the literal "_and".
        f.bar->setupForConnection(1);
        invoke(f.bar, "logicAnd");
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("_and"));
    }

    // Each row gives the text inserted before and after the placeholder; bar is the one whose
    // closing part is ")_".
    void templates_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("squareRoot") << QByteArray("squareRoot") << QStringLiteral("sr(") << QStringLiteral(")");
        QTest::newRow("power") << QByteArray("power") << QStringLiteral("^(") << QStringLiteral(")");
        QTest::newRow("subscript") << QByteArray("subscript") << QStringLiteral("\\(") << QStringLiteral(")");
        QTest::newRow("bar") << QByteArray("bar") << QStringLiteral("(") << QStringLiteral(")_");
        QTest::newRow("arc") << QByteArray("arc") << QStringLiteral("arc(") << QStringLiteral(")");
        QTest::newRow("box") << QByteArray("box") << QStringLiteral("box(") << QStringLiteral(")");
        QTest::newRow("vectorLeft") << QByteArray("vectorLeft") << QStringLiteral("<--(") << QStringLiteral(")");
        QTest::newRow("vectorRight") << QByteArray("vectorRight") << QStringLiteral("-->(") << QStringLiteral(")");
        QTest::newRow("vectorBoth") << QByteArray("vectorBoth") << QStringLiteral("<->(") << QStringLiteral(")");
    }

    void templates()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, before);
        QFETCH(QString, after);
        EntryFixture f;
        showActive(f);

        // Without a selection the caret stands where the placeholder stood.
        QTest::keyClicks(f.box(), QStringLiteral("ab"));
        // The caret is moved between "a" and "b", so squareRoot must give "asr()b" with the caret
        // at 4, inside the brackets.
        f.box()->moveCursor(QTextCursor::PreviousCharacter);
        f.bar->ui.varuzodivo->setFocus();
        invoke(f.bar, slot.constData());
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("a") + before + after + QStringLiteral("b"));
        QCOMPARE(f.box()->textCursor().position(), 1 + before.length());
        QVERIFY(f.box()->hasFocus());
        // Typing proves the caret really sits between the brackets: squareRoot becomes "asr(2)b".
        QTest::keyClicks(f.box(), QStringLiteral("2"));
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("a") + before + QStringLiteral("2") + after + QStringLiteral("b"));

        // With a selection the template wraps it and the caret follows it.
        f.bar->clearButton->click();
        QTest::keyClicks(f.box(), QStringLiteral("x+y=1"));
        QTextCursor cursor = f.box()->textCursor();
        cursor.setPosition(0);
        // Selects "x+y" (positions 0 to 3); power must give "^(x+y)=1" with the caret at 6, after
        // the closing bracket.
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        f.box()->setTextCursor(cursor);
        invoke(f.bar, slot.constData());
        const QString wrapped = before + QStringLiteral("x+y") + after;
        QCOMPARE(f.box()->toPlainText(), wrapped + QStringLiteral("=1"));
        QCOMPARE(f.box()->textCursor().position(), wrapped.length());
        QVERIFY(!f.box()->textCursor().hasSelection());
    }

    void templateKeepsAParagraphBreakInsideTheBrackets()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("x"));
        QTest::keyClick(f.box(), Qt::Key_Return);
        QTest::keyClicks(f.box(), QStringLiteral("y"));
        // The selection spans two blocks joined by the Return key.
        f.box()->selectAll();
        invoke(f.bar, "squareRoot");
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("sr(x\ny)"));
        // Two blocks after wrapping means the break survived as a paragraph break; toPlainText
        // shows it as "\n".
        QCOMPARE(f.box()->document()->blockCount(), 2);
    }

    void insertedKeywordsParseIntoTheirSymbols_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("fromSettings");
        // symbol is one UTF-16 code unit wrapped as a one-character string; type is stored as int
        // for the data column; fromSettings defaults to false.
        const auto row = [](const char* slot, char16_t symbol, JTETokenTypes type, bool fromSettings = false) {
            QTest::newRow(slot) << QByteArray(slot) << QString(QChar(symbol)) << int(type) << fromSettings;
        };
        row("lessEqual", 0x2264, TK_SPACEDSYMBOL);
        row("greaterEqual", 0x2265, TK_SPACEDSYMBOL);
        row("notEqual", 0x2260, TK_SPACEDSYMBOL);
        row("approximatelyEqual", 0x2248, TK_SPACEDSYMBOL);
        row("divide", 0x00F7, TK_SPACEDSYMBOL);
        row("arrow", 0x2192, TK_SPACEDSYMBOL);
        row("prop", 0x221D, TK_SPACEDSYMBOL);
        row("inf", 0x221E, TK_SYMBOL);
        row("nabla", 0x2207, TK_SYMBOL);
        row("dp", 0x00B7, TK_SYMBOL);
        row("minusPlus", 0x2213, TK_MTEXTRASYMBOL);
        row("RR", 0x211D, TK_DOUBLESTRUCK);
        row("al", 0x03B1, TK_GREEK);
        row("SI", 0x03A3, TK_GREEK);
        row("e0", 0x24EA, TK_EQUATIONNUMBER);
        row("e3", 0x2462, TK_EQUATIONNUMBER);
        // These three rows parse with options read from settings, so the expected symbol depends
        // on that settings group, not on default JTEOptions.
        row("logicAnd", 0x2022, TK_UNBOLDSYMBOL, true);
        row("logicOr", 0x2228, TK_UNBOLDSYMBOL, true);
        row("logicNor", 0x2207, TK_UNBOLDSYMBOL, true);
    }

    void insertedKeywordsParseIntoTheirSymbols()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, symbol);
        QFETCH(int, type);
        QFETCH(bool, fromSettings);
        EntryFixture f;
        // The keyword is placed between "a" and "b" so it is parsed with neighbours, e.g. "a<=b"
        // for lessEqual.
        QTest::keyClicks(f.box(), QStringLiteral("a"));
        invoke(f.bar, slot.constData());
        QTest::keyClicks(f.box(), QStringLiteral("b"));

        // Default options unless the row asks for the stored "Default Equation Options".
        JTEOptions options;
        if (fromSettings)
            options.readSettings(QStringLiteral("Default Equation Options"));
        JTEquation6 equation;
        // Parses the box's plain text under those options into the token tree at equation.root.
        equation.Set(f.box()->toPlainText(), options);
        const JTEToken* token = findToken(equation.root, symbol);
        // On failure the whole tree is printed so the actual parse can be seen.
        QVERIFY2(token, qPrintable(dump(equation)));
        // The token type is compared as int to match the data column.
        QCOMPARE(int(token->type), type);
    }

    void degreeSignIsReadAsTheDegreeSign()
    {
        EntryFixture f;
        QTest::keyClicks(f.box(), QStringLiteral("90"));
        // The degrees button inserts the grave accent after "90"; the parser must read it back as
        // a token whose text is the degree sign.
        f.bar->ui.degrees->click();
        QCOMPARE(f.box()->toPlainText(), QStringLiteral("90\u0060"));
        JTEOptions options;
        JTEquation6 equation;
        equation.Set(f.box()->toPlainText(), options);
        QVERIFY2(findToken(equation.root, QStringLiteral("\u00B0")), qPrintable(dump(equation)));
    }
};

JT_TEST_MAIN(TestEntryMarkup)
#include "tst_entrymarkup.moc"
