/*
 * Covers separate parts of the app's start: the order in which models are initialized, the state
 * that the player returns to, the splitting of server addresses, and the reading of web answers.
 * The model and state tests work on state shared by the whole program, so the order of their calls
 * matters; the parsing tests depend on their input alone.
 */
#include "base/strings.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/model_mgr.h"
#include "game/app/web_answers.h"
#include "support/engine_test.h"

namespace {

using AppTest = EngineTest;

TEST_F(AppTest, ModelsAreCalledInOrderEvenWhenOneFailsOrAddsAnother) {
  ModelMgr::Reset();
  std::string calls;
  const auto model = [&](char name) { return IModel{.Initialize = [&calls, name] { calls += name; }}; };
  ModelMgr::RegisterModel(model('a'));
  // A model without an Initialize must be passed over, not called.
  ModelMgr::RegisterModel({});
  // Adds a model while the list is being walked, then throws. 'b' must still run, and 'z' comes
  // last as the newest. 'f' was registered with true and goes ahead of all, which gives "fabz".
  ModelMgr::RegisterModel({.Initialize = [&] {
    ModelMgr::RegisterModel(model('z'));
    throw std::runtime_error("broken model");
  }});
  ModelMgr::RegisterModel(model('b'));
  ModelMgr::RegisterModel(model('f'), true);
  ExpectError("broken model");
  ModelMgr::Initialize();
  EXPECT_EQ(calls, "fabz");
  // The models hold references to the local string, so they must be gone before it is.
  ModelMgr::Reset();
}

TEST_F(AppTest, TheWayHomeIsTheLastOwnMapBeforeTheCurrentState) {
  using enum GameState;
  // Only MainScene and FightDefMap count as own maps here. Entering FightDefMap twice still leads
  // home to MainScene, so a state is not its own home. The chapter entered after the fight goes
  // back to FightDefMap, since the fighting scene does not count.
  const std::pair<GameState, GameState> steps[] = {
      {ChapterScene, MainScene},   {FightDefMap, MainScene}, {FightDefMap, MainScene}, {FightingScene, FightDefMap},
      {ChapterScene, FightDefMap}, {MainScene, FightDefMap}, {Login, MainScene},
  };
  for (const auto& [entered, home] : steps) {
    GameMgr::SetGameState(entered);
    EXPECT_EQ(GameMgr::LastSelfGameState(), home) << ToString(entered);
  }
}

TEST_F(AppTest, AnAddressIsSplitAtItsLastPort) {
  // The host may hold colons itself, so only the last one separates the port.
  EXPECT_EQ(LaunchMgr::ParseURL("::1:8750").host, "::1");
  EXPECT_EQ(LaunchMgr::ParseURL("isle.example:8750").port, 8750);
  ExpectError("从地址中解析出主机与端口失败");
  // In turn: no port, a port that is no number, no host, and a port too large for an int.
  for (const char* bad : {"isle", "isle:port", ":80", "isle:99999999999"})
    EXPECT_EQ(LaunchMgr::ParseURL(bad).host, "") << bad;
}

TEST(WebAnswers, AVersionAnswerIsReadWholeOrNotAtAll) {
  const std::string servers = R"({"game_address": "g:1", "web_address": "w", "chat_address": "c:2"})";
  const std::string body = R"({"code": "0", "data": {"id": "7", "name": "n", "desc": "d", "ad_switch": "True", "ads": 0,
      "log": {"address": "a", "user_list": [1, "2"]}, "announcement": null, "third_pay_url": "",
      "connect": {"token_address": "", "update_address": "", "server": )" +
                           servers + R"(, "review_server": )" + servers + R"(},
      "version": {"version": 2, "update_type": 9, "resource_addr": "", "prompt_text": ""},
      "config_version": {"commit_id": "", "last_change_time": "t"},
      "server_time": {"timestamp": 1748854800000, "zone": "", "offset": "-3600"}}})";
  const WebReply reply = WebReply::Parse(body);
  const auto answer = ReadVersionControl(reply.data).value();
  EXPECT_EQ(reply.code, 0);
  // Numbers and flags may come as strings. An ads value of 0 and a null announcement both count as
  // absent.
  EXPECT_TRUE(answer.id() == 7 && answer.adswitch() && !answer.has_ads() && !answer.has_announcement());
  EXPECT_THAT(answer.log().userlist(), testing::ElementsAre(1, 2));
  EXPECT_EQ(answer.servertime().offset(), -3600);

  const std::pair<const char*, const char*> faults[] = {
      {"\"7\"", "-7"}, {"True", "yes"}, {"\"g:1\"", "null"}, {"zone", "area"}, {"[1, \"2\"]", "3"}};
  // Each pair spoils one place in the good answer, and that alone must refuse the whole. An empty
  // zone is accepted, but a missing one is not.
  for (const auto& [good, bad] : faults)
    EXPECT_FALSE(ReadVersionControl(WebReply::Parse(Strings::Replace(body, good, bad)).data)) << bad;
  // Replies that cannot be read must not end up with code 0, the code of the good answer.
  for (const char* other : {"", "<html>", "[]", R"({"code": "none"})"}) EXPECT_NE(WebReply::Parse(other).code, 0);
  // The second entry has no content, so the first is dropped with it.
  EXPECT_EQ(ReadAnnouncements(Json::Parse(R"({"list": [{"title": "a", "content": "b"}, {"title": "c"}]})")).list_size(),
            0);
}

}  // namespace
