#pragma once

#include "foundation/jtsettingclamp.h"
#include "options/jteoptions.h"
#include "paragraphs/jtequationmode.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QDataStream;
class QIODevice;

// One equation as a document stores it: what the text box held, the
// equation's options and how its text is read.
struct JTEDocumentEquation
{
    QString html;
    JTEOptions options;
    JTEquationMode mode = EM_VARUZODIVO;

    // One equation record of a version 3 or 4 document, from the counted
    // string of its header word on: its lines become the editor HTML, in the
    // options' font at `viewZoom` times its size. False when the header word
    // is not there; the stream tells whether the rest was whole.
    bool LoadFromV3(QDataStream& stream, double viewZoom);
    bool LoadFromV4(QDataStream& stream, double viewZoom);
};

// The equation record of the current format.
QDataStream& operator<<(QDataStream& stream, const JTEDocumentEquation& equation);
QDataStream& operator>>(QDataStream& stream, JTEDocumentEquation& equation);

// A document (".jte") as its file holds it: the connected target and host
// document, the equations with the selected one, the window's geometry and
// state, and the view zoom that the equations' HTML holds its point sizes
// at.
struct JTEDocumentContents
{
    int target = 0;
    QString relatedPath;
    std::vector<JTEDocumentEquation> equations;
    int selectedIndex = -1;
    QByteArray geometry;
    QByteArray state;
    double viewZoom = DefaultViewZoom;
};

// Writes and reads documents. The current format is a Qt data stream of
// version 12; documents of versions 3 ("JTE3DOC") and 4 ("JTE") are read,
// never written. The view zoom follows the window's state at the end of the
// file, where the readers of earlier releases stop. Reading bounds every
// count by the bytes left and stops at the first stream error; what it read
// is only handed over whole.
namespace JTEDocumentFile {

enum class ReadResult {
    Read,
    // The first writer version byte is above 5.
    NewerVersion,
    // Neither the current format nor an older header.
    NotADocument,
    // A count or length past the end, a stream error, a record that is not
    // whole.
    Damaged,
};

// Writes the document in the current format; false when the device failed.
bool write(QIODevice& device, const JTEDocumentContents& contents);

// Reads a document from the device's start into `contents`, which is
// changed only when the answer is Read. Each equation starts from
// `defaults` before its options block is read. The equations' HTML holds
// its point sizes at `viewZoom`: a document that names the view zoom it was
// saved at has its sizes changed to it, so that an equation keeps its sizes
// at every zoom; one that names none (written before the file held the
// zoom), a zoom cut short or a zoom the program does not work at
// (isViewZoom) is taken to hold them at `viewZoom` already; the older
// versions' fonts are sized at it. A font size, in any spelling, that
// stands for a size the size box refuses is taken out of its style, so that
// its text takes the text box's size (htmlWithUsableFontSizes); HTML in
// which Qt's reader still reads such a size, however the markup hides it
// from the style's text, or a length or a nesting of tables that the text
// box cannot lay out, is written again from Qt's reading without it, its
// pictures kept (htmlWithoutRefused). A style of
// an equation's HTML that names a list of font families is read with one of
// them (htmlWithOneFamilyEach). Sets LoadingVersion and FileFromQT for the
// format read.
ReadResult read(QIODevice& device, const JTEOptions& defaults, double viewZoom, JTEDocumentContents& contents);

} // namespace JTEDocumentFile
