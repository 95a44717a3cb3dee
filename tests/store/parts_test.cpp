// Saved games of random content, laid out as this server writes them and as an older writer may have (fields out of
// their order, a record merged from several, fields that the schema lacks): reading any of their parts gives what
// parsing the whole gives, and changing some of their parts, whether the transaction is saved or fails, leaves what the
// same change of the whole leaves, and a server killed as it writes them finds them as its last saved transaction left
// them.
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <random>

#include "base/format.h"
#include "platform/files.h"
#include "schema/records.h"
#include "server/core/store.h"

namespace {

using Saved = network::GetLoginDataResponse;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr int kGame = Saved::kGameFieldNumber, kDefensive = Saved::kDefensiveFieldNumber;
constexpr int kCamp = data::GameData::kCampFieldNumber, kGridData = data::CampData::kGridDataFieldNumber;
constexpr int kGrid = data::GridData::kGridFieldNumber, kGridMap = data::DefensiveData::kGridMapFieldNumber;
/// A number that no record of the schema has.
constexpr int kUnknown = 1000;

struct Failed : std::runtime_error {
  Failed() : std::runtime_error("failed") {}
};

class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }
  bool OneIn(int times) { return Below(times) == 0; }
  uint64_t Bits() { return engine_() >> Below(64); }
  std::string Bytes(int most) {
    std::string bytes(static_cast<size_t>(Below(most + 1)), '\0');
    for (char& byte : bytes) byte = static_cast<char>(Below(256));
    return bytes;
  }
  std::mt19937_64& Engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

void Fill(Message& record, Random& random, int depth);

/// A value for the field, added to it when it is repeated.
void SetValue(Message& record, const FieldDescriptor& field, Random& random, int depth) {
  const auto& reflection = *record.GetReflection();
  const bool many = field.is_repeated();
  switch (field.cpp_type()) {
#define VUZI_CASE(TYPE, Name, value)                                                                    \
  case FieldDescriptor::CPPTYPE_##TYPE:                                                                 \
    many ? reflection.Add##Name(&record, &field, value) : reflection.Set##Name(&record, &field, value); \
    break;
    VUZI_CASE(INT32, Int32, static_cast<int32_t>(random.Bits()))
    VUZI_CASE(INT64, Int64, static_cast<int64_t>(random.Bits()))
    VUZI_CASE(UINT32, UInt32, static_cast<uint32_t>(random.Bits()))
    VUZI_CASE(UINT64, UInt64, random.Bits())
    VUZI_CASE(DOUBLE, Double, static_cast<double>(random.Below(1 << 20)) / 8)
    VUZI_CASE(FLOAT, Float, static_cast<float>(random.Below(1 << 16)) / 8)
    VUZI_CASE(BOOL, Bool, random.OneIn(2))
    VUZI_CASE(STRING, String,
              field.type() == FieldDescriptor::TYPE_BYTES ? random.Bytes(40)
                                                          : std::string(random.Below(12), 'a' + random.Below(26)))
#undef VUZI_CASE
    case FieldDescriptor::CPPTYPE_ENUM: {
      const int value = field.enum_type()->value(random.Below(field.enum_type()->value_count()))->number();
      many ? reflection.AddEnumValue(&record, &field, value) : reflection.SetEnumValue(&record, &field, value);
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      Message& value = many ? *reflection.AddMessage(&record, &field) : *reflection.MutableMessage(&record, &field);
      if (field.is_map()) {
        // Small keys, so that a map's entries meet again.
        const FieldDescriptor& key = *field.message_type()->map_key();
        const auto& entry = *value.GetReflection();
        const uint64_t number = static_cast<uint64_t>(random.Below(40));
        switch (key.cpp_type()) {
          case FieldDescriptor::CPPTYPE_INT32:
            entry.SetInt32(&value, &key, static_cast<int32_t>(number));
            break;
          case FieldDescriptor::CPPTYPE_INT64:
            entry.SetInt64(&value, &key, static_cast<int64_t>(number));
            break;
          case FieldDescriptor::CPPTYPE_UINT32:
            entry.SetUInt32(&value, &key, static_cast<uint32_t>(number));
            break;
          case FieldDescriptor::CPPTYPE_UINT64:
            entry.SetUInt64(&value, &key, number);
            break;
          case FieldDescriptor::CPPTYPE_BOOL:
            entry.SetBool(&value, &key, number % 2 == 1);
            break;
          default:
            entry.SetString(&value, &key, std::to_string(number));
            break;
        }
        SetValue(value, *field.message_type()->map_value(), random, depth + 1);
      } else {
        Fill(value, random, depth + 1);
      }
      break;
    }
  }
}

