// The store on its own: what it keeps of its records and their indexes between transactions stays true of the
// database, whether a transaction is saved or fails.
#include "server/core/store.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <climits>
#include <functional>

#include "platform/files.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Saved = network::GetLoginDataResponse;
using Card = data::PlayerData;

constexpr char kByTrophies[] = "by trophies";
constexpr char kGuildTrophies[] = "guild trophies";
constexpr char kNicknames[] = "nicknames";

struct Failed : std::runtime_error {
  Failed() : std::runtime_error("failed") {}
};

class StoreTest : public testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { Store::Close(); }

  void Open() {
    Store::Open(folder_ / "world.db", 1 << 20, 1 << 20, knownBytes_);
    Store::AddIndex<Saved>(kByTrophies, trophiesVersion_,
                           [this](const Saved& saved) -> std::vector<Store::Value> {
                             ++trophiesAsked_;
                             return {int64_t{saved.trophy()} * trophiesScale_};
                           },
                           {Saved::kTrophyFieldNumber});
    Store::AddTotal<Saved>(kGuildTrophies, 1, [](const Saved& saved) -> std::optional<std::pair<std::string, int64_t>> {
      if (saved.base().guildid().empty()) return std::nullopt;
      return std::pair(saved.base().guildid(), int64_t{saved.trophy()});
    });
    Store::AddIndex<Card>(kNicknames, 1,
                          [](const Card& card) -> std::vector<Store::Value> {
                            if (card.nickname().empty()) return {};
                            return {card.nickname()};
                          },
                          {Card::kNicknameFieldNumber});
    Store::FillIndexes();
  }

  /// As a server that starts again finds it.
  void Reopen() {
    Store::Close();
    Open();
  }

  static std::vector<std::string> WithTrophies(int64_t trophies) { return Store::KeysAt(kByTrophies, trophies, 10); }

  /// Each guild's sum as its index holds it.
  static std::vector<std::pair<std::string, int64_t>> Totals() {
    std::vector<std::pair<std::string, int64_t>> totals;
    Store::Walk(kGuildTrophies, int64_t{0}, true, [&](const std::string& key, const Store::Value& value) {
      totals.emplace_back(key, std::get<int64_t>(value));
      return true;
    });
    return totals;
  }

  static void SetTrophies(int key, uint32_t trophies) {
    Store::Transact([&] { Store::Get<Saved>(key).set_trophy(trophies); });
  }

  /// What the index holds for the key, as numbers.
  static std::vector<int64_t> TrophiesOf(int key) {
    std::vector<int64_t> trophies;
    for (const Store::Value& value : Store::ValuesOf(kByTrophies, key)) trophies.push_back(std::get<int64_t>(value));
    return trophies;
  }

  static void SetNickname(int key, const std::string& nickname) {
    Store::Transact([&] { Store::Get<Card>(key).set_nickname(nickname); });
  }

  /// What the index holds for the key, as a text, or nothing.
  static std::string NicknameOf(int key) {
    const std::vector<Store::Value> values = Store::ValuesOf(kNicknames, key);
    return values.empty() ? "" : std::get<std::string>(values.front());
  }

  /// Changes what the database holds for the index's keys behind the store's back, so that a read shows whether the
  /// store asked the database or answered from what it kept.
  void ChangeUnderneath(const std::string& index, const std::string& value) {
    sqlite3* world = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "world.db").c_str(), &world), SQLITE_OK);
    // The store's own thread may be writing its log back.
    sqlite3_busy_timeout(world, INT_MAX);
    const std::string sql = "UPDATE indexed SET value = '" + value + "' WHERE name = '" + index + "'";
    const int done = sqlite3_exec(world, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(world);
    ASSERT_EQ(done, SQLITE_OK);
  }

  /// Deletes the record's row behind the store's back, so that a read shows whether the store asked the database.
  void EraseUnderneath(const std::string& kind, const std::string& key) {
    sqlite3* world = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "world.db").c_str(), &world), SQLITE_OK);
    sqlite3_busy_timeout(world, INT_MAX);
    const std::string sql = "DELETE FROM records WHERE kind = '" + kind + "' AND key = '" + key + "'";
    const int done = sqlite3_exec(world, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(world);
    ASSERT_EQ(done, SQLITE_OK);
  }

  Files::TempFolder folder_;
  /// What the values of the indexes kept for the keys asked for may hold.
  size_t knownBytes_ = 64 << 10;
  int trophiesAsked_ = 0;
  /// A new version of the index, which gives other values, is filled anew as the store opens.
  int trophiesVersion_ = 1;
  int64_t trophiesScale_ = 1;
};

