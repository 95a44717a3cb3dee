// Guards what peers and stored files rely on: the content of the nine schema files and their encoding.
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "api.pb.h"
#include "client.pb.h"
#include "cmd.pb.h"
#include "config.pb.h"
#include "data.pb.h"
#include "mq.pb.h"
#include "network.pb.h"
#include "recharge.pb.h"
#include "schema/records.h"
#include "server.pb.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FileDescriptor;
using namespace std::string_literals;

struct SchemaFile {
  const FileDescriptor* file;
  // Size of the file's serialized descriptor, not of its source text, so a renamed field of
  // another length shows up here.
  std::size_t bytes;
  std::size_t records;
  int fields;
  int enumValues;
};

/// Beside what the game's servers speak, the camp reports a meal through the outbox (the command FeedObject and its
/// reply, `FeedObjectEvent`, an eater's `feedProgress`) and a raid's push names the defender's gold that it took
/// (`purseMoney`): two commands, one record and seven fields.
std::vector<SchemaFile> SchemaFiles() {
  // A file is reached through the descriptor of something it declares; the commands' file has no
  // messages, so an enum serves.
  return {
      {client::TutorialData::descriptor()->file(), 183, 2, 5, 0},
      {cmd::AccessCmd_descriptor()->file(), 12'992, 0, 0, 476},
      {config::Item::descriptor()->file(), 29'313, 156, 718, 381},
      {data::GameData::descriptor()->file(), 31'380, 193, 703, 217},
      {network::TokenLoginEvent::descriptor()->file(), 37'158, 272, 624, 330},
      {recharge::OrderItemInfo::descriptor()->file(), 1'830, 11, 29, 27},
      {api::LoginEvent::descriptor()->file(), 1'556, 10, 50, 7},
      {mq::Chat::descriptor()->file(), 2'033, 11, 44, 13},
      {server::CommonRequest::descriptor()->file(), 10'916, 77, 334, 0},
  };
}

// Only top-level messages are listed. The entry types that protobuf nests in a message for its map
// fields are not, so the expected counts leave them out.
std::vector<const Descriptor*> RecordsOf(const FileDescriptor* file) {
  std::vector<const Descriptor*> records;
  for (int i = 0; i < file->message_type_count(); ++i) records.push_back(file->message_type(i));
  return records;
}

TEST(Wire, FilesHaveTheirExactSize) {
  for (const auto& expected : SchemaFiles()) {
    const auto* file = expected.file;
    SCOPED_TRACE(file->name());
    google::protobuf::FileDescriptorProto serialized;
    // CopyTo leaves out source locations, so comments and layout of the schema do not change the
    // size.
    file->CopyTo(&serialized);
    int fields = 0;
    for (const auto* record : RecordsOf(file)) fields += record->field_count();
    int enumValues = 0;
    for (int i = 0; i < file->enum_type_count(); ++i) enumValues += file->enum_type(i)->value_count();

    EXPECT_EQ(serialized.ByteSizeLong(), expected.bytes);
    EXPECT_EQ(RecordsOf(file).size(), expected.records);
    EXPECT_EQ(fields, expected.fields);
    EXPECT_EQ(enumValues, expected.enumValues);
  }
}

// A size cannot see a renumbered field.
TEST(Wire, FieldNumbersAscendWithOnlyTheKnownGaps) {
  std::map<std::string, std::set<int>> gaps;
  for (const auto& schema : SchemaFiles()) {
    for (const auto* record : RecordsOf(schema.file)) {
      int next = 1;
      for (int i = 0; i < record->field_count(); ++i, ++next) {
        // Fields come in the order of their declaration, and `next` is the number due. A lower
        // number fails here; a higher one records those skipped: in data.AttackData the field
        // after 3 is 7, so 4, 5 and 6 are noted and counting goes on from 8.
        ASSERT_GE(record->field(i)->number(), next) << record->field(i)->full_name();
        while (next < record->field(i)->number()) gaps[record->full_name()].insert(next++);
      }
    }
  }
  // Holes below a record's highest number only; one removed from the end leaves no trace here, but
  // changes the counts and sizes above.
  const std::map<std::string, std::set<int>> known = {
      {"data.AnnouncementItem", {1}},
      {"data.AttackData", {4, 5, 6}},
      {"data.BaseData", {3}},
      {"data.CurrencyMaterialData", {5, 7}},
      {"data.CustomPackageItem", {6}},
      {"data.GameData", {6}},
      {"data.MapObjectData", {12}},
      {"data.RewardsGloryData", {6}},
      {"network.GetFightDataResponse", {1}},
      {"network.GetSeasonDataResponse", {4}},
      {"network.MonsterCollectAndRestoreApData", {4, 5}},
      {"server.EventConfigData", {5}},
  };
  // Equality works both ways: a new hole fails, and so does a known one that was filled.
  EXPECT_EQ(gaps, known);
}

TEST(Wire, UnlimitedCountsOfAMapObjectAreZigZagged) {
  data::MapObjectData object;
  object.set_lefttapcount(-1);
  object.set_leftspawncount(-1);
  object.set_leftcollectcount(-1);
  // Zigzag turns -1 into 1, so each value takes one byte after its tag; as a plain varint, -1
  // would take ten.
  EXPECT_EQ(object.SerializeAsString(), "\x18\x01\x20\x01\x58\x01");
}

TEST(Wire, TableRowsEncodeAsPeersExpect) {
  config::Monster monster;
  monster.add_basicattackpower(1);
  monster.add_basicattackpower(300);
  monster.set_movespeed(2.5);
  monster.set_forwardsound(1);
  // The list is packed: 1 takes one byte and 300 = 2 * 128 + 44 takes two, so its length is 3. The
  // speed is a double of eight bytes. The `s` suffix keeps the zero bytes, at which a plain
  // literal would end.
  EXPECT_EQ(monster.SerializeAsString(), "\x62\x03\x01\xAC\x02\x99\x01\0\0\0\0\0\0\x04\x40\x98\x02\x01"s);

  config::LevelEnemy enemy;
  enemy.set_movespeed(1.5F);
  // This speed is a float of four bytes, unlike the monster's double.
  EXPECT_EQ(enemy.SerializeAsString(), "\x45\0\0\xC0\x3F"s);
}

TEST(Wire, AnOfferTakesTheActivityTypeOfTheConfigPackage) {
  const auto* type = data::RechargeActivityItemConfig::descriptor()->FindFieldByName("type");
  // Descriptors of linked-in types are unique, so equal pointers mean the same enum, not one of
  // the same name in another package.
  EXPECT_EQ(type->enum_type(), config::ActivityType_descriptor());
}

TEST(Wire, RepliesFollowTheirRequestsByOneOrSeven) {
  std::set<int> farReplies;
  const auto* file = cmd::AccessCmd_descriptor()->file();
  for (int i = 0; i < file->enum_type_count(); ++i) {
    const auto* family = file->enum_type(i);
    constexpr int kFirstCommand = 2;  // after the Nil and Begin markers
    // Stops one short of the end, since each step compares a value with the one after it.
    for (int k = kFirstCommand; k < family->value_count() - 1; ++k) {
      const int request = family->value(k)->number();
      const int reply = family->value(k + 1)->number();
      // An even number is taken as no request and skipped; an odd one followed by the next number
      // is the usual pair.
      if (request % 2 == 0 || reply == request + 1) continue;
      EXPECT_EQ(reply, request + 7);
      farReplies.insert(reply);
    }
  }
  // The replies that lie seven on: 28704 answers 28697, which in hexadecimal are 0x7020 and
  // 0x7019.
  EXPECT_EQ(farReplies, (std::set{28704, 28720, 36896, 36912}));
}

TEST(Wire, EveryRecordIsFoundAgainByItsTypeName) {
  for (const auto& schema : SchemaFiles()) {
    for (const auto* type : RecordsOf(schema.file)) {
      // The default instance is enough here, as only its type is asked for.
      const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
      const auto record = Schema::Create(Schema::TypeName(*prototype));
      ASSERT_TRUE(record) << type->full_name();
      EXPECT_EQ(record->GetDescriptor(), type);
    }
  }
}

}  // namespace
