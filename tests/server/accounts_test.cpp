// Accounts, the web calls, currencies and transactions.

#include <gmock/gmock.h>

#include "base/format.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "support/server/test_server.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Each test gets a server of its own. The helpers post JSON forms as a client would; Login and
// Redeem give the whole answer, with its `code` and `data`, and Bind the code alone.
class AccountsTest : public testing::Test {
 protected:
  // A user id of 0 asks for a new account, or for the one that the platform identity is bound to;
  // the defaults make a guest.
  Json Login(int userId, const char* device, int platform = 0, const char* identity = "") {
    const Json form = Json::Object{{"user_id", userId},         {"equipment_identity", device},  {"url", Json()},
                                   {"platform_type", platform}, {"platform_identity", identity}, {"nickname", "Ann"}};
    return server.CallWeb("/api/v1/auth/login", form.Dump());
  }

  // The token is passed apart from the user, so that a test can send a wrong one or somebody
  // else's. The platform is always 3.
  int Bind(const TestUser& user, const std::string& token, const char* identity) {
    const Json form = Json::Object{{"user_id", user.Id()}, {"platform_type", 3}, {"platform_identity", identity}};
    return server.CallWeb("/api/v1/auth/bind", form.Dump(), token)["code"].AsInt();
  }

  Json Redeem(const TestUser& user, const char* code) {
    return server.CallWeb("/api/v1/tool/use-redemption-code", Json(Json::Object{{"Code", code}}).Dump(), user.Token());
  }

  TestServer server;
};

TEST_F(AccountsTest, AGuestGetsTokensOnlyOnTheirOwnDeviceAndNoSecretIsStored) {
  const Json guest = Login(0, "my-phone")["data"];
  const int id = guest["user_id"].AsInt();
  EXPECT_EQ(guest["birthdate"].AsString().size(), 8);
  // From here on the account and its device must come from what was stored.
  server.Restart();
  EXPECT_EQ(Login(id, "my-phone")["data"]["user_id"].AsInt(), id);
  EXPECT_EQ(Login(id, "tablet")["code"].AsInt(), network::StatusEquipmentIdentityNotEqual);

  const SavedGame game = server.NewestUser().Login();
  EXPECT_EQ(game.base().nickname(), "Ann");
  EXPECT_GT(game.game().currencymaterial().lightning().count(), 0);
  EXPECT_TRUE(game.game().has_extend());
  EXPECT_FALSE(game.game().has_tutorial());
  // Looks for the token and the device's name as plain text in each listed file.
  for (const Files::Path& file : Files::List(server.DataFolder())) {
    for (const std::string& secret : {guest["auth_token"].AsString(), std::string("my-phone")}) {
      EXPECT_EQ(Files::Read(file).find(secret), std::string::npos);
    }
  }

  server.NewestUser().Ban();
  // A banned player gets the code and his id, but no token. The doubled braces are Format's way to
  // write single ones.
  EXPECT_EQ(Login(id, "my-phone").Dump(), Format(R"({{"code":30,"data":{{"user_id":{0}}}}})", id));
}

TEST_F(AccountsTest, ABoundIdentityOpensItsAccountAnywhere) {
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  // A token that is nobody's and a valid one of another account are refused with different codes.
  EXPECT_EQ(Bind(ann, "guess", "ann"), network::StatusErrorToken);
  EXPECT_EQ(Bind(ann, bob.Token(), "ann"), network::StatusErrorUserId);
  EXPECT_EQ(Bind(ann, ann.Token(), "ann"), 0);
  // An account takes one identity of the platform, and an identity belongs to one account.
  EXPECT_EQ(Bind(ann, ann.Token(), "other"), network::StatusDuplicateBind);
  EXPECT_EQ(Bind(bob, bob.Token(), "ann"), network::StatusPlatformDuplicateBind);
  // Id 0 and an unknown device would make a new guest; the bound identity opens Ann's account
  // instead.
  EXPECT_EQ(Login(0, "tablet", 3, "ann")["data"]["user_id"].AsInt(), ann.Id());
  // The answer is a set of bits, one for each platform: platform 3 gives 8.
  EXPECT_EQ(ann.Ask<network::GetBindPlatTypeDataResponse>(cmd::GetBindPlatformDataRequest).data(), 1 << 3);
}

