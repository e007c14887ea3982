#pragma once

#include "platform/framework/Backend.h"

class QPrinter;

// Paints pages nFromPage to nToPage of a job onto printer: each page is drawn
// by render into a white bitmap of the printable area, which goes onto the
// page unscaled at the origin of the printable area. False when the printer
// could not be opened or failed.
bool PaintPages(QPrinter& printer, UINT nFromPage, UINT nToPage, const PageRenderer& render);
