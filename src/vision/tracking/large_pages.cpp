#include "vision/tracking/large_pages.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace KIVO::Vision {
namespace {

constexpr size_t LARGE_PAGE = size_t{2} << 20;

/// Hands out matrices' memory from `AllocateLargePages`. OpenCV keeps a pointer to it in each matrix it made, so it
/// lives as long as the program, and past its statics.
class LargePageMatAllocator final : public cv::MatAllocator {
public:
    cv::UMatData* allocate(int dims, const int* sizes, int type, void* data, size_t* step, cv::AccessFlag,
                           cv::UMatUsageFlags) const override {
        // Matrices are made here only by `create`, which leaves the memory to the allocator and the rows packed.
        CV_Assert(data == nullptr);
        size_t bytes = CV_ELEM_SIZE(type);
        for (int i = dims - 1; i >= 0; --i) {
            if (step) step[i] = bytes;
            bytes *= static_cast<size_t>(sizes[i]);
        }
        auto* block = new cv::UMatData(this);
        block->data = block->origdata = static_cast<uchar*>(AllocateLargePages(bytes));
        block->size = bytes;
        return block;
    }
    bool allocate(cv::UMatData* block, cv::AccessFlag, cv::UMatUsageFlags) const override { return block != nullptr; }
    void deallocate(cv::UMatData* block) const override {
        if (!block) return;
        FreeLargePages(block->origdata);
        delete block;
    }
};

}  // namespace

void* AllocateLargePages(size_t bytes) {
    void* memory = nullptr;
    if (bytes >= LARGE_PAGE) {
        const size_t rounded = (bytes + LARGE_PAGE - 1) / LARGE_PAGE * LARGE_PAGE;
        memory = std::aligned_alloc(LARGE_PAGE, rounded);
#if defined(__linux__)
        // Only a hint: without large pages the memory serves as well, only more slowly.
        if (memory) madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    } else {
        memory = std::malloc(bytes ? bytes : 1);
    }
    if (!memory) throw std::bad_alloc();
    return memory;
}

void FreeLargePages(void* memory) {
    std::free(memory);
}

cv::Mat LargePageMat(int rows, int cols, int type) {
    // Never destroyed: a matrix held by a static object may be freed after the program's statics are gone.
    static auto* const allocator = new LargePageMatAllocator;
    cv::Mat matrix;
    matrix.allocator = allocator;
    matrix.create(rows, cols, type);
    return matrix;
}

}  // namespace KIVO::Vision
