#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Son {

// Memory for the values of one parsed tree, handed out in order and given back all at
// once. A save file's tree is tens of thousands of small values made in one pass and
// dropped together, which the general heap serves poorly.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    // Ends the objects Make made, the newest first, before the memory goes.
    ~Arena();

    // Inline where there is room: a leaderboard's read asks a million times.
    void* Allocate(size_t size, size_t alignment)
    {
        const size_t padding =
            (alignment - reinterpret_cast<uintptr_t>(next) % alignment) % alignment;
        if (next == nullptr || padding + size > left) return AllocateInNewChunk(size, alignment);
        std::byte* allocated = next + padding;
        next = allocated + size;
        left -= padding + size;
        return allocated;
    }

    // A new value-initialised T in `arena`, held by a pointer that shares the arena's own
    // count: the object lasts as long as the arena, and the arena as long as any of its
    // objects is held. A leaderboard's million entries then cost one count's increment
    // each, not a control block and a copy of the arena's owner each.
    template <class T> static std::shared_ptr<T> Make(const std::shared_ptr<Arena>& arena)
    {
        T* object = std::construct_at(static_cast<T*>(arena->Allocate(sizeof(T), alignof(T))));
        if constexpr (!std::is_trivially_destructible_v<T>) {
            try {
                arena->Track(object, sizeof(T),
                             [](void* at) { std::destroy_at(static_cast<T*>(at)); });
            } catch (...) {
                std::destroy_at(object);
                throw;
            }
        }
        return std::shared_ptr<T>(arena, object);
    }

private:
    // Objects Make placed one after another, of one type: a leaderboard's entries are a
    // few runs, one a chunk, rather than a record each.
    struct Run {
        std::byte* first;
        size_t size;
        size_t count;
        void (*end)(void*);
    };
    // The object extends the last run where it lies right after it, as a board's do.
    void Track(void* object, size_t size, void (*end)(void*))
    {
        if (!runs.empty()) {
            Run& run = runs.back();
            if (run.end == end && run.size == size &&
                run.first + run.count * size == static_cast<std::byte*>(object)) {
                ++run.count;
                return;
            }
        }
        StartRun(object, size, end);
    }
    void StartRun(void* object, size_t size, void (*end)(void*));
    void* AllocateInNewChunk(size_t size, size_t alignment);

    static constexpr size_t ChunkSize = 64 * 1024;

    std::vector<Run> runs;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* next = nullptr;
    size_t left = 0;
};

// Allocates from a shared Arena. Every value made with it holds the arena, so the memory
// lives until the last value of the tree is gone, wherever the values went meanwhile.
template <class T> class ArenaAllocator {
public:
    using value_type = T;

    explicit ArenaAllocator(std::shared_ptr<Arena> arena) noexcept : arena(std::move(arena)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : arena(other.Owner())
    {
    }

    T* allocate(size_t count)
    {
        return static_cast<T*>(arena->Allocate(count * sizeof(T), alignof(T)));
    }
    // Memory goes back with the whole arena.
    void deallocate(T*, size_t) noexcept {}

    const std::shared_ptr<Arena>& Owner() const noexcept { return arena; }

    template <class U> bool operator==(const ArenaAllocator<U>& other) const noexcept
    {
        return arena == other.Owner();
    }

private:
    std::shared_ptr<Arena> arena;
};

} // namespace Son