TEST_F(StoreTest, AFailedTransactionLeavesTheIndexesAsTheyWereAndTheNextChangeIsIndexed) {
  Store::Transact([] {
    Store::Get<Saved>(1).mutable_base()->set_guildid("g");
    Store::Get<Saved>(1).set_trophy(100);
    Store::Get<Saved>(2).mutable_base()->set_guildid("g");
    Store::Get<Saved>(2).set_trophy(5);
  });
  ASSERT_THAT(WithTrophies(100), ElementsAre("1"));
  ASSERT_THAT(Totals(), ElementsAre(std::pair("g", 105)));
  // A change that is written out, indexed and then thrown away, both before and after its records are kept.
  for (const bool kept : {true, false}) {
    if (!kept) Reopen();
    EXPECT_THROW(Store::Transact([] {
                   Store::Get<Saved>(1).set_trophy(200);
                   Store::SavedBytes(Saved::default_instance(), 1);
                   EXPECT_THAT(WithTrophies(200), ElementsAre("1"));
                   throw Failed();
                 }),
                 Failed);
    EXPECT_THAT(WithTrophies(100), ElementsAre("1")) << kept;
    EXPECT_THAT(WithTrophies(200), IsEmpty()) << kept;
    EXPECT_THAT(Totals(), ElementsAre(std::pair("g", 105))) << kept;
  }
  // The same change again, now saved, and a change back.
  SetTrophies(1, 200);
  EXPECT_THAT(WithTrophies(200), ElementsAre("1"));
  EXPECT_THAT(WithTrophies(100), IsEmpty());
  EXPECT_THAT(Totals(), ElementsAre(std::pair("g", 205)));
  SetTrophies(1, 100);
  EXPECT_THAT(WithTrophies(100), ElementsAre("1"));
  EXPECT_THAT(Totals(), ElementsAre(std::pair("g", 105)));
  Reopen();
  EXPECT_THAT(WithTrophies(100), ElementsAre("1"));
  EXPECT_THAT(Totals(), ElementsAre(std::pair("g", 105)));
}

