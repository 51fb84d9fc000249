/*
 * Fills the combo with a fixed list of font sizes as text items, smallest first.
 */
#include "foundation/widgets/jtfontsizecombo.h"

JTFontSizeCombo::JTFontSizeCombo(QWidget* parent)
    : QComboBox(parent)
{
    static const char* const sizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                        "20", "22", "24", "26", "28", "36", "48", "72"};
    for (const char* size : sizes)
        addItem(QString::fromLatin1(size));
}
