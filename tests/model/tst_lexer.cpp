// The token rows that the lexical stage of a parse leaves: quoted text,
// keywords, numbers and single characters, checked by their exact dump.

#include "jttest.h"
#include "modeldump.h"

// Data-driven Qt test of the lexical stage alone. Each data row pairs input text with the dump of
// the flat token row it must give. One pair of slots runs under the C locale with switchable
// options. The other runs under a German locale with default options, where the comma becomes the
// decimal point.
class TestLexer : public QObject
{
    Q_OBJECT

private slots:
    void lexicalStage_data();
    void lexicalStage();
    void commaDecimalPoint_data();
    void commaDecimalPoint();
};

// Each row holds the text, a switch string that ModelDump::apply turns into options (empty keeps
// the defaults), and the expected tokens as "KIND text" entries in order. A space token dumps as
// "SPACE" followed by its own blank.
void TestLexer::lexicalStage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << "" << "" << QStringList();
    // Letters outside quotes split into one VARIABLE per letter, so "say" gives three tokens,
    // while the quoted part stays one QUOTED token that keeps its quote marks.
    QTest::newRow("quoted text between words")
        << "say \"hi\" max" << ""
        << QStringList{"VARIABLE s", "VARIABLE a", "VARIABLE y", "SPACE  ", "QUOTED \"hi\"",
                       "SPACE  ", "VARIABLE m", "VARIABLE a", "VARIABLE x"};
    // With no closing quote, the QUOTED token takes everything after the opening mark, including
    // the blank.
    QTest::newRow("unclosed quote runs to the end")
        << "a\"b c" << "" << QStringList{"VARIABLE a", "QUOTED \"b c"};
    // Keyword search skips quoted text: the first "sin" stays inside QUOTED, and only the one
    // after the closing mark becomes a FUNCTION.
    QTest::newRow("no keyword inside quotes")
        << "\"sin\"sin" << "" << QStringList{"QUOTED \"sin\"", "FUNCTION sin"};
    // With quote detection off, each quote mark is a RAW token and the letter between them is an
    // ordinary variable.
    QTest::newRow("quotes not detected")
        << "\"x\"" << "noQuotes" << QStringList{"RAW \"", "VARIABLE x", "RAW \""};
    // A number takes at most one decimal point: "1.2.3" splits at the second point, which starts
    // the number ".3".
    QTest::newRow("second decimal point starts a number")
        << "1.2.3" << "" << QStringList{"NUMBER 1.2", "NUMBER .3"};
    // A point with no digit after it is not part of the number; here it and a lone point both come
    // out as QUOTED.
    QTest::newRow("full stop after a number")
        << "5." << "" << QStringList{"NUMBER 5", "QUOTED ."};
    QTest::newRow("lone full stop") << "." << "" << QStringList{"QUOTED ."};
    QTest::newRow("leading decimal point") << ".5" << "" << QStringList{"NUMBER .5"};
    QTest::newRow("letter then digit") << "x2" << "" << QStringList{"VARIABLE x", "NUMBER 2"};
    // Traced: "12" NUMBER, "+" ADD, "x" VARIABLE, "3.5" NUMBER, "-" SUBTRACT, ".7" NUMBER, "y"
    // VARIABLE, so a letter or operator ends a number and a point before a digit starts one.
    QTest::newRow("numbers and cut characters alternate")
        << "12+x3.5-.7y" << ""
        << QStringList{"NUMBER 12", "ADD +", "VARIABLE x", "NUMBER 3.5", "SUBTRACT -", "NUMBER .7",
                       "VARIABLE y"};
    // Adjacent unknown characters merge into a single RAW token ("?!"), and a digit breaks the
    // run.
    QTest::newRow("raw text on both sides of a number")
        << "?!1?" << "" << QStringList{"RAW ?!", "NUMBER 1", "RAW ?"};
    // Each ordinary blank is its own SPACE token, while the no-break space becomes a NOSPACE
    // token.
    QTest::newRow("two spaces and a no-break space")
        << QString::fromUtf8("  \u00A0") << ""
        << QStringList{"SPACE  ", "SPACE  ", QString::fromUtf8("NOSPACE \u00A0")};
    // A function word is found inside a run of letters, leaving the letters around it as
    // variables.
    QTest::newRow("function inside letters")
        << "xsinx" << "" << QStringList{"VARIABLE x", "FUNCTION sin", "VARIABLE x"};
    // The longest relation wins: "<=>" becomes one ⇔ symbol rather than "<=" followed by ">".
    QTest::newRow("longest relation wins")
        << "a<=>b" << "" << QStringList{"VARIABLE a", "SPACEDSYMBOL ⇔", "VARIABLE b"};
    QTest::newRow("plus-minus keyword")
        << "a+-b" << "" << QStringList{"VARIABLE a", "RAW ±", "VARIABLE b"};
    // The same text as the row above with the plus-minus keyword switched off falls back to
    // separate ADD and SUBTRACT tokens.
    QTest::newRow("plus-minus keyword off")
        << "a+-b" << "noPlusMinus"
        << QStringList{"VARIABLE a", "ADD +", "SUBTRACT -", "VARIABLE b"};
    QTest::newRow("over-mark modifier")
        << "x^^" << "" << QStringList{"VARIABLE x", "MODIFIER ^^"};
    // A standalone "o" becomes the ring operator, but the "o" inside "cos" stays part of the
    // function word.
    QTest::newRow("letter o is the ring operator, not inside cos")
        << "cos o" << "" << QStringList{"FUNCTION cos", "SPACE  ", "UNBOLDSYMBOL ∘"};
    QTest::newRow("grave accent is the degree sign")
        << "30`" << "" << QStringList{"NUMBER 30", "UNBOLDSYMBOL °"};
    QTest::newRow("arrow keyword and root keyword")
        << "-->v root" << ""
        << QStringList{"IVRIGHT -->", "VARIABLE v", "SPACE  ", "ROOT root"};
    // A "(1)" that stands alone between the text's ends and blanks becomes a circled
    // EQUATIONNUMBER; touching a letter, as in the next rows, it stays OPEN, NUMBER, CLOSE.
    QTest::newRow("circled number standing alone")
        << "(1) x" << "" << QStringList{"EQUATIONNUMBER ①", "SPACE  ", "VARIABLE x"};
    QTest::newRow("circled number at the end")
        << "x (1)" << "" << QStringList{"VARIABLE x", "SPACE  ", "EQUATIONNUMBER ①"};
    QTest::newRow("bracketed number after a letter")
        << "f(1)" << "" << QStringList{"VARIABLE f", "OPEN (", "NUMBER 1", "CLOSE )"};
    QTest::newRow("bracketed number before a letter")
        << "(1)x" << "" << QStringList{"OPEN (", "NUMBER 1", "CLOSE )", "VARIABLE x"};
    // The cells of a grid row, as the wizards write a matrix or a piecewise
    // function of one row, stand between blanks but are no circled numbers.
    QTest::newRow("cells of a matrix row")
        << "[(2)  (3)  ]" << ""
        << QStringList{"OPEN [", "OPEN (", "NUMBER 2", "CLOSE )", "SPACE  ", "SPACE  ", "OPEN (", "NUMBER 3",
                       "CLOSE )", "SPACE  ", "SPACE  ", "CLOSE ]"};
    // A piecewise row opened by "{" and closed by "#" keeps its cells as plain bracket groups, as
    // in a matrix row.
    QTest::newRow("cells of a piecewise row")
        << "{  (2)  (3)  #" << ""
        << QStringList{"OPEN {", "SPACE  ", "SPACE  ", "OPEN (", "NUMBER 2", "CLOSE )", "SPACE  ", "SPACE  ",
                       "OPEN (", "NUMBER 3", "CLOSE )", "SPACE  ", "SPACE  ", "CLOSE #"};
    // Inside the lexer "&" is a CONFUSED token; a single cell beside a column still stays a plain
    // group.
    QTest::newRow("cell of one cell beside a column")
        << "[(a)&(b)  (3)  ]" << ""
        << QStringList{"OPEN [", "OPEN (", "VARIABLE a", "CLOSE )", "CONFUSED &", "OPEN (", "VARIABLE b",
                       "CLOSE )", "SPACE  ", "SPACE  ", "OPEN (", "NUMBER 3", "CLOSE )", "SPACE  ", "SPACE  ",
                       "CLOSE ]"};
    QTest::newRow("equation number after two blanks")
        << "x  (1)" << "" << QStringList{"VARIABLE x", "SPACE  ", "SPACE  ", "EQUATIONNUMBER ①"};
    QTest::newRow("equation numbers side by side")
        << "(1)  (2)  " << ""
        << QStringList{"EQUATIONNUMBER ①", "SPACE  ", "SPACE  ", "EQUATIONNUMBER ②", "SPACE  ", "SPACE  "};
    // Outside a grid's own bracket, groups side by side are equation
    // numbers, each read alike.
    QTest::newRow("three equation numbers side by side")
        << "(1)  (2)  (3)" << ""
        << QStringList{"EQUATIONNUMBER ①", "SPACE  ", "SPACE  ", "EQUATIONNUMBER ②", "SPACE  ", "SPACE  ",
                       "EQUATIONNUMBER ③"};
    // After "=" the first group is an operand and stays a bracketed number; only the groups after
    // the following double blanks become equation numbers.
    QTest::newRow("equation numbers after an equation")
        << "a=(1)  (2)  (3)" << ""
        << QStringList{"VARIABLE a", "EQUAL =", "OPEN (", "NUMBER 1", "CLOSE )", "SPACE  ", "SPACE  ",
                       "EQUATIONNUMBER ②", "SPACE  ", "SPACE  ", "EQUATIONNUMBER ③"};
    QTest::newRow("equation numbers after a group")
        << "(x)  (1)  (2)" << ""
        << QStringList{"OPEN (", "VARIABLE x", "CLOSE )", "SPACE  ", "SPACE  ", "EQUATIONNUMBER ①", "SPACE  ",
                       "SPACE  ", "EQUATIONNUMBER ②"};
    QTest::newRow("cell after a column parted by the list separator")
        << "[(1),(2)  (3)  ]" << ""
        << QStringList{"OPEN [", "OPEN (", "NUMBER 1", "CLOSE )", "SEPARATOR ,", "OPEN (", "NUMBER 2", "CLOSE )",
                       "SPACE  ", "SPACE  ", "OPEN (", "NUMBER 3", "CLOSE )", "SPACE  ", "SPACE  ", "CLOSE ]"};
    // Single blanks are no column end, so a "(1)" inside square brackets still becomes a circled
    // number.
    QTest::newRow("circled number in brackets without the column end")
        << "[ (1) ]" << "" << QStringList{"OPEN [", "SPACE  ", "EQUATIONNUMBER ①", "SPACE  ", "CLOSE ]"};
    QTest::newRow("circled numbers off")
        << "(1)" << "noWingdings" << QStringList{"OPEN (", "NUMBER 1", "CLOSE )"};
    // The macros switch defines "ab" to expand to "ab+1". The expansion is not searched for the
    // macro again, so the result holds exactly one "+1".
    QTest::newRow("macro expanded once")
        << "ab" << "macros=ab%ab+1%"
        << QStringList{"VARIABLE a", "VARIABLE b", "ADD +", "NUMBER 1"};
    // With macros off, "pv7" is read as two letters and a number.
    QTest::newRow("macros off") << "pv7" << "noMacros" << QStringList{"VARIABLE p", "VARIABLE v", "NUMBER 7"};
    // Under the defaults "+-" gives ±, and the macro "qf" expands into formula text. The later
    // keyword tables then read that text, so the expansion's own "+-" and "sr" become RAW ± and
    // SQRT.
    QTest::newRow("macro expansion searched by the later tables")
        << "a+-b qf" << ""
        << QStringList{"VARIABLE a", "RAW ±", "VARIABLE b", "SPACE  ", "VARIABLE x", "EQUAL =",
                       "OPEN (", "SUBTRACT -", "VARIABLE b", "RAW ±", "SQRT sr", "OPEN (",
                       "VARIABLE b", "NUMBER 2", "SUBTRACT -", "NUMBER 4", "VARIABLE a",
                       "VARIABLE c", "CLOSE )", "CLOSE )", "DIVIDE /", "NUMBER 2", "VARIABLE a"};
    // A repeated letter becomes the letter and its count as a number: "xx" gives x and 2, "yyy"
    // gives y and 3.
    QTest::newRow("power shortcut")
        << "xx+yyy" << "" << QStringList{"VARIABLE x", "NUMBER 2", "ADD +", "VARIABLE y", "NUMBER 3"};
    QTest::newRow("power shortcut off")
        << "xx" << "noShortcuts" << QStringList{"VARIABLE x", "VARIABLE x"};
    QTest::newRow("absolute value bars")
        << "|a|+|b|" << ""
        << QStringList{"OPEN |", "VARIABLE a", "CLOSE |", "ADD +", "OPEN |", "VARIABLE b", "CLOSE |"};
    QTest::newRow("nested bars")
        << "||x||" << ""
        << QStringList{"OPEN |", "OPEN |", "VARIABLE x", "CLOSE |", "CLOSE |"};
    // Traced: the first two bars open, the bar after x closes the inner group, and the bar after
    // "-" closes the outer one. With no group left open, the final two bars each open a new group.
    QTest::newRow("a single bar closes an open bar group")
        << "||x|-|y||" << ""
        << QStringList{"OPEN |", "OPEN |", "VARIABLE x", "CLOSE |", "SUBTRACT -", "CLOSE |",
                       "VARIABLE y", "OPEN |", "OPEN |"};
    // The "#" still lexes as a CLOSE token when the marker switch is set.
    QTest::newRow("hash closes even with the equation marker")
        << "a#" << "marker" << QStringList{"VARIABLE a", "CLOSE #"};
    QTest::newRow("operators and separators")
        << "a*b,c&d>e<f/g^h" << ""
        << QStringList{"VARIABLE a", "MULTIPLY *", "VARIABLE b", "SEPARATOR ,", "VARIABLE c",
                       "CONFUSED &", "VARIABLE d", "GREATER >", "VARIABLE e", "LESS <",
                       "VARIABLE f", "DIVIDE /", "VARIABLE g", "POWER ^", "VARIABLE h"};
    // A backslash and § both mark subscripts, and » is a TAB. Switching these off, as in the next
    // row, leaves the characters RAW.
    QTest::newRow("subscript markers and tab")
        << QString::fromUtf8("x\\1\u00A7y\u00BBz") << ""
        << QStringList{"VARIABLE x", "SUBSCRIPT \\", "NUMBER 1", QString::fromUtf8("SUBSCRIPT \u00A7"),
                       "VARIABLE y", QString::fromUtf8("TAB \u00BB"), "VARIABLE z"};
    QTest::newRow("subscripts and tabs off")
        << QString::fromUtf8("x\\y\u00BB") << "noSubscripts noTabs"
        << QStringList{"VARIABLE x", "RAW \\", "VARIABLE y", QString::fromUtf8("RAW \u00BB")};
    QTest::newRow("unknown characters stay raw")
        << QString::fromUtf8("a!?é") << "" << QStringList{"VARIABLE a", QString::fromUtf8("RAW !?é")};
    // Minimal parsing keeps letters and operators as one RAW run, yet still splits out numbers,
    // and reads "`" after a number as DEGREE.
    QTest::newRow("minimal parsing keeps letters and operators raw")
        << "a+b" << "minimal" << QStringList{"RAW a+b"};
    QTest::newRow("minimal parsing still finds numbers")
        << "2+3" << "minimal" << QStringList{"NUMBER 2", "RAW +", "NUMBER 3"};
    QTest::newRow("minimal parsing reads the grave accent as a degree")
        << "1`/ " << "minimal" << QStringList{"NUMBER 1", "DEGREE `", "DIVIDE /", "SPACE  "};
}

