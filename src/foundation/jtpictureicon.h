#pragma once

#include <QIcon>

class QSize;
class QString;

// A compiled-in picture (and its twin of twice the size, "<name>@2x.png") as
// an icon shown at `shownAt` logical pixels. Qt draws a picture smaller than
// the icon at a pixel ratio of its own guessing, which scales it; here such a
// picture is centred on a transparent canvas of the icon's size (twice that
// for the twin), so that it is drawn unscaled at 1x and at 2x. A larger
// picture is left for Qt to scale down.
QIcon jtPictureIcon(const QString& picture, const QSize& shownAt);
