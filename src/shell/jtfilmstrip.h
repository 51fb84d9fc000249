#pragma once

#include "shell/jtgraphicbase.h"

#include <QWidget>

class JTGraphicThumbnails;
class QHBoxLayout;
class QPushButton;

// The film strip under the document: a left arrow, the row of cells of the
// document's graphics and a right arrow. It passes the window's calls to the
// cell row and the row's requests back to the window.
class JTFilmStrip : public QWidget
{
    Q_OBJECT

public:
    explicit JTFilmStrip(QWidget* parent = nullptr);

    void addWidget(JTGraphicBase* graphic);
    void clear();
    // Highlights the graphic's cell; a null graphic changes nothing.
    void setSelection(JTGraphicBase* graphic);

    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* left = nullptr;
    JTGraphicThumbnails* thumbs = nullptr;
    QPushButton* right = nullptr;

    using QWidget::update;

public slots:
    // Repaints the strip and its cells (a graphic changed).
    void update();

signals:
    void selectionChanged(JTGraphicBase* newWidget);
    void selectionEdited(JTGraphicBase* newWidget);

private slots:
    void changeSelection(JTGraphicBase* newWidget);
    void editSelection(JTGraphicBase* newWidget);
};
