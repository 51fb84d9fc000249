/*
 * Data-driven Qt Test of JTQuadratic: each row gives three points as x, y pairs for
 * SetThreePoints, the a, b and c expected in the public fields, and the value Fox gives at 3.
 */
#include "jttest.h"

#include "calc/jtquadratic.h"

class TestQuadratic : public QObject
{
    Q_OBJECT

private slots:
    void threePoints_data();
    void threePoints();
};

void TestQuadratic::threePoints_data()
{
    QTest::addColumn<QVector<double>>("points");
    QTest::addColumn<QVector<double>>("coefficients");
    QTest::addColumn<double>("at3");
    // The points (0,1), (1,2) and (2,5) lie on x²+1, so a=1, b=0, c=1, and at 3 the value is
    // 9+0+1=10.
    QTest::newRow("parabola") << QVector<double>{0, 1, 1, 2, 2, 5} << QVector<double>{1, 0, 1} << 10.0;
    QTest::newRow("on a line") << QVector<double>{0, 0, 1, 1, 2, 2} << QVector<double>{0, 1, 0} << 3.0;
    // Rows whose x values repeat expect all three coefficients zero and 0 at 3.
    QTest::newRow("shared x") << QVector<double>{1, 0, 1, 5, 2, 2} << QVector<double>{0, 0, 0} << 0.0;
    QTest::newRow("first two share x") << QVector<double>{1, 0, 1, 5, 1, 2} << QVector<double>{0, 0, 0} << 0.0;
}

void TestQuadratic::threePoints()
{
    QFETCH(QVector<double>, points);
    QFETCH(QVector<double>, coefficients);
    QFETCH(double, at3);
    JTQuadratic q;
    q.SetThreePoints(points[0], points[1], points[2], points[3], points[4], points[5]);
    QCOMPARE(q.a, coefficients[0]);
    QCOMPARE(q.b, coefficients[1]);
    QCOMPARE(q.c, coefficients[2]);
    QCOMPARE(q.Fox(3), at3);
}

JT_TEST_MAIN(TestQuadratic)
#include "tst_quadratic.moc"
