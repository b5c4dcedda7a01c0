#include "AllocationProbe.h"

#include <cstdlib>
#include <new>

namespace {

// Plain globals: the replaced operators below run before and after main, and the tests run
// on one thread.
bool watching = false;
std::size_t largest = 0;
std::size_t total = 0;

void* Allocate(std::size_t size) noexcept
{
    if (watching) {
        total += size;
        if (size > largest) largest = size;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}

} // namespace

AllocationWatch::AllocationWatch()
{
    largest = total = 0;
    watching = true;
}

AllocationWatch::~AllocationWatch()
{
    watching = false;
}

std::size_t AllocationWatch::Largest() const
{
    return largest;
}

std::size_t AllocationWatch::Total() const
{
    return total;
}

// Every form that pairs with a plain delete is replaced, so that a sanitizer sees matching
// malloc and free; the aligned forms stay the runtime's, with their own deletes.
void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
