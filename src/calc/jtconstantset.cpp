/*
 * Keeps the constants and variables that equations refer to, each value held as text so exact
 * fractions survive stepping, and animates one of them on a timer. A JTConstantSet owns seven
 * JTConstant and seven JTVariable objects; each constant reads its set's steps to size its range,
 * and stepStr builds each step's exact text through JTEExtendedFraction. setAnimate or
 * startAnimation chooses a member by name, every timer tick animateTimer moves the step and
 * rewrites that member's value, and stopAnimation puts a constant back to its saved text. Loading
 * picks a reader by LoadingVersion: V5 reads tagged records, V4 and V3 older layouts through
 * readOld.
 */
#include "calc/jtconstantset.h"

#include "calc/jtcalclog.h"
#include "calc/jteextendedfraction.h"
#include "foundation/jtc.h"
#include "foundation/jtglobals.h"
#include "foundation/jtoldencoding.h"
#include "model/jtequation6.h"

#include <QDataStream>
#include <cmath>

namespace {

const QString ConstantTag = QStringLiteral("JTConstant2");
const QString OldConstantTag = QStringLiteral("JTConstant");
const QString SetTag = QStringLiteral("JTConstantSet");
// List order is index order: the index of animatedName here gives animatedConstantIndex, "v" is
// the last entry (ConstantCount - 1) and only the first StoredConstants entries are written to
// documents.
const QStringList ConstantNames = {"a", "b", "c", "d", "m", "k", "v"};
const QStringList VariableNames = {"x", "y", "z", "r", "t", "th", "ph"};
// The constants that documents and the substitution use: a, b, c, d and m.
constexpr int StoredConstants = 5;
// The constant "v" counts whole steps from 0 to this.
constexpr int VSteps = 36;

// The exact text of a fraction made from the text (time mode off, 24-hour form).
JTEExtendedFraction fractionOf(const QString& text)
{
    JTEExtendedFraction fraction;
    fraction.text = text;
    return fraction;
}

} // namespace

JTConstant::JTConstant(JTConstantSet* set) : set(set) {}

JTConstant& JTConstant::operator=(const JTConstant& other)
{
    deltaText = other.deltaText;
    valueText = other.valueText;
    substitute = other.substitute;
    activeFlag = other.activeFlag;
    set = other.set;
    return *this;
}

double JTConstant::value() const
{
    return JTC(valueText, true);
}

double JTConstant::delta() const
{
    return JTC(deltaText, true);
}

double JTConstant::savedValue() const
{
    return JTC(savedText, true);
}

void JTConstant::setValue(double value)
{
    // Writing both texts moves the animation's centre and its restore point along with the value.
    valueText = savedText = JTC(value, -1);
}

void JTConstant::setDelta(double delta)
{
    deltaText = JTC(delta, -1);
}

void JTConstant::adjustValue(const QString& text)
{
    valueText = text;
}

void JTConstant::adjustValue(double value)
{
    valueText = JTC(value, -1);
}

double JTConstant::low() const
{
    // Example: saved value 2, delta 0.5 and the set's steps 5 give low -0.5 and high 4.5.
    return set ? savedValue() - set->steps * delta() : 0;
}

double JTConstant::high() const
{
    return set ? savedValue() + set->steps * delta() : 0;
}

QString JTConstant::stepStr(int n) const
{
    // Example: saved "1/3", delta "1/6", n 2: the step becomes "1/3", the sum 6/9 reduces to
    // "2/3". A text that is not a number leaves the result empty.
    JTEExtendedFraction saved = fractionOf(savedText);
    JTEExtendedFraction step = fractionOf(deltaText);
    step.ScalarMultiple(n, nullptr);
    saved.Add(step.Get());
    return saved.Get();
}

QString JTConstant::lowStr() const
{
    return set ? stepStr(-set->steps) : QString();
}

QString JTConstant::highStr() const
{
    return set ? stepStr(set->steps) : QString();
}

