#include "foundation/jthtmlzoom.h"

#include "foundation/jtc.h"

#include <cmath>

QString htmlAtViewZoom(const QString& html, double from, double to)
{
    const QLatin1String property("font-size:");
    const QLatin1String points("pt");
    QString result = html;
    int at = result.indexOf(property);
    while (at >= 0) {
        const int start = at + property.size();
        int next = start;
        const int end = result.indexOf(QLatin1Char(';'), start);
        // Only a size in points is changed.
        if (end >= 0 && QStringRef(&result, start, end - start).endsWith(points)) {
            const int length = end - points.size() - start;
            const double size = JTC(result.mid(start, length).trimmed(), true);
            if (size != JTErrorValue && std::isfinite(size)) {
                const QString zoomed = JTCssNumber(size * to / from);
                result.replace(start, length, zoomed);
                next = start + zoomed.size();
            }
        }
        at = result.indexOf(property, next);
    }
    return result;
}
