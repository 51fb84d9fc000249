#include "paragraphs/jtlanguagewords.h"

#include <QFile>
#include <QVector>

namespace {

QString resourceText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The word list %s is missing from the program", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QStringRef withoutPossessive(const QStringRef& word)
{
    const int n = word.size();
    if (n > 2 && word.at(n - 1).toLower() == QLatin1Char('s')
        && (word.at(n - 2) == QLatin1Char('\'') || word.at(n - 2).unicode() == 0x2019))
        return word.left(n - 2);
    return word;
}

} // namespace

// The resources of a static library are registered by name, outside any
// namespace.
static void initLanguageWordsResource()
{
    Q_INIT_RESOURCE(languagewords);
}

const JTLanguageWords& JTLanguageWords::english()
{
    static const JTLanguageWords words = [] {
        initLanguageWordsResource();
        return JTLanguageWords(resourceText(QStringLiteral(":/words/english.words")),
                               resourceText(QStringLiteral(":/words/short.words")));
    }();
    return words;
}

JTLanguageWords::JTLanguageWords(const QString& words, const QString& shortWords)
{
    const QVector<QStringRef> lines = words.splitRef(QLatin1Char('\n'), Qt::SkipEmptyParts);
    m_words.reserve(lines.size());
    for (const QStringRef& line : lines)
        m_words.insert(line.toString().toLower());
    for (const QStringRef& line : shortWords.splitRef(QLatin1Char('\n'), Qt::SkipEmptyParts))
        m_shortWords.insert(line.toString());
}

bool JTLanguageWords::contains(const QStringRef& word) const
{
    const QStringRef stem = withoutPossessive(word);
    if (stem.size() == 2)
        return m_shortWords.contains(stem.toString());
    return stem.size() >= 3 && m_words.contains(stem.toString().toLower());
}
