// The styles a memo hands out: each token gets the font and colour its own
// kind, format and levels give it, also where tokens differ in one of them
// alone and take turns.

#include "jttest.h"

#include "layout/jtestylememo.h"
#include "model/jtetoken.h"
#include "model/jtetokenfactory.h"
#include "options/jteoptions.h"

class TestStyleMemo : public QObject
{
    Q_OBJECT

private slots:
    void eachTokenGetsItsOwnStyle();
};

void TestStyleMemo::eachTokenGetsItsOwnStyle()
{
    JTEOptions options;
    options.UseOneFont = false;
    options.VariableColor = QColor(200, 0, 0);
    QList<JTFontColor> formats;
    for (int i = 0; i < 3; ++i)
        formats.append({QFont(QStringLiteral("Arial"), 10 + 3 * i), QColor(0, 40 * i, 200)});

    JTETokenFactory factory;
    QList<JTEToken*> tokens;
    for (JTETokenTypes type : {TK_VARIABLE, TK_NUMBER, TK_FUNCTION}) {
        for (int format : {-2, -1, 0, 2}) {
            for (int fraction : {0, 1, 3}) {
                for (double script : {0.0, 0.25, 0.5, 1.0, 2.75}) {
                    JTEToken* token = factory.Create(type);
                    token->formatIndex = format;
                    token->fractionLevel = fraction;
                    token->powerLevel = script;
                    tokens.append(token);
                }
            }
        }
    }
    const JTEStyleMemo memo(options, formats);
    // Twice, so that the second round finds every style kept.
    for (int round = 0; round < 2; ++round) {
        for (const JTEToken* token : qAsConst(tokens)) {
            const JTFontColor expected = token->_fontColor(options, formats, true);
            const JTFontColor& got = JTEStyleMemo::style(*token, options, formats).fontColor;
            QCOMPARE(got.font, expected.font);
            QCOMPARE(got.color, expected.color);
        }
    }
}

JT_TEST_MAIN(TestStyleMemo)
#include "tst_stylememo.moc"
