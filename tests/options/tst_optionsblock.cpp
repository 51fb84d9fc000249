/*
 * Checks how a JTEOptions record writes and reads the options block of a document, both in the
 * current block format and in the older pre-Qt record. qtBlock builds a block field by field, so
 * the record's own writer can be compared with it byte for byte. Reader replays bytes through a
 * QDataStream at the same stream version. Each test reads into readingRecord, whose values differ
 * from the defaults, so differences shows any field a reader touched or skipped. The global
 * FileFromQT picks which encoding is accepted: init sets it before every test, and the pre-Qt
 * tests clear it themselves.
 */
#include "damagedstreams.h"
#include "jttest.h"
#include "oldencodingwriter.h"
#include "optionsfields.h"

#include "foundation/jtglobals.h"
#include "options/jteoptions.h"

#include <QBuffer>
#include <QDataStream>
#include <limits>

using namespace OptionsFields;

class TestOptionsBlock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void currentBlockRoundTrip();
    void olderBlockVersions_data();
    void olderBlockVersions();
    void rejectedBlocks_data();
    void rejectedBlocks();
    void closingMarkerDiffers();
    void damagedNumbersAreClamped();
    void truncatedBlocksFailCleanly();
    void damagedPenOrColourIsADamagedBlock_data();
    void damagedPenOrColourIsADamagedBlock();
    void preQtRecords_data();
    void preQtRecords();
    void rejectedPreQtRecords();
    void damagedPreQtRecordsFailCleanly();
};

namespace {

// Set on every stream that writes or reads a block, so that writer and readers encode QString,
// QFont, QColor and the other types the same way.
constexpr int StreamVersion = 12;
// A QString is stored as a 32-bit byte count followed by UTF-16 characters, so this marker takes 4
// + 20 = 24 bytes. That is why the version byte sits at offset 24 throughout the tests.
const QString Opening = QStringLiteral("JTEOptions");
const QString Closing = QStringLiteral("/JTEOptions/");

// The options block of the given version, item by item in the order of the
// document format (not through the record's own writer).
QByteArray qtBlock(const JTEOptions& o, int version, const QString& closing = Closing)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(StreamVersion);
    s << Opening << qint8(version);
    s << o.LowerCase << o.DisplayVect << o.DoubleCaps << o.TabWidth << o.VerticalSpacing;
    s << o.RaiseDecimal << o.DetectColumnVectors << o.FunctionsItalic << o.FunctionsBold
      << o.VariablesItalic << o.VariablesBold << o.GreekItalic << o.GreekBold;
    s << o.Letters_A << o.Letters_B << o.Letters_C << o.Letters_D << o.Letters_E << o.Letters_F
      << o.Letters_G << o.Letters_H << o.Letters_I << o.Letters_J << o.Letters_K << o.Letters_L
      << o.Letters_M << o.Letters_N << o.Letters_O << o.Letters_P << o.Letters_Q << o.Letters_R
      << o.Letters_S << o.Letters_T << o.Letters_U << o.Letters_V << o.Letters_W << o.Letters_X
      << o.Letters_Y << o.Letters_Z;
    s << o.Font << o.UsePhiVariant << o.UseSigmaVariant << o.UseThetaVariant << o.UseUpsilonVariant;
    s << o.PowerRaise << o.FractionGap << o.SqrtGap << o.SqrtThickness1 << o.SqrtThickness2
      << o.MultiplyStyle << o.FracLevelMax << o.PowerLevelMax << o.FracLevelRatio
      << o.PowerLevelRatio << o.VectorArrowSize;
    // Blocks up to version 6 hold a plain QPen, and converting through QPen rounds the width to
    // quarter points. Later versions hold the record's own pen type.
    if (version <= 6)
        s << QPen(o.GeneralPen);
    else
        s << o.GeneralPen;
    s << o.IntegralStyle << o.UseZazurezuzEntry << o.UseIndicatedVectors << o.UseAutomaticVectors
      << o.UseOneFont << o.UnitsBold << o.UnitsItalic << o.QuoteBold << o.QuoteItalic;
    s << o.UnitsFont << o.QuoteFont << o.FunctionFont << o.VectorFont;
    s << o.GreekColor << o.VariableColor << o.FunctionColor << o.UnitColor << o.QuoteColor
      << o.VectorColor << o.UnitsList << o.MacroList << o.ShrinkNonAlgebraicFractions
      << o.ExpandSubtract << o.NegativeNumberStyle << o.MatrixVerticalSpacing
      << o.MatrixHorizontalSpacing << o.MatrixAlign << o.UseWordFont << o.BoxGap << o.PermCombStyle
      << o.UseWingdings << o.VerticalAlignStyle << o.WipeBackground << o.AlignEquals
      << o.ArrowHeadStyle;
    // Each version adds fields at the end: the standard-font pair from 6, the seven logic symbols
    // from 8 and forceEquationsToStandard from 9.
    if (version >= 6)
        s << o.useStandardFont << o.useStandardFontSize;
    if (version >= 8)
        s << o.logicAnd << o.logicOr << o.logicImplies << o.logicNot << o.logicQed << o.logicIff
          << o.logicNor;
    if (version >= 9)
        s << o.forceEquationsToStandard;
    s << closing;
    return bytes;
}

