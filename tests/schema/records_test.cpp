/*
 * Checks how records are turned into bytes, text and names, and back. Messages are filled through
 * the generated classes, serialized, and parsed again either by type name or into a given type.
 * Broken input must give an empty result rather than a half-filled record. The last tests cover
 * the names of enum values and the order in which a map field is walked.
 */
#include "schema/records.h"

#include <gtest/gtest.h>

#include "cmd.pb.h"
#include "data.pb.h"
#include "network.pb.h"
#include "schema/member_name.h"
#include "schema/sorted_map.h"

namespace {

TEST(Records, AStoredMessageComesBackByItsTypeName) {
  network::MoveObjectEvent move;
  move.add_movelist()->mutable_after()->mutable_coordinate()->set_x(12);
  EXPECT_EQ(Schema::TypeName(move), "Network.MoveObjectEvent");

  const auto record = Schema::Parse("Network.MoveObjectEvent", move.SerializeAsString());
  const auto* restored = dynamic_cast<network::MoveObjectEvent*>(record.get());
  ASSERT_TRUE(restored);
  ASSERT_EQ(restored->movelist_size(), 1);
  EXPECT_EQ(restored->movelist(0).after().coordinate().x(), 12U);
  // The length byte 0x7F promises 127 bytes and none follow.
  EXPECT_FALSE(Schema::Parse("Network.MoveObjectEvent", "\x0A\x7F"));
}

// The names fail for different reasons: no package or no message, wrong case, wrong package, an
// enum, a nested type, and a type of protobuf itself.
TEST(Records, OtherNamesFindNothing) {
  for (const char* name : {"", "Network.", "MoveObjectEvent", "network.MoveObjectEvent", "Data.MoveObjectEvent",
                           "Network.Status", "Data.SignData.SignDataEntry", "Google.protobuf.FileOptions"}) {
    EXPECT_FALSE(Schema::Parse(name, "")) << name;
  }
}

TEST(Records, MalformedBytesAreAnErrorAndLeaveNothingBehind) {
  // A good field, diamond = 5, comes before each fault, so a parser that kept what it had read so
  // far would fail the size check below.
  const std::string validStart = "\x10\x05";
  // In the last case the text's length is right, but its two bytes begin a UTF-8 character of
  // three.
  const std::pair<const char*, const char*> cases[] = {
      {"text cut short", "\x0A\x05xy"},
      {"number cut short", "\x10\x80"},
      {"unknown wire type", "\x0F"},
      {"half a character", "\x0A\x02\xE4\xB8"},
  };
  for (const auto& [fault, bytes] : cases) {
    SCOPED_TRACE(fault);
    EXPECT_FALSE(Schema::Parse<network::UpdateNicknameEvent>(validStart + bytes));
    network::UpdateNicknameEvent event;
    EXPECT_FALSE(Schema::ParseInto(event, validStart + bytes));
    EXPECT_EQ(event.ByteSizeLong(), 0U);
  }
  EXPECT_EQ(Schema::Parse<network::UpdateNicknameEvent>(validStart).value().diamond(), 5U);
  EXPECT_TRUE(Schema::Parse<network::UpdateNicknameEvent>({}));
}

TEST(Records, APeersFieldsBeyondTheSchemaAreDroppedAtAnyDepthAndOwnFilesKeepThem) {
  const auto withUnknown = [](Schema::Record& record) {
    record.GetReflection()->MutableUnknownFields(&record)->AddLengthDelimited(999, "not in the schema");
  };
  // Unknown fields go into the record itself, a single child, a child of a list entry and a map
  // value, so that dropping them must reach each kind of nesting.
  data::FightHistoryItem record;
  record.set_id("fight-1");
  withUnknown(record);
  withUnknown(*record.mutable_attacker());
  withUnknown(*record.add_process()->mutable_verify());
  withUnknown((*record.mutable_defensivedata()->mutable_gridmap())[7]);
  const std::string bytes = record.SerializeAsString();

  data::FightHistoryItem kept, known;
  ASSERT_TRUE(Schema::ParseInto(kept, bytes));
  EXPECT_EQ(kept.SerializeAsString(), bytes);
  ASSERT_TRUE(Schema::ParseKnownInto(known, bytes));
  // protobuf's own recursive discard gives the bytes to compare with.
  record.DiscardUnknownFields();
  EXPECT_EQ(known.SerializeAsString(), record.SerializeAsString());
  EXPECT_EQ(known.SerializeAsString().find("not in the schema"), std::string::npos);
  EXPECT_EQ(known.id(), "fight-1");
  // The record still holds "fight-1" from the parse before; a failed parse must empty it, not
  // leave the old content.
  EXPECT_FALSE(Schema::ParseKnownInto(known, "\x0A\x7F"));
  EXPECT_EQ(known.ByteSizeLong(), 0U);

  // A record that holds no others, as a chat line does, drops them too.
  network::ChatMessageEvent line;
  line.set_content("hello");
  withUnknown(line);
  network::ChatMessageEvent lineKnown;
  ASSERT_TRUE(Schema::ParseKnownInto(lineKnown, line.SerializeAsString()));
  EXPECT_EQ(lineKnown.content(), "hello");
  // One byte of tag and one of length beside the five of "hello", 7 in all, leave no room for the
  // unknown field.
  EXPECT_EQ(lineKnown.ByteSizeLong(), lineKnown.content().size() + 2);
}

TEST(Records, TextFormIsJsonWithSchemaNames) {
  network::TokenLoginResponse reply;
  EXPECT_EQ(Schema::TextForm(reply), "{}");
  reply.mutable_cacheinfo()->set_curenterlevel(7);
  EXPECT_EQ(Schema::TextForm(reply), R"({"cacheInfo":{"curEnterLevel":7}})");

  network::ObjectActionAddMaterialEvent event;
  event.set_affect(network::AffectMaterialDefensePKBossResult);
  EXPECT_EQ(Schema::TextForm(event), R"({"affect":"AffectMaterialDefensePKBossResult"})");
}

TEST(MemberName, DropsThePrefixAndRecases) {
  EXPECT_EQ(Schema::MemberName(data::ChatChannelWorld), "World");
  // A run of capitals keeps only its first: RPCE becomes Rpce, so the E of Error is lowered with
  // it.
  EXPECT_EQ(Schema::MemberName(network::StatusRPCError), "Rpcerror");
  EXPECT_EQ(Schema::MemberName(data::GuildActivityStageTypeNIl), "Nil");
  // What is left begins with a digit, which no identifier may, so an underscore goes in front.
  EXPECT_EQ(Schema::MemberName(data::ChannelType360), "_360");
  EXPECT_EQ(Schema::MemberName(config::TaskTypeMatch5Plus), "Match5Plus");
  EXPECT_EQ(Schema::MemberName(cmd::PVPNil), "Pvpnil");
  EXPECT_EQ(Schema::MemberName(cmd::GameSerNil), "GameSerNil");
  EXPECT_EQ(Schema::MemberName(cmd::duvaSocialResponse), "DuvaSocialResponse");
  // A number without a named value comes out as its digits.
  EXPECT_EQ(Schema::MemberName(static_cast<data::Variable>(2)), "2");
}

TEST(SortedByKey, WalksAMapFieldInAscendingOrder) {
  data::MapItem items;
  // A protobuf map promises no order of its own. Sorting is by number: as text, 12007 would come
  // before 3.
  for (const unsigned key : {12007U, 3U, 999U, 40U, 5000U, 0U}) (*items.mutable_item())[key] = key + 1;

  std::vector<unsigned> keys;
  for (const auto& [key, value] : Schema::SortedByKey(items.item())) {
    EXPECT_EQ(value, key + 1);
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector{0U, 3U, 40U, 999U, 5000U, 12007U}));
}

}  // namespace