TEST_F(StoreTest, WhatAnIndexHoldsForAKeyIsReadAsItIsAfterEveryChangeFailureEraseAndRefill) {
  SetTrophies(1, 100);
  EXPECT_THAT(TrophiesOf(1), ElementsAre(100));
  SetTrophies(1, 120);
  EXPECT_THAT(TrophiesOf(1), ElementsAre(120));
  // Read as a failed transaction had it, of a record that it wrote out and of one that it made.
  EXPECT_THROW(Store::Transact([] {
                 Store::Get<Saved>(1).set_trophy(200);
                 Store::SavedBytes(Saved::default_instance(), 1);
                 EXPECT_THAT(TrophiesOf(1), ElementsAre(200));
                 Store::Get<Saved>(2).set_trophy(50);
                 EXPECT_THAT(TrophiesOf(2), ElementsAre(50));
                 throw Failed();
               }),
               Failed);
  EXPECT_THAT(TrophiesOf(1), ElementsAre(120));
  EXPECT_THAT(TrophiesOf(2), IsEmpty());
  // Erased, by a transaction that fails and by one that is saved, and made again.
  EXPECT_THROW(Store::Transact([] {
                 Store::EraseFrom(Saved::descriptor()->full_name(), "1");
                 EXPECT_THAT(TrophiesOf(1), IsEmpty());
                 throw Failed();
               }),
               Failed);
  EXPECT_THAT(TrophiesOf(1), ElementsAre(120));
  Store::Transact([] { Store::EraseFrom(Saved::descriptor()->full_name(), "1"); });
  EXPECT_THAT(TrophiesOf(1), IsEmpty());
  SetTrophies(1, 130);
  EXPECT_THAT(TrophiesOf(1), ElementsAre(130));
  // Past the bytes that the values kept may hold, each is as it is, the first of them too once it has changed.
  constexpr int kKeys = 5000;
  Store::Transact([] {
    for (int key = 2; key <= kKeys; ++key) {
      Saved saved;
      saved.set_trophy(key);
      Store::Put(saved, key, saved.SerializeAsString());
    }
  });
  for (int round = 0; round < 2; ++round) {
    for (int key = 1; key <= kKeys; ++key) {
      ASSERT_THAT(TrophiesOf(key), ElementsAre(key == 1 ? 130 + round : key)) << key << " " << round;
    }
    SetTrophies(1, 131);
  }
  // Filled anew with other values.
  trophiesVersion_ = 2;
  trophiesScale_ = 10;
  Reopen();
  EXPECT_THAT(TrophiesOf(1), ElementsAre(1310));
  EXPECT_THAT(TrophiesOf(kKeys), ElementsAre(10 * kKeys));
}

TEST_F(StoreTest, TheValuesOfKeysAskedForAreKeptWithinTheirBytesTheLeastLatelyUsedGoingFirst) {
  constexpr size_t kLength = 4096;
  const auto nameOf = [&](int key) { return std::string(kLength, static_cast<char>('a' + key % 26)); };
  const std::string underneath(kLength, '-');
  constexpr int kKeys = 40;
  Store::Transact([&] {
    for (int key = 1; key <= kKeys; ++key) Store::Get<Card>(key).set_nickname(nameOf(key));
  });
  ASSERT_EQ(Store::KnownValuesBytes(), 0u);
  // Counted by what they hold: the text, and a little for its place.
  ASSERT_EQ(NicknameOf(1), nameOf(1));
  const size_t held = Store::KnownValuesBytes();
  EXPECT_GT(held, kLength);
  EXPECT_LT(held, kLength + 512);
  const int fit = static_cast<int>(knownBytes_ / held);
  ASSERT_LT(fit, kKeys);
  for (int key = 2; key <= fit; ++key) ASSERT_EQ(NicknameOf(key), nameOf(key));
  EXPECT_EQ(Store::KnownValuesBytes(), fit * held);
  // What fits is answered from memory, without the database.
  ChangeUnderneath(kNicknames, underneath);
  for (int key = 1; key <= fit; ++key) EXPECT_EQ(NicknameOf(key), nameOf(key)) << key;
  EXPECT_EQ(Store::KnownValuesBytes(), fit * held);
  // One more lets the least lately used go, and the others stay, within the bytes.
  ASSERT_EQ(NicknameOf(1), nameOf(1));
  EXPECT_EQ(NicknameOf(fit + 1), underneath);
  EXPECT_EQ(Store::KnownValuesBytes(), fit * held);
  EXPECT_EQ(NicknameOf(1), nameOf(1));
  EXPECT_EQ(NicknameOf(2), underneath);
  for (int key = fit + 2; key <= kKeys; ++key) {
    ASSERT_EQ(NicknameOf(key), underneath) << key;
    ASSERT_LE(Store::KnownValuesBytes(), knownBytes_) << key;
  }
  EXPECT_EQ(NicknameOf(kKeys), underneath);
  EXPECT_EQ(NicknameOf(1), underneath);
  // A key whose values alone hold more than all may is read as it is, and not kept, and lets none of the others go.
  const std::string longest(2 * knownBytes_, 'z');
  SetNickname(kKeys + 1, longest);
  const size_t before = Store::KnownValuesBytes();
  for (int round = 0; round < 2; ++round) EXPECT_EQ(NicknameOf(kKeys + 1), longest);
  EXPECT_EQ(Store::KnownValuesBytes(), before);
  ChangeUnderneath(kNicknames, nameOf(0));
  EXPECT_EQ(NicknameOf(kKeys), underneath);
  EXPECT_EQ(NicknameOf(kKeys + 1), nameOf(0));
  // A kept key that changes is read as it changed.
  SetNickname(kKeys, "Ann");
  EXPECT_EQ(NicknameOf(kKeys), "Ann");
  // With no bytes for them, none is kept.
  knownBytes_ = 0;
  Reopen();
  EXPECT_EQ(NicknameOf(kKeys), "Ann");
  ChangeUnderneath(kNicknames, underneath);
  EXPECT_EQ(NicknameOf(kKeys), underneath);
  EXPECT_EQ(Store::KnownValuesBytes(), 0u);
}

