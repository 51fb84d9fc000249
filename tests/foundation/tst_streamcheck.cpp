/*
 * Checks the stream walks of pens, brushes and fonts against what Qt's own QDataStream writes and
 * reads. For each pen or font and each stream version, the written bytes get a four-byte tail. The
 * walk must accept them and stop exactly before that tail, and it must refuse every shorter
 * prefix. readCheckedPen must give the same pen and end at the same position as Qt's operator>>.
 * Streams edited by the JTTest helpers must be refused with ReadCorruptData, and the target pen
 * must be left as it was, both for QPen and for JTPen read through its own operator.
 */
#include "damagedstreams.h"
#include "jttest.h"

#include "foundation/jtpen.h"
#include "foundation/jtstreamcheck.h"

#include <QConicalGradient>
#include <QFont>
#include <QPixmap>
#include <QRadialGradient>

// The walk of Qt's pen and brush stream forms must agree with Qt's readers
// byte for byte on everything Qt writes, refuse every truncation, and refuse
// counts that do not fit, so that Qt's readers never see them.
class TestStreamCheck : public QObject
{
    Q_OBJECT

private slots:
    void walkEndsWhereQtEnds_data();
    void walkEndsWhereQtEnds();
    void damagedCountsAreRefused_data();
    void damagedCountsAreRefused();
    void damagedJTPenLeavesThePen();
    void fontWalkEndsWhereQtEnds_data();
    void fontWalkEndsWhereQtEnds();
};

namespace {

// Gives a pen with a non-default width, dash-dot style, round cap and the cosmetic flag around the
// brush under test, so the walk must pass every pen field as well as the brush.
QPen penWithBrush(const QBrush& brush)
{
    QPen pen(brush, 2.5, Qt::DashDotLine, Qt::RoundCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// A 3 by 2 pixmap filled with one colour makes a texture brush, whose stream form carries a
// picture; damagedCountsAreRefused finds that picture's header chunk in the bytes and edits it.
QBrush textureBrush()
{
    QPixmap picture(3, 2);
    picture.fill(Qt::magenta);
    return QBrush(picture);
}

// Writes any value with Qt's operator<< at the given version, so every check is measured against
// exactly what Qt produces for that version.
template<typename T>
QByteArray written(const T& value, int version)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    out << value;
    return bytes;
}

} // namespace

// Crosses seven pens with three versions for 21 rows: solid, empty and custom dashes, then one pen
// for each brush kind that carries extra data, namely the three gradient types and a texture.
void TestStreamCheck::walkEndsWhereQtEnds_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<int>("version");

    // A dash offset of 1.5 makes the offset field non-zero on top of the custom dash pattern.
    QPen custom = JTTest::dashedPen();
    custom.setDashOffset(1.5);
    // Centre (5, 5), radius 4 and a focal point (2, 2) apart from the centre, with an extra stop
    // at 0.5.
    QRadialGradient radial(5, 5, 4, 2, 2);
    radial.setColorAt(0.5, Qt::green);
    QConicalGradient conical(1, 2, 30);
    conical.setColorAt(0.25, Qt::yellow);
    const QList<QPair<const char*, QPen>> pens = {
        { "solid", QPen(Qt::black, 0.75) },
        { "no pen", QPen(Qt::NoPen) },
        { "custom dashes", custom },
        { "linear gradient", penWithBrush(JTTest::gradientBrush()) },
        { "radial gradient", penWithBrush(QBrush(radial)) },
        { "conical gradient", penWithBrush(QBrush(conical)) },
        { "texture", penWithBrush(textureBrush()) },
    };
    // The row names tie Qt_4_0 to settings and Qt_4_6 to documents; the current compiled version
    // also covers fields that newer versions write.
    const QList<QPair<const char*, int>> versions = {
        { "settings", QDataStream::Qt_4_0 }, { "documents", QDataStream::Qt_4_6 },
        { "current", QDataStream::Qt_DefaultCompiledVersion } };
    for (const auto& pen : pens) {
        for (const auto& version : versions)
            QTest::addRow("%s, %s", pen.first, version.first) << pen.second << version.second;
    }
}

void TestStreamCheck::walkEndsWhereQtEnds()
{
    QFETCH(QPen, pen);
    QFETCH(int, version);
    // The four bytes of "tail" show whether a walk stops early or reads too far: if Qt writes 40
    // bytes, the array is 44 long and the walk must stand at 40.
    const QByteArray bytes = written(pen, version) + "tail";

    QDataStream walk(bytes);
    walk.setVersion(version);
    QVERIFY(penFitsStream(walk));
    QCOMPARE(walk.device()->pos(), qint64(bytes.size() - 4));

    // Qt's reader and readCheckedPen each get their own stream over the same bytes, so both the
    // resulting pens and their end positions can be compared.
    QDataStream qtRead(bytes);
    qtRead.setVersion(version);
    QPen byQt;
    qtRead >> byQt;
    QDataStream checkedRead(bytes);
    checkedRead.setVersion(version);
    QPen checked;
    QVERIFY(readCheckedPen(checkedRead, checked));
    // Pictures read twice are two pictures: textures compare by their pixels.
    if (byQt.brush().style() == Qt::TexturePattern) {
        QCOMPARE(checked.brush().textureImage(), byQt.brush().textureImage());
        // Once the pixels match, taking Qt's brush lets the following comparison judge every other
        // field of the pen.
        checked.setBrush(byQt.brush());
    }
    QCOMPARE(checked, byQt);
    QCOMPARE(checkedRead.device()->pos(), qtRead.device()->pos());

    // No tail is added to the brush alone, so atEnd shows the walk reached its last byte.
    const QByteArray brushBytes = written(pen.brush(), version);
    QDataStream brushWalk(brushBytes);
    brushWalk.setVersion(version);
    QVERIFY(brushFitsStream(brushWalk));
    QVERIFY(brushWalk.atEnd());

    // Every length from empty to one byte short of the pen must be refused; a failure prints the
    // length that passed.
    for (int length = 0; length < bytes.size() - 4; ++length) {
        QDataStream prefix(bytes.left(length));
        prefix.setVersion(version);
        QVERIFY2(!penFitsStream(prefix), qPrintable(QString::number(length)));
    }
}

