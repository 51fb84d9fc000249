#pragma once

#include "foundation/jtbasedocsettings.h"

#include <QColor>
#include <QImage>
#include <QVector>
#include <QWidget>

class JTGraphicBase;
class QAbstractScrollArea;

// A document: an ordered list of graphics, one of them selected, that is
// itself the widget in which the selected graphic is drawn. The collection
// owns its graphics. It also holds the document-view settings of the group
// "BaseDoc".
class JTGraphicCollection : public QWidget, public JTBaseDocSettings
{
    Q_OBJECT

public:
    explicit JTGraphicCollection(QWidget* parent = nullptr);
    ~JTGraphicCollection() override;

    JTGraphicBase* selected() const;
    virtual void addGraphic(JTGraphicBase* graphic);
    virtual void select(int index);
    // Paints at `zoom` from now on and keeps it as the view zoom to store.
    virtual void setZoom(double zoom);
    virtual void setDisplayFactor(double factor);

    // Destroys every graphic and leaves the document empty, without a
    // selection, a repaint or a signal.
    virtual void deleteAll();
    bool isModified() const;

    // The group "BaseDoc"; reading also paints at the stored view zoom.
    void readSettings();
    void writeSettings(QString);

    // The picture of the graphic at `index` (of the selected one), made by
    // JTGraphicBase::getQImage with the document's crop margin; null when
    // there is no such graphic. The caller owns it.
    QImage* getQImage(int index, int resolution, bool white, bool crop, bool unused);
    QImage* getSelectedQImage(int resolution, bool white, bool crop, bool unused);
    // The selected graphic's picture at exportResolution; null without a
    // selection. The caller owns it.
    virtual QImage* exportPicture(bool white, bool crop);
    // Writes that picture; the name's extension chooses the file format.
    // False without a name, without a selection or when the file cannot be
    // written; `failure` then says why. A file that exists is replaced only
    // by a complete picture.
    bool exportFile(QString name, QString format, bool white, bool crop, QString* failure = nullptr);
    // Writes the selected graphic as SVG, titled "Tarvik", its view box the
    // drawing rectangle in points; an empty drawing when none is selected.
    // False only without a name or when the file cannot be written; `failure`
    // then says why.
    virtual bool saveSvg(QString name, QString* failure = nullptr);

    void setSavedClip(const QImage& picture);
    bool sameAsSavedClip(const QImage& picture) const;

    // Index of the selected graphic in `graphics`, -1 when none.
    int selectedIndex = -1;
    // The pages of the first-run interview have been made.
    bool interviewPagesBuilt = false;
    // The document itself has unsaved changes.
    bool modified = false;
    QVector<JTGraphicBase*> graphics;
    QColor backgroundColor;
    // The scale at which the collection paints.
    double zoom = 1.0;
    // Hundredths of a millimetre per screen pixel.
    double displayFactor = 2540.0 / 96.0;
    // The scroll area that shows the collection, once the window made it.
    QAbstractScrollArea* scrollArea = nullptr;
    // The picture last put on the clipboard by Copy.
    QImage savedClip;

public slots:
    virtual void changeSelection(JTGraphicBase* newSelection);
    // Removes the graphic from the document and destroys it once control
    // returns to the event loop.
    virtual void deleteWidget(JTGraphicBase* graphic);
    void movingFocus();

signals:
    void uiMovingFocus();
    void selectionChanged(int sel);
    void updateSelection();
    void statusChange(int status);
    void showFilmStrip();
    void hideFilmStrip();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
