#include "Son/Core/Arena.h"

#include "engine/core/Portable.h"

#include <algorithm>
#include <cstdint>

namespace Son {

Arena::~Arena()
{
    for (Made* made = last; made != nullptr; made = made->before)
        made->end(made->object);
}

void* Arena::Allocate(size_t size, size_t alignment)
{
    const auto address = reinterpret_cast<uintptr_t>(next);
    const size_t padding = (alignment - address % alignment) % alignment;
    if (next == nullptr || padding + size > left) {
        const size_t chunk = std::max(ChunkSize, size + alignment);
        chunks.push_back(engine::MakeUniqueForOverwrite<std::byte[]>(chunk));
        next = chunks.back().get();
        left = chunk;
        return Allocate(size, alignment);
    }
    std::byte* allocated = next + padding;
    next = allocated + size;
    left -= padding + size;
    return allocated;
}

} // namespace Son