// For Qt_4_0 and Qt_4_6, four damaged pens each, giving eight rows: a dash count, a gradient stop
// count, a colour spec and a picture chunk length.
void TestStreamCheck::damagedCountsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("version");
    for (const int version : { int(QDataStream::Qt_4_0), int(QDataStream::Qt_4_6) }) {
        QByteArray dashes = written(JTTest::dashedPen(), version);
        JTTest::raiseDashCount(dashes);
        QTest::addRow("dash count, version %d", version) << dashes << version;
        QByteArray stops = written(penWithBrush(JTTest::gradientBrush()), version);
        JTTest::raiseStopCount(stops);
        QTest::addRow("gradient stop count, version %d", version) << stops << version;
        QByteArray colour = written(QPen(Qt::darkRed), version);
        JTTest::spoilColorSpec(colour, Qt::darkRed);
        QTest::addRow("colour type, version %d", version) << colour << version;
        QByteArray picture = written(penWithBrush(textureBrush()), version);
        // In a PNG chunk the four bytes before its type are a big-endian length, so setting the
        // top byte to 0x7f claims far more data than the picture holds.
        const int header = picture.indexOf("IHDR") - 4;
        picture[header] = '\x7f';
        QTest::addRow("picture chunk length, version %d", version) << picture << version;
    }
}

void TestStreamCheck::damagedCountsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, version);
    QDataStream in(bytes);
    in.setVersion(version);
    QPen pen(Qt::green);
    // A refused read must mark the stream corrupt and leave the green pen untouched, so a caller's
    // pen changes only when the read succeeds.
    QVERIFY(!readCheckedPen(in, pen));
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QCOMPARE(pen, QPen(Qt::green));
}

void TestStreamCheck::damagedJTPenLeavesThePen()
{
    JTPen dashed(JTTest::dashedPen());
    // The inner scope ends the writing stream before the bytes are edited and read back.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << dashed;
    }
    JTTest::raiseDashCount(bytes);

    QDataStream in(bytes);
    JTPen pen;
    in >> pen;
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    // The QPen part must equal a fresh JTPen, and widthText must keep "1pt", so the failed read
    // changes neither the pen nor its extra text.
    QCOMPARE(static_cast<const QPen&>(pen), static_cast<const QPen&>(JTPen()));
    QCOMPARE(pen.widthText(), QStringLiteral("1pt"));
}

void TestStreamCheck::fontWalkEndsWhereQtEnds_data()
{
    QTest::addColumn<int>("version");
    // Eight versions from Qt_4_0 up to the current compiled one; each is walked against the bytes
    // Qt writes for it.
    for (const int version : { QDataStream::Qt_4_0, QDataStream::Qt_4_3, QDataStream::Qt_4_4, QDataStream::Qt_4_5,
                               QDataStream::Qt_5_4, QDataStream::Qt_5_6, QDataStream::Qt_5_13,
                               QDataStream::Qt_DefaultCompiledVersion })
        QTest::addRow("version %d", version) << version;
}

// Every field that a version adds is walked; a font cut anywhere is refused.
void TestStreamCheck::fontWalkEndsWhereQtEnds()
{
    QFETCH(int, version);
    // A style name, absolute letter spacing and a second family give non-empty values to fields
    // that later versions write.
    QFont font(QStringLiteral("Times New Roman"), 12, QFont::Bold, true);
    font.setStyleName(QStringLiteral("Bold Italic"));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    font.setFamilies({ QStringLiteral("Times New Roman"), QStringLiteral("Cambria") });
    const QByteArray bytes = written(font, version) + "tail";

    QDataStream walk(bytes);
    walk.setVersion(version);
    QVERIFY(fontFitsStream(walk));
    // As with pens, the walk must stop exactly before the four tail bytes, and every shorter
    // prefix must fail.
    QCOMPARE(walk.device()->pos(), qint64(bytes.size() - 4));
    for (int length = 0; length < bytes.size() - 4; ++length) {
        QDataStream prefix(bytes.left(length));
        prefix.setVersion(version);
        QVERIFY2(!fontFitsStream(prefix), qPrintable(QString::number(length)));
    }
}

JT_TEST_MAIN(TestStreamCheck)
#include "tst_streamcheck.moc"
