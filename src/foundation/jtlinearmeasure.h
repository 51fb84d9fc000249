#pragma once

#include <QString>

// A length in hundredths of a millimetre (HiMetric) with the unit in which it
// is shown and the unit assumed for a text that names none. Texts such as
// "12", "12pt", "4.2mm", "2cm", "0.5in" or 1 followed by '"' are read.
class JTLinearMeasure
{
public:
    static constexpr int Millimetres = 1;
    static constexpr int Centimetres = 2;
    static constexpr int Points = 3;
    static constexpr int Inches = 4;
    // HiMetric per point, as the stored documents and settings expect it.
    static constexpr double HiMetricPerPoint = 35.2777777777;

    JTLinearMeasure() = default;

    // Reads the text: sets `unit` from its unit word (or to `defaultUnit`)
    // and `hiMetric` from its number; an unreadable number gives the error
    // value of JTC, so callers see a huge length.
    void Set(const QString& text);
    // Sets the length from a number in `unit`.
    void Set(double number);
    double UnitToHiMetric(double number) const;

    double GetHiMetric() const { return hiMetric; }
    // Reads the text and returns its length, leaving `unit` at `defaultUnit`.
    double GetHiMetric(const QString& text);
    double GetPointSize() const { return hiMetric / HiMetricPerPoint; }

    // The length in `unit` (0 for an unknown unit).
    double Measurement() const;
    double HiMetricToUnit() const { return Measurement(); }
    // "mm", "cm", "pt" or '"'; empty for an unknown unit.
    QString Unit() const;

    // The length as text in `unit`; precision -1 takes the unit's default
    // (2 for mm, 3 for cm, 2 for pt, 3 for inches).
    QString MeasurementString(bool withUnit, int precision = -1) const;
    QString MeasurementString(const QString& text, bool withUnit, int precision = -1);
    QString MeasurementStringFromHimetric(double himetric, bool withUnit, int precision = -1);

    // An example length in `unit`, such as "25mm".
    QString GetStandardMeasurement() const;

    double hiMetric = 0;
    int unit = Millimetres;
    int defaultUnit = Millimetres;
};
