#pragma once

#include <QColor>
#include <QPushButton>

class QColorDialog;

// A push button that shows a colour as a swatch; a click opens the colour
// dialog, whose custom colours are kept in the settings array "CustomColors".
class JTColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit JTColorButton(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    // Stores the colour and repaints; emits nothing.
    void setColor(const QColor& color);

    // The swatch's distance from the button's edges at the last paint.
    double inset() const { return inset_; }

signals:
    // The user has chosen a new colour in the dialog.
    void colorChange();

public slots:
    void changeColor();
    // Fills the standard colour cells shared by every colour dialog.
    void setStandardColors(QColorDialog* dialog);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    double inset_ = 5.0;
};
