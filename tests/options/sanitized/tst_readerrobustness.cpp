// The readers of pens, settings files and options blocks on damaged input:
// no crash, no memory error, and the damage reported; and the reading of
// the tags of outside HTML cut anywhere. Built with
// AddressSanitizer and UndefinedBehaviorSanitizer.

#include "damagedstreams.h"
#include "jttest.h"

#include "foundation/jtglobals.h"
#include "foundation/jtoutsidedata.h"
#include "foundation/jtpen.h"
#include "foundation/jtstreamcheck.h"
#include "foundation/jtsettingsfilecheck.h"
#include "options/jteoptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

class TestReaderRobustness : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FileFromQT = true; }
    void damagedPens();
    void damagedOptionsBlock();
    void damagedSettingsPen();
    void truncatedAndMutatedBlocks();
    void outsideTablesCutAnywhere();
};

namespace {

const QString Group = QStringLiteral("Default Equation Options");

// A block whose pen has dashes and a gradient, so that every counted part of
// the pen's stream form is in it.
QByteArray optionsBlock(JTEOptions options = JTEOptions())
{
    QPen pen = JTTest::dashedPen();
    pen.setBrush(JTTest::gradientBrush());
    options.GeneralPen = pen;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_6);
    out << options;
    return bytes;
}

QDataStream::Status readBlock(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    JTEOptions read;
    in >> read;
    return in.status();
}

} // namespace

void TestReaderRobustness::damagedPens()
{
    QByteArray dashes;
    {
        QDataStream out(&dashes, QIODevice::WriteOnly);
        out << JTPen(JTTest::dashedPen());
    }
    JTTest::raiseDashCount(dashes);
    QDataStream in(dashes);
    JTPen pen;
    in >> pen;
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);

    QByteArray stops;
    {
        QDataStream out(&stops, QIODevice::WriteOnly);
        out << QPen(JTTest::gradientBrush(), 2);
    }
    JTTest::raiseStopCount(stops);
    QDataStream brushIn(stops);
    QPen plain;
    QVERIFY(!readCheckedPen(brushIn, plain));
}

void TestReaderRobustness::damagedOptionsBlock()
{
    QByteArray block = optionsBlock();
    QCOMPARE(readBlock(block), QDataStream::Ok);
    JTTest::raiseDashCount(block);
    QCOMPARE(readBlock(block), QDataStream::ReadCorruptData);
    block = optionsBlock();
    JTTest::raiseStopCount(block);
    QCOMPARE(readBlock(block), QDataStream::ReadCorruptData);
}

void TestReaderRobustness::damagedSettingsPen()
{
    QByteArray pen = JTTest::settingsVariantBytes(JTTest::StoredPenType, JTTest::dashedPen());
    JTTest::raiseDashCount(pen);
    const QString path = QSettings().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Default%20Equation%20Options]\nGeneralPen=" + JTTest::iniVariant(pen) + "\n");
    }
    QCOMPARE(repairSettingsFile(path), QStringList{ QStringLiteral("Default%20Equation%20Options/GeneralPen") });
    JTEOptions read;
    read.readSettings(Group);
    QCOMPARE(read.GeneralPen.widthF(), 0.75);
}

void TestReaderRobustness::truncatedAndMutatedBlocks()
{
    const QByteArray block = optionsBlock();
    for (int length = 0; length < block.size(); ++length)
        QVERIFY2(readBlock(block.left(length)) != QDataStream::Ok, qPrintable(QString::number(length)));

    QRandomGenerator random(32);
    for (int round = 0; round < 3000; ++round) {
        QByteArray mutated = block;
        const int changes = 1 + int(random.bounded(4));
        for (int i = 0; i < changes; ++i)
            mutated[int(random.bounded(mutated.size()))] = char(random.bounded(256));
        readBlock(mutated);
    }
}

// HTML whose tags end at every place a tag's reading can end (inside a
// comment, a quoted or bare word, a character reference, a "/>") reads
// without a memory error, and what the tables' count gives Qt holds no
// grid beyond the bound.
void TestReaderRobustness::outsideTablesCutAnywhere()
{
    const QString html = QStringLiteral(
        "<!-- <table> --><table><tr><'td' colspan=\"2&#48;480\">a</td><td col&#115;pan=20480 title='x\\'y'>b"
        "</td></tr><tr><\"th\" rowspan=3>c<t&#x64/></tr></table><!x><p style=\"a:url(data:,)\">&amp;&#1");
    QVERIFY(tableGridCells(html) > MaxTableCells);
    for (int length = 0; length <= html.size(); ++length) {
        const QString cut = html.left(length);
        const QString read = htmlWithoutOversizedTables(cut);
        QVERIFY2(tableGridCells(read) <= MaxTableCells, qPrintable(cut));
    }
}

JT_TEST_MAIN(TestReaderRobustness)
#include "tst_readerrobustness.moc"
