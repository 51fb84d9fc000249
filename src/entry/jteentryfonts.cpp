/*
 * Font helpers of the entry editor: size checks, the toolbar's size steps, the view zoom setting,
 * a font's style sheet and a one-family format.
 */
#include "jteentryfonts.h"

#include "foundation/jtsettingclamp.h"

#include <QSettings>
#include <QTextEdit>
#include <cmath>

bool jteIsUsableFontSize(double points)
{
    return isUsableFontSize(points);
}

double jteIncreasedFontSize(double points)
{
    // Steps grow with the size: 11 becomes 12, 12 becomes 14, 36 becomes 48 and 48 becomes 72.
    if (points < 12)
        return points + 1;
    if (points < 36)
        return points + 2;
    if (points < 48)
        return points + 12;
    return points + 24;
}

double jteDecreasedFontSize(double points)
{
    // Sizes under 1 stay as they are; 14 becomes 12, 48 becomes 36 and 72 becomes 48.
    if (points < 1)
        return points;
    if (points < 14)
        return points - 1;
    if (points < 36)
        return points - 2;
    if (points < 48)
        return points - 4;
    if (points < 72)
        return points - 12;
    return points - 24;
}

double jteReadViewZoom(QSettings& settings)
{
    return viewZoomSetting(settings.value(QStringLiteral("BaseDoc/viewZoom")));
}

QString jteFontStyleSheet(const QFont& font)
{
    QString family = font.family();
    // Escapes double quotes so the family stays inside its quoted name.
    family.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("font: %1pt \"%2\";").arg(QString::number(font.pointSizeF()), family);
}

QTextCharFormat jteFamilyFormat(const QString& family)
{
    QTextCharFormat format;
    format.setFontFamily(family);
    format.setFontFamilies(QStringList(family));
    return format;
}

void jteSetFontFamily(QTextEdit* box, const QString& family)
{
    box->mergeCurrentCharFormat(jteFamilyFormat(family));
}
