// Building the small fixed dialogs of this folder from their template figures: sizes and places
// in dialog units of the 8-point dialog font, turned into pixels.
#pragma once

#include "platform/wintypes.h"

class QDialog;
class QPushButton;
class QWidget;

struct DialogUnitsRect
{
    int x;
    int y;
    int width;
    int height;
};

// Pixels of a horizontal and a vertical dialog unit (the font's average character width / 4
// and height / 8).
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
void PlaceWidgetInDialogUnits(QWidget* widget, DialogUnitsRect r);
// A push button of dialog at r that ends it with accept (OK) or reject (Cancel).
QPushButton* AddEndingButton(QDialog* dialog, const char* text, DialogUnitsRect r, bool accepts, bool isDefault);

// Places widget at r (in dialog units) inside its parent; answers widget.
template <typename Widget>
Widget* PlaceInDialogUnits(Widget* widget, DialogUnitsRect r)
{
    PlaceWidgetInDialogUnits(widget, r);
    return widget;
}
