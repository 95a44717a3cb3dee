// The records kept between transactions, the least lately used going first: how they are handed out to requests, for
// a change or to be read, a part or the whole, and written out again as a transaction saves them.
#include "server/core/store/internal.h"

#include <cstring>

#include "base/format.h"
#include "base/strings.h"

namespace Store::internal {

std::string ToBytes(const Json& note) { return note.IsNull() ? "" : note.Dump(); }

std::string ToBytes(int64_t number) { return number == 0 ? "" : std::to_string(number); }

/// About what an entry holds in memory, as it is and as saved.
size_t HeldBy(const Address& address, const Entry& entry) {
  Held held;
  AddHeld(entry.pieces, held);
  // A record parsed whole before it was ever written out is not laid out yet.
  if (!entry.pieces.laidOut && entry.pieces.load == Piece::Load::kWhole) held.parsed = entry.saved.size();
  return kHeldPerEntry + address.first.size() + address.second.size() + entry.saved.size() +
         held.parsed * (kHeldPerSavedByte - 1) + held.parts * kHeldPerPart + held.places * sizeof(Piece::Place);
}

size_t& CountOf(const Entry& entry) { return entry.kept ? keptBytes : cachedBytes; }

void Recount(Cache::iterator at) {
  CountOf(at->second) -= at->second.held;
  at->second.held = HeldBy(at->first, at->second);
  CountOf(at->second) += at->second.held;
}

Cache::iterator Forget(Cache::iterator at) {
  CountOf(at->second) -= at->second.held;
  (at->second.kept ? kept : byUse).erase(at->second.used);
  cacheByAddress.erase(AddressView(at->first.first, at->first.second));
  return cache.erase(at);
}

void Forget(const Address& address) {
  if (const auto at = Cached(address); at != cache.end()) Forget(at);
}

void ForgetAll() {
  ForgetAllKnown();
  parsedNow.clear();
  cacheByAddress.clear();
  cache.clear();
  byUse.clear();
  kept.clear();
  cachedBytes = keptBytes = 0;
}

/// Moves an entry between those that go the least lately used first and those kept whatever the others hold.
void SetKept(Cache::iterator at, bool keep) {
  Entry& entry = at->second;
  if (entry.kept == keep) return;
  CountOf(entry) -= entry.held;
  std::list<Address>& from = keep ? byUse : kept;
  std::list<Address>& to = keep ? kept : byUse;
  to.splice(to.begin(), from, entry.used);
  entry.kept = keep;
  CountOf(entry) += entry.held;
}

/// What records are written out into, and the room that it keeps from one to the next: a saved game's 68 KB taken and
/// let go at each of its changes cost the server's thread more than writing out the parts that changed. Bytes at least
/// this long take over the room of those that they replace, which those of the next such record then fill.
std::string writingOut;
constexpr size_t kLargeBytes = 4096;

/// Writes out what was handed out of a record where it lies, when each part keeps its length: the record's other
/// bytes are then neither taken again nor compared with those stored, so that a heartbeat or a move costs its parts and
/// not the 68 KB of a saved game. False, with nothing changed, when a part does not keep its place.
bool WriteInPlace(std::map<Address, Entry>::iterator at, Schema::Record& record, bool unmark,
                  const std::optional<std::vector<int>>& handedOut, const std::optional<std::string>& expected) {
  Entry& entry = at->second;
  Piece& pieces = entry.pieces;
  if (!pieces.split || !pieces.laidOut || pieces.mark != Piece::Mark::kWithin) return false;
  std::vector<InPlace> writes;
  if (!InPlaceParts(record, pieces, 0, writes)) return false;
  if (std::ranges::any_of(writes,
                          [&](const InPlace& write) { return write.at + write.bytes.size() > entry.saved.size(); })) {
    return false;
  }
  std::vector<std::pair<size_t, size_t>> changed;
  for (const InPlace& write : writes) {
    if (std::memcmp(entry.saved.data() + write.at, write.bytes.data(), write.bytes.size()) == 0) continue;
    std::memcpy(entry.saved.data() + write.at, write.bytes.data(), write.bytes.size());
    changed.emplace_back(write.at, write.at + write.bytes.size());
  }
  if (unmark) Unmark(pieces);
  if (expected && !GiveExpected(record, entry.saved, *expected)) {
    FailCheck(Format("the parts of {0} {1} make other bytes than the whole", at->first.first, at->first.second));
  }
  if (!changed.empty()) {
    touched.insert(at->first);
    if (!WriteDifferences(at->first, entry.saved, entry.saved, &changed, &entry.stored)) Write(at->first, entry.saved);
  }
  Recount(at);
  if (!changed.empty()) Reindex(at->first, entry, handedOut);
  return true;
}

/// Fails the transaction when the record holds a change beyond what was handed out of it since its bytes were last
/// saved, which writing it out would lose, naming the field: a part handed out for a change gives a reference to the
/// whole record, through which a request could change a field beside its part, and one that changes the record
/// through a reference taken before its bytes were handed out has handed out nothing since. So such a change is
/// refused with all of its transaction, never saved in part. It costs a writing out of what was parsed of the record
/// and not handed out, which a transaction keeps to a few KiB.
void CheckHandedOut(const Address& address, Entry& entry) {
  auto* record = std::get_if<RecordPointer>(&entry.value);
  if (!record || !entry.pieces.laidOut || entry.pieces.mark == Piece::Mark::kWhole) return;
  // Not counted as written out, which the test servers' counts of a request's cost leave out.
  const uint64_t counted = bytesWrittenOut;
  const std::optional<std::string> field = ChangedOutside(**record, entry.pieces, entry.saved);
  bytesWrittenOut = counted;
  if (field) {
    FailCheck(Format("{0} {1}: {2} was changed beyond the parts handed out for a change, and the change would be lost",
                     address.first, address.second, *field));
  }
}

/// `last` once nothing that has been handed out may change the record any more: as the transaction is saved, or its
/// bytes are handed out.
void WriteIfChanged(const Address& address, bool last) {
  const auto at = Cached(address);
  Entry& entry = at->second;
  CheckHandedOut(address, entry);
  if (entry.savedAt == entry.handedOut) return;
  // Before the marks go as the record is written out for the last time.
  const std::optional<std::vector<int>> handedOut = HandedOut(entry.pieces);
  const auto* record = std::get_if<RecordPointer>(&entry.value);
  const std::optional<std::string> expected =
      checkingParts && record ? std::optional(Expected(**record, entry.pieces, entry.saved)) : std::nullopt;
  if (record && WriteInPlace(at, **record, last, handedOut, expected)) return;
  std::string& bytes = writingOut;
  std::visit(
      [&entry, &address, &expected, last](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, RecordPointer>) {
          ToBytes(entry, value, last, bytes);
          if (expected && !GiveExpected(*value, bytes, *expected)) {
            FailCheck(Format("the parts of {0} {1} make other bytes than the whole", address.first, address.second));
          }
        } else {
          bytes = ToBytes(value);
        }
      },
      entry.value);
  if (bytes == entry.saved) return Recount(at);
  // A record that was only read is written when its bytes are not those that it was read from, such as those of an
  // older server: the entry then goes too if the transaction fails, as do those handed out.
  touched.insert(address);
  if (!WriteDifferences(address, entry.saved, bytes, nullptr, &entry.stored)) Write(address, bytes);
  if (bytes.size() < kLargeBytes) {
    entry.saved = bytes;
  } else {
    // The room of the bytes replaced is that of the next writing out.
    std::swap(entry.saved, bytes);
    if (entry.saved.capacity() > 2 * entry.saved.size() + kLargeBytes) entry.saved.shrink_to_fit();
  }
  Recount(at);
  Reindex(address, entry, handedOut);
}

