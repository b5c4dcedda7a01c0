/*
 * Holds the arena's less frequent work: ending its objects, opening a run and adding a chunk.
 */
#include "Son/Core/Arena.h"

#include "engine/core/Portable.h"

#include <algorithm>
#include <cstdint>

namespace Son {

Arena::~Arena()
{
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        for (size_t i = run->count; i-- > 0;)
            run->end(run->first + i * run->size);
}

void Arena::StartRun(void* object, size_t size, void (*end)(void*))
{
    runs.push_back({static_cast<std::byte*>(object), size, 1, end});
}

void* Arena::AllocateInNewChunk(size_t size, size_t alignment)
{
    // Padding is always less than the alignment, so the retried Allocate is sure to fit and cannot
    // come back here again.
    const size_t chunk = std::max(ChunkSize, size + alignment);
    chunks.push_back(engine::MakeUniqueForOverwrite<std::byte[]>(chunk));
    next = chunks.back().get();
    left = chunk;
    return Allocate(size, alignment);
}

} // namespace Son