bool JTConstant::saveTo(QDataStream& stream) const
{
    // loadFromV5 reads the fields back in this same order: delta, value, saved, substitute,
    // active, name.
    stream << ConstantTag << deltaText << valueText << savedText << substitute << activeFlag << name;
    return true;
}

bool JTConstant::loadFromV5(QDataStream& stream)
{
    // False sends operator>> on to the older readers.
    if (LoadingVersion < 5)
        return false;
    QString tag;
    stream >> tag;
    QString delta, value, saved, readName;
    bool readSubstitute = false;
    bool readActive = false;
    if (tag == ConstantTag) {
        stream >> delta >> value >> saved;
    } else if (tag == OldConstantTag) {
        double numbers[3] = {0, 0, 0};
        stream >> numbers[0] >> numbers[1] >> numbers[2];
        delta = JTC(numbers[0], -1);
        value = JTC(numbers[1], -1);
        saved = JTC(numbers[2], -1);
    } else {
        // An unknown tag consumes only the tag and leaves the constant unchanged; true stops any
        // fallback.
        return true;
    }
    stream >> readSubstitute >> readActive >> readName;
    // A damaged record leaves the constant as it was.
    if (stream.status() != QDataStream::Ok)
        return true;
    // Fields are assigned only after the whole record has read, so a short record changes nothing.
    deltaText = delta;
    valueText = value;
    savedText = saved;
    substitute = readSubstitute;
    activeFlag = readActive;
    name = readName;
    return true;
}

bool JTConstant::loadFromV4(QDataStream& stream)
{
    // A version 4 record holds two discarded doubles, then the delta and value texts; the saved
    // text stays.
    if (LoadingVersion != 4)
        return false;
    double ignored = 0;
    readOld(stream, ignored);
    readOld(stream, ignored);
    QString delta, value;
    readOld(stream, delta);
    readOld(stream, value);
    if (stream.status() == QDataStream::Ok) {
        deltaText = delta;
        valueText = value;
    }
    return true;
}

bool JTConstant::loadFromV3(QDataStream& stream)
{
    // A version 3 record is read only to move the stream past it: an int, two flags and five
    // triples of text, double and flag, none kept.
    if (LoadingVersion != 3)
        return false;
    int number = 0;
    bool flag = false;
    QString text;
    double value = 0;
    readOld(stream, number);
    readOld(stream, flag);
    readOld(stream, flag);
    for (int i = 0; i < 5; ++i) {
        readOld(stream, text);
        readOld(stream, value);
        readOld(stream, flag);
    }
    return true;
}

QDataStream& operator>>(QDataStream& stream, JTConstant& constant)
{
    // loadFromV5 refuses only below version 5; then version 4 goes to loadFromV4 and every other
    // version to loadFromV3, which reads nothing unless the version is 3.
    if (!constant.loadFromV5(stream)) {
        if (LoadingVersion == 4)
            constant.loadFromV4(stream);
        else
            constant.loadFromV3(stream);
    }
    return stream;
}

double JTVariable::value() const
{
    return JTC(valueText, true);
}

void JTVariable::set(const QString& text)
{
    qCDebug(lcCalc) << "set variable to string " << text;
    valueText = text;
}

void JTVariable::set(double value)
{
    qCDebug(lcCalc) << "set variable to double " << value;
    valueText = JTC(value, -1);
}

void JTVariable::setFromSliderPos(int position)
{
    // Example: position 8, increment 0.25, minimum -10 gives -8.
    valueText = JTC(position * increment + min, -1);
}

void JTVariable::setMinMaxInc(double newMin, double newMax, double newIncrement)
{
    if (newIncrement == 0)
        return;
    increment = newIncrement;
    // floor rounds towards minus infinity: minimum -10.1 with increment 0.25 becomes -10.25,
    // maximum 9.9 becomes 9.75.
    min = std::floor(newMin / increment) * increment;
    max = std::floor(newMax / increment) * increment;
}