/// Saves what the transaction has changed of that kind so far, so that a query sees it.
void WriteTouched(const std::string& kind);

/// Only what the transaction has made: to write out every record that it has read, to see whether it changed, would
/// cost more than the query.
void WriteTouched(const std::string& kind) {
  for (auto at = touched.lower_bound({kind, ""}); at != touched.end() && at->first == kind; ++at) {
    if (cache.at(*at).saved.empty() && flushed.insert(*at).second) WriteIfChanged(*at);
  }
}

void WriteTouchedOf(const std::string& index) {
  for (const auto& [kind, kept] : indexes) {
    if (std::ranges::count(kept, index, &Index::name) > 0) WriteTouched(kind);
  }
}

/// Of each kind, those told of its records that are about to change (`WatchChanges`).
std::map<std::string, std::vector<std::function<void(const std::string&)>>, std::less<>> changeWatchers;

void Changing(AddressView address) {
  if (changeWatchers.empty()) return;
  const auto watchers = changeWatchers.find(address.first);
  if (watchers == changeWatchers.end()) return;
  const std::string key(address.second);
  for (const auto& watcher : watchers->second) watcher(key);
}

/// For a change unless only `forReading`, which the transaction then does not write out to see whether it changed.
template <class Value>
Entry& TouchEntry(AddressView address, const auto& fromBytes, bool forReading = false) {
  // Only what a transaction hands out is written out at its end: a change made outside one would be lost, or would fail
  // the next transaction that touches the record as a change beyond its parts.
  if (!forReading && !transacting) {
    throw std::logic_error(
        Format("{0} {1} handed out for a change outside a transaction", address.first, address.second));
  }
  ++rowsRead;
  auto found = Cached(address);
  if (found == cache.end()) {
    const Address kept(address);
    found = cache.emplace(kept, Entry{.saved = Read(kept)}).first;
    try {
      found->second.value = Value(fromBytes(found->second));
    } catch (...) {
      cache.erase(found);
      throw;
    }
    cacheByAddress.emplace(AddressView(found->first.first, found->first.second), found);
    found->second.kept = keptAlways.contains(address);
    std::list<Address>& list = found->second.kept ? internal::kept : byUse;
    found->second.used = list.insert(list.begin(), kept);
    Recount(found);
  } else if (!found->second.kept) {
    byUse.splice(byUse.begin(), byUse, found->second.used);
  }
  if (!forReading) {
    // The address that the cache holds, once for each transaction.
    if (!touched.contains(address)) touched.insert(found->first);
    ++found->second.handedOut;
    Changing(address);
  }
  return found->second;
}

