/*
 * Stores the low 24 bits of a colour; creating again simply replaces it.
 */
#include "platform/gdi/Brush.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_color = color & 0x00FFFFFF;
    m_created = true;
    return TRUE;
}

BOOL CBrush::DeleteObject()
{
    if (!m_created)
        return FALSE;
    m_created = false;
    m_color = 0;
    return TRUE;
}
