#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

// The linear text that the insertion wizards put into an editor's text box,
// built from the texts of their fields. Field texts go in as they stand (not
// trimmed, validated or escaped). The separators are parameters so that
// every editor that runs the wizards writes the same markup with its own:
// the cell separator joins the cells of a grid column, the list separator
// stands between the two limits of an operator.
namespace JTEWizardMarkup {

// One grid cell: empty for an empty text (also with addSeparator), else the
// separator when asked, then the text in parentheses.
QString cell(const QString& text, QChar cellSeparator, bool addSeparator);

// A grid between its opening and closing marks. Each column is its fields
// from the top; a column with a filled field is written as its cells, every
// cell after the column's first field preceded by the separator, and two
// blanks; a column without one leaves no trace.
QString grid(const QString& open, const QVector<QStringList>& columns, const QString& close,
             QChar cellSeparator);
// "[" ... "]": the columns of a matrix, left to right.
QString matrix(const QVector<QStringList>& columns, QChar cellSeparator);
// "(" ... ")": one column.
QString columnVector(const QStringList& entries, QChar cellSeparator);
// "{  " ... "#": the functions column, then the domains column.
QString piecewise(const QStringList& functions, const QStringList& domains, QChar cellSeparator);

QString integral(const QString& lower, const QString& upper, QChar listSeparator);
QString limit(const QString& variable, const QString& value);
QString nthRoot(const QString& index, const QString& radicand);
QString sum(const QString& lower, const QString& upper, QChar listSeparator);
QString product(const QString& lower, const QString& upper, QChar listSeparator);
// The expression in square brackets with its bounds after them, lower first.
QString bounds(const QString& subject, const QString& lower, const QString& upper, QChar listSeparator);
QString derivativeAtPoint(const QString& function, const QString& point);
// The first value, the letter ("C" or "P") and the second value.
QString combinationOrPermutation(const QString& first, const QString& letter, const QString& second);

// The scientific notation wizard's result. A mantissa or an exponent wins:
// mantissa, "E", exponent. Otherwise a decimal that reads as a finite
// number other than zero is converted ("12345" gives "1.2345E4", "-0.5"
// gives "-5E-1"); one that reads as zero or does not convert gives the
// selection back unchanged. With every field empty the result is the
// selection, or the example "1.2E5" when nothing is selected.
QString scientific(const QString& mantissa, const QString& exponent, const QString& decimal,
                   const QString& selection);

} // namespace JTEWizardMarkup