template <class Value>
Value& Touch(AddressView address, const auto& fromBytes, bool forReading = false) {
  return std::get<Value>(TouchEntry<Value>(address, fromBytes, forReading).value);
}

/// The kind of a record, without a copy.
const std::string& KindOf(const Schema::Record& record) { return record.GetDescriptor()->full_name(); }

/// A record of at least this many bytes is parsed a part at a time, as requests ask for them, and what a transaction
/// parsed of it is let go of after it once it is more than `kMostParsedKept` of its bytes: a player's saved game of
/// 68 KB holds some 1.4 MB parsed, and a thousand players at play had theirs parsed whole and let go of again at nearly
/// every request, while a request reads a few of its parts. What stays is its bytes and where its fields lie. A record
/// of less than `kKeptParsedBelow`, which a request mostly reads whole, as a guild's chat, stays parsed as it was.
constexpr size_t kByPartsFrom = 4096;
constexpr size_t kMostParsedKept = 4096;
constexpr size_t kKeptParsedBelow = 16384;
RecordPointer FromBytes(const Schema::Record& prototype, const Key& key, Entry& entry) {
  RecordPointer record(prototype.New());
  if (entry.saved.size() >= kByPartsFrom && LayOut(*prototype.GetDescriptor(), entry.pieces, entry.saved)) {
    entry.pieces.length = entry.saved.size();
    entry.pieces.laidOut = true;
    HoldNone(entry.pieces);
    entry.byParts = true;
    return record;
  }
  bytesParsed += entry.saved.size();
  if (!Schema::ParseInto(*record, entry.saved)) {
    throw std::runtime_error("damaged " + record->GetTypeName() + " " + key.text);
  }
  return record;
}

Entry& TouchRecord(const Schema::Record& prototype, const Key& key, bool forReading) {
  const AddressView address{KindOf(prototype), key.text};
  Entry& entry =
      TouchEntry<RecordPointer>(address, [&](Entry& made) { return FromBytes(prototype, key, made); }, forReading);
  // One kept and parsed whole, as a record made in this transaction is, is looked at after it too.
  if ((entry.byParts || entry.kept) && !parsedNow.contains(address)) parsedNow.emplace(address);
  return entry;
}

/// Lets go of what the transaction has parsed of the records parsed by parts, where it is much.
void LetGoOfParsedNow() {
  for (const Address& address : std::exchange(parsedNow, {})) {
    const auto at = Cached(address);
    if (at == cache.end()) continue;
    // A record kept while its player plays that was made in memory, as a new player's saved game is, stays parsed
    // whole, some 1.4 MB, for as long as he plays: it goes once it is saved, and is read again by parts when asked for.
    if (!at->second.byParts) {
      if (at->second.kept && at->second.saved.size() >= kByPartsFrom) Forget(at);
      continue;
    }
    Held held;
    AddHeld(at->second.pieces, held);
    if (held.parsed > kMostParsedKept && at->second.saved.size() >= kKeptParsedBelow) LetGoOfParsed(at->second);
    Recount(at);
  }
}

}  // namespace Store::internal

