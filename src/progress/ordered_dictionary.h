#pragma once
// A string-keyed dictionary that remembers insertion order, as the runtime's generic dictionary
// enumerates (and serialises) its entries when none was ever removed. Lookups are hashed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "progress/hash_size.h"

namespace facet {

template <typename V>
class OrderedDictionary {
  public:
    using Entry = std::pair<std::string, V>;

    // The value under `key`, or nullptr.
    const V* Find(std::string_view key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(std::string_view key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V Get(std::string_view key, V fallback = V{}) const {
        const V* v = Find(key);
        return v != nullptr ? *v : fallback;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Replaces the value of an existing key in place, or appends a new entry.
    void Set(std::string_view key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            ++modifications_;
            return;
        }
        buckets_ = RuntimeBucketsAfterAdd(buckets_, static_cast<int32_t>(entries_.size()));
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
        ++modifications_;
    }
    // Adds a new key; false (and nothing changes) when the key is already there.
    bool Add(std::string_view key, V value) {
        if (Contains(key))
            return false;
        Set(key, std::move(value));
        return true;
    }
    // Keeps the bucket count, and counts as a change only when there was something to clear,
    // as the runtime does.
    void Clear() {
        if (entries_.empty())
            return;
        entries_.clear();
        index_.clear();
        ++modifications_;
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const std::vector<Entry>& entries() const { return entries_; }

    // How often the dictionary was changed: the runtime serialises this as "Version".
    int modifications() const { return modifications_; }
    void set_modifications(int n) { modifications_ = n; }
    // The runtime's bucket count for this history of additions ("HashSize" in the file): 0 until
    // the first entry, then growing through its primes; a file's value is kept when read.
    int32_t buckets() const { return buckets_; }
    void set_buckets(int32_t n) { buckets_ = n; }

    bool operator==(const OrderedDictionary& o) const { return entries_ == o.entries_; }

  private:
    // Looks up string views without building a string first.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index_;
    int modifications_ = 0;
    int32_t buckets_ = 0;
};

}  // namespace facet
