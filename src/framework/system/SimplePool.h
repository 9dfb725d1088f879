/*
 * Get hands out a pooled object in the state it was left in, so its user must set it up again.
 * Pool each object once only, or two Get calls would share it.
 */
#pragma once

#include <memory>
#include <vector>

namespace quenor::utils {

// Spare objects kept for reuse, last in first out.
template <class T>
class SimplePool {
public:
    std::shared_ptr<T> Get() {
        if (_items.empty()) {
            return std::make_shared<T>();
        }
        std::shared_ptr<T> item = std::move(_items.back());
        _items.pop_back();
        return item;
    }
    void Pool(std::shared_ptr<T> item) {
        if (item) {
            _items.push_back(std::move(item));
        }
    }
    size_t Count() const { return _items.size(); }

private:
    std::vector<std::shared_ptr<T>> _items;
};

}  // namespace quenor::utils
