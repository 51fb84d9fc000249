#include "prefs/jteoptionslogicpage.h"

#include <initializer_list>

namespace {

// Each item shows the character and holds its code point as text.
void addSymbols(QComboBox* combo, std::initializer_list<char16_t> codes)
{
    for (const char16_t code : codes)
        combo->addItem(QString(QChar(code)), QString::number(code));
}

} // namespace

JTEOptionsLogicPage::JTEOptionsLogicPage(JTEOptions* options, QWidget* parent)
    : JTEOptionsPage(options, parent)
{
    ui.setupUi(this);
    addSymbols(ui.andSymbol, {u'&', u'\u2227', u'\u2022'});
    addSymbols(ui.impliesSymbol, {u'\u2283', u'\u2192'});
    addSymbols(ui.notSymbol, {u'~', u'\u00AC'});
    addSymbols(ui.iffSymbol, {u'\u2261', u'\u2194'});
    choices_ = {
        {ui.andSymbol, &JTEOptionFields::logicAnd},
        {ui.notSymbol, &JTEOptionFields::logicNot},
        {ui.impliesSymbol, &JTEOptionFields::logicImplies},
        {ui.iffSymbol, &JTEOptionFields::logicIff},
    };
}

// A code that no item offers selects nothing.
void JTEOptionsLogicPage::showOptions(const JTEOptions& options)
{
    for (const Choice& choice : qAsConst(choices_))
        choice.combo->setCurrentIndex(choice.combo->findData(options.*choice.field));
}

// A combo box without a selection keeps the stored code, which may be one
// that the list does not offer.
void JTEOptionsLogicPage::storeOptions(JTEOptions& options)
{
    for (const Choice& choice : qAsConst(choices_)) {
        if (choice.combo->currentIndex() >= 0)
            options.*choice.field = choice.combo->currentData().toString();
    }
}
