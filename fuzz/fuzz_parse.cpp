// Fuzzes JTEquation6::Set: the first byte switches a few parse options, the
// rest is the equation text in UTF-8. Every text must give a tree in which
// each token stands in exactly one row, and the tree must dump.

#include "model/jtequation6.h"
#include "model/jtetreecheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    JTEOptions options;
    options.DetectColumnVectors = switches & 1;
    options.MinimalParsing = switches & 2;
    options.MixedNumeralsAlternate = switches & 4;
    options.LowerCase = (switches >> 3) & 3;
    options.DetectMatrices = !(switches & 32);

    JTEquation6 equation;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    equation.Set(text, options);
    if (!jteTreeHoldsEachTokenOnce(equation.root))
        std::abort();
    QString dump;
    equation.root.Report(dump, QString());
    return 0;
}
