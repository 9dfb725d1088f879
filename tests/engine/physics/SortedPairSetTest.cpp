#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/SortedPairSet.h"

namespace physicstest {
namespace {

using engine::detail::PairKey;
using engine::detail::SortedPairSet;

struct Event {
    char kind;  // 'x' gone, 's' kept, 'e' added
    uint64_t key;
    int value;
    bool operator==(const Event&) const = default;
};

std::string Describe(const std::vector<Event>& events) {
    std::string s;
    for (const Event& e : events) {
        s += e.kind;
        s += std::to_string(e.key) + "=" + std::to_string(e.value) + " ";
    }
    return s;
}

// The plain way: every round's pairs sorted and made unique, then walked beside the last
// round's list; removed pairs leave the list at once.
class Rebuilt {
public:
    std::vector<Event> Round(std::vector<std::pair<uint64_t, int>> found) {
        std::sort(found.begin(), found.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const auto& x, const auto& y) { return x.first == y.first; }),
                    found.end());
        std::vector<Event> out;
        std::map<uint64_t, int> next;
        auto old = held_.begin();
        auto now = found.begin();
        while (old != held_.end() || now != found.end()) {
            if (now == found.end() || (old != held_.end() && old->first < now->first)) {
                out.push_back({'x', old->first, old->second});
                ++old;
            } else if (old == held_.end() || now->first < old->first) {
                out.push_back({'e', now->first, now->second});
                next[now->first] = now->second;
                ++now;
            } else {
                out.push_back({'s', old->first, old->second});
                next[old->first] = old->second;
                ++old;
                ++now;
            }
        }
        held_.swap(next);
        return out;
    }

    std::vector<Event> Remove(int32_t id) {
        std::vector<Event> out;
        for (auto it = held_.begin(); it != held_.end();) {
            if (engine::detail::PairHas(it->first, id)) {
                out.push_back({'r', it->first, it->second});
                it = held_.erase(it);
            } else {
                ++it;
            }
        }
        return out;
    }

    const std::map<uint64_t, int>& held() const { return held_; }

private:
    std::map<uint64_t, int> held_;
};

// Seeded random rounds over a few ids, negative ones included: pairs that stay, come and go,
// are found several times in a round, and members removed between rounds (whose pairs may be
// found again at once, as when a collider is switched off and on). Each round's events, the
// removals' pairs and the lookups must be the plain rebuild's.
TEST(SortedPairSetTest, RoundsMatchAPlainSortAndMergeEveryRound) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        const int32_t ids = 4 + static_cast<int32_t>(rng() % 12);
        auto id = [&] { return static_cast<int32_t>(rng() % static_cast<uint32_t>(ids)) - 3; };
        SortedPairSet<int, int> set;
        Rebuilt plain;
        std::vector<uint64_t> present;
        for (int round = 0; round < 300; ++round) {
            // Each pair of the last round stays with a fixed chance; some new ones come.
            std::vector<uint64_t> next;
            for (uint64_t key : present) {
                if (rng() % 10 != 0) {
                    next.push_back(key);
                }
            }
            const int fresh = static_cast<int>(rng() % 4);
            for (int i = 0; i < fresh; ++i) {
                int32_t a = id();
                int32_t b = id();
                if (a == b) {
                    continue;
                }
                next.push_back(a < b ? PairKey(a, b) : PairKey(b, a));
            }
            // Found in any order, some more than once; the value follows from the key.
            std::vector<std::pair<uint64_t, int>> found;
            for (uint64_t key : next) {
                const int times = 1 + static_cast<int>(rng() % 3);
                for (int t = 0; t < times; ++t) {
                    found.emplace_back(key, static_cast<int>(key % 1000));
                }
            }
            std::shuffle(found.begin(), found.end(), rng);

            std::vector<Event> got;
            set.BeginRound();
            for (const auto& [key, value] : found) {
                set.Note(key, value);
            }
            set.EndRound([](uint64_t, int f) { return f; },
                         [&](uint64_t key, auto& e) {
                             got.push_back({'x', key, e.value});
                         },
                         [&](uint64_t key, auto& e) {
                             got.push_back({'s', key, e.value});
                         },
                         [&](uint64_t key, auto& e) {
                             got.push_back({'e', key, e.value});
                         });
            const std::vector<Event> expected = plain.Round(found);
            ASSERT_EQ(got, expected) << "seed " << seed << " round " << round << "\n got "
                                     << Describe(got) << "\n want " << Describe(expected);

            present.clear();
            for (const auto& [key, value] : plain.held()) {
                present.push_back(key);
            }
            if (rng() % 4 == 0) {
                const int32_t gone = id();
                std::vector<Event> removed;
                set.RemoveMember(gone, [&](uint64_t key, const auto& e) {
                    removed.push_back({'r', key, e.value});
                });
                ASSERT_EQ(removed, plain.Remove(gone)) << "seed " << seed << " round " << round;
                // Sometimes the member comes back and its pairs are found again next round;
                // otherwise they are gone from the next round's finds too.
                if (rng() % 2 == 0) {
                    present.erase(std::remove_if(present.begin(), present.end(),
                                                 [&](uint64_t key) {
                                                     return engine::detail::PairHas(key, gone);
                                                 }),
                                  present.end());
                }
            }
            for (int32_t a = -3; a < ids - 3; ++a) {
                for (int32_t b = a + 1; b < ids - 3; ++b) {
                    const uint64_t key = PairKey(a, b);
                    const auto* e = set.Find(key);
                    const auto it = plain.held().find(key);
                    ASSERT_EQ(e != nullptr, it != plain.held().end())
                        << "seed " << seed << " round " << round << " pair " << a << " " << b;
                    if (e != nullptr) {
                        EXPECT_EQ(e->value, it->second);
                    }
                }
            }
        }
    }
}

// Keys order pairs of signed ids as the pairs themselves do, lower id first.
TEST(SortedPairSetTest, KeysOrderAsThePairsOfIds) {
    const std::vector<std::pair<int32_t, int32_t>> pairs = {{INT32_MIN, INT32_MIN + 1},
                                                            {INT32_MIN, 0},
                                                            {-7, -3},
                                                            {-7, 5},
                                                            {-1, 0},
                                                            {-1, INT32_MAX},
                                                            {0, 1},
                                                            {0, 2},
                                                            {3, 100000},
                                                            {INT32_MAX - 1, INT32_MAX}};
    for (size_t i = 0; i < pairs.size(); ++i) {
        const uint64_t key = PairKey(pairs[i].first, pairs[i].second);
        EXPECT_EQ(engine::detail::PairLo(key), pairs[i].first);
        EXPECT_TRUE(engine::detail::PairHas(key, pairs[i].first));
        EXPECT_TRUE(engine::detail::PairHas(key, pairs[i].second));
        EXPECT_FALSE(engine::detail::PairHas(key, 12345));
        for (size_t j = 0; j < pairs.size(); ++j) {
            EXPECT_EQ(key < PairKey(pairs[j].first, pairs[j].second), pairs[i] < pairs[j])
                << i << " " << j;
        }
    }
}

}  // namespace
}  // namespace physicstest