// The pre-Qt options record of the given record version.
QByteArray preQtRecord(const JTEOptions& o, int version, const QString& closing = Closing)
{
    return JTTest::preQtOptionsRecord(o, version, closing);
}

// Reads from a private copy of the data.
struct Reader
{
    // bytes is declared before buffer and stream, and members are initialised in declaration
    // order, so the copy exists before buffer points at it. Holding a copy lets tests pass
    // temporaries such as block.left(length).
    explicit Reader(const QByteArray& data) : bytes(data), buffer(&bytes), stream(&buffer)
    {
        buffer.open(QIODevice::ReadOnly);
        stream.setVersion(StreamVersion);
    }
    QByteArray bytes;
    QBuffer buffer;
    QDataStream stream;
};

// A record whose values outside every block differ from the defaults, so
// that a reader that touches them shows.
JTEOptions readingRecord()
{
    // Some fields set here also sit in a block: useStandardFont, logicAnd,
    // forceEquationsToStandard, BoxGap, AlignEquals and ArrowHeadStyle. Older versions lack or
    // override these, so the expected record can tell whether the reader kept them.
    JTEOptions record;
    record.FontColor = Qt::darkCyan;
    record.UsePiVariant = true;
    record.redTicks = true;
    record.ThickVinculum = true;
    record.RelationsList = QStringLiteral("=>,8658");
    record.DetectArcs = false;
    record.ChangeToggle = true;
    record.useStandardFont = true;
    record.logicAnd = QStringLiteral("1");
    record.forceEquationsToStandard = false;
    record.BoxGap = 2;
    record.AlignEquals = true;
    record.ArrowHeadStyle = 1;
    return record;
}

// A block's source record: every field differs from the reading record.
JTEOptions blockSource()
{
    JTEOptions source = changedRecord(readingRecord(), All);
    // 1.1 is not a whole number of quarter points, so blocks of version 6 and older show it
    // rounded to 1.0, while version 9 keeps 1.1.
    source.GeneralPen.setWidthF(1.1);
    return source;
}

} // namespace

void TestOptionsBlock::init()
{
    // Runs before every test, because the pre-Qt tests clear the flag, and with it cleared loadQT
    // reads nothing.
    FileFromQT = true;
}

void TestOptionsBlock::cleanupTestCase()
{
    FileFromQT = false;
}

void TestOptionsBlock::currentBlockRoundTrip()
{
    const JTEOptions source = blockSource();
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(StreamVersion);
        out << source;
    }
    // The writer emits a version 9 block here, and it must match the hand-built one exactly. Byte
    // 24 is the version, right after the 24-byte opening marker.
    QCOMPARE(written, qtBlock(source, 9));
    QCOMPARE(written.at(24), char(9));

    Reader in(written);
    JTEOptions read = readingRecord();
    in.stream >> read;
    QCOMPARE(in.stream.status(), QDataStream::Ok);
    QVERIFY(in.buffer.atEnd());
    QCOMPARE(differences(read, source, Block).join(' '), QString());
    QCOMPARE(read.GeneralPen.widthF(), 1.1);
    // Only block fields change: the read record differs from a fresh reading record in exactly the
    // block's field names.
    QCOMPARE(differences(read, readingRecord(), All), names(Block));
}

void TestOptionsBlock::olderBlockVersions_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("5") << 5;
    QTest::newRow("6") << 6;
    QTest::newRow("7") << 7;
    QTest::newRow("8") << 8;
    QTest::newRow("12 reads as 9") << 12;
}