/// Random values in some of the record's fields, fewer deeper, and now and then a field that the schema lacks.
void Fill(Message& record, Random& random, int depth) {
  const google::protobuf::Descriptor& type = *record.GetDescriptor();
  for (int at = 0; at < type.field_count(); ++at) {
    const FieldDescriptor& field = *type.field(at);
    if (depth > 3 || !random.OneIn(1 + depth)) continue;
    const int values = field.is_repeated() ? random.Below(4) : 1;
    for (int value = 0; value < values; ++value) SetValue(record, field, random, depth);
  }
  if (random.OneIn(8)) {
    record.GetReflection()->MutableUnknownFields(&record)->AddVarint(kUnknown + random.Below(3), random.Bits());
  }
}

/// A saved game of random content, of some size, with many cells in the maps that are kept apart.
Saved RandomSaved(Random& random) {
  Saved saved;
  Fill(saved, random, 0);
  auto& cells = *saved.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid();
  auto& mines = *saved.mutable_defensive()->mutable_gridmap();
  const int count = 20 + random.Below(400);
  for (int made = 0; made < count; ++made) {
    Fill(cells[static_cast<uint32_t>(random.Below(1000))], random, 2);
    Fill(mines[static_cast<uint32_t>(random.Below(1000))], random, 2);
  }
  return saved;
}

/// The bytes of the record with that field alone.
std::string BytesOfField(const Message& record, const FieldDescriptor& field) {
  std::unique_ptr<Message> alone(record.New());
  alone->CopyFrom(record);
  std::vector<const FieldDescriptor*> fields;
  alone->GetReflection()->ListFields(*alone, &fields);
  for (const FieldDescriptor* other : fields) {
    if (other != &field) alone->GetReflection()->ClearField(alone.get(), other);
  }
  alone->GetReflection()->MutableUnknownFields(alone.get())->Clear();
  return Store::BytesOf(*alone);
}

/// Two records that give this one merged, the second after the first: what several records one after the other hold.
/// A value that the second replaces comes in the first too, with another value.
void Split(const Message& record, Message& first, Message& second, Random& random) {
  const auto& reflection = *record.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  reflection.ListFields(record, &fields);
  for (const FieldDescriptor* field : fields) {
    if (field->is_repeated()) {
      const int size = reflection.FieldSize(record, field);
      const int cut = random.Below(size + 1);
      for (int at = 0; at < size; ++at) {
        Message& into = at < cut ? first : second;
        const auto& to = *into.GetReflection();
        switch (field->cpp_type()) {
#define VUZI_CASE(TYPE, Name)                                                    \
  case FieldDescriptor::CPPTYPE_##TYPE:                                          \
    to.Add##Name(&into, field, reflection.GetRepeated##Name(record, field, at)); \
    break;
          VUZI_CASE(INT32, Int32)
          VUZI_CASE(INT64, Int64)
          VUZI_CASE(UINT32, UInt32)
          VUZI_CASE(UINT64, UInt64)
          VUZI_CASE(DOUBLE, Double)
          VUZI_CASE(FLOAT, Float)
          VUZI_CASE(BOOL, Bool)
          VUZI_CASE(STRING, String)
          VUZI_CASE(ENUM, EnumValue)
#undef VUZI_CASE
          case FieldDescriptor::CPPTYPE_MESSAGE:
            to.AddMessage(&into, field)->CopyFrom(reflection.GetRepeatedMessage(record, field, at));
            break;
        }
      }
      // An entry of a map that the second holds again, with the value that it had before.
      if (field->is_map() && cut < size && random.OneIn(2)) {
        Message& entry = *first.GetReflection()->AddMessage(&first, field);
        entry.CopyFrom(reflection.GetRepeatedMessage(record, field, cut));
        const FieldDescriptor& value = *field->message_type()->map_value();
        entry.GetReflection()->ClearField(&entry, &value);
        SetValue(entry, value, random, 3);
      }
    } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      const Message& value = reflection.GetMessage(record, field);
      Split(value, *first.GetReflection()->MutableMessage(&first, field),
            *second.GetReflection()->MutableMessage(&second, field), random);
    } else {
      const std::string alone = BytesOfField(record, *field);
      if (random.OneIn(2)) SetValue(first, *field, random, 3);
      if (!second.MergeFromString(alone)) throw std::logic_error("cannot split");
    }
  }
  // The fields that the schema lacks stay in the second.
  second.GetReflection()->MutableUnknownFields(&second)->MergeFrom(reflection.GetUnknownFields(record));
}

