#pragma once

#include <cstddef>

// Watches what the program asks of operator new while one AllocationWatch is alive, so a
// test can tell a reader that fails early from one that first reserves gigabytes for a
// corrupt count. The test binary replaces the global operator new for this.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // The largest single request and the sum of all requests since construction.
    std::size_t Largest() const;
    std::size_t Total() const;
};