void JTVariable::autoIncrement(bool bounce)
{
    // Example with bounce, maximum 10, increment 0.25: 9.75 rises to 10; the next step's 10.25 is
    // past the maximum, so the value turns to 9.75 and falls until it would pass the minimum, then
    // restarts one increment above it.
    double d = value();
    if (bounce && goingDown) {
        d -= increment;
        if (d < min) {
            d = min + increment;
            goingDown = false;
        }
    } else {
        // Without bounce the direction is forced upward, so a later bounce run starts by rising.
        if (!bounce)
            goingDown = false;
        d += increment;
        if (d > max) {
            if (bounce) {
                d = max - increment;
                goingDown = true;
            } else {
                d = min;
            }
        }
    }
    set(d);
}

JTConstantSet::JTConstantSet()
{
    for (int i = 0; i < ConstantCount; ++i) {
        // Each constant keeps a pointer back to this set to read its steps.
        constants[i] = new JTConstant(this);
        constants[i]->name = ConstantNames.at(i);
    }
    // "v" starts at VSteps, the top of its own count.
    constants[ConstantCount - 1]->setValue(VSteps);
    for (int i = 0; i < VariableCount; ++i) {
        variables[i] = new JTVariable;
        variables[i]->name = VariableNames.at(i);
    }
    connect(&timer, &QTimer::timeout, this, &JTConstantSet::animateTimer);
}

JTConstantSet::~JTConstantSet()
{
    qDeleteAll(constants);
    qDeleteAll(variables);
}

void JTConstantSet::startAnimation(const QString& name)
{
    // Stopping first restores any constant already animated, so only one member moves at a time.
    stopAnimation();
    animatedName = name;
    step = 0;
    // Step 0 is the saved value; the first tick moves to step 1.
    timer.start(timerSpeed());
    animating = true;
}

void JTConstantSet::setAnimate(const QString& name)
{
    // Asking for the member already animated toggles the animation off.
    if (name == animatedName) {
        stopAnimation();
        return;
    }
    startAnimation(name);
    family = -1;
}

void JTConstantSet::stopAnimation()
{
    if (animating) {
        const int index = animatedConstantIndex();
        // Only a constant is restored; an animated variable keeps the value it reached.
        if (index >= 0)
            constants[index]->valueText = constants[index]->savedText;
        timer.stop();
    }
    // A name in neither list makes both index lookups return -1.
    animatedName = QString(QChar(0x00FF));
    animating = false;
}

int JTConstantSet::animatedConstantIndex() const
{
    return ConstantNames.indexOf(animatedName);
}

int JTConstantSet::animatedVariableIndex() const
{
    return VariableNames.indexOf(animatedName);
}

void JTConstantSet::setSpeed(int newSpeed)
{
    speed = newSpeed;
    // A running timer is restarted so the new interval takes effect at once.
    if (timer.isActive()) {
        timer.stop();
        timer.start(timerSpeed());
    }
}

int JTConstantSet::timerSpeed() const
{
    static const int intervals[] = {750, 500, 375, 250, 175, 100, 50, 25};
    // Speeds 1 to 8 run from slowest to fastest; any other speed gets 250 ms, as speed 4 does.
    return speed >= 1 && speed <= 8 ? intervals[speed - 1] : 250;
}

void JTConstantSet::setFamily(int newFamily)
{
    // -1 means no family.
    if (newFamily < -1 || newFamily >= ConstantCount)
        return;
    if (newFamily == family) {
        family = -1;
        return;
    }
    family = newFamily;
    // Stopping the animation leaves the family as the only choice rangeString can show.
    stopAnimation();
}

QString JTConstantSet::rangeString() const
{
    // Example: constant a with saved "1", delta "1" and steps 5 gives "a [-4 , 6 ] ".
    const int index = std::max(animatedConstantIndex(), family);
    if (index < 0)
        return tr("No Constant Selected");
    const JTConstant* constant = constants[index];
    return constant->name + QLatin1String(" [") + constant->lowStr() + QLatin1String(" , ") + constant->highStr()
           + QLatin1String(" ] ");
}

