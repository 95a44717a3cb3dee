// How a record's bytes are made of its parts: where each lies in the bytes last saved, the parts parsed one at a
// time as they are asked for, those handed out written out again and the rest taken from those bytes, and the check
// of the whole that a test server makes.
#include "server/core/store/internal.h"

#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <climits>

#include "base/format.h"

namespace Store::internal {

/// The fields of the record that were handed out since it was last written out, by their numbers; none for all.
std::optional<std::vector<int>> HandedOut(const Piece& pieces) {
  if (pieces.mark != Piece::Mark::kWithin) return std::nullopt;
  std::vector<int> numbers;
  for (const auto& [number, part] : pieces.parts) {
    if (part.mark != Piece::Mark::kNone) numbers.push_back(static_cast<int>(number));
  }
  return numbers;
}

/// Maps are written in the order of their keys, so that an unchanged record gives the same bytes.
/// They are written into room of their very length: a stream over the string would first grow it to all that it has
/// reserved, and fill that with zeros, a saved game's worth for each part written out.
void AppendBytes(const Schema::Record& record, std::string& bytes) {
  const size_t before = bytes.size();
  const size_t length = record.ByteSizeLong();
  if (length > static_cast<size_t>(INT_MAX)) throw std::runtime_error("cannot save " + record.GetTypeName());
  bytes.resize(before + length);
  google::protobuf::io::ArrayOutputStream stream(bytes.data() + before, static_cast<int>(length));
  {
    google::protobuf::io::CodedOutputStream output(&stream);
    output.SetSerializationDeterministic(true);
    record.SerializeWithCachedSizes(&output);
    if (output.HadError() || std::cmp_not_equal(output.ByteCount(), length)) {
      bytes.resize(before);
      throw std::runtime_error("cannot save " + record.GetTypeName());
    }
  }
  CountWrittenOut(length);
}

void AppendVarint(uint64_t value, std::string& bytes) {
  constexpr uint64_t kLowBits = 0x7f, kMore = 0x80;
  for (; value > kLowBits; value >>= 7) bytes.push_back(static_cast<char>((value & kLowBits) | kMore));
  bytes.push_back(static_cast<char>(value));
}

/// The wire's type of a field that holds a record's bytes.
constexpr uint64_t kLengthDelimited = 2;

/// A record's bytes are its fields' in the order of their numbers, then the fields that the schema lacks; an embedded
/// record's are its tag, its length and its own. What is laid out and not handed out is taken from `old`, which the
/// piece's bytes were. `whole` when nothing of the piece is laid out, or all of it was handed out. With `unmark`, for
/// the transaction's last writing out, the marks go as the parts are written.
void Compose(Schema::Record& record, Piece& piece, std::string_view old, bool whole, bool unmark, std::string& bytes);

/// A field of the record alone: the record's bytes when it holds only that field.
void AppendField(Schema::Record& record, const google::protobuf::FieldDescriptor* field, Schema::Record& scratch,
                 std::string& bytes) {
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  reflection.SwapFields(&record, &scratch, {field});
  try {
    AppendBytes(scratch, bytes);
  } catch (...) {
    reflection.SwapFields(&record, &scratch, {field});
    throw;
  }
  reflection.SwapFields(&record, &scratch, {field});
}

/// Reads a number of the wire at `at`, and moves past it.
uint64_t ReadVarint(std::string_view bytes, size_t& at) {
  uint64_t value = 0;
  for (int shift = 0; at < bytes.size(); shift += 7) {
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  throw std::runtime_error("cannot split a map that is cut short");
}

/// Where the entries of a map lie in its bytes, each its tag, its length, and the entry's key and value, the key first.
std::vector<Piece::Place> PlacesOf(std::string_view entries) {
  std::vector<Piece::Place> places;
  for (size_t at = 0; at < entries.size();) {
    const size_t begin = at;
    ReadVarint(entries, at);
    const size_t length = ReadVarint(entries, at);
    constexpr char kKeyTag = 1 << 3;
    size_t key = at;
    const auto number = length > 0 && entries[key] == kKeyTag ? static_cast<int64_t>(ReadVarint(entries, ++key)) : 0;
    at += length;
    if (at > entries.size()) throw std::runtime_error("cannot split a map that is cut short");
    places.push_back({number, begin, at - begin});
  }
  return places;
}

/// The entries of a map kept apart, each the holder's bytes with that entry alone, in the order of their keys: each is
/// its tag, its length, and the entry's key and value, the key first. Those between two keys handed out lie together,
/// as they were.
void ComposeMap(Schema::Record& holder, const google::protobuf::FieldDescriptor* field, Piece& piece,
                std::string_view old, bool whole, bool unmark, Schema::Record& scratch, std::string& bytes) {
  const size_t start = bytes.size();
  if (whole) {
    AppendField(holder, field, scratch, bytes);
    piece.entries = PlacesOf(std::string_view(bytes).substr(start));
  } else {
    // The places change where they lie: those not yet taken are still those in the old bytes.
    std::vector<Piece::Place>& places = piece.entries;
    size_t next = 0;  // the first old entry not yet taken
    const auto takeUntil = [&](size_t end) {
      if (end == next) return;
      const size_t from = places[next].offset;
      const size_t to = places[end - 1].offset + places[end - 1].length;
      const size_t now = bytes.size() - start;
      bytes += old.substr(from, to - from);
      for (; next < end; ++next) places[next].offset = places[next].offset - from + now;
    };
    for (const int64_t key : piece.marked) {
      const auto later = std::lower_bound(places.begin() + static_cast<ptrdiff_t>(next), places.end(), key,
                                          [](const Piece::Place& place, int64_t wanted) { return place.key < wanted; });
      const auto at = static_cast<size_t>(later - places.begin());
      takeUntil(at);
      const bool had = at < places.size() && places[at].key == key;
      if (const std::optional<std::string> entry = piece.map->entry(holder, key)) {
        const Piece::Place place{key, bytes.size() - start, entry->size()};
        if (had) {
          places[at] = place;
        } else {
          places.insert(places.begin() + static_cast<ptrdiff_t>(at), place);
        }
        bytes += *entry;
        next = at + 1;
      } else if (had) {
        places.erase(places.begin() + static_cast<ptrdiff_t>(at));
      }
    }
    takeUntil(places.size());
  }
  if (unmark) piece.marked.clear();
}

void Compose(Schema::Record& record, Piece& piece, std::string_view old, bool whole, bool unmark, std::string& bytes) {
  const size_t start = bytes.size();
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  reflection.ListFields(record, &fields);
  if (piece.load != Piece::Load::kWhole) {
    // And those that it does not hold whole, which it lists not at all, or as an empty map.
    for (const auto& [number, part] : piece.parts) {
      if (part.load == Piece::Load::kWhole) continue;
      const google::protobuf::FieldDescriptor* field =
          record.GetDescriptor()->FindFieldByNumber(static_cast<int>(number));
      if (std::ranges::find(fields, field) == fields.end()) fields.push_back(field);
    }
    std::ranges::sort(fields, {}, &google::protobuf::FieldDescriptor::number);
  }
  std::unique_ptr<Schema::Record> scratch;
  // The parts are those of the fields that the record holds, which come in the order of their numbers, as the parts
  // are kept: those of fields that it no longer holds go, and those of new fields come.
  auto kept = piece.parts.begin();
  for (const google::protobuf::FieldDescriptor* field : fields) {
    const size_t at = bytes.size();
    while (kept != piece.parts.end() && kept->first < field->number()) kept = piece.parts.erase(kept);
    if (kept == piece.parts.end() || kept->first != field->number())
      kept = piece.parts.emplace_hint(kept, field->number(), Piece());
    Piece& part = kept->second;
    ++kept;
    const bool partWhole = whole || !part.laidOut || part.mark == Piece::Mark::kWhole;
    if (partWhole && part.load != Piece::Load::kWhole) {
      throw std::logic_error(Format("{0} is written out whole while it is parsed in part", field->full_name()));
    }
    const std::string_view partOld = partWhole ? std::string_view() : old.substr(part.offset, part.length);
    if (!partWhole && part.mark == Piece::Mark::kNone) {
      bytes += partOld;
    } else if (part.map) {
      if (!scratch) scratch.reset(record.New());
      ComposeMap(record, field, part, partOld, partWhole, unmark, *scratch, bytes);
    } else if (part.split) {
      // Written in place after room for its length, which is mostly as long as it was.
      AppendVarint((static_cast<uint64_t>(field->number()) << 3) | kLengthDelimited, bytes);
      const size_t tag = bytes.size() - at;
      const size_t room = part.laidOut && part.header > tag ? part.header - tag : 1;
      bytes.append(room, '\0');
      Compose(*reflection.MutableMessage(&record, field), part, partOld.substr(std::min(part.header, partOld.size())),
              partWhole, unmark, bytes);
      std::string length;
      AppendVarint(bytes.size() - at - tag - room, length);
      bytes.replace(at + tag, room, length);
      part.header = tag + length.size();
    } else {
      if (!scratch) scratch.reset(record.New());
      AppendField(record, field, *scratch, bytes);
    }
    part.offset = at - start;
    part.length = bytes.size() - at;
    part.laidOut = true;
    if (unmark) part.mark = Piece::Mark::kNone;
  }
  piece.parts.erase(kept, piece.parts.end());
  const google::protobuf::UnknownFieldSet& unknown = reflection.GetUnknownFields(record);
  if (!unknown.empty()) {
    std::string unknownBytes;
    unknown.SerializeToString(&unknownBytes);
    CountWrittenOut(unknownBytes.size());
    bytes += unknownBytes;
  }
}

/// The places of the record's fields in its bytes written out whole, so that a part handed out later takes the rest
/// from them: the values of a field lie together, in the order of the fields' numbers. None when a field is one that
/// the schema lacks.
bool LayOut(const google::protobuf::Descriptor& type, Piece& piece, std::string_view bytes) {
  enum WireType : uint64_t { kVarint = 0, kFixed64 = 1, kLength = 2, kFixed32 = 5 };
  constexpr uint64_t kTypeBits = 7;
  // Those of the bytes before are no places in these.
  piece.parts.clear();
  std::map<int64_t, Piece> parts;
  // Each field's values lie together, in the order of the fields' numbers, as this server writes them: bytes that
  // hold a field again after others, as several records one after the other do, which the schema merges, or fields out
  // of their order, as a server before this one may have stored them, are no parts.
  int last = 0;
  for (size_t at = 0; at < bytes.size();) {
    const size_t begin = at;
    const uint64_t tag = ReadVarint(bytes, at);
    size_t header = 0;
    switch (tag & kTypeBits) {
      case kVarint:
        ReadVarint(bytes, at);
        break;
      case kFixed64:
        at += sizeof(uint64_t);
        break;
      case kLength: {
        const uint64_t length = ReadVarint(bytes, at);
        header = at - begin;
        at += length;
        break;
      }
      case kFixed32:
        at += sizeof(uint32_t);
        break;
      default:
        return false;
    }
    const auto number = static_cast<int>(tag >> 3);
    if (at > bytes.size() || !type.FindFieldByNumber(number) || number < last) return false;
    last = number;
    Piece& part = parts[number];
    if (!part.laidOut) part = {.offset = begin, .header = header, .laidOut = true};
    part.length = at - part.offset;
  }
  piece.parts = std::move(parts);
  return true;
}

void LayOut(const Schema::Record& record, Piece& piece, std::string_view bytes) {
  LayOut(*record.GetDescriptor(), piece, bytes);
}

void AddHeld(const Piece& piece, Held& held) {
  held.parts += piece.parts.size();
  held.places += piece.entries.size();
  if (piece.load == Piece::Load::kWhole) held.parsed += piece.length;
  if (piece.load != Piece::Load::kWithin) return;
  for (const int64_t key : piece.loaded) {
    const auto place = std::ranges::lower_bound(piece.entries, key, {}, &Piece::Place::key);
    if (place != piece.entries.end() && place->key == key) held.parsed += place->length;
  }
  for (const auto& [number, part] : piece.parts) AddHeld(part, held);
}

/// Parses the bytes into the record as fields of its own, beside those that it holds.
void MergeBytes(Schema::Record& record, std::string_view bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) throw std::runtime_error("damaged " + record.GetTypeName());
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
  if (!record.MergePartialFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
    throw std::runtime_error("damaged " + record.GetTypeName());
  }
}

/// The same for a request that reads the record, counted as what it parses.
void ParseBytes(Schema::Record& record, std::string_view bytes) {
  bytesParsed += bytes.size();
  MergeBytes(record, bytes);
}

/// The map kept apart that the path leads to in a record of that kind, if there is one.
const detail::MapParts* MapAt(const std::string& kind, const std::vector<int64_t>& path) {
  const auto ofKind = mapParts.find(kind);
  if (ofKind == mapParts.end()) return nullptr;
  const auto found = ofKind->second.find(path);
  return found == ofKind->second.end() ? nullptr : &found->second;
}

/// Marks a piece as held within, with none of its parts parsed, once it is laid out in them.
void HoldNone(Piece& piece) {
  for (auto& [number, part] : piece.parts) part.load = Piece::Load::kNone;
  piece.load = Piece::Load::kWithin;
  piece.split = true;
}

/// Lays out a part of which the record holds nothing, so that its own parts can be parsed one at a time: the entries of
/// a map kept apart, or the fields of a record that its bytes hold once. False when they cannot be, and the part is to
/// be parsed whole.
bool HoldWithin(Piece& part, const google::protobuf::FieldDescriptor& field, const detail::MapParts* map,
                std::string_view bytes) {
  if (map) {
    std::vector<Piece::Place> places = PlacesOf(bytes);
    // Only entries in the order of their keys, as this server writes them, can be found and written apart.
    if (std::ranges::adjacent_find(places, std::greater_equal<>(), &Piece::Place::key) != places.end()) return false;
    part.entries = std::move(places);
    part.map = map;
    part.loaded.clear();
    part.marked.clear();
    part.load = Piece::Load::kWithin;
    return true;
  }
  if (field.is_repeated() || field.type() != google::protobuf::FieldDescriptor::TYPE_MESSAGE) return false;
  size_t at = 0;
  ReadVarint(bytes, at);
  const uint64_t length = ReadVarint(bytes, at);
  if (at != part.header || at + length != bytes.size()) return false;
  Piece laid;
  if (!LayOut(*field.message_type(), laid, bytes.substr(at))) return false;
  part.parts = std::move(laid.parts);
  HoldNone(part);
  return true;
}

void ParseRest(Schema::Record& holder, const google::protobuf::FieldDescriptor& field, Piece& part,
               std::string_view bytes);

/// Parses into a record held within the parts of it that it does not hold yet; `content` are its bytes as last saved.
void ParseRestWithin(Schema::Record& record, Piece& piece, std::string_view content) {
  std::string rest;
  for (auto& [number, part] : piece.parts) {
    if (part.load == Piece::Load::kNone) {
      rest += content.substr(part.offset, part.length);
      part.load = Piece::Load::kWhole;
    } else if (part.load == Piece::Load::kWithin) {
      ParseRest(record, *record.GetDescriptor()->FindFieldByNumber(static_cast<int>(number)), part,
                content.substr(part.offset, part.length));
    }
  }
  ParseBytes(record, rest);
  piece.load = Piece::Load::kWhole;
}

/// Parses the rest of a part into the record that holds it; `bytes` are the part's as last saved.
void ParseRest(Schema::Record& holder, const google::protobuf::FieldDescriptor& field, Piece& part,
               std::string_view bytes) {
  if (part.load == Piece::Load::kNone) {
    ParseBytes(holder, bytes);
  } else if (part.load == Piece::Load::kWithin && part.map) {
    std::string rest;
    for (const Piece::Place& place : part.entries) {
      if (!part.loaded.contains(place.key)) rest += bytes.substr(place.offset, place.length);
    }
    ParseBytes(holder, rest);
    part.loaded.clear();
  } else if (part.load == Piece::Load::kWithin) {
    ParseRestWithin(*holder.GetReflection()->MutableMessage(&holder, &field), part, bytes.substr(part.header));
  }
  part.load = Piece::Load::kWhole;
}

/// Parses all of the record that it does not hold yet.
void ParseWhole(Entry& entry) {
  if (entry.pieces.load == Piece::Load::kWhole) return;
  ParseRestWithin(*std::get<RecordPointer>(entry.value), entry.pieces, entry.saved);
}

/// Parses into the record the part that the path leads to (see `MarkPart`), unless it holds it, and lays out the parts
/// on the way, of which it parses nothing else.
void ParsePart(Entry& entry, const std::string& kind, std::span<const int64_t> path) {
  Piece* piece = &entry.pieces;
  Schema::Record* record = std::get<RecordPointer>(entry.value).get();
  std::string_view bytes = entry.saved;
  std::vector<int64_t> walked;
  for (size_t step = 0; step < path.size(); ++step) {
    if (piece->load == Piece::Load::kWhole) return;
    if (piece->map) {
      const int64_t key = path[step];
      if (!piece->loaded.insert(key).second) return;
      const auto place = std::ranges::lower_bound(piece->entries, key, {}, &Piece::Place::key);
      if (place != piece->entries.end() && place->key == key) {
        ParseBytes(*record, bytes.substr(place->offset, place->length));
      }
      return;
    }
    const google::protobuf::FieldDescriptor* field =
        record->GetDescriptor()->FindFieldByNumber(static_cast<int>(path[step]));
    if (!field) throw std::logic_error(Format("{0} has no part {1}", kind, path[step]));
    const auto found = piece->parts.find(path[step]);
    // What the bytes lack is no more there when it is parsed.
    if (found == piece->parts.end()) return;
    Piece& part = found->second;
    if (part.load == Piece::Load::kWhole) return;
    const std::string_view partBytes = bytes.substr(part.offset, part.length);
    walked.push_back(path[step]);
    const detail::MapParts* map = field->is_map() ? MapAt(kind, walked) : nullptr;
    const bool within =
        map || (field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE && !field->is_repeated());
    if (step + 1 == path.size() || !within ||
        (part.load == Piece::Load::kNone && !HoldWithin(part, *field, map, partBytes))) {
      ParseRest(*record, *field, part, partBytes);
      return;
    }
    piece = &part;
    if (map) {
      bytes = partBytes;
    } else {
      bytes = partBytes.substr(part.header);
      record = record->GetReflection()->MutableMessage(record, field);
    }
  }
}

/// Parses the fields of those numbers, or all of the record for none.
void ParseFields(Entry& entry, const std::string& kind, const std::vector<int>& fields) {
  if (fields.empty()) return ParseWhole(entry);
  for (const int64_t field : fields) ParsePart(entry, kind, std::span(&field, 1));
}

/// Lets go of what the record holds parsed, once its bytes are as it stands, and of how its parts within its fields
/// lie: it is parsed again a part at a time as requests ask for them. False when its bytes cannot be laid out so.
bool LetGoOfParsed(Entry& entry) {
  auto& record = std::get<RecordPointer>(entry.value);
  Piece laid;
  if (!LayOut(*record->GetDescriptor(), laid, entry.saved)) return false;
  record.reset(record->New());
  entry.pieces = Piece{.offset = 0, .length = entry.saved.size(), .laidOut = true, .parts = std::move(laid.parts)};
  HoldNone(entry.pieces);
  return true;
}

/// Into `bytes`, which it replaces.
void ToBytes(Entry& entry, const RecordPointer& record, bool unmark, std::string& bytes) {
  Piece& pieces = entry.pieces;
  bytes.clear();
  if (pieces.split) {
    // With room for the few bytes that a change mostly adds, rather than a copy of the whole into more room.
    constexpr size_t kRoomPerByte = 64, kLeastRoom = 64;
    bytes.reserve(entry.saved.size() + entry.saved.size() / kRoomPerByte + kLeastRoom);
    Compose(*record, pieces, entry.saved, !pieces.laidOut || pieces.mark == Piece::Mark::kWhole, unmark, bytes);
  } else {
    AppendBytes(*record, bytes);
    LayOut(*record, pieces, bytes);
  }
  pieces.offset = 0;
  pieces.length = bytes.size();
  pieces.laidOut = true;
  if (unmark) pieces.mark = Piece::Mark::kNone;
}

/// The parts of a piece laid out at `base` of the bytes last saved that were handed out, each written out again, when
/// every one of them keeps its place and its length, as a heartbeat's online time or most moves on the camp do: the
/// rest of the bytes then stays as it lies, and need be neither taken again nor compared. False otherwise (a part that
/// was not laid out, changed its length, came or went, or was handed out whole with parts of its own laid out), and
/// the bytes are then composed anew.
bool InPlaceParts(Schema::Record& record, const Piece& piece, size_t base, std::vector<InPlace>& writes) {
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  std::unique_ptr<Schema::Record> scratch;
  for (const auto& [number, part] : piece.parts) {
    if (part.mark == Piece::Mark::kNone) continue;
    const google::protobuf::FieldDescriptor* field =
        record.GetDescriptor()->FindFieldByNumber(static_cast<int>(number));
    if (!field || !part.laidOut) return false;
    const size_t at = base + part.offset;
    if (part.mark == Piece::Mark::kWithin && part.map) {
      for (const int64_t key : part.marked) {
        const auto place = std::ranges::lower_bound(part.entries, key, {}, &Piece::Place::key);
        if (place == part.entries.end() || place->key != key) return false;
        std::optional<std::string> entry = part.map->entry(record, key);
        if (!entry || entry->size() != place->length) return false;
        writes.push_back({at + place->offset, std::move(*entry)});
      }
    } else if (part.mark == Piece::Mark::kWithin && part.split) {
      if (field->is_repeated() || !reflection.HasField(record, field)) return false;
      if (!InPlaceParts(*reflection.MutableMessage(&record, field), part, at + part.header, writes)) {
        return false;
      }
    } else if (part.map || !part.parts.empty()) {
      // Its parts would lie elsewhere.
      return false;
    } else {
      if (!scratch) scratch.reset(record.New());
      std::string bytes;
      AppendField(record, field, *scratch, bytes);
      if (bytes.size() != part.length) return false;
      writes.push_back({at, std::move(bytes)});
    }
  }
  return true;
}

/// The marks of what was handed out go, as the transaction writes it out for the last time.
void Unmark(Piece& piece) {
  if (piece.mark == Piece::Mark::kNone) return;
  piece.mark = Piece::Mark::kNone;
  piece.marked.clear();
  for (auto& [number, part] : piece.parts) Unmark(part);
}

/// Marks a part and those that hold it as handed out, and splits those that hold it into their parts. A path that
/// leads into a field that is neither a record nor a map kept apart marks that field whole.
void MarkPart(Piece& pieces, const std::string& kind, const Schema::Record& record, std::span<const int64_t> path) {
  Piece* piece = &pieces;
  const google::protobuf::Descriptor* type = record.GetDescriptor();
  std::vector<int64_t> walked;
  for (const int64_t step : path) {
    if (piece->mark == Piece::Mark::kWhole) return;
    piece->mark = Piece::Mark::kWithin;
    piece->split = true;
    if (piece->map) {
      piece->marked.insert(step);
      return;
    }
    const google::protobuf::FieldDescriptor* field = type->FindFieldByNumber(static_cast<int>(step));
    if (!field) throw std::logic_error(Format("{0} has no part {1}", kind, step));
    walked.push_back(step);
    Piece& part = piece->parts[step];
    piece = &part;
    if (field->is_map()) {
      const auto ofKind = mapParts.find(kind);
      const auto found = ofKind == mapParts.end() ? nullptr : &ofKind->second;
      const detail::MapParts* map = found && found->contains(walked) ? &found->at(walked) : nullptr;
      if (!map) break;
      if (part.map != map) {
        // A map that was written out whole is split from now on, and so written out whole once more.
        part.map = map;
        part.laidOut = false;
        part.entries.clear();
        part.marked.clear();
      }
    } else if (field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE && !field->is_repeated()) {
      type = field->message_type();
    } else {
      break;
    }
  }
  piece->mark = Piece::Mark::kWhole;
}

/// Puts what `from` holds parsed of the piece in place of what `into` holds there.
void Overlay(Schema::Record& into, Schema::Record& from, const Piece& piece) {
  const google::protobuf::Reflection& reflection = *into.GetReflection();
  std::unique_ptr<Schema::Record> scratch;
  for (const auto& [number, part] : piece.parts) {
    if (part.load == Piece::Load::kNone) continue;
    const google::protobuf::FieldDescriptor* field = into.GetDescriptor()->FindFieldByNumber(static_cast<int>(number));
    if (part.load == Piece::Load::kWhole) {
      reflection.ClearField(&into, field);
      if (!scratch) scratch.reset(from.New());
      std::string bytes;
      AppendField(from, field, *scratch, bytes);
      MergeBytes(into, bytes);
    } else if (part.map) {
      for (const int64_t key : part.loaded) {
        part.map->erase(into, key);
        if (const std::optional<std::string> entry = part.map->entry(from, key)) MergeBytes(into, *entry);
      }
    } else {
      Overlay(*reflection.MutableMessage(&into, field), *from.GetReflection()->MutableMessage(&from, field), part);
    }
  }
}

/// What the record's bytes are to be once it is written out, to check its parts by: those of the whole, or for a
/// record that holds only some of its parts parsed, those of the bytes last saved with what it holds in their place.
/// Not counted as written out, which the test servers' counts of a request's cost leave out.
std::string Expected(Schema::Record& record, const Piece& pieces, std::string_view old) {
  const uint64_t counted = bytesWrittenOut;
  std::string bytes;
  if (pieces.load == Piece::Load::kWhole) {
    AppendBytes(record, bytes);
  } else {
    RecordPointer whole(record.New());
    if (!Schema::ParseInto(*whole, old))
      throw std::logic_error("cannot parse what was saved of " + record.GetTypeName());
    Overlay(*whole, record, pieces);
    AppendBytes(*whole, bytes);
  }
  bytesWrittenOut = counted;
  return bytes;
}

/// Whether bytes written out in parts give the record that `expected` are of. A part that was not handed out keeps its
/// bytes as they were saved, which an older writer may have laid out otherwise (a map's entries in no order), and which
/// then give the same record in other bytes.
bool GiveExpected(const Schema::Record& record, std::string_view bytes, const std::string& expected) {
  if (bytes == expected) return true;
  const uint64_t counted = bytesWrittenOut;
  RecordPointer parsed(record.New());
  std::string again;
  if (Schema::ParseInto(*parsed, bytes)) AppendBytes(*parsed, again);
  bytesWrittenOut = counted;
  return again == expected;
}

namespace {

/// Whether the record holds anything of the field.
bool Holds(const Schema::Record& record, const google::protobuf::FieldDescriptor& field) {
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  return field.is_repeated() ? reflection.FieldSize(record, &field) > 0 : reflection.HasField(record, &field);
}

/// The bytes of a record of the holder's type that holds these bytes of its own alone, as they are written out: so that
/// bytes laid out otherwise, as an older writer may have, compare as the records that they give.
std::string AsWrittenOut(const Schema::Record& holder, std::string_view bytes) {
  RecordPointer parsed(holder.New());
  MergeBytes(*parsed, bytes);
  std::string written;
  AppendBytes(*parsed, written);
  return written;
}

/// Whether these bytes of a record of the holder's type and those saved give the same: at once when they are the same
/// bytes, as what this server wrote out and has not changed is, and otherwise as each is written out again.
bool SameAsSaved(const Schema::Record& holder, std::string_view bytes, std::string_view saved) {
  return bytes == saved || AsWrittenOut(holder, bytes) == AsWrittenOut(holder, saved);
}

/// Whether the field of the record alone is as those bytes give it.
bool FieldAsSaved(Schema::Record& record, const google::protobuf::FieldDescriptor& field, std::string_view saved) {
  RecordPointer scratch(record.New());
  std::string bytes;
  AppendField(record, &field, *scratch, bytes);
  return SameAsSaved(record, bytes, saved);
}

std::string KeyOf(const std::string& holder, int64_t key) { return Format("{0}[{1}]", holder, key); }

/// Of a map whose entries are written out apart, the first entry that the holder holds otherwise than its bytes last
/// saved give it, and that was not handed out: those of a map held within that it has not parsed, and those that it
/// has parsed. `old` are the map's bytes.
std::optional<std::string> EntryChangedOutside(const Schema::Record& holder,
                                               const google::protobuf::FieldDescriptor& field, const Piece& part,
                                               std::string_view old, const std::string& path) {
  const auto saved = [&](int64_t key) -> std::optional<std::string_view> {
    const auto place = std::ranges::lower_bound(part.entries, key, {}, &Piece::Place::key);
    if (place == part.entries.end() || place->key != key) return std::nullopt;
    return old.substr(place->offset, place->length);
  };
  std::set<int64_t> keys = part.load == Piece::Load::kWhole ? std::set<int64_t>() : part.loaded;
  if (part.load == Piece::Load::kWhole) {
    for (const Piece::Place& place : part.entries) keys.insert(place.key);
  }
  // The keys that the holder holds: those of each entry's bytes.
  const google::protobuf::Reflection& reflection = *holder.GetReflection();
  for (int at = 0; at < reflection.FieldSize(holder, &field); ++at) {
    const Schema::Record& entry = reflection.GetRepeatedMessage(holder, &field, at);
    const google::protobuf::FieldDescriptor& keyField = *entry.GetDescriptor()->map_key();
    const google::protobuf::Reflection& entryReflection = *entry.GetReflection();
    int64_t key = 0;
    switch (keyField.cpp_type()) {
      case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
        key = entryReflection.GetInt32(entry, &keyField);
        break;
      case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
        key = entryReflection.GetUInt32(entry, &keyField);
        break;
      default:
        key = entryReflection.GetInt64(entry, &keyField);
        break;
    }
    if (part.load == Piece::Load::kWithin && !part.loaded.contains(key) && !part.marked.contains(key)) {
      return KeyOf(path, key) + ", which was not parsed,";
    }
    keys.insert(key);
  }
  for (const int64_t key : keys) {
    if (part.marked.contains(key)) continue;
    const std::optional<std::string> now = part.map->entry(holder, key);
    const std::optional<std::string_view> was = saved(key);
    if (now.has_value() != was.has_value() || (now && !SameAsSaved(holder, *now, *was))) {
      return KeyOf(path, key);
    }
  }
  return std::nullopt;
}

/// The path of the first field that the record holds and that neither its bytes last saved held nor was handed out
/// since: a field of no part, which a writing out in place leaves out, and which is lost with the parsed record.
std::optional<std::string> HeldAndLacked(const Schema::Record& record, const Piece& piece, std::string_view content,
                                         const std::string& path) {
  // A piece parsed whole and then handed out within, as one whose bytes lay in pieces, has parts only for what was
  // handed out, and is written out whole.
  if (!content.empty() && std::ranges::none_of(piece.parts, [](const auto& part) { return part.second.laidOut; })) {
    return std::nullopt;
  }
  std::vector<const google::protobuf::FieldDescriptor*> held;
  record.GetReflection()->ListFields(record, &held);
  for (const google::protobuf::FieldDescriptor* field : held) {
    if (piece.parts.contains(field->number())) continue;
    return (path.empty() ? field->name() : path + "." + field->name()) + ", which the bytes last saved lacked,";
  }
  return std::nullopt;
}

}  // namespace

/// The path of the first field that the record holds otherwise than its bytes last saved give it, outside what was
/// handed out of it since they were: writing it out in parts takes such a field from those bytes, and the change
/// would be lost. `content` are the bytes of the piece's record, after its tag and length. The piece is laid out and
/// not handed out whole.
std::optional<std::string> ChangedOutside(Schema::Record& record, const Piece& piece, std::string_view content,
                                          const std::string& path) {
  const google::protobuf::Reflection& reflection = *record.GetReflection();
  const google::protobuf::Descriptor& type = *record.GetDescriptor();
  // A part handed out whole, or not laid out, is written out whole; the fields that the bytes lacked, which have no
  // part, are looked at after the parts.
  for (const auto& [number, part] : piece.parts) {
    if (part.mark == Piece::Mark::kWhole || !part.laidOut) continue;
    const google::protobuf::FieldDescriptor* field = type.FindFieldByNumber(static_cast<int>(number));
    if (!field) continue;
    // Named only when it is told or gone into, since most parts are looked at for nothing.
    const auto at = [&] { return path.empty() ? field->name() : path + "." + field->name(); };
    const std::string_view bytes = content.substr(part.offset, part.length);
    std::optional<std::string> changed;
    if (part.load == Piece::Load::kNone) {
      if (Holds(record, *field)) changed = at() + ", which was not parsed,";
    } else if (part.map) {
      changed = EntryChangedOutside(record, *field, part, bytes, at());
    } else if (part.load == Piece::Load::kWhole && part.mark == Piece::Mark::kNone) {
      if (!FieldAsSaved(record, *field, bytes)) changed = at();
    } else if (field->is_repeated() || field->type() != google::protobuf::FieldDescriptor::TYPE_MESSAGE) {
      // Marked within, which only a record or a map is.
      changed = at();
    } else if (!reflection.HasField(record, field)) {
      changed = at() + ", which was cleared,";
    } else {
      changed = ChangedOutside(*reflection.MutableMessage(&record, field), part, bytes.substr(part.header), at());
    }
    if (changed) return changed;
  }
  return HeldAndLacked(record, piece, content, path);
}

}  // namespace Store::internal

namespace Store {

using namespace internal;

void detail::AddMapParts(const Schema::Record& prototype, std::vector<int64_t> path, MapParts parts) {
  mapParts[prototype.GetTypeName()][std::move(path)] = std::move(parts);
}

std::string BytesOf(const Schema::Record& record) {
  std::string bytes;
  AppendBytes(record, bytes);
  return bytes;
}

}  // namespace Store
