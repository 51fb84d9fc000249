#pragma once

#include <QString>

// Based on int so that a number naming no unit (kept and shown as unknown)
// is still a value of the type.
enum JTAngleMeasureUnit : int { JTAngleDegrees = 0, JTAngleRadians = 1, JTAngleGradians = 2 };

// An angle in radians with the unit in which it is shown and in which
// numbers are set.
class JTAngleMeasure
{
public:
    static constexpr double DegreesPerRadian = 57.29577951;
    static constexpr double GradiansPerRadian = 63.66197724;

    JTAngleMeasure() = default;

    // Sets the angle from a number in `unit`.
    void Set(double number);
    double UnitToRadian(double number) const;
    void SetRadian(double radians) { radians_ = radians; }
    // Keeps only digits, '-', ',' and '.' of the text and reads them as a
    // number in `unit` ("45°" reads as 45).
    void Set(const QString& text);

    double GetRadian() const { return radians_; }
    double GetDegree() const { return radians_ * DegreesPerRadian; }

    // The angle in `unit` (0 for an unknown unit).
    double Measurement() const;
    double RadianToUnit() const { return Measurement(); }
    // The degree sign, "r" or "g"; empty for an unknown unit.
    QString Unit() const;
    QString MeasurementString(int precision = -1) const;
    // The angle in `unit` in Qt's general number format; empty for an
    // unknown unit.
    QString RadianToUnitString() const;
    // An example angle in `unit`, such as "pi/4".
    QString GetStandardAngle() const;

    JTAngleMeasureUnit unit = JTAngleDegrees;

private:
    double radians_ = 0;
};
