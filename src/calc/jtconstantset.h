#pragma once

#include "options/jteoptions.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>

class JTConstantSet;
class QDataStream;

// A named constant whose value is held as exact text and can be stepped
// through a range around its saved value.
class JTConstant : public QObject
{
    Q_OBJECT

public:
    explicit JTConstant(JTConstantSet* set);
    // Takes the other constant's value, delta, flags and set; keeps its own
    // saved value and name.
    JTConstant& operator=(const JTConstant& other);

    // The texts read as numbers; JTErrorValue when a text does not read.
    double value() const;
    double delta() const;
    double savedValue() const;
    bool active() const { return activeFlag; }

    // The value and the saved value.
    void setValue(double value);
    void setDelta(double delta);
    // The value only; the saved value stays.
    void adjustValue(const QString& text);
    void adjustValue(double value);

    // The ends of the range: the saved value minus and plus the set's steps
    // times the delta; 0 without a set.
    double low() const;
    double high() const;
    // The exact text of the saved value plus n deltas.
    QString stepStr(int n) const;
    QString lowStr() const;
    QString highStr() const;

    bool saveTo(QDataStream& stream) const;
    bool loadFromV5(QDataStream& stream);
    bool loadFromV4(QDataStream& stream);
    bool loadFromV3(QDataStream& stream);

    QString valueText = QStringLiteral("1");
    QString deltaText = QStringLiteral("1");
    QString savedText = QStringLiteral("1");
    // Whether the constant substitution puts the value in for the letter.
    bool substitute = true;
    JTConstantSet* set;
    QString name;

signals:
    void animationTick();

private:
    bool activeFlag = false;
};

QDataStream& operator>>(QDataStream& stream, JTConstant& constant);

// A named variable that steps between a minimum and a maximum.
class JTVariable : public QObject
{
    Q_OBJECT

public:
    double value() const;
    void set(const QString& text);
    void set(double value);
    void setFromSliderPos(int position);
    // The bounds become multiples of the increment; an increment of 0
    // changes nothing.
    void setMinMaxInc(double min, double max, double increment);
    // One step of the variable's animation: it rises to the maximum, then
    // falls back (with bounce) or starts again at the minimum.
    void autoIncrement(bool bounce);

    QString valueText = QStringLiteral("0");
    double min = -10;
    double max = 10;
    double increment = 0.25;
    QString name;
    bool goingDown = false;
};

// Seven named constants a, b, c, d, m, k and v and seven variables x, y, z,
// r, t, th and ph, one of which can be animated on a timer.
class JTConstantSet : public QObject
{
    Q_OBJECT

public:
    static constexpr int ConstantCount = 7;
    static constexpr int VariableCount = 7;

    JTConstantSet();
    ~JTConstantSet() override;

    void startAnimation(const QString& name);
    // Stops the animation of that name, or starts it and clears the family.
    void setAnimate(const QString& name);
    void stopAnimation();
    int animatedConstantIndex() const;
    int animatedVariableIndex() const;
    void setSpeed(int speed);
    int timerSpeed() const;
    // Chooses the constant shown by rangeString without animating it; the
    // same family again clears the choice. An index that names no constant
    // is ignored.
    void setFamily(int family);
    QString rangeString() const;

    bool saveTo(QDataStream& stream) const;
    bool loadFromV5(QDataStream& stream);
    bool loadFromV4(QDataStream& stream);
    bool loadFromV3(QDataStream& stream);

    std::array<JTConstant*, ConstantCount> constants;
    std::array<JTVariable*, VariableCount> variables;
    QTimer timer;
    int step = 0;
    bool reversed = false;
    bool animating = false;
    int speed = 4;
    int steps = 5;
    bool bounce = true;
    int family = -1;
    QString animatedName = QString(QChar(0xFFFF));

signals:
    void animateTick(const QString& name);

public slots:
    void animateTimer();
    void updateConstant();

private:
    // Read and written with the set, used by nothing else.
    double spareNumber = 0.5;
    bool spareFlag = true;
};

// The equation text with the values of the set's constants a, b, c, d and m
// put in for their letters, written as display text; the text unchanged
// without a set.
QString Substitute(const QString& text, JTConstantSet* set, EquationProducts product);