TEST_F(AccountsTest, AGiftCodePaysOnceAndAFailedGrantLeavesNothing) {
  // Money starts at 0, so that the 70 checked below can only be the gift's.
  const TestUser ann = server.AddUser(Account::New().With(data::VariableMoney, 0)), bob = server.AddUser();
  server.Control("gift-code", Json::Parse(R"({"code": "SOLO", "single": true, "reward":
      [{"id": 1, "count": 70}, {"id": 100101, "count": 2}, {"id": 730001, "count": 1}]})"));
  server.Control("gift-code", Json::Parse(R"({"code": "DEBT", "reward":
      [{"id": 1, "count": 5}, {"id": 3, "count": -99999}]})"));

  // The code was made in capitals and is accepted in small letters.
  const Json reward = Redeem(ann, "solo")["data"]["reward"];
  EXPECT_EQ(reward["material_map"].Dump() + reward["blind_box"].Dump(), R"({"1":70}{"730001":1})");
  // DEBT adds 5 money and then takes more of id 3 than Ann has. It fails with the same code twice,
  // so the failed try did not use it up.
  const std::pair<const char*, int> refusals[] = {{"X", 451}, {"NONE", 452}, {"SOLO", 453}, {"DEBT", 6}, {"DEBT", 6}};
  for (const auto& [code, status] : refusals) EXPECT_EQ(Redeem(ann, code)["code"].AsInt(), status) << code;
  // Bob's refusal differs from Ann's 453: she has used the code herself, while he finds a
  // single-use one taken.
  EXPECT_EQ(Redeem(bob, "SOLO")["code"].AsInt(), 454);

  const data::GameData game = ann.Saved().game();
  // Still 70, not 75 or 80: the 5 that DEBT names before its debt was not kept from either try.
  EXPECT_EQ(game.currencymaterial().money(), 70);
  EXPECT_EQ(game.camp().floating().fromserver().at(reward["floating"]["floating_only_id"].AsInt()).list().at(100101),
            2);
}

TEST_F(AccountsTest, TheSecondRenameCostsAndSettingsComeBack) {
  const TestUser user = server.AddUser(Account::New().With(data::VariableDiamond, 0));
  network::UpdateNicknameEvent rename;
  rename.set_nickname("First");
  // Free even without diamonds; the second rename is refused and must leave the first name in
  // place.
  EXPECT_EQ(user.Try(cmd::UpdateNickname, rename), 0);
  rename.set_nickname("Second");
  EXPECT_EQ(user.Try(cmd::UpdateNickname, rename), network::StatusDiamondNotMatch);
  network::UpdateGameSettingEvent settings;
  settings.set_switch_(0x30066);
  user.Ask(cmd::UpdateGameSetting, settings);

  server.Restart();
  EXPECT_EQ(user.Login().base().nickname(), "First");
  EXPECT_EQ(user.Login().game().setting().switch_(), 0x30066);
}

TEST_F(AccountsTest, ExperienceRaisesTheLevelAndActionPointsRecover) {
  const TestUser user = server.AddUser(Account::New().AtLevel(5).With(data::VariableLightning, 0));
  EXPECT_EQ(user.Saved().base().level(), 5);
  // Seconds until the first point comes back; the server's clock is in milliseconds.
  const int64_t period = user.Login().game().currencymaterial().lightning().nextrecovertime() - server.UnixMs() / 1000;
  // Two and a half periods: two points are due and the third is half a period away, so a second
  // lost to rounding does not change the count. Multiplying before dividing keeps the half.
  server.Advance(std::chrono::seconds(period * 5 / 2));
  EXPECT_EQ(user.Login().game().currencymaterial().lightning().count(), 2);
  server.Advance(100h);
  // 0 means that no recovery is under way any more.
  EXPECT_EQ(user.Login().game().currencymaterial().lightning().nextrecovertime(), 0);

  // Currency 4 is read back as `exp`. A grant of the largest int must neither overflow nor stay in
  // the record as it came.
  user.Control("amount", Json::Object{{"currency", 4}, {"amount", INT32_MAX}});
  EXPECT_LT(user.Saved().game().currencymaterial().exp(), 1'000'000);
}