TEST_F(StoreTest, AChangeThatLeavesTheIndexedValuesLooksAtNoIndex) {
  SetTrophies(1, 100);
  Store::Transact([] { Store::Get<Saved>(1).mutable_base()->set_nickname("Ann"); });
  const uint64_t before = Store::RowsRead();
  Store::Transact([] { Store::Get<Saved>(1).mutable_base()->set_nickname("Bob"); });
  // The record alone.
  EXPECT_EQ(Store::RowsRead() - before, 1u);
  EXPECT_THAT(WithTrophies(100), ElementsAre("1"));
}

TEST_F(StoreTest, AnIndexIsAskedOnlyWhenAFieldThatItReadsIsHandedOut) {
  SetTrophies(1, 100);
  const auto asked = [&](const std::function<void()>& change) {
    const int before = trophiesAsked_;
    Store::Transact(change);
    return trophiesAsked_ - before;
  };
  const auto rename = [](const char* name) {
    return [name] { Store::detail::GetPart<Saved>(1, {Saved::kBaseFieldNumber}).mutable_base()->set_nickname(name); };
  };
  EXPECT_EQ(asked(rename("Ann")), 0);
  EXPECT_EQ(asked([] { Store::detail::GetPart<Saved>(1, {Saved::kTrophyFieldNumber}).set_trophy(120); }), 1);
  EXPECT_THAT(WithTrophies(120), ElementsAre("1"));
  // Handed out whole, or both a part that it reads and one that it does not.
  EXPECT_EQ(asked([] { Store::Get<Saved>(1).set_trophy(130); }), 1);
  EXPECT_EQ(asked([] {
              Store::detail::GetPart<Saved>(1, {Saved::kBaseFieldNumber}).mutable_base()->set_nickname("Bob");
              Store::detail::GetPart<Saved>(1, {Saved::kTrophyFieldNumber}).set_trophy(140);
            }),
            1);
  EXPECT_THAT(WithTrophies(140), ElementsAre("1"));
  // As the record is read again, what the index holds for it is read too, and then kept.
  Reopen();
  trophiesAsked_ = 0;
  EXPECT_EQ(asked(rename("Cid")), 1);
  EXPECT_EQ(asked(rename("Dan")), 0);
  EXPECT_THAT(WithTrophies(140), ElementsAre("1"));
}

