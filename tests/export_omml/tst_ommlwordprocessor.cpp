// The Office Math of a corpus of parsed equations, brought into the form a
// word processor stores after a paste and read back by pandoc's Word
// reader, all in one document and one run: every digit and variable letter
// of each equation must come out in its formula, so no construct is dropped
// or emptied. Needs pandoc; without it the program exits with 77 (skipped).

#include "docxpackage.h"
#include "jttest.h"
#include "model/jtequation6.h"
#include "storedform.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

// One line of every construct of the notation.
const char* const Corpus[] = {
    "x+1=2", "y = -2.5x + 3", "a-b*c", "sin x + cos(2x)", "sin-1 x", "30` + al <= be", "\"speed\" = 5 km",
    "a<=>b -> c", "2 3", "x^2", "e^(i pi)+1=0", "x^(y^2)", "a\\1+a\\2", "2.5E3", "x^-2", "sin^2(x)", "1/2",
    "(a+b)/(c-d)", "1/(1+1/x)", "y = 2 3/4", "x=(-b+-sr(b^2-4ac))/2a", "sr(x^2+y^2)", "(3)root(x)", "sr(1/2)",
    "[1/(2/3)]", "{x/y}", "|x/2|", "[|a/b|]", "(a+b)_", "(a+b)^2", "(x/2)^2", "(a]", "[x](1,0)",
    "{(a,b)&(c,d)#", "(1)&(2)&(3)", "y_ + b_ + x: + v:: + a^^", "arc(xy) = 2", "-->v + <--w + <->u", "AB + u . v",
    "int(0,1) x^2 dx", "int(0,1/2) x dx", "int x dx", "int(a,b) 1/x dx", "sum(i=1,n) i^2", "sigma(k=0,10) k",
    "product(k=1,n) k", "lim(x->0) sin x/x", "lim(x->0+) 1/x", "box(x+1) = so(y)", "f(x) @(x=1)",
    "[(1)&(2)  (3)&(4)]", "[(5)&(6)!!(7)&(8)]", "[(a)&(b)&(c) (1000)&(2)&(x^2)]", "{(x)&(-x) (x>=0)&(x<0)#", "5C2 + 10P3", "4div128",
    "x = 12div(x+1)", "el -+ 7", "x<y & y>z",
};

using OptionsChange = std::function<void(JTEOptions&)>;

// Every form that changes the Office Math of some construct.
const OptionsChange OptionSets[] = {
    [](JTEOptions&) {},
    [](JTEOptions& o) {
        o.PermCombStyle = 1;
        o.DoubleCaps = 2;
        o.DisplayVect = 1;
        o.IntegralStyle = 1;
    },
    [](JTEOptions& o) {
        o.PermCombStyle = 0;
        o.DoubleCaps = 0;
        o.DisplayVect = 0;
    },
    [](JTEOptions& o) {
        o.DoubleCaps = 3;
        o.DisplayVect = 2;
    },
};

struct Formula {
    QString text;
    QString omml;
    QMap<QChar, int> kept; // digit or letter -> count
};

void countKept(const JTETokenList& row, QMap<QChar, int>& kept)
{
    for (const JTEToken* token : row.tokens) {
        if (token->type == TK_NUMBER || token->type == TK_VARIABLE || token->type == TK_LCVECTOR
            || token->type == TK_ABVECTOR) {
            for (const QChar c : token->text)
                if (c.isLetterOrNumber())
                    ++kept[c];
        }
        countKept(token->list1, kept);
        countKept(token->list2, kept);
        countKept(token->list3(), kept);
    }
}

