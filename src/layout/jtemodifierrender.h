#pragma once

#include "model/jtesize.h"

#include <QSize>
#include <QString>

#include <optional>

class JTEOptions;
class QPainter;

// The marks drawn over (or, for one vector style, under) a letter or a group:
// the bar "_", the dot ":", two dots "::", the hat "^^", the arc "arc", the
// arrows of indicated vectors "IVRIGHT", "IVLEFT", "IVBOTH", and the marks of
// two-capital "AB" and lower-case "LC" vectors in the styles the options
// choose. Any other code draws nothing. Stateless; measures with the metrics
// of the painter's current font and draws with its pen, brush and font.
class JTEModifierRender
{
public:
    // The size of contents of box `box` with the mark of `code` added.
    // `descender` tells that a lower-case vector's letter reaches below the
    // baseline.
    static QSize GetExtent(QPainter* painter, const QString& code, const JTESize& box, const JTEOptions& options,
                           bool descender);

    // How far the ink of the mark of `code` reaches above the top of the box
    // it is drawn over (negative when its top lies below the box's top); none
    // for a mark drawn below the box's top only, or for no mark.
    static std::optional<int> InkAbove(QPainter* painter, const QString& code, const JTEOptions& options);

    // Draws the mark of `code` for contents of box `box` drawn at baseline y
    // from x. The contents themselves are the caller's to draw.
    static void Draw(QPainter* painter, int x, int y, const QString& code, const JTESize& box,
                     const JTEOptions& options, bool descender);
};