TEST_F(StoreTest, ARecordChangedPartByPartIsCountedAsWhenItIsWrittenOutWhole) {
  // Cells kept apart, as those of a camp are.
  Store::AddMapParts<Saved>({Saved::kDefensiveFieldNumber, data::DefensiveData::kGridMapFieldNumber},
                            &data::DefensiveData::gridmap, &data::DefensiveData::mutable_gridmap);
  Store::CheckParts(true);
  constexpr uint32_t kCells = 2000;
  Store::Transact([] {
    auto& cells = *Store::Get<Saved>(1).mutable_defensive()->mutable_gridmap();
    for (uint32_t key = 1; key <= kCells; ++key) cells[key].mutable_griddata()->set_baseid(key);
  });
  const auto cell = [](uint32_t key) -> data::DefensiveGridData& {
    Saved& saved = Store::detail::GetPart<Saved>(
        1, {Saved::kDefensiveFieldNumber, data::DefensiveData::kGridMapFieldNumber, int64_t{key}});
    return *(*saved.mutable_defensive()->mutable_gridmap())[key].mutable_griddata();
  };
  const auto trophies = [](uint32_t trophies) {
    Store::detail::GetPart<Saved>(1, {Saved::kTrophyFieldNumber}).set_trophy(trophies);
  };
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"a cell that grows", [&] { cell(7).set_starttime(int64_t{1} << 40); }},
      {"a cell that keeps its length", [&] { cell(7).set_starttime((int64_t{1} << 40) + 1); }},
      {"a cell that shrinks", [&] { cell(7).set_starttime(1); }},
      {"a cell added", [&] { cell(kCells + 1).set_baseid(1); }},
      {"a part beside the cells added", [&] { trophies(1); }},
      {"a part beside the cells that grows", [&] { trophies(100000); }},
      {"a part beside the cells that keeps its length", [&] { trophies(100001); }},
      {"a part beside the cells that shrinks", [&] { trophies(2); }},
      {"a part beside the cells that goes", [&] { trophies(0); }},
  };
  for (const auto& [change, make] : changes) {
    Store::Transact(make);
    const size_t counted = Store::CachedBytes();
    // Handed out whole and unchanged, it is written out again from all its parts and counted anew.
    Store::Transact([] { Store::Get<Saved>(1); });
    EXPECT_EQ(counted, Store::CachedBytes()) << change;
  }
  Store::CheckParts(false);
}

