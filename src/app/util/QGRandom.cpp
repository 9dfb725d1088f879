/*
 * Picks an index by laying the weights end to end on a line from 0 to their total and finding the
 * segment under a random point. The public forms check their arguments and then share Draw.
 */
#include "app/util/QGRandom.h"

#include "core/Random.h"

namespace {

class SharedGenerator final : public QGRandom::Source {
public:
    float Range(float min, float max) override { return core::Random::Shared().Range(min, max); }
    int Range(int min, int max) override { return core::Random::Shared().Range(min, max); }
};

}  // namespace

QGRandom::Source& QGRandom::SharedSource() {
    static SharedGenerator shared;  // stateless: it reads core::Random::Shared() on each call
    return shared;
}

void QGRandom::CheckWeights(const std::vector<float>& weights, size_t count) {
    if (weights.empty()) {
        throw std::invalid_argument(kEmpty);
    }
    if (weights.size() != count) {
        throw std::invalid_argument(
            "objects parameter and weights parameter must have same length");
    }
}

int QGRandom::RangeWeight(const std::vector<float>& weights, Source& source) {
    // The list is compared with its own size, so only the empty check can fail here.
    CheckWeights(weights, weights.size());
    return Draw(weights, source);
}

// Weights 1 and 3 give the segments 0 to 1 and 1 to 4, so a point at 2.5 draws index 1.
int QGRandom::Draw(const std::vector<float>& weights, Source& source) {
    std::vector<RandomWeightElement<int>> elements;
    elements.reserve(weights.size());
    float total = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        elements.push_back({static_cast<int>(i), weights[i], total});
        total += weights[i];
    }
    const float r = source.Range(0.0f, total);
    const int last = static_cast<int>(elements.size()) - 1;
    for (const auto& e : elements) {
        // The same sum gave the next candidate's position, so neighbouring segments meet at
        // exactly the same value and the equality tests below can detect it.
        const float end = e.position + e.weight;
        if (e.position < r && r < end) {
            return e.data;
        }
        // On a boundary shared by two candidates a coin flip decides between them.
        if (r == e.position) {
            if (e.data == 0) {
                return e.data;
            }
            return source.Range(0, 2) == 1 ? e.data : e.data - 1;
        }
        if (r == end) {
            if (e.data == last) {
                return e.data;
            }
            return source.Range(0, 2) == 1 ? e.data : e.data + 1;
        }
    }
    throw std::runtime_error("QGRandom : Scenario not expected");
}