void AppendVarint(uint64_t value, std::string& bytes) {
  for (; value >= 0x80; value >>= 7) bytes.push_back(static_cast<char>((value & 0x7f) | 0x80));
  bytes.push_back(static_cast<char>(value));
}

/// The record's bytes as a writer that does not sort its maps' entries lays them out, each map's in another order, and
/// now and then writes a record within it in two pieces.
std::string Unsorted(const Message& record, Random& random) {
  const auto& reflection = *record.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  reflection.ListFields(record, &fields);
  std::string bytes;
  const auto appendRecord = [&](int number, const std::string& inner) {
    AppendVarint((static_cast<uint64_t>(number) << 3) | 2, bytes);
    AppendVarint(inner.size(), bytes);
    bytes += inner;
  };
  for (const FieldDescriptor* field : fields) {
    if (field->is_map()) {
      std::vector<std::string> entries;
      for (int at = 0; at < reflection.FieldSize(record, field); ++at) {
        entries.push_back(Store::BytesOf(reflection.GetRepeatedMessage(record, field, at)));
      }
      std::ranges::shuffle(entries, random.Engine());
      for (const std::string& entry : entries) appendRecord(field->number(), entry);
    } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field->is_repeated() && random.OneIn(3)) {
      // In two pieces one after the other, which merge.
      const Message& value = reflection.GetMessage(record, field);
      std::unique_ptr<Message> first(value.New()), second(value.New());
      Split(value, *first, *second, random);
      appendRecord(field->number(), Unsorted(*first, random));
      appendRecord(field->number(), Unsorted(*second, random));
    } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field->is_repeated()) {
      appendRecord(field->number(), Unsorted(reflection.GetMessage(record, field), random));
    } else {
      bytes += BytesOfField(record, *field);
    }
  }
  std::string unknown;
  reflection.GetUnknownFields(record).SerializeToString(&unknown);
  return bytes + unknown;
}

/// The saved game's bytes as one of several writers laid them out.
std::string LaidOut(const Saved& saved, Random& random) {
  switch (random.Below(5)) {
    case 0:  // as this server writes them
      return Store::BytesOf(saved);
    case 1: {  // its fields in another order
      std::vector<std::string> fields;
      std::vector<const FieldDescriptor*> set;
      saved.GetReflection()->ListFields(saved, &set);
      for (const FieldDescriptor* field : set) fields.push_back(BytesOfField(saved, *field));
      std::string unknown;
      saved.GetReflection()->GetUnknownFields(saved).SerializeToString(&unknown);
      fields.push_back(unknown);
      std::ranges::shuffle(fields, random.Engine());
      std::string bytes;
      for (const std::string& field : fields) bytes += field;
      return bytes;
    }
    case 2: {  // several records one after the other, which merge
      Saved first, second;
      Split(saved, first, second, random);
      return Store::BytesOf(first) + Store::BytesOf(second);
    }
    case 3:
      return Unsorted(saved, random);
    default: {  // this server's, with a field that the schema lacks among them
      std::string bytes = Store::BytesOf(saved);
      google::protobuf::UnknownFieldSet unknown;
      unknown.AddLengthDelimited(kUnknown + 5, random.Bytes(30));
      std::string more;
      unknown.SerializeToString(&more);
      return more + bytes;
    }
  }
}

