#pragma once
// A string-keyed dictionary that remembers insertion order, as the runtime's generic dictionary
// enumerates (and serialises) its entries when none was ever removed. Lookups are hashed.

#include <cstdint>
#include <functional>
#include <optional>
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
    // The key's position in insertion order, or nothing.
    std::optional<size_t> IndexOf(std::string_view key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? std::nullopt : std::optional<size_t>(it->second);
    }
    // Room for `n` entries in all, so that reading a file's entries allocates once.
    void Reserve(size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }

    // Replaces the value of an existing key in place, or appends a new entry.
    void Set(std::string_view key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            ++modifications_;
            return;
        }
        Append(std::string(key), std::move(value));
    }
    // Adds a new key; false (and nothing changes) when the key is already there. One look-up.
    bool Add(std::string_view key, V value) {
        const auto [it, inserted] = index_.try_emplace(std::string(key), entries_.size());
        if (!inserted)
            return false;
        buckets_ = RuntimeBucketsAfterAdd(buckets_, static_cast<int32_t>(entries_.size()));
        entries_.emplace_back(it->first, std::move(value));
        ++modifications_;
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
    void Append(std::string key, V value) {
        buckets_ = RuntimeBucketsAfterAdd(buckets_, static_cast<int32_t>(entries_.size()));
        entries_.emplace_back(key, std::move(value));
        index_.emplace(std::move(key), entries_.size() - 1);
        ++modifications_;
    }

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
