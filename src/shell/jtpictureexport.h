#pragma once

#include <QObject>

class JTEquationCollection;
class JTFileDialogs;
class QWidget;
struct JTStandardActions;

// The Save As entries that write the selected equation as a picture: SVG,
// and BMP, JPG, PNG and TIF at the document's export resolution, cropped.
// PNG is transparent while the document's "transparentPNG" is on; the other
// formats are always on white. A document that saves itself is saved first:
// the export announces that it is about to write.
class JTPictureExport : public QObject
{
    Q_OBJECT

public:
    void connectCommands(QWidget* window, JTEquationCollection* document, JTStandardActions& actions);
    void setFileDialogs(JTFileDialogs* dialogs) { this->dialogs = dialogs; }

signals:
    // A file to write the picture to was chosen: a document that saves
    // itself is saved.
    void exporting();

public slots:
    // The chosen name gets the format's suffix when it has none. False when
    // no file was chosen or it could not be written; the user is told which
    // file could not be written and why.
    bool fileSaveAsSVG();
    bool exportAs(const QString& format);
    // Writes the selected equation as a BMP picture named `name` at the
    // export resolution, on white and cropped: the picture of an embedded
    // object that the host shows, in the temporary folder, so never written
    // through a link there. False with the reason in `problem`.
    bool writeBitmap(const QString& name, QString* problem);

private slots:
    // The sender is one of the four picture entries; its data names the
    // format.
    bool fileExport();

private:
    // Tells the user; false.
    bool reportFailure(const QString& name, const QString& reason) const;

    QWidget* window = nullptr;
    JTEquationCollection* document = nullptr;
    JTFileDialogs* dialogs = nullptr;
};
