#pragma once

#include <QImage>
#include <QRect>

// The drawing layer's pixels are 0x00RRGGBB, where Qt takes an image in
// Format_RGB32 to be 0xFFRRGGBB and copies its words as they are. On a
// window surface with an alpha channel (Wayland's, translucent around the
// decorations Qt draws) they would arrive fully transparent, and the
// compositor would show the desktop through the picture. Qt is shown a
// copy made opaque.
namespace OpaqueImage {

// Copies area of source (32-bit 0x00RRGGBB words) into the same place of
// target, each pixel opaque; target is made anew first unless it is an
// image in Format_RGB32 of source's size. False when there is no memory for
// it.
bool Copy(const QImage& source, const QRect& area, QImage& target);

}
