#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Son {

// Memory for the values of one parsed tree, handed out in order and given back all at
// once. A save file's tree is tens of thousands of small values made in one pass and
// dropped together, which the general heap serves poorly.
class Arena {
public:
    void* Allocate(size_t size, size_t alignment);

private:
    static constexpr size_t ChunkSize = 64 * 1024;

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
