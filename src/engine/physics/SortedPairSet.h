#pragma once

// Physics-internal: a set of pairs kept sorted by key from one round to the next, where each
// round finds nearly the same pairs as the last. A round notes the keys it finds (in any
// order, as often as it likes); the pairs held already are only marked, so that only the new
// ones are sorted, and the end of the round walks the held pairs and the new ones side by side
// in key order: gone, kept and added. Removing a pair between rounds only marks it (the next
// round drops it), so that taking the pairs of one member away never shifts the list.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::detail {

// An id with its sign bit flipped: the unsigned values compare as the signed ids do.
inline uint32_t BiasedId(int32_t id) {
    return static_cast<uint32_t>(id) ^ 0x80000000u;
}

// The key of an unordered pair of signed ids, lower id first: keys compare as the pairs of ids
// do.
inline uint64_t PairKey(int32_t lo, int32_t hi) {
    return (static_cast<uint64_t>(BiasedId(lo)) << 32) | BiasedId(hi);
}

// The lower id of the pair of key.
inline int32_t PairLo(uint64_t key) {
    return static_cast<int32_t>(BiasedId(static_cast<int32_t>(key >> 32)));
}

// Whether the pair of key has id as one of its two members.
inline bool PairHas(uint64_t key, int32_t id) {
    const uint32_t biased = BiasedId(id);
    return static_cast<uint32_t>(key >> 32) == biased || static_cast<uint32_t>(key) == biased;
}

// Value: what is held for a pair; Found: what a round notes about a pair, turned into a Value
// when the pair is added.
template <class Value, class Found>
class SortedPairSet {
public:
    struct Entry {
        Value value;
        uint64_t round = 0;  // the last round that noted it
        bool live = true;    // false once removed between rounds
    };

    void BeginRound() {
        ++round_;
        fresh_.clear();
    }

    // The pair of key is there this round.
    void Note(uint64_t key, const Found& found) {
        const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (it != keys_.end() && *it == key) {
            Entry& e = entries_[static_cast<size_t>(it - keys_.begin())];
            if (e.live) {
                e.round = round_;
                return;
            }
        }
        fresh_.emplace_back(key, found);
    }

    // Walks the pairs in key order: gone(key, Entry&) for a held pair this round did not note
    // (dropped afterwards; its value may be moved from), kept(key, Entry&) for one it noted,
    // added(key, Entry&) for a new one, whose value is make(key, found).
    template <class Make, class Gone, class Kept, class Added>
    void EndRound(Make&& make, Gone&& gone, Kept&& kept, Added&& added) {
        std::sort(fresh_.begin(), fresh_.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        fresh_.erase(std::unique(fresh_.begin(), fresh_.end(),
                                 [](const auto& x, const auto& y) { return x.first == y.first; }),
                     fresh_.end());
        nextKeys_.clear();
        nextEntries_.clear();
        size_t old = 0;
        size_t now = 0;
        while (old < keys_.size() || now < fresh_.size()) {
            if (old < keys_.size() && !entries_[old].live) {
                ++old;  // removed between rounds: no word of it
            } else if (now == fresh_.size() ||
                       (old < keys_.size() && keys_[old] < fresh_[now].first)) {
                Entry& e = entries_[old];
                if (e.round == round_) {
                    nextKeys_.push_back(keys_[old]);
                    nextEntries_.push_back(std::move(e));
                    kept(nextKeys_.back(), nextEntries_.back());
                } else {
                    gone(keys_[old], e);
                }
                ++old;
            } else {
                // A held pair is never fresh: a key equal to a held one is a removed pair's.
                const uint64_t key = fresh_[now].first;
                nextKeys_.push_back(key);
                nextEntries_.push_back(Entry{make(key, fresh_[now].second), round_, true});
                added(key, nextEntries_.back());
                ++now;
            }
        }
        keys_.swap(nextKeys_);
        entries_.swap(nextEntries_);
        nextKeys_.clear();
        nextEntries_.clear();
    }

    // Takes every held pair with member id out, calling each(key, Entry&) first.
    template <class Each>
    void RemoveMember(int32_t id, Each&& each) {
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (entries_[i].live && PairHas(keys_[i], id)) {
                each(keys_[i], entries_[i]);
                entries_[i].live = false;
                entries_[i].value = Value{};
            }
        }
    }

    // The live pair of key, or null.
    const Entry* Find(uint64_t key) const {
        const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        if (it == keys_.end() || *it != key) {
            return nullptr;
        }
        const Entry& e = entries_[static_cast<size_t>(it - keys_.begin())];
        return e.live ? &e : nullptr;
    }

    // Calls each(key, const Entry&) on every live pair in key order; stops when it returns true.
    template <class Each>
    bool Any(Each&& each) const {
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (entries_[i].live && each(keys_[i], entries_[i])) {
                return true;
            }
        }
        return false;
    }

    void Clear() {
        keys_.clear();
        entries_.clear();
        fresh_.clear();
    }

private:
    // Sorted by key, side by side. The round's new pairs and the next lists are kept between
    // rounds so that a round allocates nothing once they have grown to the scene's size.
    std::vector<uint64_t> keys_;
    std::vector<Entry> entries_;
    std::vector<std::pair<uint64_t, Found>> fresh_;
    std::vector<uint64_t> nextKeys_;
    std::vector<Entry> nextEntries_;
    uint64_t round_ = 0;
};

}  // namespace engine::detail