TEST_F(StoreTest, ALargeRecordReadAgainIsParsedByThePartsAskedForAndSavedAsWhenItIsChangedWhole) {
  const auto keepCellsApart = [] {
    Store::AddMapParts<Saved>({Saved::kDefensiveFieldNumber, data::DefensiveData::kGridMapFieldNumber},
                              &data::DefensiveData::gridmap, &data::DefensiveData::mutable_gridmap);
    Store::CheckParts(true);
  };
  keepCellsApart();
  constexpr uint32_t kCells = 2000;
  // What the store is to hold, changed whole beside it.
  Saved model;
  model.set_trophy(100);
  model.mutable_base()->set_nickname("Ann");
  model.mutable_base()->set_guildid("g1");
  model.mutable_game()->mutable_setting()->set_switch_(3);
  model.mutable_game()->mutable_extend()->set_cumulativeonlinetime(60);
  for (uint32_t key = 1; key <= kCells; ++key) {
    (*model.mutable_defensive()->mutable_gridmap())[key].mutable_griddata()->set_baseid(key);
  }
  // As several records one after the other, which the schema merges, as a crowd of test accounts is made: the base
  // comes again after the other fields.
  Saved head = model, tail;
  head.mutable_base()->set_nickname("Old");
  tail.mutable_base()->set_nickname("Ann");
  Store::Transact([&] { Store::Put(model, 1, head.SerializeAsString() + tail.SerializeAsString()); });
  const auto cell = [](uint32_t key) {
    return Store::detail::GetPart<Saved>(1,
                                         {Saved::kDefensiveFieldNumber, data::DefensiveData::kGridMapFieldNumber, key})
        .mutable_defensive()
        ->mutable_gridmap();
  };
  constexpr int kGame = Saved::kGameFieldNumber, kExtend = data::GameData::kExtendFieldNumber;
  const struct {
    const char* change;
    std::function<void(Saved& saved)> make;
  } changes[] = {
      {"a cell that grows",
       [](Saved& saved) {
         (*saved.mutable_defensive()->mutable_gridmap())[7].mutable_griddata()->set_starttime(1 << 30);
       }},
      {"a cell that shrinks",
       [](Saved& saved) { (*saved.mutable_defensive()->mutable_gridmap())[7].mutable_griddata()->set_starttime(1); }},
      {"a cell added",
       [](Saved& saved) {
         (*saved.mutable_defensive()->mutable_gridmap())[kCells + 1].mutable_griddata()->set_starttime(2);
       }},
      {"a cell that goes", [](Saved& saved) { saved.mutable_defensive()->mutable_gridmap()->erase(3); }},
      {"a field within a field",
       [](Saved& saved) { saved.mutable_game()->mutable_extend()->set_cumulativeonlinetime(61); }},
      {"a part that an index reads", [](Saved& saved) { saved.set_trophy(120); }},
      {"a part that a total reads", [](Saved& saved) { saved.mutable_base()->set_guildid("g2"); }},
  };
  const std::function<void()> byParts[] = {
      [&] { (*cell(7))[7].mutable_griddata()->set_starttime(1 << 30); },
      [&] { (*cell(7))[7].mutable_griddata()->set_starttime(1); },
      [&] { (*cell(kCells + 1))[kCells + 1].mutable_griddata()->set_starttime(2); },
      [&] { cell(3)->erase(3); },
      [] {
        Store::detail::GetPart<Saved>(1, {kGame, kExtend})
            .mutable_game()
            ->mutable_extend()
            ->set_cumulativeonlinetime(61);
      },
      [] { Store::detail::GetPart<Saved>(1, {Saved::kTrophyFieldNumber}).set_trophy(120); },
      [] { Store::detail::GetPart<Saved>(1, {Saved::kBaseFieldNumber}).mutable_base()->set_guildid("g2"); },
  };
  for (size_t at = 0; at < std::size(changes); ++at) {
    // Read again from its bytes, as a record that the cache has let go of is.
    Store::Close();
    Open();
    keepCellsApart();
    Store::Transact([&] {
      // A part only read, and a part read that the bytes lack.
      EXPECT_EQ(Store::ReadPart<Saved>(1, {kGame, kExtend}).game().extend().cumulativeonlinetime(),
                model.game().extend().cumulativeonlinetime())
          << changes[at].change;
      EXPECT_FALSE(Store::ReadPart<Saved>(1, {kGame, data::GameData::kShopFieldNumber}).game().has_shop());
      byParts[at]();
    });
    changes[at].make(model);
    // What is kept is its bytes and few parts parsed, far from what it holds parsed whole, once its bytes are as this
    // server writes them: those of records one after the other are parsed whole, and written so at their first change.
    if (at > 0) EXPECT_LT(Store::CachedBytes(), 3 * model.ByteSizeLong()) << changes[at].change;
    EXPECT_EQ(Store::BytesOf(Store::Read<Saved>(1)), Store::BytesOf(model)) << changes[at].change;
    EXPECT_THAT(WithTrophies(model.trophy()), ElementsAre("1")) << changes[at].change;
    EXPECT_THAT(Totals(), ElementsAre(std::pair(model.base().guildid(), int64_t{model.trophy()})))
        << changes[at].change;
  }
  Store::CheckParts(false);
}

