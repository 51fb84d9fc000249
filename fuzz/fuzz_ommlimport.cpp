// Fuzzes the Office Math import: the input, as UTF-8, is clipboard HTML.
// When it holds "<m:oMathPara" the rest is read as Office Math, so most
// inputs reach the reader and the conversion. The format runs must lie in
// order inside the text and cover it.

#include "import/jtommltojtequation.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <sanitizer/lsan_interface.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts need the GUI application. The platform start-up keeps memory
    // for the life of the process, which is no leak of the import.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    __lsan_disable();
    static QGuiApplication application(*argc, *argv);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    JTOMMLToJTEquation importer;
    const QString text = importer.convert(QStringLiteral("<html><body><m:oMathPara>") + input);
    int next = 0;
    for (const JTOMMLFormatEntry& run : importer.formats()) {
        if (run.start != next || run.length <= 0)
            std::abort();
        next += run.length;
    }
    if (next != text.size())
        std::abort();
    return 0;
}