bool JTConstantSet::saveTo(QDataStream& stream) const
{
    // Only a, b, c, d and m are written; k and v are not stored.
    stream << SetTag;
    for (int i = 0; i < StoredConstants; ++i)
        constants[i]->saveTo(stream);
    // loadFromV5 reads these fields in this same order.
    stream << step << reversed << spareNumber << speed << steps << bounce << spareFlag << family << animatedName;
    return true;
}

bool JTConstantSet::loadFromV5(QDataStream& stream)
{
    if (LoadingVersion < 5)
        return false;
    QString tag;
    stream >> tag;
    // Each constant is read through operator>>, which picks its own reader by version.
    for (int i = 0; i < StoredConstants; ++i)
        stream >> *constants[i];
    int readStep = 0, readSpeed = 0, readSteps = 0, readFamily = 0;
    bool readReversed = false, readBounce = false, readFlag = false;
    double readNumber = 0;
    QString readName;
    stream >> readStep >> readReversed >> readNumber >> readSpeed >> readSteps >> readBounce >> readFlag
        >> readFamily >> readName;
    // On a damaged trailer the constants already read stay loaded while the set's own fields keep
    // their values.
    if (stream.status() != QDataStream::Ok)
        return true;
    step = readStep;
    reversed = readReversed;
    spareNumber = readNumber;
    speed = readSpeed;
    steps = readSteps;
    bounce = readBounce;
    spareFlag = readFlag;
    // A family that names no constant is ignored.
    if (readFamily >= -1 && readFamily < ConstantCount)
        family = readFamily;
    animatedName = readName;
    return true;
}

bool JTConstantSet::loadFromV4(QDataStream& stream)
{
    if (LoadingVersion != 4)
        return false;
    // Records of versions 3 and 4 hold the five stored constants and nothing of the set.
    for (int i = 0; i < StoredConstants; ++i)
        stream >> *constants[i];
    return true;
}

bool JTConstantSet::loadFromV3(QDataStream& stream)
{
    if (LoadingVersion != 3)
        return false;
    for (int i = 0; i < StoredConstants; ++i)
        stream >> *constants[i];
    return true;
}

void JTConstantSet::animateTimer()
{
    // Each tick moves the step one place in the current direction.
    step += reversed ? -1 : 1;
    const int constant = animatedConstantIndex();
    // A constant other than v takes the saved value plus step deltas, with step kept between
    // -steps and steps.
    if (constant >= 0 && constant != ConstantCount - 1) {
        constants[constant]->valueText = constants[constant]->stepStr(step);
        if (step >= steps) {
            if (bounce) {
                reversed = true;
            } else {
                // Without bounce the step wraps to one below the bottom, so the next tick lands on
                // -steps; with steps 5, reaching 5 sets -6 and the next tick shows -5.
                step = -steps - 1;
                reversed = false;
            }
        } else if (step <= -steps) {
            reversed = false;
        }
    } else if (constant == ConstantCount - 1) {
        constants[constant]->adjustValue(double(step));
        if (step >= VSteps) {
            if (bounce) {
                reversed = true;
            } else {
                step = 0;
                reversed = false;
            }
        } else if (step <= 0) {
            reversed = false;
        }
    }
    // A variable moves by its own increment and bounds; the step counter plays no part for it.
    const int variable = animatedVariableIndex();
    if (variable >= 0)
        variables[variable]->autoIncrement(bounce);
    // The name tells listeners which value changed.
    emit animateTick(animatedName);
}

void JTConstantSet::updateConstant() {}

QString Substitute(const QString& text, JTConstantSet* set, EquationProducts product)
{
    if (!set)
        return text;
    // The options follow the product, with quoted text detected, before the text is parsed and the
    // set's values substituted in its tree.
    JTEOptions options;
    options.Initialise(product);
    options.DetectQuotedText = true;
    JTEquation6 equation;
    equation.Set(text, options);
    equation.root.Substitute(set, &equation.factory);
    return equation.GetDisplayString(false, true);
}
