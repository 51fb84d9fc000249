/*
 * Holds a pen's width three ways: points_ in points, widthText_ as text, and QPen's own width,
 * which is points_ / 72 × resolutionFactor_. Setters change points_ first and derive the others.
 * The stream operators carry all three and rebuild them when they disagree.
 */
#include "foundation/jtpen.h"

#include "foundation/jtc.h"
#include "foundation/jtlinearmeasure.h"
#include "foundation/jtstreamcheck.h"
#include "foundation/jtstreamlog.h"

#include <QDataStream>
#include <QDebug>
#include <cmath>

namespace {

// Reads a width text in points, as a bare number or with a length unit.
double pointsFromText(const QString& text)
{
    JTLinearMeasure measure;
    measure.unit = JTLinearMeasure::Points;
    measure.defaultUnit = JTLinearMeasure::Points;
    measure.Set(text);
    return measure.GetPointSize();
}

constexpr double NominalDpi = 72.0;

} // namespace

JTPen::JTPen()
{
    setWidth(QStringLiteral("1pt"));
}

JTPen::JTPen(const QPen& pen)
    : QPen(pen)
{
    // Scales with the resolutionFactor_ the object starts with, not 72, and does not round.
    points_ = QPen::widthF() * NominalDpi / resolutionFactor_;
    setStringFromWidth();
}

JTPen::JTPen(const QColor& color)
    : QPen(color)
{
    setPointSizeFromQPenSize();
}

JTPen::JTPen(Qt::PenStyle style)
    : QPen(style)
{
    setPointSizeFromQPenSize();
}

JTPen& JTPen::operator=(const QPen& pen)
{
    QPen::operator=(pen);
    setPointSizeFromQPenSize();
    return *this;
}

void JTPen::setWidthF(double points)
{
    points_ = points;
    applyPointsToQPen();
    setStringFromWidth();
}

void JTPen::setWidth(int points)
{
    setWidthF(double(points));
}

void JTPen::setWidthF(const QString& text)
{
    widthText_ = text;
    points_ = pointsFromText(text);
    // The error value of an unreadable number shows as a huge width.
    if (!(points_ <= 1e8))
        points_ = 0.25;
    applyPointsToQPen();
}

void JTPen::setWidth(const QString& text)
{
    setWidthF(text);
}

void JTPen::setPointSizeFromQPenSize()
{
    // At a factor of 72, QPen's width equals the points. It is then rounded to quarter points: a
    // QPen width of 1.3 gives round(5.2) = 5 × 0.25 = 1.25 points.
    resolutionFactor_ = NominalDpi;
    setPointsFromQPenRounded();
    setStringFromWidth();
}

void JTPen::setStringFromWidth()
{
    widthText_ = JTC(points_, -1) + QStringLiteral("pt");
}

bool JTPen::repairWidth()
{
    // Reports whether it changed anything. NaN becomes 1, a negative width 0, and one above
    // MaxPoints 2, each through setWidthF so that the QPen width and the text follow.
    if (std::isnan(points_))
        setWidthF(1.0);
    else if (points_ < 0)
        setWidthF(0.0);
    else if (points_ > MaxPoints)
        setWidthF(2.0);
    else
        return false;
    return true;
}

bool JTPen::dataValid() const
{
    return std::fabs(pointsFromText(widthText_) - points_) <= 0.00000001;
}

void JTPen::setPointsFromQPenRounded()
{
    points_ = std::round(QPen::widthF() * NominalDpi / resolutionFactor_ * 4) * 0.25;
}

void JTPen::applyPointsToQPen()
{
    QPen::setWidthF(points_ / NominalDpi * resolutionFactor_);
}

JTPenBrush::JTPenBrush()
    : fillBrush(QColor(QStringLiteral("lightgray")), Qt::SolidPattern)
{
}

QDataStream& operator<<(QDataStream& out, const JTPen& pen)
{
    return out << static_cast<const QPen&>(pen) << pen.widthF() << pen.widthText();
}

QDataStream& operator>>(QDataStream& in, JTPen& pen)
{
    QPen qpen;
    // A failed read returns before `pen` is touched.
    if (!readCheckedPen(in, qpen))
        return in;
    double points = 0;
    QString text;
    in >> points >> text;
    if (in.status() != QDataStream::Ok)
        return in;
    qCDebug(lcStreams) << "JTPen operator>>" << points << text;

    // The fields are set as read, at a factor of 72. An out-of-range width is then repaired.
    // Otherwise, text or a QPen width that disagrees with the points is rebuilt from them.
    static_cast<QPen&>(pen) = qpen;
    pen.resolutionFactor_ = NominalDpi;
    pen.points_ = points;
    pen.widthText_ = text;
    if (!pen.repairWidth() && (!pen.dataValid() || !std::isfinite(qpen.widthF()) || qpen.widthF() < 0))
        pen.setWidthF(points);
    return in;
}

QDataStream& operator<<(QDataStream& out, const JTPenBrush& pen)
{
    return out << static_cast<const JTPen&>(pen) << pen.fillBrush;
}

QDataStream& operator>>(QDataStream& in, JTPenBrush& pen)
{
    in >> static_cast<JTPen&>(pen);
    readCheckedBrush(in, pen.fillBrush);
    return in;
}
