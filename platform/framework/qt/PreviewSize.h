#pragma once

class QPrintPreviewDialog;
class QPrinter;

// Sizes a print preview so that the whole page of printer is seen at once,
// at one screen pixel per page pixel when the screen has room for it.
void FitPreviewToPage(QPrintPreviewDialog& dialog, const QPrinter& printer);
