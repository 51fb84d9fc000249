#pragma once

#include "layout/jtepaintsetup.h"
#include "options/jteoptions.h"
#include "shell/jtequationrenderer.h"

#include <QPainter>

// A renderer of a given extent and line boundaries that records how the
// equation drives it and fills its extent (and the overhang round it) with
// black.
class FakeRenderer : public JTEquationRenderer
{
public:
    struct SetCall {
        QString html;
        bool detect;
        bool force;
        bool unzoomed;
    };
    struct DrawCall {
        int x;
        int y;
        int anchor;
        double rotation;
        bool mark;
    };

    void set(const QString& html, const JTEOptions&, bool detect, bool force, bool unzoomed) override
    {
        sets.append({ html, detect, force, unzoomed });
    }
    JTESize size(QPainter*) override { return extent; }
    void drawText(QPainter* painter, int x, int y, int anchor, double rotation, bool mark) override
    {
        draws.append({ x, y, anchor, rotation, mark });
        reachable = JTEPaintSetup::reachableArea(painter);
        painter->fillRect(QRect(x - overhang, y - overhang, extent.width + 2 * overhang,
                                extent.height + 2 * overhang),
                          Qt::black);
        drawnBoundaries = boundaries;
    }
    QVector<int> lineBoundaries() const override { return drawnBoundaries; }
    QString getOMML() const override { return QStringLiteral("<m:oMathPara><m:oMath>fake</m:oMath></m:oMathPara><tarvik>"); }
    QString getMathML() const override { return QStringLiteral("<mml:mi>fake</mml:mi>"); }
    QString getLatex() const override { return QStringLiteral("\\begin{equation}fake\\end{equation}"); }
    QString getMoodle() const override { return QStringLiteral("$$ fake $$"); }
    QString getLibreOffice() const override { return QStringLiteral("fake"); }
    QString getFlatEquationText() const override { return QStringLiteral("fake"); }

    JTESize extent{ 200, 50, 12, 0, 0 };
    // How far the ink reaches beyond the extent on every side.
    int overhang = 0;
    // What the next drawText leaves behind.
    QVector<int> boundaries{ 0, 50 };
    QVector<int> drawnBoundaries;
    QList<SetCall> sets;
    QList<DrawCall> draws;
    // What the last drawText could reach, in the painter's coordinates.
    QRectF reachable;
};