TEST_F(StoreTest, ARecordKeptStaysInMemoryWhateverTheOthersHoldUntilItIsLetGoOf) {
  const std::string kind = Saved::descriptor()->full_name();
  // Each some 20 KB counted, together beyond the 1 MiB that the records kept between transactions may hold.
  const auto readOthers = [](int from) {
    Store::Transact([from] {
      for (int key = from; key < from + 64; ++key) Store::Get<Card>(key).set_nickname(std::string(1000, 'n'));
    });
  };
  Store::Keep<Saved>(1);
  SetTrophies(1, 100);
  readOthers(100);
  EXPECT_LE(Store::CachedBytes(), size_t{1} << 20);
  EXPECT_GT(Store::KeptBytes(), 0u);
  // Answered from memory, without the database, once the others have let go of all that they could.
  EraseUnderneath(kind, "1");
  Store::Transact([] { EXPECT_EQ(Store::Read<Saved>(1).trophy(), 100u); });
  // A failed transaction forgets what it handed out of it, as of any other record, which is then read as it is saved.
  EXPECT_THROW(Store::Transact([] {
                 Store::Get<Saved>(1).set_trophy(150);
                 throw Failed();
               }),
               Failed);
  Store::Transact([] { EXPECT_EQ(Store::Read<Saved>(1).trophy(), 0u); });
  EXPECT_GT(Store::KeptBytes(), 0u);
  // Let go of, it goes with the others.
  SetTrophies(1, 200);
  Store::LetGo<Saved>(1);
  EXPECT_EQ(Store::KeptBytes(), 0u);
  readOthers(200);
  EraseUnderneath(kind, "1");
  Store::Transact([] { EXPECT_EQ(Store::Read<Saved>(1).trophy(), 0u); });
}

TEST_F(StoreTest, ARecordKeptThatWasMadeInMemoryIsHeldAsItsBytesOnceSaved) {
  // As a new player's saved game, made whole in memory at his sign-up and kept from his sign-in.
  const auto fill = [](Saved& saved) {
    auto& grid = *saved.mutable_defensive()->mutable_gridmap();
    for (int cell = 1; cell <= 2000; ++cell) grid[cell].mutable_griddata()->set_starttime(cell);
    saved.set_trophy(40);
  };
  Saved model;
  fill(model);
  Store::Keep<Saved>(1);
  Store::Transact([&] { fill(Store::Get<Saved>(1)); });
  // Not what it holds parsed whole, some twenty times its bytes, for as long as its player plays.
  EXPECT_LT(Store::KeptBytes(), 3 * model.ByteSizeLong());
  Store::Transact([&] {
    EXPECT_EQ(Store::ReadPart<Saved>(1, {Saved::kTrophyFieldNumber}).trophy(), 40u);
    EXPECT_EQ(Store::BytesOf(Store::Read<Saved>(1)), Store::BytesOf(model));
  });
  // Read again by its parts, and kept as they are.
  EXPECT_GT(Store::KeptBytes(), model.ByteSizeLong());
  EXPECT_LT(Store::KeptBytes(), 3 * model.ByteSizeLong());
}

TEST_F(StoreTest, ANumberClearedIsReadOnlyWhenItIsKept) {
  Store::Transact([] {
    for (int key = 1; key <= 3; ++key) Store::Number("n", key) = key + 4;
  });
  Reopen();
  Store::Transact([] { EXPECT_EQ(Store::Number("n", 2), 6); });
  const uint64_t read = Store::RowsRead();
  const size_t held = Store::CachedBytes();
  // The one kept alone is handed out; the others, stored or not, are neither read nor kept.
  Store::Transact([] {
    for (const int key : {1, 2, 4}) Store::ClearNumber("n", key);
  });
  EXPECT_EQ(Store::RowsRead() - read, 1u);
  EXPECT_LE(Store::CachedBytes(), held);
  // Nor read by a failed transaction, which leaves it as it was.
  EXPECT_THROW(Store::Transact([] {
                 Store::ClearNumber("n", 3);
                 throw Failed();
               }),
               Failed);
  Store::Transact([] { EXPECT_EQ(Store::Number("n", 3), 7); });
  Reopen();
  Store::Transact([] {
    for (const int key : {1, 2, 4}) EXPECT_EQ(Store::Number("n", key), 0) << key;
  });
}

