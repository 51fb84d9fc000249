#pragma once

#include <QString>

// A drawing scale given as a ratio text ("1:100", "1/50") that turns lengths
// in HiMetric into real-world lengths in one of ten units:
// 1 mm, 2 cm, 3 pt, 4 inches ("), 5 none, 6 m, 7 km, 8 feet ('), 9 yd, 10 mi.
class JTGlobalScale
{
public:
    JTGlobalScale() = default;

    // Accepts "a:b" or "a/b" with both numbers non-zero: the factor becomes
    // b / a. Any other text changes nothing.
    void setScale(const QString& text);
    QString scale() const { return scaleText_; }
    double factor() const { return factor_; }

    // The real length as text (precision -1 meaning 2), with the unit text.
    QString scaled(double length, bool withUnit, int precision = -1) const;
    QString unitString() const;
    double unitConversion() const;
    double combinedConversionFactor() const { return factor_ * unitConversion(); }

    int unit = 1;

private:
    QString scaleText_;
    double factor_ = 1.0;
};