QByteArray documentXml(const QVector<Formula>& formulas)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("w:document"));
    writer.writeAttribute(QStringLiteral("xmlns:w"),
                          QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"));
    writer.writeAttribute(QStringLiteral("xmlns:m"),
                          QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math"));
    writer.writeStartElement(QStringLiteral("w:body"));
    for (int i = 0; i < formulas.size(); ++i) {
        // Each formula in a paragraph of its own, behind a marker that names it.
        writer.writeStartElement(QStringLiteral("w:p"));
        writer.writeStartElement(QStringLiteral("w:r"));
        writer.writeTextElement(QStringLiteral("w:t"), QStringLiteral("F%1").arg(i));
        writer.writeEndElement();
        OmmlTest::writeStoredMath(writer, formulas.at(i).omml);
        writer.writeEndElement();
    }
    writer.writeEndDocument();
    return xml;
}

// The TeX of each marked paragraph's formulas, by marker.
QMap<QString, QString> formulasRead(const QByteArray& json)
{
    QMap<QString, QString> read;
    const QJsonArray blocks = QJsonDocument::fromJson(json).object().value(QStringLiteral("blocks")).toArray();
    for (const QJsonValue& block : blocks) {
        QString marker;
        QString tex;
        for (const QJsonValue& inline_ : block.toObject().value(QStringLiteral("c")).toArray()) {
            const QJsonObject element = inline_.toObject();
            const QString kind = element.value(QStringLiteral("t")).toString();
            if (kind == QLatin1String("Str") && marker.isEmpty())
                marker = element.value(QStringLiteral("c")).toString();
            else if (kind == QLatin1String("Math"))
                tex += element.value(QStringLiteral("c")).toArray().at(1).toString();
        }
        read.insert(marker, tex);
    }
    return read;
}

} // namespace

class TestOmmlWordProcessor : public QObject
{
    Q_OBJECT

private slots:
    void pandocKeepsEveryDigitAndLetter();
};

void TestOmmlWordProcessor::pandocKeepsEveryDigitAndLetter()
{
    QFont font(QStringLiteral("Cambria Math"));
    font.setPointSizeF(16);
    font.setBold(true);
    const QList<JTFontColor> formats{{font, QColor(Qt::red)}};

    QVector<Formula> formulas;
    for (const OptionsChange& change : OptionSets) {
        for (const char* line : Corpus) {
            for (const bool formatted : {false, true}) {
                JTEOptions options;
                change(options);
                JTEquation6 equation;
                const QString text = QString::fromUtf8(line);
                if (formatted)
                    equation.Set(text, {text}, formats, options);
                else
                    equation.Set(text, options);
                Formula formula{text, equation.GetOMML(1.5), {}};
                countKept(equation.root, formula.kept);
                const QString error = OmmlTest::xmlError(formula.omml);
                QVERIFY2(error.isEmpty(), qPrintable(error));
                formulas.append(formula);
            }
        }
    }

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("corpus.docx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(OmmlTest::docx(documentXml(formulas)));
    file.close();

    QProcess pandoc;
    pandoc.start(QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"),
                                            QStringLiteral("json"), path});
    QVERIFY(pandoc.waitForFinished(120000));
    QVERIFY2(pandoc.exitCode() == 0, pandoc.readAllStandardError().constData());
    const QMap<QString, QString> read = formulasRead(pandoc.readAllStandardOutput());

    // Control words ("\\frac", "\\sin") are no letters of the equation.
    const QRegularExpression controlWord(QStringLiteral("\\\\[A-Za-z]+"));
    QStringList lost;
    for (int i = 0; i < formulas.size(); ++i) {
        const Formula& formula = formulas.at(i);
        const QString marker = QStringLiteral("F%1").arg(i);
        const QString tex = QString(read.value(marker)).remove(controlWord);
        for (auto it = formula.kept.cbegin(); it != formula.kept.cend(); ++it) {
            if (tex.count(it.key()) < it.value()) {
                lost << QStringLiteral("%1 (%2): '%3' lost; pandoc read \"%4\" from %5")
                            .arg(formula.text, marker, it.key(), read.value(marker), formula.omml);
            }
        }
    }
    for (const QString& line : qAsConst(lost))
        qWarning("%s", qPrintable(line));
    QVERIFY2(lost.isEmpty(), "characters lost, see the warnings");
}

JT_EXTERNAL_TEST_MAIN(TestOmmlWordProcessor,
                      QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty() ? QStringLiteral("pandoc")
                                                                                         : QString())

#include "tst_ommlwordprocessor.moc"
