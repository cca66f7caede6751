/*
 * Turns dialog units into pixels with fixed font figures and uses them to place widgets and
 * closing buttons.
 */
#include "palettes/dialogform.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

namespace {

// Average width and height in pixels of the 8-point dialog font.
constexpr int kBaseWidth = 6;
constexpr int kBaseHeight = 13;

} // namespace

int DialogUnitsToPixelsX(int units)
{
    // Multiplying first keeps the precision: 5 units give 30 / 4 = 7 pixels, the fraction being
    // dropped.
    return units * kBaseWidth / 4;
}

int DialogUnitsToPixelsY(int units)
{
    return units * kBaseHeight / 8;
}

void PlaceWidgetInDialogUnits(QWidget* widget, DialogUnitsRect r)
{
    widget->setGeometry(DialogUnitsToPixelsX(r.x), DialogUnitsToPixelsY(r.y), DialogUnitsToPixelsX(r.width),
                        DialogUnitsToPixelsY(r.height));
}

QPushButton* AddEndingButton(QDialog* dialog, const char* text, DialogUnitsRect r, bool accepts, bool isDefault)
{
    // The dialog is the button's parent, so Qt deletes the button with it.
    auto* button = new QPushButton(text, dialog);
    PlaceWidgetInDialogUnits(button, r);
    button->setDefault(isDefault);
    QObject::connect(button, &QPushButton::clicked, dialog, accepts ? &QDialog::accept : &QDialog::reject);
    return button;
}
