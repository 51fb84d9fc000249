/*
 * Tests the 2D and 3D geometry helpers: angle classification and rounding, segment crossing,
 * cyclic polygon indexing, Heron's area, projection, distance, rectangle inflation, clipping a
 * line to a rectangle, axis rotations, QDataStream round trips and the refusal of unusable ellipse
 * boxes. Each _data function fills a row table that the test of the same name reads with QFETCH.
 */
#include "jttest.h"

#include "foundation/jtgeometry.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cmath>

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void classifyAngle_data();
    void classifyAngle();
    void segmentsCross_data();
    void segmentsCross();
    void roundAngle_data();
    void roundAngle();
    void ringIndexesCyclically();
    void heronsArea();
    void projectionAndDistance();
    void constrainedAddClipsToRectangle();
    void rotationAboutAnAxis();
    void streamRoundTrip();
    void safeDrawEllipseRefusesInsaneBoxes_data();
    void safeDrawEllipseRefusesInsaneBoxes();
};

void TestGeometry::classifyAngle_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("expected");
    QTest::newRow("null") << 0.0 << 0.0 << 0;
    QTest::newRow("right") << 3.0 << 1.0 << 1;
    QTest::newRow("left") << -3.0 << 1.0 << 2;
    QTest::newRow("up") << 1.0 << -3.0 << 3;
    QTest::newRow("down") << 1.0 << 3.0 << 4;
    // A zero vector gives 0; when |x| > |y| the code is 1 for right or 2 for left, otherwise 3 for
    // up (negative y) or 4 for down, so (2, 2) counts as vertical and gives 4.
    QTest::newRow("diagonal counts as vertical") << 2.0 << 2.0 << 4;
}

void TestGeometry::classifyAngle()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, expected);
    QCOMPARE(JTVector(x, y).ClassifyAngle(), expected);
}

void TestGeometry::segmentsCross_data()
{
    QTest::addColumn<QLineF>("a");
    QTest::addColumn<QLineF>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("diagonals of a square") << QLineF(0, 0, 2, 2) << QLineF(0, 2, 2, 0) << true;
    QTest::newRow("parallel") << QLineF(0, 0, 1, 0) << QLineF(0, 1, 1, 1) << false;
    // Touching at an end point counts as crossing.
    QTest::newRow("shared end") << QLineF(0, 0, 1, 0) << QLineF(1, 0, 5, 7) << true;
    // The lines y = x and x + y = 3 meet at (1.5, 1.5), past the end of both segments.
    QTest::newRow("would cross beyond the end") << QLineF(0, 0, 1, 1) << QLineF(3, 0, 2, 1) << false;
}

void TestGeometry::segmentsCross()
{
    QFETCH(QLineF, a);
    QFETCH(QLineF, b);
    QFETCH(bool, expected);
    const auto p = [](QPointF q) { return JTPoint(q.x(), q.y()); };
    QCOMPARE(LineSegmentsCross(p(a.p1()), p(a.p2()), p(b.p1()), p(b.p2())), expected);
}

void TestGeometry::roundAngle_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("expectedX");
    QTest::addColumn<double>("expectedY");
    // (1, -0.9) has length sqrt(1.81); rounded to 45 degrees it keeps that length, split equally
    // between the axes as length / sqrt(2).
    const double half = std::sqrt(1.81) / std::sqrt(2.0);
    QTest::newRow("to 45 degrees") << 1.0 << -0.9 << 45 << half << -half;
    QTest::newRow("null stays null") << 0.0 << 0.0 << 45 << 0.0 << 0.0;
    // (0.1, 2) rounded to 90 degrees points straight down and keeps its length sqrt(4.01).
    QTest::newRow("to straight down") << 0.1 << 2.0 << 90 << 0.0 << std::sqrt(4.01);
}

void TestGeometry::roundAngle()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, step);
    QFETCH(double, expectedX);
    QFETCH(double, expectedY);
    JTVector v(x, y);
    v.roundAngle(step);
    QVERIFY2(std::fabs(v.x - expectedX) < 1e-9 && std::fabs(v.y - expectedY) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2)").arg(v.x).arg(v.y)));
}

void TestGeometry::ringIndexesCyclically()
{
    JTPolygon polygon;
    // An empty polygon gives a null point for any index.
    QCOMPARE(polygon.ring(3), QPointF());
    polygon.points = {QPointF(1, 1), QPointF(2, 2), QPointF(3, 3)};
    QCOMPARE(polygon.ring(-1), QPointF(3, 3));
    QCOMPARE(polygon.ring(4), QPointF(2, 2));
    // Indexes wrap modulo the point count, negatives included: -1 and -7 map to 2, and 4 maps to
    // 1.
    QCOMPARE(polygon.ring(-7), QPointF(3, 3));
}

