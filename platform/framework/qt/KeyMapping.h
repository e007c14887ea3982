#pragma once

#include "platform/framework/ResourceTypes.h"

#include <QKeySequence>

// The Qt key sequence of a virtual-key accelerator; empty when the key has
// no Qt counterpart.
QKeySequence AcceleratorKeySequence(const res::Accelerator& accelerator);
