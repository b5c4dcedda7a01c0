/*
 * Moves a pointer forward through the newest chunk and records runs of tracked objects, so that
 * their destructors run before the chunks are freed.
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

void Arena::Track(void* object, size_t size, void (*end)(void*))
{
    auto* at = static_cast<std::byte*>(object);
    if (!runs.empty()) {
        Run& run = runs.back();
        // Padding or a new chunk between two objects starts another run, as the destructor steps
        // by size alone.
        if (run.end == end && run.size == size && run.first + run.count * size == at) {
            ++run.count;
            return;
        }
    }
    runs.push_back({at, size, 1, end});
}

void* Arena::Allocate(size_t size, size_t alignment)
{
    const auto address = reinterpret_cast<uintptr_t>(next);
    // Address 13 with alignment 8 gives (8 - 5) % 8 = 3; an aligned address gives 0.
    const size_t padding = (alignment - address % alignment) % alignment;
    if (next == nullptr || padding + size > left) {
        // Padding is always below alignment, so the retry fits the new chunk.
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
