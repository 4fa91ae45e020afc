#pragma once
// The components of one kind that woke and are not destroyed yet, in the order they woke, and
// the one handed out last. A lookup takes the first active one, as a search of the loaded scenes
// would, and keeps it until it is destroyed or forgotten.

#include <algorithm>
#include <vector>

namespace facet {

template <typename T>
class LiveComponents {
  public:
    // Adding one that is already listed changes nothing.
    void Add(T* component) {
        if (std::find(live_.begin(), live_.end(), component) == live_.end())
            live_.push_back(component);
    }
    void Remove(T* component) {
        if (cached_ == component)
            cached_ = nullptr;
        std::erase(live_, component);
    }

    T* cached() const { return cached_; }
    // The cached one, else the first active one, which is then cached (may be null).
    T* Find() {
        if (cached_)
            return cached_;
        for (T* component : live_)
            if (component->isActiveAndEnabled()) {
                cached_ = component;
                break;
            }
        return cached_;
    }
    void ForgetCached() { cached_ = nullptr; }

  private:
    T* cached_ = nullptr;
    std::vector<T*> live_;
};

}  // namespace facet
