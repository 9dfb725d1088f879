#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Ostrel::detail {

// Entry index by object address for the encoder: open addressing with linear probing, so that
// filing tens of thousands of tables costs no allocation per table. Null is never a key.
class IdentityIndex {
public:
    static constexpr int32_t kAbsent = INT32_MIN;

    void Clear() {
        if (count_ > 0) {
            for (Slot& s : slots_)
                s.key = nullptr;
            count_ = 0;
        }
    }

    int32_t Find(const void* key) const {
        if (slots_.empty())
            return kAbsent;
        for (size_t i = Start(key);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == key)
                return s.value;
            if (s.key == nullptr)
                return kAbsent;
        }
    }

    // The value stored for the key, and whether it was inserted now (with `value`).
    std::pair<int32_t, bool> Insert(const void* key, int32_t value) {
        if ((count_ + 1) * 4 > slots_.size() * 3)
            Grow();
        for (size_t i = Start(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == key)
                return {s.value, false};
            if (s.key == nullptr) {
                s = {key, value};
                ++count_;
                return {value, true};
            }
        }
    }

    // Replaces the value of a key that is present.
    void Set(const void* key, int32_t value) {
        for (size_t i = Start(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) {
                slots_[i].value = value;
                return;
            }
        }
    }

private:
    struct Slot {
        const void* key = nullptr;
        int32_t value = 0;
    };

    size_t Start(const void* key) const {
        uint64_t x = reinterpret_cast<uintptr_t>(key);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return static_cast<size_t>(x) & mask_;
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const Slot& s : old) {
            if (s.key)
                Insert(s.key, s.value);
        }
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace Ostrel::detail