void TestOptionsBlock::olderBlockVersions()
{
    QFETCH(int, version);
    const JTEOptions source = blockSource();
    // qMin caps the layout at 9 and the patched byte 24 carries the row's version, so row 12 is a
    // version 9 body with 12 in its header and must read like version 9.
    QByteArray block = qtBlock(source, qMin(version, 9));
    block[24] = char(version);

    // What an older block lacks keeps the reading record's value.
    const JTEOptions reading = readingRecord();
    JTEOptions expected = reading;
    expected.ChangeToggle = reading.ChangeToggle; // a copy starts with it off
    // Every block field starts with the source's value. Whatever an older version does not hold is
    // then put back from the reading record.
    copyFields(expected, source, Block);
    if (version < 9)
        expected.forceEquationsToStandard = reading.forceEquationsToStandard;
    if (version < 8)
        for (auto logic : {&JTEOptions::logicAnd, &JTEOptions::logicOr, &JTEOptions::logicImplies,
                           &JTEOptions::logicIff, &JTEOptions::logicNot, &JTEOptions::logicNor,
                           &JTEOptions::logicQed})
            expected.*logic = reading.*logic;
    if (version < 6) {
        expected.useStandardFont = reading.useStandardFont;
        expected.useStandardFontSize = reading.useStandardFontSize;
    }
    if (version <= 6) {
        // Blocks of version 6 and older always read BoxGap as 5, overriding both the block's value
        // and the reading record's 2.
        expected.BoxGap = 5;
        // A plain pen's width rounds to quarter points: 1.1 gives 1.
        expected.GeneralPen = QPen(source.GeneralPen);
        QCOMPARE(expected.GeneralPen.widthF(), 1.0);
    }

    Reader in(block);
    JTEOptions read = readingRecord();
    QVERIFY(read.loadQT(in.stream));
    QVERIFY(in.buffer.atEnd());
    QCOMPARE(differences(read, expected, All).join(' '), QString());
}

void TestOptionsBlock::rejectedBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<qint64>("consumed");

    // A full version 9 block whose version byte is overwritten; the reader must stop right after
    // that byte.
    QByteArray version4 = qtBlock(blockSource(), 9);
    version4[24] = 4;
    // 25 bytes consumed: the 24-byte marker plus the single version byte.
    QTest::newRow("version 4") << version4 << qint64(25);
    QByteArray version0 = version4;
    version0[24] = 0;
    QTest::newRow("version 0") << version0 << qint64(25);

    QByteArray otherMarker;
    {
        QDataStream out(&otherMarker, QIODevice::WriteOnly);
        // "JTEOption" has nine characters, 4 + 18 = 22 bytes, and the reader stops after the
        // marker without taking the version byte that follows.
        out << QStringLiteral("JTEOption") << qint8(9);
    }
    QTest::newRow("other marker") << otherMarker << qint64(22);
}

void TestOptionsBlock::rejectedBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(qint64, consumed);

    Reader in(block);
    JTEOptions read = readingRecord();
    QVERIFY(!read.loadQT(in.stream));
    QCOMPARE(in.buffer.pos(), consumed);
    QCOMPARE(differences(read, readingRecord(), All).join(' '), QString());

    // The document reader learns of it through the stream's status.
    Reader again(block);
    again.stream >> read;
    QCOMPARE(again.stream.status(), QDataStream::ReadCorruptData);
}

void TestOptionsBlock::closingMarkerDiffers()
{
    const JTEOptions source = blockSource();
    Reader in(qtBlock(source, 9, QStringLiteral("/JTEOptionz/")));
    JTEOptions read = readingRecord();
    // The load fails only at the wrong closing marker, after every field has been read, so the
    // record already holds the source's block values.
    QVERIFY(!read.loadQT(in.stream));
    QCOMPARE(differences(read, source, Block).join(' '), QString());
}

