/*
 * Builds the film strip: a left arrow, the row of thumbnail cells and a right arrow, laid out side
 * by side with one pixel of margin. A press on an arrow moves the row's start, and the row's
 * selection and edit requests come back out as the strip's own signals. Calls from the window go
 * straight to the row.
 */
#include "shell/jtfilmstrip.h"
#include "shell/jtshelllog.h"

#include "shell/jtgraphicthumbnails.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// A flat arrow button on white that acts when pressed, not when released,
// and takes no focus from the click, which leaves typing where it was.
QPushButton* makeArrow(QWidget* parent, const char* objectName, int minimumWidth, const QString& icon)
{
    auto arrow = new QPushButton(parent);
    arrow->setObjectName(QLatin1String(objectName));
    arrow->setFocusPolicy(Qt::NoFocus);
    // The arrow keeps a fixed width but may grow in height; with a maximum of 30, the left arrow
    // stays exactly 30 pixels wide and the right one between 20 and 30.
    arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    arrow->setMinimumWidth(minimumWidth);
    arrow->setMaximumWidth(30);
    arrow->setIconSize(QSize(25, 25));
    arrow->setFlat(true);
    // A flat button paints no background of its own, so the widget fills it with the Window role,
    // which the palette sets to white in every colour group.
    arrow->setBackgroundRole(QPalette::Window);
    arrow->setAutoFillBackground(true);
    QPalette palette = arrow->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(QStringLiteral("white"))));
    arrow->setPalette(palette);
    arrow->setIcon(QIcon(icon));
    return arrow;
}

} // namespace

JTFilmStrip::JTFilmStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("JTFilmStrip"));
    setWindowTitle(QStringLiteral("JTFilmStrip"));
    resize(507, 35);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    setMinimumSize(200, 16);
    setContextMenuPolicy(Qt::NoContextMenu);

    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setSpacing(3);
    horizontalLayout->setContentsMargins(1, 1, 1, 1);
    left = makeArrow(this, "left", 30, QStringLiteral(":/JTFilmStrip/FilmStripLeft.png"));
    thumbs = new JTGraphicThumbnails(this);
    thumbs->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    // Keeps the row at least one cell high, so the layout cannot squeeze the cells.
    thumbs->setMinimumHeight(thumbs->cellHeight);
    right = makeArrow(this, "right", 20, QStringLiteral(":/JTFilmStrip/FilmStripRight.png"));
    horizontalLayout->addWidget(left);
    horizontalLayout->addWidget(thumbs);
    horizontalLayout->addWidget(right);

    connect(right, &QPushButton::pressed, thumbs, &JTGraphicThumbnails::incStart);
    connect(left, &QPushButton::pressed, thumbs, &JTGraphicThumbnails::decStart);
    // The row's signals pass through private slots that emit the strip's signals; changeSelection
    // also writes a debug line under the shell log category first.
    connect(thumbs, &JTGraphicThumbnails::selectionChanged, this, &JTFilmStrip::changeSelection);
    connect(thumbs, &JTGraphicThumbnails::editSelection, this, &JTFilmStrip::editSelection);
}

void JTFilmStrip::addWidget(JTGraphicBase* graphic)
{
    thumbs->addWidget(graphic);
}

void JTFilmStrip::clear()
{
    thumbs->clear();
}

void JTFilmStrip::setSelection(JTGraphicBase* graphic)
{
    if (graphic)
        thumbs->setSelected(graphic);
}

void JTFilmStrip::update()
{
    // Schedules a repaint of the strip itself, then calls the cell row's update, so the cells are
    // redrawn as well.
    QWidget::update();
    thumbs->update();
}

void JTFilmStrip::changeSelection(JTGraphicBase* newWidget)
{
    qCDebug(lcShell) << "JTFilmStrip::changeSelection" << newWidget;
    emit selectionChanged(newWidget);
}

void JTFilmStrip::editSelection(JTGraphicBase* newWidget)
{
    emit selectionEdited(newWidget);
}
