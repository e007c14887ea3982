/*
 * Holds the unowned backend pointer, null until one is set.
 */
#include "platform/framework/Backend.h"

namespace {
Backend* g_pBackend = nullptr;
}

Backend* AfxGetBackend() { return g_pBackend; }

void AfxSetBackend(Backend* pBackend) { g_pBackend = pBackend; }