TEST_F(AccountsTest, ServesAndTakesFilesOnlyInsideItsFolders) {
  Files::Write(server.DataFolder() / "resources/Linux/a.zip", "bytes");
  server.SetVersionAnswer(R"({"version": {"update_type": 1}})");
  const Json version = server.CallWeb("/api/v1/tool/check-version/?version=1.0")["data"]["version"];
  EXPECT_EQ(version["update_type"].AsInt(), 1);
  const std::string resources = version["resource_addr"].AsString();
  // Only the next request for the file fails: the first fetch gets 503, the second the bytes.
  server.FailWeb("a.zip");
  EXPECT_EQ(Http::Fetch({resources + "Linux/a.zip"}).status, 503);
  EXPECT_EQ(Http::Fetch({resources + "Linux/a.zip"}).body, "bytes");
  // The escapes stand for "../", so once decoded the path would leave the resources folder.
  EXPECT_EQ(Http::Fetch({resources + "%2e%2e%2fworld.db"}).status, 404);

  const TestUser ann = server.AddUser();
  const std::string id = std::to_string(ann.Id());
  const std::string logs = server.Address() + "/storage/bucket/vrx/log/game_log/" + id + "/";
  const std::vector<std::pair<std::string, std::string>> asAnn = {{"Authorization", "Bearer " + ann.Token()}};
  EXPECT_TRUE(Http::Fetch({logs + "a.zip", "PUT", asAnn, "log"}).Ok());
  EXPECT_EQ(Files::Read(server.DataFolder() / "logs" / id / "a.zip"), "log");
  EXPECT_FALSE(Http::Fetch({logs + "%2e%2e%2fa.zip", "PUT", asAnn, "log"}).Ok());

  network::FeedbackRequest feedback;
  // Unlike the other web calls here, this one's body is a serialized protobuf message, not JSON.
  feedback.set_userid(ann.Id());
  feedback.mutable_data()->set_content("More ferns");
  server.CallWeb("/api/v1/tool/feedback", feedback.SerializeAsString(), ann.Token());
  EXPECT_EQ(ann.Read<server::FeedbackSaveData>().list(0).feedback().content(), "More ferns");
}

TEST_F(AccountsTest, APlainServerHasNoControlsAndATakenPortOrFolderIsExplained) {
  // Declared before the server, so that it is removed only after the server has gone.
  const Files::TempFolder folder;
  const LocalServer plain(folder / "plain", {});
  for (const char* path : {"/dev/create-user", "/api/v1/auth/get-token"}) {
    EXPECT_EQ(Http::Fetch({plain.Address() + path, "POST", {}, "{}"}).status, 404);
  }
  const std::string port = plain.Address().substr(plain.Address().rfind(':') + 1);
  // Both tries use the taken port. With a folder of its own the second server names the port; with
  // the first one's folder it names the lock, so the folder is checked before the port.
  for (const auto& [data, reason] : {std::pair("other", "in use"), std::pair("plain", "locked")}) {
    ChildProcess second({Folders::Program() / "vuzi-server", "--data-dir", folder / data, "--port", port},
                        ChildProcess::Capture::OutputAndErrors);
    // A server that prints nothing in time gives an empty line, which fails the match instead of
    // throwing.
    EXPECT_THAT(second.ReadLine(60s).value_or(""), HasSubstr(reason));
    EXPECT_EQ(second.Wait(60s), 1);
  }
}

}  // namespace
