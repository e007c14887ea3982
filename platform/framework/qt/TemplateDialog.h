#pragma once

#include "platform/framework/ResourceTypes.h"

#include <QDialog>

// A modal dialog laid out from a dialog template: positions in dialog units
// of the template's font. A push button ends the dialog with its control
// identifier; Escape and the close box end it with 0.
class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    TemplateDialog(const res::DialogTemplate& dialog, QWidget* parent);

    // Dialog units to pixels of the dialog's font.
    QRect ToPixels(int x, int y, int cx, int cy) const;

private:
    void AddControl(const res::DialogControl& control);

    int m_baseUnitX = 0;
    int m_baseUnitY = 0;
};