void TestOptionsBlock::damagedNumbersAreClamped()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    JTEOptions damaged;
    damaged.TabWidth = 0;
    damaged.LowerCase = -5;
    damaged.VerticalSpacing = 1 << 30;
    damaged.MatrixVerticalSpacing = 5000;
    damaged.MatrixHorizontalSpacing = -1;
    damaged.FractionGap = 9;
    damaged.PowerRaise = nan;
    damaged.FracLevelRatio = infinity;
    damaged.PowerLevelRatio = 7;
    damaged.Font.setPointSizeF(1e12);
    damaged.GeneralPen.setWidthF(1000);

    for (int version : {5, 9}) {
        Reader in(qtBlock(damaged, version));
        JTEOptions read;
        QVERIFY(read.loadQT(in.stream));
        // Each damaged value comes back in range. A tab width of 0 becomes 1, -5 becomes 0, 2^30
        // becomes 5000, the matrix gaps 5000 and -1 become 1000 and 0, and 9 becomes 5. NaN
        // becomes 0.6, infinity 0.3, 7 becomes 1.0, a 1e12-point font 12 and a 1000-point pen 2.0.
        QCOMPARE(read.TabWidth, 1);
        QCOMPARE(read.LowerCase, 0);
        QCOMPARE(read.VerticalSpacing, 5000);
        QCOMPARE(read.MatrixVerticalSpacing, 1000);
        QCOMPARE(read.MatrixHorizontalSpacing, 0);
        QCOMPARE(read.FractionGap, 5);
        QCOMPARE(read.PowerRaise, 0.6);
        QCOMPARE(read.FracLevelRatio, 0.3);
        QCOMPARE(read.PowerLevelRatio, 1.0);
        QCOMPARE(read.Font.pointSizeF(), 12.0);
        QCOMPARE(read.GeneralPen.widthF(), 2.0);
    }

    // A row gap that the settings would cut to 150 passes through documents.
    JTEOptions wideRows;
    wideRows.MatrixVerticalSpacing = 500;
    Reader in(qtBlock(wideRows, 9));
    JTEOptions read;
    QVERIFY(read.loadQT(in.stream));
    QCOMPARE(read.MatrixVerticalSpacing, 500);
}

void TestOptionsBlock::damagedPenOrColourIsADamagedBlock_data()
{
    QTest::addColumn<QByteArray>("block");
    JTEOptions source = blockSource();
    source.GeneralPen = JTTest::dashedPen();
    // Version 6 stores a plain QPen and versions 7 and 9 the record's own pen type, so both pen
    // encodings meet a raised dash count.
    for (int version : { 6, 7, 9 }) {
        QByteArray block = qtBlock(source, version);
        JTTest::raiseDashCount(block);
        QTest::addRow("dash count, version %d", version) << block;
    }
    JTEOptions coloured = blockSource();
    coloured.FunctionColor = Qt::darkRed;
    QByteArray block = qtBlock(coloured, 9);
    // spoilColorSpec is handed the colour just given to FunctionColor, the entry whose type it
    // damages.
    JTTest::spoilColorSpec(block, Qt::darkRed);
    QTest::newRow("colour type") << block;
}

// A pen whose dash count runs past the block crashed Qt's pen reader, and a
// colour of an unknown type was taken as it stood; the block now
// reads as damaged.
void TestOptionsBlock::damagedPenOrColourIsADamagedBlock()
{
    QFETCH(QByteArray, block);
    Reader in(block);
    JTEOptions read = readingRecord();
    // Read through operator>>, because the damage must show in the stream status that the document
    // reader checks.
    in.stream >> read;
    QCOMPARE(in.stream.status(), QDataStream::ReadCorruptData);
}

void TestOptionsBlock::truncatedBlocksFailCleanly()
{
    const QByteArray block = qtBlock(blockSource(), 9);
    // Every proper prefix, from empty to one byte short, must leave the stream in a non-Ok state.
    for (int length = 0; length < block.size(); ++length) {
        Reader in(block.left(length));
        JTEOptions read;
        in.stream >> read;
        QVERIFY2(in.stream.status() != QDataStream::Ok, qPrintable(QString::number(length)));
        // Whatever was read before the data ran out, TabWidth stays within 1 to 80.
        QVERIFY(read.TabWidth >= 1 && read.TabWidth <= 80);
    }
}

void TestOptionsBlock::preQtRecords_data()
{
    QTest::addColumn<int>("version");
    for (int version = 1; version <= 6; ++version)
        QTest::newRow(qPrintable(QString::number(version))) << version;
}

