#pragma once

#include <QBrush>
#include <QPen>
#include <QString>

class QDataStream;

// A QPen that also keeps its width in typographic points and the text in
// which that width was given ("1pt", "0.5mm", any length JTLinearMeasure
// reads). The QPen width in device units equals the points at 72 dpi.
class JTPen : public QPen
{
public:
    // 1 point, text "1pt".
    JTPen();
    // Takes the QPen's width as the points, unrounded.
    JTPen(const QPen& pen);
    // Solid pen of the colour, or pen of the style; the points are the QPen's
    // width rounded to a quarter point.
    JTPen(const QColor& color);
    JTPen(Qt::PenStyle style);

    JTPen(const JTPen&) = default;
    JTPen& operator=(const JTPen&) = default;
    // Keeps the QPen as given; the points are its width rounded to a quarter
    // point and the text is rebuilt from them.
    JTPen& operator=(const QPen& pen);

    // The width in points.
    double widthF() const { return points_; }
    // Sets the points; the QPen width follows and the text is rebuilt.
    void setWidthF(double points);
    void setWidth(int points);
    // Reads the width from a length text (a bare number means points) and
    // keeps the text as given; an unreadable text gives 0.25 points.
    void setWidthF(const QString& text);
    void setWidth(const QString& text);

    QString widthText() const { return widthText_; }
    double resolutionFactor() const { return resolutionFactor_; }

    // Points = the QPen width rounded to a quarter point; text rebuilt.
    void setPointSizeFromQPenSize();
    // Text = the points followed by "pt".
    void setStringFromWidth();
    // Whether the width text reads as the stored points.
    bool dataValid() const;
    // Repairs a width that no stored pen may have: one that is not a number
    // becomes 1 point, a negative one 0 points and one above MaxPoints 2
    // points. Answers whether the width was repaired.
    bool repairWidth();

    // The widest pen a document or the settings may hold, in points.
    static constexpr double MaxPoints = 25.0;

private:
    friend QDataStream& operator>>(QDataStream& in, JTPen& pen);

    void setPointsFromQPenRounded();
    void applyPointsToQPen();

    QString widthText_;
    double points_ = 1;
    double resolutionFactor_ = 72.0;
};

// A pen with a fill brush (light grey, solid, by default).
class JTPenBrush : public JTPen
{
public:
    JTPenBrush();

    QBrush fillBrush;
};

// Document form: the QPen, the points (double) and the width text. The reader
// repairs the width (repairWidth), and a width text that does not give the
// points is rebuilt from them. A QPen whose counts do not fit in the bytes
// left marks the stream ReadCorruptData; on a stream error the pen is left as
// it was.
QDataStream& operator<<(QDataStream& out, const JTPen& pen);
QDataStream& operator>>(QDataStream& in, JTPen& pen);
// The pen part as above, then the brush.
QDataStream& operator<<(QDataStream& out, const JTPenBrush& pen);
QDataStream& operator>>(QDataStream& in, JTPenBrush& pen);
