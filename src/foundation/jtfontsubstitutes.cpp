#include "foundation/jtfontsubstitutes.h"

#include "foundation/jtsetlogicsigns.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>

const QVector<JTFontSubstitute>& fontSubstitutes()
{
    // Liberation Serif's Greek letters and relation signs have the weight of
    // the serif text beside them; Symbola is light and holds the rest. Of the
    // set signs Liberation Serif has the intersection alone: the set and
    // logic signs are all drawn from Symbola, asked for by name, so that they
    // have one size and weight (a character that a font falls back on is
    // drawn heavier).
    static const QString symbola = QStringLiteral("Symbola");
    static const QVector<JTFontSubstitute> table = {
        {QStringLiteral("Cambria Math"), {QStringLiteral("Liberation Serif"), symbola}, setAndLogicSigns()},
        {QStringLiteral("Cambria"), {QStringLiteral("Caladea"), symbola}, QString()},
        {QStringLiteral("Symbol"), {QStringLiteral("DejaVu Sans"), symbola}, QString()},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), symbola}, QString()},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), symbola}, QString()},
    };
    return table;
}

QString firstRealFamily(const QStringList& families)
{
    static const QStringList generic = {
        QStringLiteral("serif"),      QStringLiteral("sans-serif"),    QStringLiteral("monospace"),
        QStringLiteral("cursive"),    QStringLiteral("fantasy"),       QStringLiteral("system-ui"),
        QStringLiteral("math"),       QStringLiteral("emoji"),         QStringLiteral("fangsong"),
        QStringLiteral("ui-serif"),   QStringLiteral("ui-sans-serif"), QStringLiteral("ui-monospace"),
        QStringLiteral("ui-rounded"),
    };
    const QFontDatabase installed;
    QString firstNamed;
    for (const QString& family : families) {
        if (family.isEmpty() || generic.contains(family, Qt::CaseInsensitive))
            continue;
        const bool substituted = std::any_of(fontSubstitutes().cbegin(), fontSubstitutes().cend(),
                                             [&family](const JTFontSubstitute& substitute) {
                                                 return substitute.family.compare(family, Qt::CaseInsensitive) == 0;
                                             });
        if (substituted || installed.hasFamily(family))
            return family;
        if (firstNamed.isEmpty())
            firstNamed = family;
    }
    return firstNamed;
}

void registerFontSubstitutes()
{
    for (const JTFontSubstitute& substitute : fontSubstitutes()) {
        QFont::removeSubstitutions(substitute.family);
        QFont::insertSubstitutions(substitute.family, substitute.standIns);
    }
}

bool choosesStandIns(const QString& family)
{
    for (const JTFontSubstitute& substitute : fontSubstitutes()) {
        if (!substitute.fromLastStandIn.isEmpty() && substitute.family == family)
            return true;
    }
    return false;
}

namespace {

// The lowest character that a family draws from its last stand-in.
QChar lowestFromLastStandIn()
{
    static const QChar lowest = [] {
        QChar found(0xFFFF);
        for (const JTFontSubstitute& substitute : fontSubstitutes()) {
            for (const QChar c : substitute.fromLastStandIn)
                found = qMin(found, c);
        }
        return found;
    }();
    return lowest;
}

} // namespace

bool mayTakeStandIn(const QString& text)
{
    return !text.isEmpty() && text.at(0) >= lowestFromLastStandIn();
}

QString chosenStandIn(const QString& family, const QString& text)
{
    if (!mayTakeStandIn(text))
        return QString();
    for (const JTFontSubstitute& substitute : fontSubstitutes()) {
        if (substitute.fromLastStandIn.isEmpty() || substitute.family != family)
            continue;
        for (const QChar c : text) {
            if (!substitute.fromLastStandIn.contains(c))
                return QString();
        }
        return substitute.standIns.last();
    }
    return QString();
}
