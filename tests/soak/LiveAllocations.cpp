/*
 * Keeps one process-wide count of heap blocks by replacing the global forms of operator new and
 * operator delete. The forms of new go through a malloc or aligned_alloc helper that adds one on
 * success, and the forms of delete go through Release, which takes one off. The absolute value
 * includes whatever else in the process holds blocks, so growth shows only in the difference
 * between two readings.
 */
#include "tests/soak/LiveAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of the global operators is replaced, so that no block counted
// here goes back through a form that is not (a sanitizer's own operator
// delete would then also see malloc'd memory freed by delete).
namespace {

// Relaxed order is enough for this counter because it guards no other data; each update is still
// atomic, so none is lost.
std::atomic<std::int64_t> g_live {0};

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, which AllocateOrThrow would take for a failure, so an empty
    // request asks for one byte.
    void* p = std::malloc(size ? size : 1);
    if (p)
        g_live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as C11 asked of aligned_alloc: size 20 at
    // alignment 16 gives (20 + 15) / 16 * 16 = 32, and size 0 gives 16.
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    void* p = std::aligned_alloc(a, rounded);
    if (p)
        g_live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void Release(void* p) noexcept
{
    // Deleting null is legal and was never counted, so it must not lower the count.
    if (!p)
        return;
    g_live.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t align)
{
    if (void* p = AllocateAligned(size, align))
        return p;
    throw std::bad_alloc();
}

} // namespace

std::int64_t LiveAllocations() { return g_live.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAlignedOrThrow(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAlignedOrThrow(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, a);
}

void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
// The alignment can be ignored because free takes blocks from aligned_alloc as well as from
// malloc.
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
