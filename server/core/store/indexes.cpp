// The indexes and totals kept beside the records of a kind, written and rolled back with them, and the values of the
// keys asked for, kept until they change.
#include "server/core/store/internal.h"

#include "base/format.h"

namespace Store::internal {

/// In bytes: the longest pieces under which an index finds texts.
constexpr size_t kLongestPiece = 3;
/// The look-ups that a search for a longer text makes among the pieces, when more texts hold it than it gives: a
/// text of the longest kind, found 20 times, takes some 300. Texts made to hold all its pieces but not itself cost a
/// few each, and beyond these the first suffixes that begin with it fill up what was not found.
constexpr size_t kMostLeaps = 512;

std::vector<Value> Distinct(std::vector<Value> values) {
  std::ranges::sort(values);
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

/// What the index held of each key that was asked for, while it holds it still: a world line asks for its sender's
/// card, which changes seldom, at every line of a burst, and the query took as long as the rest of the line. An entry
/// goes as its values are written, all of them as a transaction fails, and the least lately used once they hold more
/// than the bytes given to `Open`, one at a time; a key whose values alone hold more is not kept.
struct Known {
  std::vector<Value> values;
  /// Its share of `knownBytes`, and its place among those used lately, which names its key in the map.
  size_t held = 0;
  std::list<const std::pair<std::string, std::string>*>::iterator used;
};
using KnownValues = std::map<std::pair<std::string, std::string>, Known>;
KnownValues knownValues;
/// The latest used first.
std::list<const KnownValues::key_type*> knownByUse;
size_t knownBytes = 0;

/// What a text holds beyond itself: nothing while it is short enough to lie within.
size_t HeapOf(const std::string& text) {
  static const size_t kWithin = std::string().capacity();
  return text.capacity() > kWithin ? text.capacity() + 1 : 0;
}

/// What a key's values hold in memory: their node in the map, with its colour and three links, and in the order of
/// use, with two, the texts of the index's name and of the key, and the values.
size_t HeldByValues(const KnownValues::key_type& key, const std::vector<Value>& values) {
  constexpr size_t kNodes = 4 * sizeof(void*) + sizeof(KnownValues::value_type) + 3 * sizeof(void*);
  size_t held = kNodes + HeapOf(key.first) + HeapOf(key.second) + values.capacity() * sizeof(Value);
  for (const Value& value : values) {
    if (const auto* text = std::get_if<std::string>(&value)) held += HeapOf(*text);
  }
  return held;
}

void ForgetKnown(KnownValues::iterator at) {
  knownBytes -= at->second.held;
  knownByUse.erase(at->second.used);
  knownValues.erase(at);
}

void ForgetKnown(const std::string& index, const std::string& key) {
  if (const auto at = knownValues.find({index, key}); at != knownValues.end()) ForgetKnown(at);
}

void ForgetAllKnown() {
  knownValues.clear();
  knownByUse.clear();
  knownBytes = 0;
}

/// Keeps them as the latest used, unless they alone hold more than all may, and lets the least lately used go until
/// the rest fit.
void KeepKnown(const std::string& index, const std::string& key, const std::vector<Value>& values) {
  std::pair<std::string, std::string> names(index, key);
  Known known{values};
  known.held = HeldByValues(names, known.values);
  if (known.held > mostKnownBytes) return;
  while (knownBytes + known.held > mostKnownBytes) ForgetKnown(knownValues.find(*knownByUse.back()));
  const auto at = knownValues.emplace(std::move(names), std::move(known)).first;
  knownByUse.push_front(&at->first);
  at->second.used = knownByUse.begin();
  knownBytes += at->second.held;
}

void Insert(const std::string& index, const std::string& key, const Value& value) {
  ForgetKnown(index, key);
  Statement insertKept("INSERT OR REPLACE INTO indexed VALUES (?, ?, ?)");
  SQLite::Statement& insert = insertKept;
  insert.bind(1, index);
  BindValue(insert, 2, value);
  BindKey(insert, 3, key);
  insert.exec();
}

void Erase(const std::string& index, const std::string& key) {
  ForgetKnown(index, key);
  Statement eraseKept("DELETE FROM indexed WHERE name = ? AND key = ?");
  SQLite::Statement& erase = eraseKept;
  erase.bind(1, index);
  BindKey(erase, 2, key);
  erase.exec();
}

std::vector<Value> StoredValues(const std::string& index, const std::string& key) {
  Statement queryKept("SELECT value FROM indexed WHERE name = ? AND key = ? ORDER BY value");
  SQLite::Statement& query = queryKept;
  query.bind(1, index);
  BindKey(query, 2, key);
  std::vector<Value> values;
  while (query.executeStep()) {
    ++rowsRead;
    values.push_back(ValueOf(query.getColumn(0)));
  }
  return values;
}

Part PartOf(const std::string& total, const std::string& key) {
  Statement queryKept("SELECT grp, amount FROM parts WHERE name = ? AND key = ?");
  SQLite::Statement& query = queryKept;
  query.bind(1, total);
  BindKey(query, 2, key);
  if (!query.executeStep()) return std::nullopt;
  return std::pair(query.getColumn(0).getString(), query.getColumn(1).getInt64());
}

void AddToGroup(const std::string& total, const std::string& group, int64_t amount, int64_t records) {
  Statement queryKept("SELECT total, records FROM groups WHERE name = ? AND key = ?");
  SQLite::Statement& query = queryKept;
  query.bind(1, total);
  BindKey(query, 2, group);
  const bool known = query.executeStep();
  const int64_t sum = (known ? query.getColumn(0).getInt64() : 0) + amount;
  const int64_t count = (known ? query.getColumn(1).getInt64() : 0) + records;
  Erase(total, group);
  if (count <= 0) {
    Statement eraseKept("DELETE FROM groups WHERE name = ? AND key = ?");
    SQLite::Statement& erase = eraseKept;
    erase.bind(1, total);
    BindKey(erase, 2, group);
    erase.exec();
    return;
  }
  Statement replaceKept(
      "INSERT INTO groups VALUES (?, ?, ?, ?) ON CONFLICT (name, key) DO UPDATE SET total = excluded.total, "
      "records = excluded.records");
  SQLite::Statement& replace = replaceKept;
  replace.bind(1, total);
  BindKey(replace, 2, group);
  replace.bind(3, sum);
  replace.bind(4, count);
  replace.exec();
  Insert(total, group, sum);
}

/// Brings the index in step with the record as saved; null when it is gone. `kept` is what the index holds for it when
/// that is known, and becomes what it holds after: an index whose values stay costs no look at it.
void Reindex(const Index& index, const std::string& key, const Schema::Record* record,
             std::optional<Indexed>* kept = nullptr) {
  const bool known = kept && kept->has_value();
  if (index.values) {
    std::vector<Value> now = record ? Distinct(index.values(*record)) : std::vector<Value>();
    const std::vector<Value>* before = known ? &std::get<std::vector<Value>>(**kept) : nullptr;
    if (before ? now != *before : now != StoredValues(index.name, key)) {
      Erase(index.name, key);
      for (const Value& value : now) Insert(index.name, key, value);
    }
    if (kept) *kept = std::move(now);
    return;
  }
  Part now = record ? index.part(*record) : std::nullopt;
  const Part before = known ? std::get<Part>(**kept) : PartOf(index.name, key);
  if (kept) *kept = now;
  if (now == before) return;
  if (before) AddToGroup(index.name, before->first, -before->second, -1);
  if (now) {
    AddToGroup(index.name, now->first, now->second, 1);
    Statement replaceKept(
        "INSERT INTO parts VALUES (?, ?, ?, ?) ON CONFLICT (name, key) DO UPDATE SET grp = excluded.grp, "
        "amount = excluded.amount");
    SQLite::Statement& replace = replaceKept;
    replace.bind(1, index.name);
    BindKey(replace, 2, key);
    replace.bind(3, now->first);
    replace.bind(4, now->second);
    replace.exec();
  } else {
    Statement eraseKept("DELETE FROM parts WHERE name = ? AND key = ?");
    SQLite::Statement& erase = eraseKept;
    erase.bind(1, index.name);
    BindKey(erase, 2, key);
    erase.exec();
  }
}

/// The record is null when it is no record or has gone.
void Reindex(const Address& address, const Schema::Record* record) {
  const auto found = indexes.find(address.first);
  if (found == indexes.end()) return;
  for (const Index& index : found->second) Reindex(index, address.second, record);
}

void Reindex(const Address& address, Entry& entry, const std::optional<std::vector<int>>& handedOut) {
  const auto found = indexes.find(address.first);
  if (found == indexes.end()) return;
  const auto* record = std::get_if<RecordPointer>(&entry.value);
  const Schema::Record* saved = record && !entry.saved.empty() ? record->get() : nullptr;
  entry.indexed.resize(found->second.size());
  for (size_t at = 0; at < found->second.size(); ++at) {
    const Index& index = found->second[at];
    const bool kept = saved && entry.indexed[at] && handedOut && !index.reads.empty() &&
                      std::ranges::find_first_of(index.reads, *handedOut) == index.reads.end();
    if (kept) continue;
    // The fields that the index reads, of a record parsed a part at a time.
    if (saved) ParseFields(entry, address.first, index.reads);
    Reindex(index, address.second, saved, &entry.indexed[at]);
  }
}

bool IsCurrent(const Index& index) {
  SQLite::Statement known(*database, "SELECT version FROM index_versions WHERE name = ?");
  known.bind(1, index.name);
  return known.executeStep() && known.getColumn(0).getInt() == index.version;
}

/// Fills the indexes of a kind that the world lacks from all records of that kind, in one walk.
void Fill(const std::string& kind, const std::vector<Index*>& stale) {
  const std::scoped_lock held(writing);
  // What the records of the kind kept in memory hold in their indexes is looked up again.
  for (auto at = cache.lower_bound({kind, ""}); at != cache.end() && at->first.first == kind; ++at) {
    at->second.indexed.clear();
  }
  SQLite::Transaction transaction(*database);
  ForgetAllKnown();
  for (const Index* index : stale) {
    for (const char* table : {"indexed", "parts", "groups"}) {
      SQLite::Statement clear(*database, Format("DELETE FROM {0} WHERE name = ?", table));
      clear.bind(1, index->name);
      clear.exec();
    }
  }
  SQLite::Statement records(*database, "SELECT key, value, value_at, value_length FROM records WHERE kind = ?");
  records.bind(1, kind);
  while (records.executeStep()) {
    const std::string key = records.getColumn(0).getString();
    RecordPointer record(stale.front()->prototype->New());
    if (!Schema::ParseInto(*record, BytesIn(records, 1, kind + " " + key))) {
      throw std::runtime_error("damaged " + kind + " " + key);
    }
    for (const Index* index : stale) Reindex(*index, key, record.get());
  }
  for (const Index* index : stale) {
    SQLite::Statement done(*database, "REPLACE INTO index_versions VALUES (?, ?)");
    done.bind(1, index->name);
    done.bind(2, index->version);
    done.exec();
  }
  transaction.commit();
}

void Add(Index index) {
  const std::string kind = index.prototype->GetTypeName();
  indexes[kind].push_back(std::move(index));
}

}  // namespace Store::internal

namespace Store {

using namespace internal;

void detail::AddIndex(const std::string& name, int version, const Schema::Record& prototype, Values values,
                      std::vector<int> reads) {
  Add({name, version, &prototype, std::move(values), {}, std::move(reads)});
}

void detail::AddTotal(const std::string& name, int version, const Schema::Record& prototype, Part part,
                      std::vector<int> reads) {
  Add({name, version, &prototype, {}, std::move(part), std::move(reads)});
}

void FillIndexes() {
  for (auto& [kind, kept] : indexes) {
    std::vector<Index*> stale;
    for (Index& index : kept) {
      if (!IsCurrent(index)) stale.push_back(&index);
    }
    if (!stale.empty()) Fill(kind, stale);
  }
}

std::vector<std::string> KeysAt(const std::string& index, const Value& value, size_t count,
                                const std::optional<std::string>& after, bool orEqual) {
  WriteTouchedOf(index);
  Statement queryKept(!after ? "SELECT key FROM indexed WHERE name = ? AND value = ? ORDER BY key LIMIT ?"
                      : orEqual
                          ? "SELECT key FROM indexed WHERE name = ? AND value = ? AND key >= ? ORDER BY key LIMIT ?"
                          : "SELECT key FROM indexed WHERE name = ? AND value = ? AND key > ? ORDER BY key LIMIT ?");
  SQLite::Statement& query = queryKept;
  query.bind(1, index);
  BindValue(query, 2, value);
  if (after) BindKey(query, 3, *after);
  query.bind(after ? 4 : 3, static_cast<int64_t>(count));
  std::vector<std::string> keys;
  while (query.executeStep()) {
    ++rowsRead;
    keys.push_back(query.getColumn(0).getString());
  }
  return keys;
}

std::optional<Value> NextValue(const std::string& index, const Value& value, bool upward, bool orEqual) {
  WriteTouchedOf(index);
  const char* comparison = upward ? (orEqual ? ">=" : ">") : (orEqual ? "<=" : "<");
  Statement queryKept(Format("SELECT value FROM indexed WHERE name = ? AND value {0} ? ORDER BY value {1} LIMIT 1",
                             comparison, upward ? "ASC" : "DESC"));
  SQLite::Statement& query = queryKept;
  query.bind(1, index);
  BindValue(query, 2, value);
  if (!query.executeStep()) return std::nullopt;
  ++rowsRead;
  return ValueOf(query.getColumn(0));
}

std::vector<Value> ValuesOf(const std::string& index, const Key& key) {
  WriteTouchedOf(index);
  const auto known = knownValues.find({index, key.text});
  if (known != knownValues.end()) {
    knownByUse.splice(knownByUse.begin(), knownByUse, known->second.used);
    // Counted as the query would count them, so that what a request costs reads the same whatever was asked before.
    rowsRead += known->second.values.size();
    return known->second.values;
  }
  std::vector<Value> values = StoredValues(index, key.text);
  KeepKnown(index, key.text, values);
  return values;
}

void Walk(const std::string& index, const Value& from, bool upward,
          const std::function<bool(const std::string& key, const Value& value)>& visit) {
  constexpr size_t kPage = 32;
  for (auto value = NextValue(index, from, upward, true); value; value = NextValue(index, *value, upward)) {
    std::optional<std::string> after;
    for (std::vector<std::string> keys; !(keys = KeysAt(index, *value, kPage, after)).empty(); after = keys.back()) {
      for (const std::string& key : keys) {
        if (!visit(key, *value)) return;
      }
      if (keys.size() < kPage) break;
    }
  }
}

std::vector<Value> PiecesOf(const std::string& text) {
  std::vector<Value> pieces{std::string()};
  for (size_t at = 0; at < text.size(); ++at) {
    for (size_t length = 1; length <= kLongestPiece && at + length <= text.size(); ++length) {
      pieces.emplace_back(text.substr(at, length));
    }
  }
  return pieces;
}

std::vector<Value> SuffixesOf(const std::string& text) {
  std::vector<Value> suffixes;
  for (size_t at = 0; at + kLongestPiece < text.size(); ++at) suffixes.emplace_back(text.substr(at));
  return Distinct(std::move(suffixes));
}

namespace {

/// The keys that lie at the first suffixes that begin with `text`, those of `rows` suffixes at most, as the index
/// orders keys (numbers first, in their order), and whether they are all.
std::pair<std::set<Value>, bool> KeysAtSuffixes(const std::string& suffixes, const std::string& text, size_t rows) {
  WriteTouchedOf(suffixes);
  Statement queryKept("SELECT value, key FROM indexed WHERE name = ? AND value >= ? ORDER BY value LIMIT ?");
  SQLite::Statement& query = queryKept;
  query.bind(1, suffixes);
  query.bind(2, text);
  query.bind(3, static_cast<int64_t>(rows + 1));
  std::set<Value> keys;
  for (size_t read = 0; query.executeStep(); ++read) {
    ++rowsRead;
    if (!query.getColumn(0).getString().starts_with(text)) return {std::move(keys), true};
    if (read == rows) return {std::move(keys), false};
    keys.insert(ValueOf(query.getColumn(1)));
  }
  return {std::move(keys), true};
}

std::string KeyText(const Value& key) {
  const auto* number = std::get_if<int64_t>(&key);
  return number ? std::to_string(*number) : std::get<std::string>(key);
}

}  // namespace

/// A short text is a piece itself. A longer one begins a suffix of each text that holds it, and those suffixes lie
/// together in their index, where no text stands that does not hold it: when fewer than `count` hold it, they are all.
/// Otherwise the texts that hold all its pieces of the longest kind are found in the order of keys, by leaping from
/// piece to piece, each to its first key at or after the last that another has given, and each is read whole.
std::vector<std::string> KeysHolding(const std::string& pieces, const std::string& suffixes, const std::string& whole,
                                     const std::string& text, size_t count) {
  if (text.size() <= kLongestPiece) return KeysAt(pieces, text, count);
  auto [holders, isAll] = KeysAtSuffixes(suffixes, text, count);
  if (!isAll) {
    std::vector<std::string> longest;
    for (size_t at = 0; at + kLongestPiece <= text.size(); ++at) longest.push_back(text.substr(at, kLongestPiece));
    std::ranges::sort(longest);
    longest.erase(std::unique(longest.begin(), longest.end()), longest.end());

    std::vector<std::string> found;
    std::optional<std::string> candidate;
    bool isIncluded = true;  // whether the candidate itself may be the next
    size_t agreeing = 0;
    size_t leaps = 0;
    for (size_t next = 0; found.size() < count && leaps < kMostLeaps; next = (next + 1) % longest.size(), ++leaps) {
      const std::vector<std::string> at = KeysAt(pieces, longest[next], 1, candidate, isIncluded);
      if (at.empty()) break;
      if (at.front() != candidate) {
        candidate = at.front();
        isIncluded = true;
        agreeing = 0;
      }
      if (++agreeing < longest.size()) continue;
      const std::vector<Value> texts = ValuesOf(whole, *candidate);
      if (!texts.empty() && std::get<std::string>(texts.front()).find(text) != std::string::npos) {
        found.push_back(*candidate);
      }
      isIncluded = false;
      agreeing = 0;
    }
    // Those found in the order of keys come first; when the leaps ran out among texts made to hold all the pieces,
    // the first suffixes' fill up the rest.
    if (leaps < kMostLeaps) return found;
    for (const std::string& key : found) holders.insert(IsNumber(key) ? Value(std::stoll(key)) : Value(key));
  }
  std::vector<std::string> keys;
  for (const Value& key : holders) {
    if (keys.size() == count) break;
    keys.push_back(KeyText(key));
  }
  return keys;
}

size_t KnownValuesBytes() { return knownBytes; }

}  // namespace Store
