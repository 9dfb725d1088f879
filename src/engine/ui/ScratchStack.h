#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Working storage for per-frame code that may be re-entered (a hook or handler it calls can run
// it again, e.g. a forced layout inside a layout hook): each nesting depth leases its own T,
// which keeps its capacity for the next call, so a steady frame allocates nothing. A lease
// ends with T::Release() (or clear()), so no handle outlives the call. Main thread only, like
// the UI.
template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : stack_(stack) {
            if (stack_.depth_ == stack_.levels_.size())
                stack_.levels_.push_back(std::make_unique<T>());
            item_ = stack_.levels_[stack_.depth_++].get();
        }
        ~Lease() {
            if constexpr (requires(T & t) { t.Release(); })
                item_->Release();
            else
                item_->clear();
            --stack_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        T& operator*() const { return *item_; }
        T* operator->() const { return item_; }

    private:
        ScratchStack& stack_;
        T* item_ = nullptr;
    };

    Lease Take() { return Lease(*this); }

private:
    std::vector<std::unique_ptr<T>> levels_;  // by depth; unique_ptr so leased ones never move
    size_t depth_ = 0;
};

}  // namespace engine
