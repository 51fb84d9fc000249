#include "foundation/jthtmlzoom.h"

#include "foundation/jtc.h"

#include <cmath>
#include <limits>

QString htmlWithEachPointSize(const QString& html,
                              const std::function<QString(const QString& written, double points)>& change)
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
            const QString written = result.mid(start, length);
            const double size = JTC(written.trimmed(), true);
            const QString changed =
                change(written, size == JTErrorValue ? std::numeric_limits<double>::quiet_NaN() : size);
            if (changed.isNull()) {
                const int from = at > 0 && result.at(at - 1) == QLatin1Char(' ') ? at - 1 : at;
                result.remove(from, end + 1 - from);
                next = from;
            } else {
                result.replace(start, length, changed);
                next = start + changed.size();
            }
        }
        at = result.indexOf(property, next);
    }
    return result;
}

QString htmlAtViewZoom(const QString& html, double from, double to)
{
    return htmlWithEachPointSize(html, [from, to](const QString& written, double points) {
        return std::isfinite(points) ? JTCssNumber(points * to / from) : written;
    });
}
