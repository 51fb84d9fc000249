/*
 * Wraps the plain option fields with construction, copying and comparison rules. ChangeToggle
 * belongs to each object: a copy starts it false and an assignment keeps the target's own value.
 * Initialise resets every field to the defaults but keeps the toggle and the seven logic strings,
 * and it takes the decimal point and list separator from the locale.
 */
#include "options/jteoptions.h"

#include "foundation/jtlocaleinfo.h"

#include <QtGlobal>

JTPen JTEOptionFields::defaultGeneralPen()
{
    JTPen pen;
    pen.setStyle(Qt::SolidLine);
    pen.setColor(Qt::black);
    pen.setWidthF(0.75);
    return pen;
}

JTEOptions::JTEOptions()
{
    Initialise(EP_JTEQUATION5);
}

JTEOptions::JTEOptions(EquationProducts product)
{
    Initialise(product);
}

JTEOptions::JTEOptions(const JTEOptions& other)
    : JTEOptionFields(other)
{
    ChangeToggle = false;
}

JTEOptions& JTEOptions::operator=(const JTEOptions& other)
{
    // The base assignment overwrites ChangeToggle, so it is saved first and put back afterwards.
    const bool ownToggle = ChangeToggle;
    JTEOptionFields::operator=(other);
    ChangeToggle = ownToggle;
    return *this;
}

JTEOptions::~JTEOptions() = default;

void JTEOptions::Initialise(EquationProducts product)
{
    // Any other product only warns; the same defaults are applied anyway.
    if (product != EP_JTEQUATION5)
        qWarning("JTEOptions: product %d is not supported, using product 0", int(product));

    JTEOptionFields defaults;
    // These fields are copied into the fresh record so that the reset leaves them as they were.
    defaults.ChangeToggle = ChangeToggle;
    defaults.logicAnd = logicAnd;
    defaults.logicOr = logicOr;
    defaults.logicImplies = logicImplies;
    defaults.logicIff = logicIff;
    defaults.logicNot = logicNot;
    defaults.logicNor = logicNor;
    defaults.logicQed = logicQed;

    const JTLocaleInfo locale;
    defaults.decimalPoint = locale.decimalPoint;
    defaults.listSeparator = locale.listSeparator;

    JTEOptionFields::operator=(defaults);
}

bool JTEOptions::operator==(const JTEOptions& other) const
{
    // Only these six fields decide equality; two records that differ in any other option still
    // compare equal.
    return Scale == other.Scale
        && Font == other.Font
        && VerticalSpacing == other.VerticalSpacing
        && DetectColumnVectors == other.DetectColumnVectors
        && AlignEquals == other.AlignEquals
        && ChangeToggle == other.ChangeToggle;
}

QString JTEOptions::logicList() const
{
    return QLatin1String("_and,") + logicAnd
        + QLatin1String(",_or,") + logicOr
        + QLatin1String(",_imp,") + logicImplies
        + QLatin1String(",_not,") + logicNot
        + QLatin1String(",_qed,") + logicQed
        + QLatin1String(",_iff,") + logicIff
        + QLatin1String(",_nor,") + logicNor;
}

QString JTEOptions::multiplySign() const
{
    // Styles 0 and 1 each pick a single character; any other value, even one outside the clamp
    // range, gives an asterisk.
    switch (MultiplyStyle) {
    case 0:
        return QString(QChar(0x00D7));
    case 1:
        return QString(QChar(0x00B7));
    default:
        return QStringLiteral("*");
    }
}

QStringList JTEOptions::macrosList() const
{
    // Empty parts are kept, so a list that ends in "%" yields a trailing empty string, e.g. "a%b%"
    // gives "a", "b", "".
    return MacroList.split(QLatin1Char('%'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}