void TestOptionsBlock::preQtRecords()
{
    QFETCH(int, version);
    FileFromQT = false;
    JTEOptions source = blockSource();
    // 1.5 is a whole number of quarter points, so the pen should compare equal after the old
    // record is read.
    source.GeneralPen.setWidthF(1.5);

    const JTEOptions reading = readingRecord();
    JTEOptions expected = reading;
    expected.ChangeToggle = reading.ChangeToggle; // a copy starts with it off
    // OldBlock is the pre-Qt record's field set; the fields a version lacks are then restored from
    // the reading record.
    copyFields(expected, source, OldBlock);
    if (version >= 2) {
        // From version 2 on, BoxGap always reads as 5. Version 1 keeps the reading record's 2, but
        // it lacks the four style fields below.
        expected.BoxGap = 5;
    } else {
        expected.PermCombStyle = reading.PermCombStyle;
        expected.VerticalAlignStyle = reading.VerticalAlignStyle;
        expected.UseWingdings = reading.UseWingdings;
        expected.WipeBackground = reading.WipeBackground;
    }
    if (version < 3)
        expected.AlignEquals = reading.AlignEquals;
    if (version < 4)
        expected.ArrowHeadStyle = reading.ArrowHeadStyle;
    if (version < 6) {
        expected.useStandardFont = reading.useStandardFont;
        expected.useStandardFontSize = reading.useStandardFontSize;
    }

    Reader in(preQtRecord(source, version));
    JTEOptions read = readingRecord();
    in.stream >> read;
    QCOMPARE(in.stream.status(), QDataStream::Ok);
    QVERIFY(in.buffer.atEnd());
    QCOMPARE(differences(read, expected, All).join(' '), QString());
}

void TestOptionsBlock::rejectedPreQtRecords()
{
    // Version 0 is refused 13 bytes in, and every field is left as it was.
    const QByteArray record = preQtRecord(blockSource(), 0);
    {
        FileFromQT = false;
        Reader in(record);
        JTEOptions read = readingRecord();
        QVERIFY(!read.loadPreQT(in.stream));
        QCOMPARE(in.buffer.pos(), qint64(13));
        QCOMPARE(differences(read, readingRecord(), All).join(' '), QString());
    }
    {
        // The current encoding never reads the older record.
        FileFromQT = true;
        Reader in(preQtRecord(blockSource(), 6));
        JTEOptions read;
        QVERIFY(!read.loadPreQT(in.stream));
        // Under the current encoding loadPreQT refuses before reading anything, so the buffer
        // stays at 0.
        QCOMPARE(in.buffer.pos(), qint64(0));
    }
    {
        // And the older encoding never reads the current block.
        FileFromQT = false;
        Reader in(qtBlock(blockSource(), 9));
        JTEOptions read;
        QVERIFY(!read.loadQT(in.stream));
        QCOMPARE(in.buffer.pos(), qint64(0));
    }
    {
        FileFromQT = false;
        // The closing marker lacks its trailing slash, so the load fails only after the fields
        // have been taken; AlignEquals already holds the source's value.
        Reader in(preQtRecord(blockSource(), 6, QStringLiteral("/JTEOptions")));
        JTEOptions read;
        QVERIFY(!read.loadPreQT(in.stream));
        QCOMPARE(read.AlignEquals, blockSource().AlignEquals);
    }
}

void TestOptionsBlock::damagedPreQtRecordsFailCleanly()
{
    FileFromQT = false;
    JTEOptions damaged;
    // The pre-Qt reader clamps like the block reader: -3 becomes 1, NaN becomes 0.6 and a
    // 400-point pen becomes 2.0.
    damaged.TabWidth = -3;
    damaged.PowerRaise = std::numeric_limits<double>::quiet_NaN();
    damaged.GeneralPen.setWidthF(400);
    {
        Reader in(preQtRecord(damaged, 6));
        JTEOptions read;
        QVERIFY(read.loadPreQT(in.stream));
        QCOMPARE(read.TabWidth, 1);
        QCOMPARE(read.PowerRaise, 0.6);
        QCOMPARE(read.GeneralPen.widthF(), 2.0);
    }

    const QByteArray record = preQtRecord(blockSource(), 6);
    for (int length = 0; length < record.size(); ++length) {
        Reader in(record.left(length));
        JTEOptions read;
        in.stream >> read;
        QVERIFY2(in.stream.status() != QDataStream::Ok, qPrintable(QString::number(length)));
    }

    // A string count beyond the data stops the reader.
    QByteArray overlong = record;
    // The byte just before the first "Times New Roman" is taken as that string's count. 0xFE asks
    // for more characters than remain, which must end in ReadCorruptData.
    const int unitsFontCount = overlong.indexOf("Times New Roman") - 1;
    QVERIFY(unitsFontCount > 0);
    overlong[unitsFontCount] = char(0xFE);
    Reader in(overlong);
    JTEOptions read;
    QVERIFY(!read.loadPreQT(in.stream));
    QCOMPARE(in.stream.status(), QDataStream::ReadCorruptData);
}

JT_TEST_MAIN(TestOptionsBlock)
#include "tst_optionsblock.moc"
