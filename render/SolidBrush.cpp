/*
 * Makes solid brushes, turning a failed creation into an exception.
 */
#include "render/SolidBrush.h"

namespace render {

CBrush SolidBrush(COLORREF color)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(color))
        throw ResourceFailure {};
    return brush;
}

}