/// A part of the saved game that a request may name, with the cells' and mines' keys of the record.
std::vector<std::vector<int64_t>> PartsOf(const Saved& saved, Random& random) {
  std::vector<std::vector<int64_t>> parts;
  const auto fieldsOf = [&](const google::protobuf::Descriptor& type, std::vector<int64_t> path) {
    for (int at = 0; at < type.field_count(); ++at) {
      std::vector<int64_t> part = path;
      part.push_back(type.field(at)->number());
      parts.push_back(part);
    }
  };
  fieldsOf(*Saved::descriptor(), {});
  fieldsOf(*data::GameData::descriptor(), {kGame});
  fieldsOf(*data::CampData::descriptor(), {kGame, kCamp});
  fieldsOf(*data::DefensiveData::descriptor(), {kDefensive});
  for (int made = 0; made < 6; ++made) {
    const auto& cells = saved.game().camp().griddata().grid();
    const auto& mines = saved.defensive().gridmap();
    const auto key = static_cast<int64_t>(random.Below(1000));
    parts.push_back({kGame, kCamp, kGridData, kGrid, cells.empty() ? key : static_cast<int64_t>(cells.begin()->first)});
    parts.push_back({kGame, kCamp, kGridData, kGrid, key});
    const auto someMine = std::next(mines.begin(), mines.empty() ? 0 : random.Below(static_cast<int>(mines.size())));
    parts.push_back({kDefensive, kGridMap, mines.empty() ? key : static_cast<int64_t>(someMine->first)});
    parts.push_back({kDefensive, kGridMap, key});
  }
  std::ranges::shuffle(parts, random.Engine());
  parts.resize(1 + random.Below(5));
  return parts;
}

/// What the part that the path names holds in the record, as bytes.
std::string PartOf(const Message& record, std::span<const int64_t> path) {
  const Message* holder = &record;
  for (size_t step = 0; step + 1 < path.size(); ++step) {
    const FieldDescriptor& field = *holder->GetDescriptor()->FindFieldByNumber(static_cast<int>(path[step]));
    if (field.is_map()) break;
    holder = &holder->GetReflection()->GetMessage(*holder, &field);
  }
  if (const auto* cells = dynamic_cast<const data::GridData*>(holder); cells && path.size() == 5) {
    const auto found = cells->grid().find(static_cast<uint32_t>(path[4]));
    return found == cells->grid().end() ? "none" : Store::BytesOf(found->second);
  }
  if (const auto* mines = dynamic_cast<const data::DefensiveData*>(holder); mines && path.size() == 3) {
    const auto found = mines->gridmap().find(static_cast<uint32_t>(path[2]));
    return found == mines->gridmap().end() ? "none" : Store::BytesOf(found->second);
  }
  return BytesOfField(*holder, *holder->GetDescriptor()->FindFieldByNumber(static_cast<int>(path.back())));
}

