#include "export_text/jtelogickeywords.h"

#include "options/jteoptionkeys.h"

#include <QHash>

namespace {

// Gives each text field the value that a missing settings key gives it.
class TextDefaults
{
public:
    void number(const QString&, int&, int, int, int) {}
    void number(const QString&, double&, double, double, double) {}
    void flag(const QString&, bool&, bool) {}
    void text(const QString&, QString& field, const QString& fallback) { field = fallback; }
    void color(const QString&, QColor&, const QColor&) {}
    void font(const QString&, QFont&, const QFont&) {}
    void pen(const QString&, JTPen&, const QPen&) {}
};

// Keyword to symbol, read from the keyword list of options that hold the
// settings' defaults.
QHash<QString, QString> defaultSymbols()
{
    JTEOptions options;
    TextDefaults defaults;
    visitSettingsKeys<JTEOptionFields>(options, defaults);
    const QStringList list = options.logicList().split(QLatin1Char(','));
    QHash<QString, QString> symbols;
    for (int i = 0; i + 1 < list.size(); i += 2) {
        bool number = false;
        const uint code = list.at(i + 1).toUInt(&number);
        if (number)
            symbols.insert(list.at(i), QString::fromUcs4(&code, 1));
    }
    return symbols;
}

} // namespace

namespace JTELogicKeywords {

QString defaultSymbol(const QString& text)
{
    // Every keyword begins with "_"; other raw text is not looked up.
    if (!text.startsWith(QLatin1Char('_')))
        return QString();
    static const QHash<QString, QString> symbols = defaultSymbols();
    return symbols.value(text);
}

} // namespace JTELogicKeywords