void TestGeometry::heronsArea()
{
    // s = 6 and 6·3·2·1 = 36, so the area is 6.
    QCOMPARE(HeronsAreaTriangle(3, 4, 5), 6.0);
    // Sides 1, 1 and 5 make no triangle: s = 3.5 and 3.5·2.5·2.5·(-1.5) is negative, so the root
    // is NaN.
    QVERIFY(std::isnan(HeronsAreaTriangle(1, 1, 5)));
}

void TestGeometry::projectionAndDistance()
{
    // The foot (1, 1) is the point of the line y = x nearest to (0, 2).
    const JTPoint foot = ProjectPointToLine(JTPoint(0, 2), 1, 0);
    QCOMPARE(foot.x, 1.0);
    QCOMPARE(foot.y, 1.0);
    QCOMPARE(DistanceBetweenPoints(JTPoint(0, 0), JTPoint(3, 4)), 5.0);
    QRect r(10, 10, 5, 5);
    inflateRect(r, 2);
    // Each side moves out by 2, so the origin goes from 10 to 8 and the size from 5 to 9.
    QCOMPARE(r, QRect(8, 8, 9, 9));
}

void TestGeometry::constrainedAddClipsToRectangle()
{
    // The line through the centre of a square along its diagonal runs
    // corner to corner.
    const QLineF line = JTVector(1, 1).ConstrainedAdd(JTPoint(50, 50), QRect(0, 0, 101, 101));
    QCOMPARE(line, QLineF(100, 100, 0, 0));
    QCOMPARE(JTVector(0, 1).ConstrainedAdd(JTPoint(5, 6), QRect(0, 0, 10, 10)), QLineF(5, 6, 5, 6));
}

void TestGeometry::rotationAboutAnAxis()
{
    JTVector3D byAxis(1, 0, 0);
    // The axis has length 2, so it need not be a unit vector; turning about +z by π/2 matches
    // rotateZ by -π/2 and takes (1, 0, 0) to y = -1.
    byAxis.rotate(JTVector3D(0, 0, 2), M_PI / 2);
    JTVector3D byZ(1, 0, 0);
    byZ.rotateZ(-M_PI / 2);
    QVERIFY(std::fabs(byAxis.x - byZ.x) < 1e-12 && std::fabs(byAxis.y - byZ.y) < 1e-12);
    QVERIFY(std::fabs(byAxis.y + 1) < 1e-12);

    JTVector3D v(0, 1, 0);
    v.rotateX(M_PI / 2);
    QVERIFY(std::fabs(v.z - 1) < 1e-12 && std::fabs(v.y) < 1e-12);
}

void TestGeometry::streamRoundTrip()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << JTPoint(1.5, -2) << JTVector(3, 4) << JTPoint3D(1, 2, 3) << JTVector3D(-1, -2, -3);
    }
    // Ten doubles of 8 bytes each: two for each 2D type and three for each 3D type.
    QCOMPARE(bytes.size(), 10 * 8);
    QDataStream in(bytes);
    JTPoint p;
    JTVector v;
    JTPoint3D p3;
    JTVector3D v3;
    in >> p >> v >> p3 >> v3;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(p.y, -2.0);
    QCOMPARE(v.x, 3.0);
    QCOMPARE(p3.z, 3.0);
    QCOMPARE(v3.y, -2.0);
}

void TestGeometry::safeDrawEllipseRefusesInsaneBoxes_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("sane") << QRect(2, 2, 10, 10) << true;
    QTest::newRow("zero width") << QRect(2, 2, 0, 10) << false;
    // A coordinate of 1000001 is refused, and so are a zero width and a negative coordinate.
    QTest::newRow("coordinate beyond the limit") << QRect(1000001, 2, 10, 10) << false;
    QTest::newRow("negative coordinate") << QRect(-1, 2, 10, 10) << false;
}

void TestGeometry::safeDrawEllipseRefusesInsaneBoxes()
{
    QFETCH(QRect, box);
    QFETCH(bool, drawn);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setBrush(Qt::black);
        safeDrawEllipse(&painter, box.x(), box.y(), box.width(), box.height());
    }
    // (7, 7) is the centre of the sane box, so only an ellipse that was drawn turns it from white.
    QCOMPARE(image.pixel(7, 7) != qRgb(255, 255, 255), drawn);
}

JT_TEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
