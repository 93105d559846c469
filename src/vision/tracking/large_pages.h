#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include <opencv2/core.hpp>

namespace KIVO::Vision {

/// Memory of `bytes` for a table that look-ups read at random places, as the data set's descriptors and index are:
/// from 2 MB on it is asked for in pages of 2 MB where the system has them, so that such reads do not each miss the
/// processor's cache of page addresses as well. Never null; freed with `FreeLargePages`.
void* AllocateLargePages(size_t bytes);
void FreeLargePages(void* memory);

/// A `std::vector` allocator that takes its memory from `AllocateLargePages`.
template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(AllocateLargePages(count * sizeof(T))); }
    void deallocate(T* memory, size_t) { FreeLargePages(memory); }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

template <class T>
using LargePageVector = std::vector<T, LargePageAllocator<T>>;

/// A matrix of `rows` by `cols` of `type` whose pixels lie in memory from `AllocateLargePages`.
cv::Mat LargePageMat(int rows, int cols, int type);

}  // namespace KIVO::Vision
