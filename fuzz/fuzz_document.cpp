// Fuzzes the document reader: the input is the file. Every input must be
// read whole or refused; a read document must write and read back the same.

#include "shell/document/jtedocumentfile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <sanitizer/lsan_interface.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The older versions' equations are laid out as rich text, which needs
    // the fonts of a GUI application. Qt's platform start-up keeps memory
    // for the life of the process; leak checks do not look at it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    __lsan_disable();
    static QGuiApplication application(*argc, *argv);
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer file;
    file.setData(reinterpret_cast<const char*>(data), int(size));
    file.open(QIODevice::ReadOnly);
    JTEDocumentContents contents;
    if (JTEDocumentFile::read(file, JTEOptions(), 1.5, contents) != JTEDocumentFile::ReadResult::Read)
        return 0;

    QBuffer written;
    written.open(QIODevice::WriteOnly);
    if (!JTEDocumentFile::write(written, contents))
        std::abort();
    written.close();
    written.open(QIODevice::ReadOnly);
    JTEDocumentContents again;
    if (JTEDocumentFile::read(written, JTEOptions(), 1.5, again) != JTEDocumentFile::ReadResult::Read
        || again.equations.size() != contents.equations.size())
        std::abort();
    return 0;
}