TEST_F(StoreTest, AChangeOfAPartOfALargeRecordReadsFewPagesOfTheDatabaseHoweverLongTheRecord) {
  Saved saved;
  saved.mutable_game()->mutable_extend()->set_cumulativeonlinetime(60);
  for (uint32_t key = 1; key <= 8000; ++key) {
    (*saved.mutable_defensive()->mutable_gridmap())[key].mutable_griddata()->set_baseid(key);
  }
  ASSERT_GT(saved.ByteSizeLong(), 64000u);
  Store::Transact([&] { Store::Put(saved, 1, saved.SerializeAsString()); });
  // As a heartbeat counts the online time, near the record's beginning.
  const auto count = [](uint32_t seconds) {
    Store::Transact([seconds] {
      Store::detail::GetPart<Saved>(1, {Saved::kGameFieldNumber, data::GameData::kExtendFieldNumber})
          .mutable_game()
          ->mutable_extend()
          ->set_cumulativeonlinetime(seconds);
    });
  };
  count(61);
  constexpr int kChanges = 10;
  const int64_t before = Store::PagesRead();
  for (int change = 0; change < kChanges; ++change) count(62 + change);
  // Its row's last columns, which tell where its bytes lie, come after them all: looked up at each change, they took 33
  // pages of this record of 64 KB.
  EXPECT_LE((Store::PagesRead() - before) / kChanges, 8);
  Store::Transact([] { EXPECT_EQ(Store::Read<Saved>(1).game().extend().cumulativeonlinetime(), 71u); });
  Reopen();
  Store::Transact([] { EXPECT_EQ(Store::Read<Saved>(1).game().extend().cumulativeonlinetime(), 71u); });
}

/// Only what a transaction hands out is written out at its end: a record handed out for a change outside one is refused
/// at once, where a change would have been lost or saved by the next transaction, which never asked for it.
TEST_F(StoreTest, ARecordIsHandedOutForAChangeOnlyWithinATransaction) {
  SetTrophies(1, 100);
  Store::Transact([] {
    Store::Number("n", 1) = 5;
    Store::Note("note", 1) = Json("kept");
  });
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a record", [] { Store::Get<Saved>(1).set_trophy(200); }},
      {"a record found", [] { Store::Find<Saved>(1)->set_trophy(200); }},
      {"a part", [] { Store::detail::GetPart<Saved>(1, {Saved::kTrophyFieldNumber}).set_trophy(200); }},
      {"a number", [] { Store::Number("n", 1) = 6; }},
      {"a note", [] { Store::Note("note", 1) = Json("lost"); }},
  };
  for (const auto& [what, change] : changes) EXPECT_THROW(change(), std::logic_error) << what;
  // Reading needs no transaction.
  EXPECT_EQ(Store::Read<Saved>(1).trophy(), 100u);
  Store::Transact([] {});
  Reopen();
  Store::Transact([] {
    EXPECT_EQ(Store::Read<Saved>(1).trophy(), 100u);
    EXPECT_EQ(Store::Number("n", 1), 5);
    EXPECT_EQ(Store::Note("note", 1).AsString(), "kept");
  });
}

TEST_F(StoreTest, ARecordRewrittenAsItIsSavedByAFailedTransactionIsReadAgain) {
  // Stored as a server before this one may have stored it: its fields out of their order, which its bytes as they are
  // saved now put right.
  Saved trophies, base;
  trophies.set_trophy(100);
  base.mutable_base()->set_nickname(std::string(2000, 'x'));
  Saved whole = base;
  whole.MergeFrom(trophies);
  Store::Transact([&] { Store::Put(whole, 1, trophies.SerializeAsString() + base.SerializeAsString()); });
  EXPECT_THROW(Store::Transact([] {
                 EXPECT_EQ(Store::Read<Saved>(1).trophy(), 100u);
                 Store::SavedBytes(Saved::default_instance(), 1);
                 throw Failed();
               }),
               Failed);
  SetTrophies(1, 101);
  Reopen();
  Store::Transact([] {
    EXPECT_EQ(Store::Read<Saved>(1).trophy(), 101u);
    EXPECT_EQ(Store::Read<Saved>(1).base().nickname(), std::string(2000, 'x'));
  });
}

}  // namespace