/// Changes the part that the path names, as the same seed changes it in another record.
void Change(Saved& saved, std::span<const int64_t> path, uint32_t seed) {
  Random random(seed);
  if (path.size() == 5 || (path.size() == 3 && path[0] == kDefensive)) {
    const auto key = static_cast<uint32_t>(path.back());
    if (path.size() == 5) {
      auto& cells = *saved.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid();
      random.OneIn(3) ? void(cells.erase(key)) : Fill(cells[key], random, 2);
    } else {
      auto& mines = *saved.mutable_defensive()->mutable_gridmap();
      random.OneIn(3) ? void(mines.erase(key)) : Fill(mines[key], random, 2);
    }
    return;
  }
  Message* holder = &saved;
  for (size_t step = 0; step + 1 < path.size(); ++step) {
    holder = holder->GetReflection()->MutableMessage(
        holder, holder->GetDescriptor()->FindFieldByNumber(static_cast<int>(path[step])));
  }
  const FieldDescriptor& field = *holder->GetDescriptor()->FindFieldByNumber(static_cast<int>(path.back()));
  if (random.OneIn(3)) {
    holder->GetReflection()->ClearField(holder, &field);
  } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field.is_repeated() && random.OneIn(2)) {
    // A field within it, which keeps its length now and then.
    Fill(*holder->GetReflection()->MutableMessage(holder, &field), random, 3);
  } else {
    if (!field.is_repeated() || random.OneIn(2)) holder->GetReflection()->ClearField(holder, &field);
    SetValue(*holder, field, random, 2);
  }
}

class StorePartsTest : public testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override {
    Store::CheckParts(false);
    Store::Close();
  }

  void Open() {
    // A small cache, so that records go from it and are read again from their bytes as well.
    Store::Open(folder_ / "world.db", 1 << 20, 256 << 10, 64 << 10);
    Store::AddMapParts<Saved>({kGame, kCamp, kGridData, kGrid}, &data::GridData::grid, &data::GridData::mutable_grid);
    Store::AddMapParts<Saved>({kDefensive, kGridMap}, &data::DefensiveData::gridmap,
                              &data::DefensiveData::mutable_gridmap);
    Store::FillIndexes();
    Store::CheckParts(checking_);
  }

  Files::TempFolder folder_;
  /// Whether each record written out in parts is also written out whole and compared, as on a test server, or not, as
  /// on a server at play.
  bool checking_ = true;
};

TEST_F(StorePartsTest, PartsReadAndChangedOfRandomSavedGamesAreThoseOfTheWhole) {
  constexpr int kSeeds = 60, kKeys = 3, kRounds = 12;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    Random random(static_cast<uint32_t>(seed));
    checking_ = seed % 2 == 0;
    Store::CheckParts(checking_);
    std::vector<Saved> models(kKeys);
    Store::Transact([&] {
      for (int key = 0; key < kKeys; ++key) {
        const std::string bytes = LaidOut(RandomSaved(random), random);
        ASSERT_TRUE(Schema::ParseInto(models[key], bytes));
        Store::Put(models[key], key + kKeys * seed, bytes);
      }
    });
    for (int round = 0; round < kRounds; ++round) {
      const std::string where = "seed " + std::to_string(seed) + " round " + std::to_string(round);
      if (random.OneIn(3)) {
        Store::Close();
        Open();
      }
      const bool fails = random.OneIn(4);
      std::vector<Saved> changed = models;
      const auto work = [&] {
        for (int key = 0; key < kKeys; ++key) {
          if (random.OneIn(3)) continue;
          const int stored = key + kKeys * seed;
          for (const std::vector<int64_t>& part : PartsOf(changed[key], random)) {
            if (random.OneIn(2)) {
              EXPECT_EQ(PartOf(Store::ReadPartLike(Saved::default_instance(), stored, part), part),
                        PartOf(changed[key], part))
                  << where << " key " << key << " part " << testing::PrintToString(part);
            } else {
              const auto changeSeed = static_cast<uint32_t>(random.Bits());
              Change(static_cast<Saved&>(Store::detail::PartLike(Saved::default_instance(), stored, part)), part,
                     changeSeed);
              Change(changed[key], part, changeSeed);
            }
          }
          if (random.OneIn(6)) {
            EXPECT_EQ(Store::BytesOf(Store::Read<Saved>(stored)), Store::BytesOf(changed[key])) << where;
          }
          // As a card is read of a saved game while it is kept: the fields asked for.
          std::vector<int> fields;
          for (int field = Saved::kBaseFieldNumber; field <= Saved::kTrophyFieldNumber; ++field) {
            if (random.OneIn(3)) fields.push_back(field);
          }
          if (const Schema::Record* kept = Store::KeptRecordLike(Saved::default_instance(), stored, fields)) {
            for (const int field : fields) {
              EXPECT_EQ(PartOf(*kept, std::array{int64_t{field}}), PartOf(changed[key], std::array{int64_t{field}}))
                  << where << " key " << key << " field " << field;
            }
          }
        }
        // A refusal after a change, or a fault, leaves nothing of the transaction.
        if (fails) throw Failed();
      };
      if (fails) {
        EXPECT_THROW(Store::Transact(work), Failed) << where;
      } else {
        Store::Transact(work);
        models = changed;
      }
      for (int key = 0; key < kKeys; ++key) {
        Store::Transact([&] {
          EXPECT_EQ(Store::BytesOf(Store::Read<Saved>(key + kKeys * seed)), Store::BytesOf(models[key]))
              << where << " key " << key;
        });
      }
    }
  }
}

}  // namespace

