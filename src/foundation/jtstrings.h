#pragma once

#include <QChar>
#include <QString>

// Small text chores. Comparisons are exact and case-sensitive, one UTF-16
// code unit at a time; the functions taking a QString& change it in place.

// Removes the trailing run of `c`, or of characters that occur in `set`.
void TrimRight(QString& text, QChar c);
void TrimRight(QString& text, const QString& set);
// Removes the leading run of `c`, or of characters that occur in `set`.
void TrimLeft(QString& text, QChar c);
void TrimLeft(QString& text, const QString& set);

// Keeps only the characters that occur in `keep`, in their order.
void StripAllBut(QString& text, const QString& keep);
// Cuts the text to its leading run of characters in (or not in) `set`.
void SpanIncluding(QString& text, const QString& set);
void SpanExcluding(QString& text, const QString& set);

// Whether every character is one of A-Z (a-z); true for the empty text.
bool isUpperCase(const QString& text);
bool isLowerCase(const QString& text);

// Whether `value` occurs in the list, which ends at its first zero entry
// (the terminator itself never matches).
bool in(QChar value, const QChar* list);
bool in(int value, const int* list);
bool in(double value, const double* list);

// The digits of numbers: "1234567890." followed by a zero terminator.
extern const QChar Digits[];

// The value of one hexadecimal digit; any other character counts as 0.
int hexToInt(QChar digit);
// The digits read from the right; only the last eight count (32 bits).
int hexToInt(const QString& digits);

// Whether a straight double quote after the character `before` opens a
// quotation by its place: after a blank or an opening bracket it opens,
// after anything else (a letter, a digit, a sign, a closing mark) it
// closes one. At a line's start, where nothing stands before it, it opens.
bool quoteOpensAfter(uint before);

// The whole file as text, or an empty string when it cannot be opened.
QString JTLoadStringFromFile(const QString& path);

// The opening of an HTML page with the title, up to and including <body>,
// and its closing.
QString HTMLHeader(const QString& title);
QString HTMLFooter();
