#pragma once

#include "foundation/jthtmlreader.h"

#include <QLatin1String>
#include <QString>

// A token of CSS as Qt's CSS reader reads it, where it stands in the CSS
// once its hex escapes are read (JTCssReader::read).
struct JTCssToken
{
    enum Kind {
        Blank, // blanks, or a comment, which Qt reads as a blank
        Name, // a run of the characters of names and numbers ("url", "12pt")
        Function, // a name and the "(" after it
        AtKeyword, // "@" and a name
        String, // in quotes, up to the end of its line where it is not closed
        Open, // "(", "[" or "{"
        Close, // ")", "]" or "}"
        Semicolon,
        Other // any other character
    };
    Kind kind = Other;
    int start = 0;
    int end = 0;
};

// Reads CSS (a style sheet, or the declarations of a style, as the HTML
// reader read them) as Qt 5's CSS reader does. Qt first reads each hex
// escape wherever it stands, strings and comments included, as the
// character it gives: a backslash and one to six hex digits up to FFFF
// ("\61" is "a"), the blank after them kept, a seventh digit left as it
// is. It then reads tokens: blanks and comments ("/*" to "*/"), which it
// reads alike; names, of ASCII letters and digits, "_", "-", characters
// beyond U+00FF and escapes (a backslash before any character but a line
// break or a hex digit); strings in either quote, which a backslash before
// a line break continues and a line break, or a backslash before a hex
// digit, ends; and single characters.
// What Qt reads of a token leaves out the backslash of each escape.
class JTCssReader
{
public:
    explicit JTCssReader(const QString& css);

    // The CSS with its hex escapes read, and where each piece of it is
    // spelled in the CSS given.
    const JTSpelledText& read() const { return read_; }

    // The next token; false at the end of the CSS.
    bool next(JTCssToken& token);

    // What Qt reads of the tokens in [from, to) of the CSS read.
    QString lexem(int from, int to) const;

    // Where what Qt reads from `from` on, before `to`, begins with `word`
    // in any case, the place after it; -1 where it does not.
    int after(int from, int to, QLatin1String word) const;

    // Reads the argument of the "url(" just read, and answers where the
    // address that Qt reads from it stands in the CSS read: from its first
    // token after blanks and comments up to the ")" that closes the
    // argument (or the end of the CSS), without its first and last
    // characters where it begins with an escaped quote. Where the argument
    // begins with a string, the address, of the kind String, is the
    // string's text up to its closing quote as written (closingQuote), and
    // the reader reads on after the string as Qt reads it.
    JTCssToken urlAddress();

    // Where the string that opens at `opening` ends as written: at the same
    // quote, not after a backslash, past any line break (which ends it as
    // Qt reads it), or at the end of the CSS.
    int closingQuote(int opening) const;

    // Reads on from `position` of the CSS read, where that is further on.
    void skipTo(int position);

private:
    int nameCharacterLength(int at) const;
    JTCssToken withoutEscapedQuotes(JTCssToken address) const;
    int stringEnd(int from) const;

    JTSpelledText read_;
    int position_ = 0;
};

// Whether the token is a function named "url", in any case: Qt 5 reads
// pictures from "url(" in small letters alone, and nothing is lost where
// another case is read alike.
bool isUrlFunction(const JTCssReader& reader, const JTCssToken& token);