TEST_F(StorePartsTest, ACardOfASavedGameKeptReadsItsBaseAndTrophiesAlone) {
  Random random(1);
  Saved saved = RandomSaved(random);
  saved.mutable_base()->set_nickname("Ann");
  saved.set_trophy(120);
  for (uint32_t key = 0; key < 2000; ++key) {
    (*saved.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid())[key].mutable_entity()->set_id(key + 1);
  }
  ASSERT_GT(saved.ByteSizeLong(), 16u << 10);
  Store::Transact([&] { Store::Get<Saved>(1) = saved; });
  // Read whole once after a restart, and let go of after it, as the saved game of a player at play is between his
  // requests.
  Store::Close();
  Open();
  Store::Transact([] { Store::Read<Saved>(1); });
  Store::Transact([&] {
    const auto* kept = Store::ReadIfKept<Saved>(1, {Saved::kBaseFieldNumber, Saved::kTrophyFieldNumber});
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->base().nickname(), "Ann");
    EXPECT_EQ(kept->trophy(), 120u);
    EXPECT_FALSE(kept->has_game());
    EXPECT_FALSE(kept->has_defensive());
  });
}

TEST_F(StorePartsTest, AChangeBeyondThePartsHandedOutFailsItsTransactionOnEveryServerNamingTheFieldThatWouldBeLost) {
  constexpr int kBase = Saved::kBaseFieldNumber, kTrophy = Saved::kTrophyFieldNumber;
  constexpr int kExtend = data::GameData::kExtendFieldNumber, kShop = data::GameData::kShopFieldNumber;
  // Parsed a part at a time, and a record small enough to be parsed whole.
  constexpr int kLarge = 1, kSmall = 2;
  Saved large;
  large.mutable_base()->set_nickname("Ann");
  large.mutable_game()->mutable_extend()->set_cumulativeonlinetime(60);
  auto& cells = *large.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid();
  for (uint32_t key = 0; key < 2000; ++key) cells[key].mutable_entity()->set_id(key + 1);
  (*large.mutable_defensive()->mutable_gridmap())[3].mutable_coordinate()->set_x(3);
  Saved small;
  small.mutable_base()->set_nickname("Ann");
  small.set_trophy(1);
  const auto part = [](int key, std::initializer_list<int64_t> path) -> Saved& {
    return Store::detail::GetPart<Saved>(key, path);
  };
  const auto cell = [&](uint32_t handedOut, uint32_t changed) {
    (*part(kLarge, {kGame, kCamp, kGridData, kGrid, handedOut})
          .mutable_game()
          ->mutable_camp()
          ->mutable_griddata()
          ->mutable_grid())[changed]
        .mutable_entity()
        ->set_id(1);
  };
  const struct {
    const char* change;
    int key;
    const char* field;
    std::function<void()> make;
  } changes[] = {
      {"a field beside the part, not parsed", kLarge, "game, which was not parsed,",
       [&] { part(kLarge, {kBase}).mutable_game()->mutable_extend()->set_cumulativeonlinetime(61); }},
      {"a field beside the part, parsed to be read", kLarge, "game.extend",
       [&] {
         Store::ReadPart<Saved>(kLarge, {kGame, kExtend});
         part(kLarge, {kBase}).mutable_game()->mutable_extend()->set_cumulativeonlinetime(61);
       }},
      {"a field of the game beside the field handed out", kLarge, "game.extend, which was not parsed,",
       [&] { part(kLarge, {kGame, kShop}).mutable_game()->mutable_extend()->set_cumulativeonlinetime(61); }},
      {"a field of the game read beside the field handed out", kLarge, "game.extend",
       [&] {
         Store::ReadPart<Saved>(kLarge, {kGame, kExtend});
         part(kLarge, {kGame, kShop}).mutable_game()->mutable_extend()->set_cumulativeonlinetime(61);
       }},
      {"the record that holds the field handed out, cleared", kLarge, "game, which was cleared,",
       [&] { part(kLarge, {kGame, kShop}).clear_game(); }},
      {"a cell beside the cell handed out", kLarge, "game.camp.gridData.grid[8], which was not parsed,",
       [&] { cell(7, 8); }},
      {"a cell read beside the cell handed out", kLarge, "game.camp.gridData.grid[8]",
       [&] {
         Store::ReadPart<Saved>(kLarge, {kGame, kCamp, kGridData, kGrid, 8});
         cell(7, 8);
       }},
      {"through a reference taken before the bytes were handed out", kLarge, "base",
       [&] {
         data::BaseData& base = *part(kLarge, {kBase}).mutable_base();
         Store::SavedBytes(Saved::default_instance(), kLarge);
         base.set_nickname("Bob");
       }},
      {"a field of a small record beside the part", kSmall, "base",
       [&] { part(kSmall, {kTrophy}).mutable_base()->set_nickname("Bob"); }},
      // Fields that the bytes last saved lack, through such a reference, nothing handed out since or only parts that
      // keep their length, which are written where they lie.
      {"a zero of the game", kLarge, "game.saveIndex, which the bytes last saved lacked,",
       [&] {
         data::GameData& game = *part(kLarge, {kGame, kExtend}).mutable_game();
         Store::SavedBytes(Saved::default_instance(), kLarge);
         game.set_saveindex(5);
       }},
      {"an unset record of the camp", kLarge, "game.camp.weather, which the bytes last saved lacked,",
       [&] {
         data::CampData& camp = *part(kLarge, {kGame, kCamp, kGridData, kGrid, 7}).mutable_game()->mutable_camp();
         Store::SavedBytes(Saved::default_instance(), kLarge);
         cell(7, 7);
         camp.mutable_weather()->set_afteronlinetime(2);
       }},
      {"a zero of the defence", kLarge, "defensive.unlockFoggyId, which the bytes last saved lacked,",
       [&] {
         data::DefensiveData& defence = *part(kLarge, {kDefensive, kGridMap, 3}).mutable_defensive();
         Store::SavedBytes(Saved::default_instance(), kLarge);
         part(kLarge, {kBase}).mutable_base()->set_nickname("Bob");
         defence.set_unlockfoggyid(4);
       }},
  };
  const auto putBack = [&] {
    Store::Transact([&] {
      Store::Put(large, kLarge, Store::BytesOf(large));
      Store::Put(small, kSmall, Store::BytesOf(small));
    });
    // Handed out once, so that the small record is laid out in its parts, as one kept from an earlier request is.
    Store::Transact([&] { part(kSmall, {kTrophy}); });
  };
  const auto stored = [&](int key) {
    // Read again from what was saved.
    Store::Close();
    Open();
    std::string bytes;
    Store::Transact([&] { bytes = Store::BytesOf(Store::Read<Saved>(key)); });
    return bytes;
  };
  for (const auto& [change, key, field, make] : changes) {
    const std::string before = Store::BytesOf(key == kLarge ? large : small);
    // As a server at play saves records, and as a test server, which also compares each with the whole.
    for (const bool whole : {false, true}) {
      checking_ = whole;
      Store::CheckParts(whole);
      putBack();
      try {
        Store::Transact(make);
        ADD_FAILURE() << change << " was saved, its change lost, " << (whole ? "checked whole" : "at play");
      } catch (const std::logic_error& failure) {
        EXPECT_THAT(failure.what(), testing::HasSubstr(Format("{0} {1}: {2} was changed",
                                                              Saved::descriptor()->full_name(), key, field)))
            << change;
      }
      EXPECT_TRUE(stored(key) == before) << change << " was saved in part";
    }
  }
}