// Runs only the lexical pass and compares the dump of the resulting root row with the expected
// entries, joined by ModelDump::row into the same format.
void TestLexer::lexicalStage()
{
    QFETCH(QString, text);
    QFETCH(QString, switches);
    QFETCH(QStringList, expected);
    // The C locale fixes "." as the decimal point for every row; commaDecimalPoint shows how a
    // different locale changes the result.
    JTTest::ScopedLocale locale(QStringLiteral("C"));
    JTEOptions options;
    // Options must be set before SetLexical reads them.
    ModelDump::apply(options, switches);
    JTEquation6 equation;
    equation.SetLexical(text, options);
    QCOMPARE(ModelDump::dump(equation.root), ModelDump::row(expected));
}

// Under de_DE the comma takes the decimal point's place. "3," stays one number, unlike "5." under
// C, and a lone comma is a NUMBER. The full stop becomes RAW, and ";" becomes the list separator.
void TestLexer::commaDecimalPoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("comma inside a number") << "3,5" << QStringList{"NUMBER 3,5"};
    QTest::newRow("comma ends a number") << "3," << QStringList{"NUMBER 3,"};
    QTest::newRow("lone comma") << "," << QStringList{"NUMBER ,"};
    QTest::newRow("full stop is no decimal point")
        << "1.2" << QStringList{"NUMBER 1", "RAW .", "NUMBER 2"};
    QTest::newRow("semicolon separates")
        << "x;y" << QStringList{"VARIABLE x", "SEPARATOR ;", "VARIABLE y"};
}

// Same check as lexicalStage, with default options and the German locale held only for the scope
// of this slot.
void TestLexer::commaDecimalPoint()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    JTTest::ScopedLocale locale(QStringLiteral("de_DE"));
    JTEOptions options;
    JTEquation6 equation;
    equation.SetLexical(text, options);
    QCOMPARE(ModelDump::dump(equation.root), ModelDump::row(expected));
}

JT_TEST_MAIN(TestLexer)
#include "tst_lexer.moc"