namespace Store {

using namespace internal;

Schema::Record& RecordLike(const Schema::Record& prototype, const Key& key) {
  Entry& entry = TouchRecord(prototype, key, false);
  ParseWhole(entry);
  entry.pieces.mark = Piece::Mark::kWhole;
  return *std::get<RecordPointer>(entry.value);
}

Schema::Record& detail::PartLike(const Schema::Record& prototype, const Key& key, std::span<const int64_t> path) {
  Entry& entry = TouchRecord(prototype, key, false);
  ParsePart(entry, KindOf(prototype), path);
  Schema::Record& record = *std::get<RecordPointer>(entry.value);
  MarkPart(entry.pieces, KindOf(prototype), record, path);
  return record;
}

const Schema::Record& ReadRecordLike(const Schema::Record& prototype, const Key& key) {
  Entry& entry = TouchRecord(prototype, key, true);
  ParseWhole(entry);
  return *std::get<RecordPointer>(entry.value);
}

const Schema::Record& ReadPartLike(const Schema::Record& prototype, const Key& key, std::span<const int64_t> path) {
  Entry& entry = TouchRecord(prototype, key, true);
  ParsePart(entry, KindOf(prototype), path);
  return *std::get<RecordPointer>(entry.value);
}

const Schema::Record* KeptRecordLike(const Schema::Record& prototype, const Key& key, std::span<const int> fields) {
  const auto found = Cached(AddressView{KindOf(prototype), key.text});
  if (found == cache.end() || !std::holds_alternative<RecordPointer>(found->second.value)) return nullptr;
  ++rowsRead;
  if (!found->second.kept) byUse.splice(byUse.begin(), byUse, found->second.used);
  Entry& entry = found->second;
  if (entry.byParts) {
    if (!parsedNow.contains(found->first)) parsedNow.insert(found->first);
    ParseFields(entry, found->first.first, std::vector<int>(fields.begin(), fields.end()));
  }
  return std::get<RecordPointer>(entry.value).get();
}

const std::string& SavedBytes(const Schema::Record& prototype, const Key& key) {
  const Address address{KindOf(prototype), key.text};
  // Not handed out whole, which would write out all of it: only the parts handed out for a change are written out.
  Entry& entry = TouchRecord(prototype, key, true);
  WriteIfChanged(address, true);
  entry.savedAt = entry.handedOut;
  return entry.saved;
}

std::optional<std::string_view> SavedFieldBytes(const Schema::Record& prototype, const Key& key, int field) {
  const AddressView address{KindOf(prototype), key.text};
  const auto found = Cached(address);
  if (found == cache.end() || touched.contains(address)) return std::nullopt;
  const std::string_view bytes = found->second.saved;
  Piece laid;
  LayOut(prototype, laid, bytes);
  const auto part = laid.parts.find(field);
  if (part == laid.parts.end() || part->second.header == 0) return std::nullopt;
  const Piece& piece = part->second;
  const std::string_view value = bytes.substr(piece.offset + piece.header, piece.length - piece.header);
  // A field that comes twice lies there twice, and is the two merged, which its bytes are not.
  size_t at = piece.offset;
  ReadVarint(bytes, at);
  if (ReadVarint(bytes, at) != value.size()) return std::nullopt;
  return value;
}

void Put(const Schema::Record& record, const Key& key, const std::string& bytes) {
  const Address address{record.GetTypeName(), key.text};
  touched.erase(address);
  flushed.erase(address);
  Forget(address);
  putNow.insert(address);
  Changing(address);
  Write(address, bytes);
  Reindex(address, &record);
}

void WatchChanges(const Schema::Record& prototype, std::function<void(const std::string& key)> watcher) {
  changeWatchers[KindOf(prototype)].push_back(std::move(watcher));
}

Json& Note(const std::string& kind, const Key& key) {
  return Touch<Json>({kind, key.text},
                     [](const Entry& made) { return made.saved.empty() ? Json() : Json::Parse(made.saved); });
}

int64_t& Number(const std::string& kind, const Key& key) {
  return Touch<int64_t>({kind, key.text},
                        [](const Entry& made) { return Strings::Parse<int64_t>(made.saved).value_or(0); });
}

void Keep(const Schema::Record& prototype, const Key& key) {
  const Address address{KindOf(prototype), key.text};
  keptAlways.insert(address);
  if (const auto at = Cached(address); at != cache.end()) {
    SetKept(at, true);
    if (!at->second.byParts) parsedNow.insert(address);
  }
}

void LetGo(const Schema::Record& prototype, const Key& key) {
  const Address address{KindOf(prototype), key.text};
  keptAlways.erase(address);
  // It goes with the others once they hold more than they may, after the next transaction.
  if (const auto at = Cached(address); at != cache.end()) SetKept(at, false);
}

void ClearNumber(const std::string& kind, const Key& key) {
  const AddressView address{kind, key.text};
  if (Cached(address) != cache.end()) {
    Number(kind, key) = 0;
    return;
  }
  // Deleted where it lies, as a number written out as 0 is, without reading it first.
  Changing(address);
  Write(Address(address), "");
}

size_t CachedBytes() { return cachedBytes; }

size_t KeptBytes() { return keptBytes; }

uint64_t RowsRead() { return rowsRead; }

uint64_t BytesWrittenOut() { return bytesWrittenOut; }

uint64_t BytesParsed() { return bytesParsed; }

void CountWrittenOut(size_t bytes) { bytesWrittenOut += bytes; }

}  // namespace Store
