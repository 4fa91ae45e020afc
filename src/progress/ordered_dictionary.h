#pragma once
// A string-keyed dictionary that remembers insertion order, as the runtime's generic dictionary
// enumerates (and serialises) its entries when none was ever removed. Lookups are hashed into an
// open-addressed table of entry positions: reading a save of thousands of keys allocates a few
// times, not once a key.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
        const auto i = IndexOf(key);
        return i ? &entries_[*i].second : nullptr;
    }
    V* Find(std::string_view key) {
        const auto i = IndexOf(key);
        return i ? &entries_[*i].second : nullptr;
    }
    V Get(std::string_view key, V fallback = V{}) const {
        const V* v = Find(key);
        return v != nullptr ? *v : fallback;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The key's position in insertion order, or nothing.
    std::optional<size_t> IndexOf(std::string_view key) const {
        if (slots_.empty())
            return std::nullopt;
        const Slot& slot = slots_[SlotOf(key, Hash(key))];
        return slot.entry == 0 ? std::nullopt : std::optional<size_t>(slot.entry - 1);
    }
    // Room for `n` entries in all, so that reading a file's entries allocates once.
    void Reserve(size_t n) {
        entries_.reserve(n);
        if (n * 2 > slots_.size())
            Rehash(n * 2);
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
        GrowForOneMore();
        const size_t hash = Hash(key);
        Slot& slot = slots_[SlotOf(key, hash)];
        if (slot.entry != 0)
            return false;
        slot = {static_cast<uint32_t>(entries_.size() + 1), static_cast<uint32_t>(hash)};
        buckets_ = RuntimeBucketsAfterAdd(buckets_, static_cast<int32_t>(entries_.size()));
        entries_.emplace_back(std::string(key), std::move(value));
        ++modifications_;
        return true;
    }
    // Keeps the bucket count, and counts as a change only when there was something to clear,
    // as the runtime does.
    void Clear() {
        if (entries_.empty())
            return;
        entries_.clear();
        std::fill(slots_.begin(), slots_.end(), Slot{});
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
    // A position in the table: the entry's index + 1 (0: free) and the low bits of its hash,
    // so that most probes past another key compare no strings.
    struct Slot {
        uint32_t entry = 0;
        uint32_t tag = 0;
    };
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }
    // The slot holding `key`, or the free one where it would go (the table is never full).
    size_t SlotOf(std::string_view key, size_t hash) const {
        const size_t mask = slots_.size() - 1;
        const auto tag = static_cast<uint32_t>(hash);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.entry == 0 || (slot.tag == tag && entries_[slot.entry - 1].first == key))
                return i;
        }
    }
    // At most half the slots in use, so that probes stay short.
    void GrowForOneMore() {
        if ((entries_.size() + 1) * 2 > slots_.size())
            Rehash(std::max<size_t>(16, (entries_.size() + 1) * 2));
    }
    void Rehash(size_t atLeast) {
        size_t size = 16;
        while (size < atLeast)
            size *= 2;
        slots_.assign(size, Slot{});
        for (size_t e = 0; e < entries_.size(); ++e) {
            const size_t hash = Hash(entries_[e].first);
            slots_[SlotOf(entries_[e].first, hash)] = {static_cast<uint32_t>(e + 1),
                                                       static_cast<uint32_t>(hash)};
        }
    }
    void Append(std::string key, V value) {
        GrowForOneMore();
        const size_t hash = Hash(key);
        slots_[SlotOf(key, hash)] = {static_cast<uint32_t>(entries_.size() + 1),
                                     static_cast<uint32_t>(hash)};
        buckets_ = RuntimeBucketsAfterAdd(buckets_, static_cast<int32_t>(entries_.size()));
        entries_.emplace_back(std::move(key), std::move(value));
        ++modifications_;
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;  // a power of two in size, or empty
    int modifications_ = 0;
    int32_t buckets_ = 0;
};

}  // namespace facet
