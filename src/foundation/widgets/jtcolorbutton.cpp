/*
 * Draws a push button with a filled colour swatch and, on click, runs Qt's own colour dialog.
 * Before the dialog opens, its custom colours are read from the program settings; they are written
 * back only after the user accepts a choice, so they carry over between dialogs. The standard
 * colour cells are overwritten each time the dialog opens. The chosen colour is stored, repainted
 * and announced through colorChange.
 */
#include "foundation/widgets/jtcolorbutton.h"

#include "foundation/jtsettingsformat.h"
#include "foundation/jtsettingsplaces.h"

#include <QColorDialog>
#include <QPainter>
#include <QSettings>

namespace {

// QColorDialog has 16 custom colour slots; each of them is loaded and saved.
const int CustomColorCount = 16;

void loadCustomColors()
{
    QSettings settings = JTSettingsPlaces::programSettings();
    // A missing array gives size 0, so every slot falls back to white, as does a saved value that
    // is not a valid colour.
    const int size = settings.beginReadArray(QStringLiteral("CustomColors"));
    for (int i = 0; i < CustomColorCount; ++i) {
        QColor color(Qt::white);
        if (i < size) {
            settings.setArrayIndex(i);
            const QColor saved = settings.value(QStringLiteral("color"), color).value<QColor>();
            if (saved.isValid())
                color = saved;
        }
        QColorDialog::setCustomColor(i, color);
    }
    settings.endArray();
}

void saveCustomColors()
{
    QSettings settings = JTSettingsPlaces::programSettings();
    settings.beginWriteArray(QStringLiteral("CustomColors"), CustomColorCount);
    for (int i = 0; i < CustomColorCount; ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("color"), QColorDialog::customColor(i));
    }
    settings.endArray();
    JTSettingsFormat::save(settings);
}

} // namespace

JTColorButton::JTColorButton(QWidget* parent)
    : QPushButton(parent)
    , color_(QStringLiteral("blue"))
{
    // The button shows no text, only the swatch that paintEvent draws.
    setText(QString());
    connect(this, &QPushButton::clicked, this, &JTColorButton::changeColor);
    update();
}

void JTColorButton::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void JTColorButton::changeColor()
{
    QColorDialog dialog(color_, this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    loadCustomColors();
    setStandardColors(&dialog);
    // A cancelled dialog leaves the colour, the signal and the saved custom colours untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    color_ = dialog.currentColor();
    update();
    emit colorChange();
    // Custom colours edited in the dialog are saved only after acceptance.
    saveCustomColors();
}

void JTColorButton::setStandardColors(QColorDialog*)
{
    static const struct
    {
        int cell;
        QRgb rgb;
    } cells[] = {{0, 0x000000}, {1, 0x808080}, {2, 0xa0a0a0},  {3, 0xc8c8c8},
                 {4, 0xe6e6e6}, {5, 0xffffff}, {13, 0x0000ff}, {47, 0xdcffe6}};
    // Only the listed cells change; every other cell keeps its current colour.
    for (const auto& entry : cells)
        QColorDialog::setStandardColor(entry.cell, QColor(entry.rgb));
}

void JTColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    const int h = height();
    // Example: a button 40 pixels high gives an inset of 10, while one 23 pixels high gets the
    // fixed 5, so a border of the button face always shows around the swatch.
    inset_ = h > 23 ? h / 4 : 5;
    const int inset = int(inset_);
    QColor swatch = color_;
    // Alpha is forced to opaque so that a translucent colour does not let the button face show
    // through the swatch.
    swatch.setAlpha(255);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(swatch, Qt::SolidPattern));
    painter.drawRect(inset, inset, width() - 2 * inset, height() - 2 * inset);
}
