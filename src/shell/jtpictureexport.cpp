/*
 * Wires the Save As actions to picture export. The SVG action runs fileSaveAsSVG, and the four
 * bitmap actions run fileExport, which reads the format from the action's data and calls exportAs.
 * Both ask for a file name, remember its folder, emit exporting and have the document write the
 * file, passing any failure to reportFailure. writeBitmap writes a BMP to a given name without a
 * dialog. connectCommands and setFileDialogs must be called before a command fires.
 */
#include "shell/jtpictureexport.h"

#include "foundation/jtexchangefile.h"
#include "foundation/jtglobals.h"
#include "shell/jtequationcollection.h"
#include "shell/jtfiledialogs.h"
#include "shell/jtgraphicbase.h"
#include "shell/jtimageformats.h"
#include "shell/jtstandardactions.h"

#include <QAction>

#include <memory>

void JTPictureExport::connectCommands(QWidget* window, JTEquationCollection* document, JTStandardActions& actions)
{
    this->window = window;
    this->document = document;
    connect(actions.saveAsSVG, &QAction::triggered, this, &JTPictureExport::fileSaveAsSVG);
    actions.saveAsSVG->setEnabled(true);
    for (QAction* picture : { actions.saveAsBMP, actions.saveAsJPG, actions.saveAsPNG, actions.saveAsTIF }) {
        connect(picture, &QAction::triggered, this, &JTPictureExport::fileExport);
        picture->setEnabled(true);
    }
}

bool JTPictureExport::fileSaveAsSVG()
{
    const QString name = dialogs->fileToSave(window, tr("Save as SVG"), JTFileDialogs::lastDirectory(),
                                             tr("Scalable Vector Graphics File(*.svg)"), QStringLiteral("svg"));
    if (name.isEmpty())
        return false;
    emit exporting();
    JTFileDialogs::rememberFolder(name);
    QString failure;
    // reportFailure runs only when saveSvg fails, and it always returns false, so the result is
    // false exactly when the write failed.
    return document->saveSvg(name, &failure) || reportFailure(name, failure);
}

bool JTPictureExport::fileExport()
{
    const auto* command = qobject_cast<QAction*>(sender());
    // sender() is null when this is called directly rather than through a signal, which gives
    // false.
    return command && exportAs(command->data().toString());
}

bool JTPictureExport::exportAs(const QString& format)
{
    const QString name = dialogs->fileToSave(window, tr("Save as %1").arg(format), JTFileDialogs::lastDirectory(),
                                             supportedImageFormatFilter(format), format.toLower());
    if (name.isEmpty())
        return false;
    JTFileDialogs::rememberFolder(name);
    emit exporting();
    // Every format except PNG is drawn on white; PNG is on white only while transparentPNG is off.
    const bool white = format != QLatin1String("PNG") || !document->transparentPNG;
    QString failure;
    return document->exportFile(name, format, white, true, &failure) || reportFailure(name, failure);
}

bool JTPictureExport::writeBitmap(const QString& name, QString* problem)
{
    document->setDisplayFactor(2540.0 / GLOBAL_ReportedDPI);
    const std::unique_ptr<QImage> picture(document->exportPicture(true, true));
    // A refusal is checked only when a picture came back, and it is reported ahead of the
    // empty-picture case.
    if (picture && !document->selected()->pictureRefusal.isEmpty()) {
        *problem = document->selected()->pictureRefusal;
        return false;
    }
    if (!picture || picture->isNull()) {
        *problem = tr("no equation to draw");
        return false;
    }
    return JTExchangeFile::replacePicture(name, *picture, "bmp", problem);
}

bool JTPictureExport::reportFailure(const QString& name, const QString& reason) const
{
    JTFileDialogs::reportWriteFailure(window, name, reason);
    return false;
}
