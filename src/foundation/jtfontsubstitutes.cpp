#include "foundation/jtfontsubstitutes.h"

#include <QFont>

const QVector<JTFontSubstitute>& fontSubstitutes()
{
    // Liberation Serif's Greek letters and relation signs have the weight of
    // the serif text beside them; Symbola is light and holds the rest.
    static const QString symbola = QStringLiteral("Symbola");
    static const QVector<JTFontSubstitute> table = {
        {QStringLiteral("Cambria Math"), {QStringLiteral("Liberation Serif"), symbola}},
        {QStringLiteral("Cambria"), {QStringLiteral("Caladea"), symbola}},
        {QStringLiteral("Symbol"), {QStringLiteral("DejaVu Sans"), symbola}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), symbola}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), symbola}},
    };
    return table;
}

void registerFontSubstitutes()
{
    for (const JTFontSubstitute& substitute : fontSubstitutes()) {
        QFont::removeSubstitutions(substitute.family);
        QFont::insertSubstitutions(substitute.family, substitute.standIns);
    }
}
