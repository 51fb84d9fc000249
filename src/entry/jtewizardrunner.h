#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The insertion wizards as the editors run them: each command builds its
// dialog without a parent, runs it modally and, only when it is accepted
// with OK, gives the markup built from the dialog's fields. Closing the
// dialog or Escape gives nothing.
enum class JTEWizard {
    NthRoot,
    Limit,
    Integral,
    Bounds,
    DerivativeAtPoint,
    Sum,
    Product,
    Scientific,
    Combination,
    Permutation,
    Matrix,
    ColumnVector,
    PiecewiseFunction,
};

// Runs the wizard. The grid wizards join the cells of a column with
// `cellSeparator`; the limits of an operator are separated by the locale's
// list separator, since where the decimal point is a comma the parser reads
// "0,1" as one number. The scientific notation wizard starts with the
// selected text as its decimal and gives nothing where nothing converts.
std::optional<QString> jteRunWizard(JTEWizard wizard, QChar cellSeparator, const QString& selection);
