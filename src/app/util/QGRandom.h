#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

// Weighted random choice: a candidate is drawn with probability proportional to its weight.
// Argument errors raise std::invalid_argument; an outcome the walk cannot place (a weight that
// is negative or not a number) raises std::runtime_error "QGRandom : Scenario not expected".
class QGRandom {
public:
    // The random numbers a draw uses; the default reads the engine's shared generator.
    class Source {
    public:
        virtual ~Source() = default;
        // In [min, max], both ends possible.
        virtual float Range(float min, float max) = 0;
        // In [min, max).
        virtual int Range(int min, int max) = 0;
    };
    static Source& SharedSource();

    template <class T>
    struct RandomWeightElement {
        T data;
        float weight = 0.0f;
        float position = 0.0f;  // sum of the weights of the candidates before it
    };

    // The index drawn.
    static int RangeWeight(const std::vector<float>& weights, Source& source = SharedSource());

    // The object at the index drawn.
    template <class T>
    static T RangeWeight(const std::vector<T>& objects, const std::vector<float>& weights,
                         Source& source = SharedSource()) {
        if (objects.empty()) {
            throw std::invalid_argument(kEmpty);
        }
        CheckWeights(weights, objects.size());
        return objects[static_cast<size_t>(Draw(weights, source))];
    }

private:
    static constexpr const char* kEmpty = "objects parameter lenght must be greather than 0";
    static void CheckWeights(const std::vector<float>& weights, size_t count);
    static int Draw(const std::vector<float>& weights, Source& source);
};
