#pragma once

#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace KIVO::App {

/// The one list sort of the favourites: an introspective quicksort that is not stable. Entries with equal keys end
/// where this procedure leaves them, and the grid's cell order and the stored cell records depend on exactly that, so
/// it must not be replaced by std::sort. `compare(a, b)` is a three-way key comparison: < 0, 0 or > 0.
template <typename T, typename Compare>
class ListSort {
public:
    ListSort(std::vector<T>& entries, Compare compare) : _a(entries), _compare(std::move(compare)) {}

    void Run() {
        const std::size_t n = _a.size();
        if (n < 2) return;
        // The depth budget follows the list's storage capacity: 4 for up to 4 entries, else the next power of two.
        const std::size_t capacity = n <= 4 ? 4 : std::bit_ceil(n);
        const int budget = 2 * (std::bit_width(capacity) - 1 + 1);
        Sort(0, static_cast<int>(n) - 1, budget);
    }

private:
    bool Greater(int a, int b) const { return _compare(_a[a], _a[b]) > 0; }
    void SwapIfGreater(int a, int b) {
        if (a != b && Greater(a, b)) std::swap(_a[a], _a[b]);
    }

    void Sort(int lo, int hi, int budget) {
        while (hi > lo) {
            const int size = hi - lo + 1;
            if (size <= 16) {
                if (size == 2) {
                    SwapIfGreater(lo, hi);
                } else if (size == 3) {
                    SwapIfGreater(lo, hi - 1);
                    SwapIfGreater(lo, hi);
                    SwapIfGreater(hi - 1, hi);
                } else {
                    InsertionSort(lo, hi);
                }
                return;
            }
            if (budget == 0) {
                HeapSort(lo, hi);
                return;
            }
            --budget;
            const int p = Partition(lo, hi);
            Sort(p + 1, hi, budget);
            hi = p - 1;
        }
    }

    void InsertionSort(int lo, int hi) {
        for (int i = lo; i < hi; ++i) {
            T entry = std::move(_a[i + 1]);
            int j = i;
            while (j >= lo && _compare(_a[j], entry) > 0) {
                _a[j + 1] = std::move(_a[j]);
                --j;
            }
            _a[j + 1] = std::move(entry);
        }
    }

    int Partition(int lo, int hi) {
        const int mid = lo + (hi - lo) / 2;
        SwapIfGreater(lo, mid);
        SwapIfGreater(lo, hi);
        SwapIfGreater(mid, hi);
        T pivot = _a[mid];
        std::swap(_a[mid], _a[hi - 1]);
        int left = lo;
        int right = hi - 1;
        while (left < right) {
            while (_compare(_a[++left], pivot) < 0) {
            }
            while (_compare(pivot, _a[--right]) < 0) {
            }
            if (left >= right) break;
            std::swap(_a[left], _a[right]);
        }
        if (left != hi - 1) std::swap(_a[left], _a[hi - 1]);
        return left;
    }

    // Only reached on lists far longer than any grid; kept so a hostile key order cannot make the sort quadratic.
    void HeapSort(int lo, int hi) {
        const int n = hi - lo + 1;
        for (int i = n / 2; i >= 1; --i) DownHeap(i, n, lo);
        for (int i = n; i > 1; --i) {
            std::swap(_a[lo], _a[lo + i - 1]);
            DownHeap(1, i - 1, lo);
        }
    }

    void DownHeap(int i, int n, int lo) {
        T entry = _a[lo + i - 1];
        while (i <= n / 2) {
            int child = 2 * i;
            if (child < n && _compare(_a[lo + child - 1], _a[lo + child]) < 0) ++child;
            if (!(_compare(entry, _a[lo + child - 1]) < 0)) break;
            _a[lo + i - 1] = _a[lo + child - 1];
            i = child;
        }
        _a[lo + i - 1] = std::move(entry);
    }

    std::vector<T>& _a;
    Compare _compare;
};

template <typename T, typename Compare>
void SortList(std::vector<T>& entries, Compare compare) {
    ListSort<T, Compare>(entries, std::move(compare)).Run();
}

}  // namespace KIVO::App
