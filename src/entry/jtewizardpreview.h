#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The drawn construct of the integral, limit and root wizards: the bare
// linear text drawn by the equation engine with the built-in default
// options, centred in a reference rectangle of the dialog and scaled to
// fill 90 % of its tighter dimension, so that the dialog's fields sit where
// the parts of the construct belong.
namespace JTEWizardPreview {

// The point size that scales an equation measured at `pointSize` to 90 % of
// the tighter dimension of `available`; 0 when either size is empty, so
// that nothing is drawn.
double fittedPointSize(double pointSize, const QSize& available, const QSize& measured);

// Paints `text` centred in `reference` (in the widget's coordinates) on the
// widget; called from the widget's paint event.
void paint(QWidget* widget, const QRect& reference, const QString& text);

} // namespace JTEWizardPreview
