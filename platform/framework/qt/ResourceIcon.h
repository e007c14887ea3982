#pragma once

#include "platform/gdi/Types.h"

#include <QIcon>

// Icon group id of the resources, with every image size the .ico holds;
// a null icon when there is no such resource.
QIcon ResourceIcon(UINT id);
