// Fuzzes HTML that comes into the text box: the input is the HTML of the
// clipboard, pasted into the box and then loaded as an equation's text.
// Whatever its markup, every font size left in the box is one that the size
// box takes, at the box's zoom.

#include "entry/jteentrytextedit.h"
#include "foundation/jtsettingclamp.h"

#include <QApplication>
#include <QMimeData>
#include <QTextBlock>
#include <cstdint>
#include <cstdlib>
#include <sanitizer/lsan_interface.h>

namespace {

constexpr double Zoom = 1.5;

class PastingBox : public JTEEntryTextEdit
{
public:
    using JTEEntryTextEdit::insertFromMimeData;
};

bool hasUsableSizes(const QTextCharFormat& format)
{
    return (!format.hasProperty(QTextFormat::FontPointSize) || isUsableFontSize(format.fontPointSize() / Zoom))
        && (!format.hasProperty(QTextFormat::FontPixelSize)
            || isUsableFontSize(format.intProperty(QTextFormat::FontPixelSize)));
}

// Aborts unless every character and paragraph mark of the box has sizes
// that the size box takes.
void checkSizes(const QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!hasUsableSizes(block.charFormat()))
            std::abort();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (!hasUsableSizes(it.fragment().charFormat()))
                std::abort();
        }
    }
}

PastingBox* box = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt's platform start-up keeps memory for the life of the process; leak
    // checks do not look at it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    __lsan_disable();
    static QApplication application(*argc, *argv);
    static PastingBox theBox;
    __lsan_enable();
    box = &theBox;
    box->setViewZoom(Zoom);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    box->clear();
    QMimeData pasted;
    pasted.setHtml(html);
    box->insertFromMimeData(&pasted);
    checkSizes(box->document());
    box->loadHtml(html);
    checkSizes(box->document());
    return 0;
}
