#include "paragraphs/jtlanguagewords.h"

#include <QResource>
#include <cstring>

namespace {

// The text of a resource, where it is compiled in.
QByteArray resourceText(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        qFatal("The word list %s is missing from the program", qPrintable(path));
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), int(resource.size()));
}

// Whether `lines`, lines ending in a line feed sorted by their bytes, hold
// `key`: a binary search over the text itself, each step reading the line
// around the middle of what is left.
bool holdsLine(const QByteArray& lines, const QByteArray& key)
{
    const char* text = lines.constData();
    int low = 0;
    int high = lines.size();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        int start = middle;
        while (start > low && text[start - 1] != '\n')
            --start;
        const char* end = static_cast<const char*>(std::memchr(text + start, '\n', lines.size() - start));
        const int length = end ? int(end - text) - start : lines.size() - start;
        const int shared = qMin(length, key.size());
        int order = std::memcmp(key.constData(), text + start, size_t(shared));
        if (order == 0)
            order = key.size() - length;
        if (order == 0)
            return true;
        if (order < 0)
            high = start;
        else
            low = start + length + 1;
    }
    return false;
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

JTLanguageWords::JTLanguageWords(const QByteArray& words, const QByteArray& shortWords)
    : m_words(words)
    , m_shortWords(shortWords)
{
}

bool JTLanguageWords::contains(const QStringRef& word) const
{
    const QStringRef stem = withoutPossessive(word);
    if (stem.size() == 2) {
        if (holdsLine(m_shortWords, stem.toUtf8()))
            return true;
        return stem.at(0).isUpper() && holdsLine(m_shortWords, stem.toString().toLower().toUtf8());
    }
    return stem.size() >= 3 && holdsLine(m_words, stem.toString().toLower().toUtf8());
}
