#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

class JTGraphicCollection;
class QTransform;
class JTUndo;

// One graphic of a document (an equation in this program). Graphics are not
// shown as widgets of their own: the document draws the selected one into
// itself through paint(). Subclasses fill in the event handlers, paint,
// drawThumb and selectAll.
class JTGraphicBase : public QWidget
{
    Q_OBJECT

public:
    explicit JTGraphicBase(QWidget* parent = nullptr);
    ~JTGraphicBase() override;

    // The document forwards its key and mouse events to the selected graphic,
    // so the handlers are public here.
    void mousePressEvent(QMouseEvent* event) override = 0;
    void mouseReleaseEvent(QMouseEvent* event) override = 0;
    void mouseDoubleClickEvent(QMouseEvent* event) override = 0;
    void mouseMoveEvent(QMouseEvent* event) override = 0;
    void keyPressEvent(QKeyEvent* event) override = 0;

    virtual bool modified() const;
    // A thumbnail of width x height, made once and kept until the graphic
    // changes; owned by the graphic.
    virtual QImage* thumb(int width, int height);
    virtual QString name() const;
    virtual void setZoom(double zoom);
    virtual void setDisplayFactor(double factor);
    virtual void Undo();
    virtual void Redo();
    virtual void drawThumb(QPainter* painter, QColor colour, int x, int y, int width, int height) = 0;
    virtual void paint(QPainter* painter, QRect rect) = 0;
    virtual void selectAll() = 0;

    // The picture of the graphic at `resolution` dots per inch, on white or
    // transparent, cut down to its ink and `margin` pixels round it when
    // `crop` is set; owned by the caller. The drawing is laid out in points
    // (72 dots per inch) and scaled, so it has the same geometry on every
    // machine. A picture beyond the bound of JTPictureBound, one there is
    // no memory for (the crop's copy included), and an empty one (nothing
    // drawn, or blanks alone when cropped) are not made: the result is a null
    // image, and pictureRefusal tells why. The last flag changes nothing.
    QImage* getQImage(int resolution, int margin, bool white, bool crop, bool);
    // The size of the uncropped picture at `resolution`, and `rows` of its
    // rows from `top` on, on white: the same pixels as those rows of the
    // whole picture, which a printer gets in bands of bounded memory.
    QSize pictureSize(int resolution);
    QImage pictureBand(int resolution, int top, int rows);
    // Lays the graphic out in points, as pictures, SVG and print draw it, and
    // returns its drawing rectangle (graphicRect).
    QRect layOutInPoints();

    // A picture of the graphic at `dpi` dots per inch, made once and kept
    // until the graphic changes; owned by the graphic.
    QImage* image(int dpi);

    virtual void setModified(bool modified);
    void deleteCachedImages();
    JTUndo* createUndo();

    // The area the graphic covers when drawn, at zoom 1 with its top-left
    // corner at (0, 0); set by the subclass's paint.
    QRect graphicRect;
    // Index in the document, written by the window when it adds the graphic.
    int documentIndex = 0;
    // A main-window geometry kept with the graphic.
    QRect windowGeometry;
    // The cropped and the full rectangle of the last picture produced.
    QRect cropRect;
    QRect pictureRect;
    // Why the last getQImage made no picture; empty where it made one.
    QString pictureRefusal;
    double zoom = 1.5;
    double displayFactor = 1.0;
    // The document that holds the graphic; set when it is added.
    JTGraphicCollection* owner = nullptr;

public slots:
    void updateAll();
    void movingFocus();

signals:
    void uiMovingFocus();
    void needUpdate();
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    // Lays the graphic out on `painter` so that graphicRect holds its drawing
    // rectangle, leaving what its next paint is set to do untouched. Draws
    // nothing the caller keeps.
    virtual void measure(QPainter* painter);
    // Sets the graphic to do at its next paint what its last paint was set
    // to do once: a picture painted again with more room comes out as the
    // first would have.
    virtual void paintOnceMore();
    // Paints the drawing into the picture through `toPixels`, which scales
    // points to the picture's pixels and places the drawing in it.
    void paintPicture(QImage& picture, const QRect& drawing, const QTransform& toPixels);

    bool modifiedState = false;
    bool undoEnabled = false;
    QList<unsigned short> fingerprint;
    QImage fingerprintImage;
    JTUndo* undoStore = nullptr;
    QImage* cachedImage = nullptr;
    QImage* cachedThumb = nullptr;

private:
    // Shared tail of Undo and Redo once records were replayed.
    void afterUndoRedo();
};
