#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A growable array for the scroller's bookkeeping. Clear only resets Count, so lists that are
// emptied and refilled every refresh stop allocating once they reached their working size.
// Indexing checks the array's bounds (std::out_of_range), not Count.
template <class T>
class SmallList {
public:
    std::vector<T> data;  // the array; its size is the capacity (empty until the first Add)
    int32_t Count = 0;

    T& operator[](int32_t i) { return data.at(static_cast<size_t>(i)); }
    const T& operator[](int32_t i) const { return data.at(static_cast<size_t>(i)); }

    void Add(const T& item) {
        if (data.empty() || Count == static_cast<int32_t>(data.size())) {
            ResizeArray();
        }
        data[static_cast<size_t>(Count)] = item;
        ++Count;
    }

    void Clear() { Count = 0; }

    // The last element, taken out (its slot cleared); T{} when the list is empty.
    T RemoveEnd() {
        if (data.empty() || Count == 0) {
            return T{};
        }
        --Count;
        T item = data[static_cast<size_t>(Count)];
        data[static_cast<size_t>(Count)] = T{};
        return item;
    }

    bool Contains(const T& item) const { return GetIndex(item) != -1; }

    int32_t GetIndex(const T& item) const {
        for (int32_t i = 0; i < Count; ++i) {
            if (data[static_cast<size_t>(i)] == item) {
                return i;
            }
        }
        return -1;
    }

private:
    void ResizeArray() {
        const size_t length = std::max<size_t>(data.size() * 2, 64);
        std::vector<T> grown(length);
        std::copy_n(data.begin(), static_cast<size_t>(Count), grown.begin());
        data.swap(grown);
    }
};
