// Fuzzes HTML that comes into the text box: the input is the HTML of the
// clipboard, pasted into the box and then loaded as an equation's text.
// Whatever its markup, every font size left in the box is one that the size
// box takes, at the box's zoom; each input ends within BoundMilliseconds;
// and the box is laid out at a sane size: no length, nesting or picture of
// the HTML freezes it or lays it out at a negative or overflowing size.

#include "entry/jteentrytextedit.h"
#include "foundation/jtsettingclamp.h"
#include "laidoutextent.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTextBlock>
#include <cstdint>
#include <cstdlib>

// The sanitizers' leak check, where the target is built with one.
#ifndef __has_feature
#define __has_feature(feature) 0
#endif
#if __has_feature(address_sanitizer) || defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define JT_LEAK_CHECK_PAUSE() __lsan_disable()
#define JT_LEAK_CHECK_GO_ON() __lsan_enable()
#else
#define JT_LEAK_CHECK_PAUSE()
#define JT_LEAK_CHECK_GO_ON()
#endif

namespace {

constexpr double Zoom = 1.5;

// An input of a few kilobytes is pasted and loaded in milliseconds; one that
// takes this long has met a layout that never ends.
constexpr qint64 BoundMilliseconds = 10000;

// Qt lays text out in fixed-point numbers that overflow at about 33.5
// million pixels; a box laid out beyond half of that went wrong, as a few
// kilobytes of text at the largest font size, with the longest lengths that
// the box takes, stay well below it.
constexpr qreal LargestSaneExtent = 1 << 24;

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
// that the size box takes, and the box is laid out at a sane size.
void checkBox(QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!hasUsableSizes(block.charFormat()))
            std::abort();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (!hasUsableSizes(it.fragment().charFormat()))
                std::abort();
        }
    }
    if (!(JTTest::largestLaidOutExtent(document) <= LargestSaneExtent))
        std::abort();
}

PastingBox* box = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt's platform start-up keeps memory for the life of the process; leak
    // checks do not look at it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    JT_LEAK_CHECK_PAUSE();
    static QApplication application(*argc, *argv);
    static PastingBox theBox;
    JT_LEAK_CHECK_GO_ON();
    box = &theBox;
    box->setViewZoom(Zoom);
    // Laid out at the width of a window.
    box->resize(600, 400);
    box->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QElapsedTimer timer;
    timer.start();
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    box->clear();
    QMimeData pasted;
    pasted.setHtml(html);
    box->insertFromMimeData(&pasted);
    checkBox(box->document());
    box->loadHtml(html);
    checkBox(box->document());
    if (timer.elapsed() > BoundMilliseconds)
        std::abort();
    return 0;
}
