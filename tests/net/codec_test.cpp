/*
 * Checks the bytes of network frames, the tables of commands and status codes, and the files that
 * keep unsent messages. Frames are built by the encoder and fed back to the decoder whole, cut up
 * or damaged. Outbox files are written by hand under the names the loader looks for, then loaded
 * and counted.
 */
#include <gmock/gmock.h>

#include "net/codec/cmd_util.h"
#include "net/codec/msg_tool.h"
#include "net/codec/response_code_util.h"
#include "net/outbox_files.h"
#include "platform/crypto.h"
#include "platform/folders.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;

std::string Frame(int command, int flow, std::string_view body = {}) {
  return MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), body);
}

TEST(Codec, WritesTheHeaderBigEndianAndHidesTheBody) {
  // The first four bytes hold 13 although the frame has 17: the length does not count itself.
  // Command 4097 appears as 00001001 and flow 5 as 00000005.
  EXPECT_EQ(Crypto::ToHex(Frame(4097, 5)),
            "0000000d5156000010010000000005"
            "0000");
  const std::string frame = Frame(1, 1, "\x01\x02");
  EXPECT_EQ(MsgHeader::Parse(frame).encryptCode, 253);
  EXPECT_NE(frame.substr(MsgHeader::HEADER_LENGTH), "\x01\x02");
}

TEST(Codec, FramesArriveWholeHoweverTheStreamIsCut) {
  // A body with all 256 byte values shows that none of them is taken for a frame boundary.
  std::string everyByte(256, 0);
  std::iota(everyByte.begin(), everyByte.end(), 0);
  const std::string stream = Frame(7, 1, everyByte) + Frame(8, 2) + Frame(9, 3, "x");
  // With size 1 even the header arrives in pieces; with the largest size all three frames come out
  // of one call. A new codec per size keeps leftovers of one round out of the next.
  for (size_t size = 1; size <= stream.size(); ++size) {
    MsgTool codec;
    std::vector<MsgData> frames;
    for (size_t at = 0; at < stream.size(); at += size) {
      std::ranges::copy(codec.Decode(stream.substr(at, size)), std::back_inserter(frames));
    }
    ASSERT_THAT(frames, ElementsAre(MsgData{7, 1, everyByte}, MsgData{8, 2}, MsgData{9, 3, "x"})) << size;
  }
}

TEST(Codec, TablesCoverTheSchema) {
  EXPECT_EQ(CmdUtil::ContentDic().size(), 407);  // with the meal's command and reply
  EXPECT_EQ(CmdUtil::ContentDic().at(cmd::TokenLoginResponse), "TokenLoginResponse");
  EXPECT_EQ(CmdUtil::ReplyOf(cmd::OrientationMatch), 28704);
  EXPECT_EQ(CmdUtil::ReplyOf(cmd::HeartResponse), std::nullopt);
  // Compared with the schema's own count, so a status added there without a text here fails the
  // test.
  EXPECT_EQ(std::ssize(ResponseCodeUtil::ContentDic()), network::Status_descriptor()->value_count());
}

using NetBytesTest = EngineTest;

TEST_F(NetBytesTest, AWrongFlagDropsTheRestAndOddLengthsDoNoHarm) {
  ExpectError("验证失败");
  MsgTool codec;
  // The decoder does not search for the next good header: frame 2, in the same piece as the bad
  // bytes, is lost too. The codec stays usable for the following calls.
  EXPECT_THAT(codec.Decode(Frame(1, 1) + std::string(20, 'z') + Frame(2, 2)), ElementsAre(MsgData{1, 1}));
  // A negative length counts as an empty body.
  EXPECT_THAT(codec.Decode(MsgHeader{.totalLength = INT32_MIN, .cmd = 3}.GetBytes()), ElementsAre(MsgData{3}));
  // A huge length makes the decoder wait for more, so frame 4 is taken as part of that body and
  // nothing comes out.
  EXPECT_THAT(codec.Decode(MsgHeader{.totalLength = INT32_MAX}.GetBytes() + Frame(4, 4)), ElementsAre());
}

TEST_F(NetBytesTest, OnlyTheUnbrokenRunOfOutboxFilesIsLoaded) {
  const auto file = [](int flow, std::string type = "Network.MoveObjectEvent") {
    return OutboxMessage{flow, cmd::MoveObject, "", type}.ToBytes();
  };
  // Numbers are little-endian here, unlike in a frame: flow 14 is 0e000000 and command 258 is
  // 02010000. The body and the type each follow their length, and the check ends the file as eight
  // hex characters.
  EXPECT_EQ(Crypto::ToHex(OutboxMessage{14, 258, "b", "T"}.ToBytes()),
            "0e00000002010000010000006201"
            "54"
            "3439366335386133");  // the check: "496c58a3"
  const auto unchecked = [](std::string bytes) { return bytes.substr(0, bytes.size() - 8); };
  // Loading starts after flow 10 and steps by two. In the first case 8 is too old, 12 and 14 are
  // kept, and 18 is dropped because 16 is missing. One bad file also costs those after it, as when
  // the file named 12 holds flow 13.
  const std::pair<std::map<std::string, std::string>, size_t> cases[] = {
      {{{"8", file(8)}, {"12", file(12)}, {"14", file(14)}, {"18", file(18)}}, 2},
      {{{"12", file(13)}, {"14", file(14)}}, 0},
      {{{"12", file(12)}, {"14", file(14).substr(0, 20)}, {"16", file(16)}}, 1},
      {{{"12", file(12, "Network.Nothing")}}, 0},
      {{{"12", file(12).replace(8, 4, "\xff\xff\xff\x7f")}}, 0},
      {{{"12", file(12)}, {"copy", file(14)}}, 1},
      // Garbled, and still a message: another command, or more bytes than the check.
      {{{"12", file(12).replace(4, 1, "\x03")}, {"14", file(14)}}, 0},
      {{{"12", file(12) + "x"}}, 0},
      // As written before files had a check.
      {{{"12", unchecked(file(12))}, {"14", unchecked(file(14))}}, 2},
  };
  const Files::Path folder = Folders::Data() / "Cache/7/Game";
  for (const auto& [files, kept] : cases) {
    const OutboxFiles outbox(7, "Game");
    outbox.RemoveAll();
    for (const auto& [number, bytes] : files) Files::Write(folder / ("Sended_" + number + ".dat"), bytes);
    Files::Append(folder / ".draft-1", file(20).substr(0, 9));  // as a kill in mid-write leaves it
    EXPECT_EQ(outbox.LoadLocalMessage(10).size(), kept);
    // What was not loaded is deleted too. The listing leaves out names that start with a dot, so
    // the draft needs its own check below.
    EXPECT_EQ(Files::List(folder).size(), kept);
    EXPECT_FALSE(Files::Exists(folder / ".draft-1"));
  }
}

}  // namespace
