#pragma once
// A map of bounded total cost: inserting past the budget drops the least recently used entries.
// Each entry's cost is given when it is put in (bytes of a texture, of a layout, ...); an entry
// costlier than the whole budget is still kept until the next insertion, so that what was just
// made can be used once.
//
// Threading: 1) not synchronised; the owner uses it from one thread.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
public:
    // `onEvict` runs for every entry that leaves, evicted or cleared, so that the owner can give
    // back what the value holds (a texture, say).
    using EvictFn = std::function<void(const Key&, Value&)>;

    explicit LruCache(std::size_t budget, EvictFn onEvict = {}) : budget_(budget), onEvict_(std::move(onEvict)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value, marked as most recently used; null when it is not there.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->value;
    }

    // Puts a value in (replacing one with the same key) as the most recently used, then drops the
    // least recently used others while the total is over the budget.
    Value& Insert(Key key, Value value, std::size_t cost) {
        if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
        entries_.push_front(Entry{std::move(key), std::move(value), cost});
        index_.emplace(std::cref(entries_.front().key), entries_.begin());
        total_ += cost;
        while (total_ > budget_ && entries_.size() > 1) {
            Erase(std::prev(entries_.end()));
            ++evictions_;
        }
        return entries_.front().value;
    }

    // A new budget; entries beyond it are dropped at once, least recently used first.
    void SetBudget(std::size_t budget) {
        budget_ = budget;
        while (total_ > budget_ && !entries_.empty()) {
            Erase(std::prev(entries_.end()));
            ++evictions_;
        }
    }

    void Clear() {
        while (!entries_.empty()) Erase(std::prev(entries_.end()));
    }

    std::size_t size() const { return entries_.size(); }
    std::size_t cost() const { return total_; }
    std::size_t budget() const { return budget_; }
    // Entries dropped to keep within the budget, since the start.
    std::size_t evictions() const { return evictions_; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
    };
    using Iterator = typename std::list<Entry>::iterator;
    // The index refers to the keys in the list, so that a long key (a whole text) is kept once.
    using KeyRef = std::reference_wrapper<const Key>;
    struct RefHash {
        std::size_t operator()(KeyRef key) const { return Hash{}(key.get()); }
    };
    struct RefEqual {
        bool operator()(KeyRef a, KeyRef b) const { return a.get() == b.get(); }
    };

    void Erase(Iterator it) {
        if (onEvict_) onEvict_(it->key, it->value);
        total_ -= it->cost;
        index_.erase(std::cref(it->key));
        entries_.erase(it);
    }

    std::size_t budget_;
    EvictFn onEvict_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<KeyRef, Iterator, RefHash, RefEqual> index_;
    std::size_t total_ = 0;
    std::size_t evictions_ = 0;
};

}  // namespace engine
