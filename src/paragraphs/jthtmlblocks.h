#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The entry text box's HTML cut into its paragraphs: the "p" elements of the
// body, with the part before the first (head and body start tag) and the
// part after the last. A new HTML is read as an edit of the last one: only
// the stretch between their common beginning and common end is read again,
// so the cost of an edit follows the paragraphs it touched.
//
// Only a body that holds nothing but "p" elements (what QTextEdit writes for
// paragraphs of text) is cut; any other HTML is refused and left to be read
// as a whole.
class JTHtmlBlocks
{
public:
    // The paragraphs [first, first + removed) of the last HTML became the
    // paragraphs [first, first + added) of the new one.
    struct Change {
        int first = 0;
        int removed = 0;
        int added = 0;
    };

    // Reads the whole html; false when its body is not paragraphs only.
    bool load(const QString& html);
    // Reads html as an edit of the last HTML; nothing when it cannot (the
    // last HTML was refused, or the edit reached outside the paragraphs).
    // The blocks are then invalid until the next load.
    std::optional<Change> update(const QString& html);
    void clear();

    bool isValid() const { return m_valid; }
    int count() const { return m_starts.size(); }
    QString block(int i) const { return m_html.mid(m_starts.at(i), m_ends.at(i) - m_starts.at(i)); }
    // The HTML with only the paragraphs [first, last] in its body.
    QString excerpt(int first, int last) const;

private:
    // The paragraphs of html between from and to, separated by white space
    // only; nothing when the stretch holds anything else.
    static std::optional<QVector<QPair<int, int>>> scan(const QString& html, int from, int to);

    QString m_html;
    bool m_valid = false;
    // The body's content.
    int m_contentStart = 0;
    int m_contentEnd = 0;
    // Each paragraph's first position and the position after it.
    QVector<int> m_starts;
    QVector<int> m_ends;
};
