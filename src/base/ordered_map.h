// A dictionary that walks in insertion order.
#pragma once

#include <initializer_list>
#include <list>
#include <unordered_map>
#include <vector>

/// Entries keep their address until they are removed. To change the map while walking it, walk `Keys()` or `Values()`.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
 public:
  using Entry = std::pair<const Key, Value>;
  using value_type = Entry;
  using key_type = Key;
  using mapped_type = Value;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Add(entry.first, entry.second);
  }
  OrderedMap(const OrderedMap& other) {
    for (const Entry& entry : other) Add(entry.first, entry.second);
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
    return *this;
  }

  /// Appends the entry; false, with nothing changed, if the key is there already.
  bool Add(const Key& key, Value value) {
    if (contains(key)) return false;
    index_.emplace(key, entries_.emplace(entries_.end(), key, std::move(value)));
    return true;
  }
  /// The key's value, appended first if it is missing.
  Value& operator[](const Key& key) {
    if (Value* value = Find(key)) return *value;
    Add(key, Value{});
    return entries_.back().second;
  }
  /// Throws `std::out_of_range` for a missing key.
  Value& at(const Key& key) { return index_.at(key)->second; }
  const Value& at(const Key& key) const { return index_.at(key)->second; }

  /// Null for a missing key.
  Value* Find(const Key& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }
  const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  Value ValueOr(const Key& key, Value fallback = {}) const {
    const Value* value = Find(key);
    return value ? *value : fallback;
  }

  bool erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const auto entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
    return true;
  }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    keys.reserve(size());
    for (const Entry& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  std::vector<Value> Values() const {
    std::vector<Value> values;
    values.reserve(size());
    for (const Entry& entry : entries_) values.push_back(entry.second);
    return values;
  }

  bool contains(const Key& key) const { return index_.contains(key); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::list<Entry> entries_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};