namespace {

/// The saved game after the first `count` changes of the test below, each of a cell and of a field beside the cells.
Saved AfterChanges(int count) {
  Saved saved;
  saved.mutable_base()->set_nickname("Ann");
  auto& cells = *saved.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid();
  constexpr uint32_t kCells = 1500;
  for (uint32_t key = 0; key < kCells; ++key) cells[key].mutable_entity()->set_id(key + 1);
  for (int change = 1; change <= count; ++change) {
    cells[static_cast<uint32_t>(change * 7) % kCells].set_curevalue(static_cast<uint32_t>(change) << (change % 25));
    saved.set_trophy(static_cast<uint32_t>(change));
  }
  return saved;
}

}  // namespace

TEST(StoreRestart, ASavedGameChangedInPlaceWhenTheServerIsKilledIsAsItsLastSavedTransactionLeftIt) {
  const Files::TempFolder folder;
  const auto open = [&] {
    Store::Open(folder / "world.db", 64 << 10, 1 << 20, 64 << 10);
    Store::AddMapParts<Saved>({kGame, kCamp, kGridData, kGrid}, &data::GridData::grid, &data::GridData::mutable_grid);
    Store::FillIndexes();
  };
  open();
  Store::Transact([] { Store::Get<Saved>(1) = AfterChanges(0); });
  Store::Close();
  int saved = 0;
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
      // Changes a cell and the trophies in each transaction, in place where they keep their length, and tells each
      // one saved, until it is killed.
      close(reports[0]);
      open();
      for (int change = saved + 1;; ++change) {
        Store::Transact([&] {
          const Saved next = AfterChanges(change);
          const uint32_t key = static_cast<uint32_t>(change * 7) % 1500;
          auto& cells = *Store::detail::GetPart<Saved>(1, {kGame, kCamp, kGridData, kGrid, key})
                             .mutable_game()
                             ->mutable_camp()
                             ->mutable_griddata()
                             ->mutable_grid();
          cells[key] = next.game().camp().griddata().grid().at(key);
          Store::detail::GetPart<Saved>(1, {Saved::kTrophyFieldNumber}).set_trophy(next.trophy());
        });
        if (write(reports[1], &change, sizeof change) != sizeof change) _exit(1);
      }
    }
    close(reports[1]);
    // Killed at some point of its writing, after some changes told.
    const int wanted = 1 + static_cast<int>(random() % 20);
    for (int told = 0; told < wanted; ++told) ASSERT_EQ(read(reports[0], &saved, sizeof saved), sizeof saved);
    for (int spin = static_cast<int>(random() % 200000); spin > 0; --spin)
      std::atomic_signal_fence(std::memory_order_seq_cst);
    ::kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    // Those that it told of after the ones read, and one that it saved and had not told yet.
    for (int told = 0; read(reports[0], &told, sizeof told) == sizeof told;) saved = told;
    close(reports[0]);
    open();
    Store::Transact([&] {
      const std::string bytes = Store::BytesOf(Store::Read<Saved>(1));
      const int at = static_cast<int>(Store::Read<Saved>(1).trophy());
      EXPECT_TRUE(at == saved || at == saved + 1) << at << " after " << saved << " told";
      EXPECT_EQ(bytes, Store::BytesOf(AfterChanges(at))) << "after " << at;
      saved = at;
    });
    Store::Close();
  }
}
