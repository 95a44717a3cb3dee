/*
 * Runs the framework's services against real files, a real thread and a local web server. The
 * account tests write through PlayerProfile, then alter or move the stored preferences and load
 * again, which shows what survives a restart. The log tests read the log files back from disk,
 * because secrets must stay out of them. The user id source, the data folder and the log folder
 * are shared by the whole process, so tests that change them depend on the order of their steps.
 */
#include <gmock/gmock.h>

#include "base/debug.h"
#include "base/strings.h"
#include "framework/compress_util.h"
#include "framework/game_config.h"
#include "framework/log_files.h"
#include "framework/player_profile.h"
#include "framework/routine_util.h"
#include "framework/thread_util.h"
#include "framework/web_request_util.h"
#include "platform/crypto.h"
#include "platform/preferences.h"
#include "platform/zip.h"
#include "support/engine_test.h"
#include "support/serving.h"

namespace {

using namespace PlayerProfile;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class ServicesTest : public EngineTest {
 protected:
  ServicesTest() { Debug::Init(25); }
  // Tests install sources that refer to their own local variables, so the source is cleared before
  // another test can call it.
  ~ServicesTest() override { SetUserIdSource({}); }

  // Takes the last of the logs whose names begin with 2. At least one must exist, as back() on an
  // empty list is undefined.
  static std::string LogText() { return Files::Read(Files::List(Debug::LogFolder(), "2*.log").back()); }
};

TEST_F(ServicesTest, TheAccountIsNeitherStoredNorLoggedInTheClear) {
  SaveAccountData({.userId = 42, .token = "s3cret@token", .nickName = "乌兹"});
  EXPECT_EQ(LoadAccountData().token, "s3cret@token");
  EXPECT_THAT(LogText(), AllOf(HasSubstr("乌兹"), Not(HasSubstr("s3cret"))));
  const std::vector<Files::Path> stored = Files::List(Folders::Data());
  ASSERT_EQ(stored.size(), 1);
  EXPECT_THAT(Files::Read(stored[0]), AllOf(Not(HasSubstr("s3cret")), Not(HasSubstr("PlayerAccountData"))));
}

// The preference file as it would be read at the next start, with the account's line damaged or gone.
void Restart(const Files::Path& into, bool damageTheAccount) {
  Preferences::Save();
  std::string text;
  // A stored line is the encrypted key in Base64, a colon, then the value. Finding it this way
  // relies on the same name encrypting to the same text each time.
  const std::string accountLine = Crypto::ToBase64(EncryptString("PlayerAccountData")) + ':';
  for (const std::string& line : Strings::Split(Files::Read(Folders::Data() / "preferences"), '\n')) {
    // The question mark is no Base64 character, so the key can no longer be decoded, while the
    // line stays in the file.
    if (line.starts_with(accountLine) && damageTheAccount)
      text += "?" + line.substr(1) + '\n';
    else if (!line.empty())
      text += line + '\n';
  }
  for (const Files::Path& file : Files::ListTree(Folders::Data())) {
    Files::Write(into / std::filesystem::relative(file, Folders::Data()), Files::Read(file));
  }
  // Must follow the copying, which has just put the undamaged preferences in the same place.
  Files::Write(into / "preferences", text);
  Folders::SetData(into);
}

TEST_F(ServicesTest, AnAccountWhoseLineIsDamagedIsFoundInWhatTheDeviceKeeps) {
  struct Case {
    const char* what;
    std::vector<int> usersWithEntries;
    std::vector<int> usersWithDatabases;
    bool loggedOut;
    int found;
  };
  // A damaged line makes the load look for a user id in entries and databases, and traces of two
  // different users give 0. After a logout the line is gone rather than damaged, and then the
  // traces are ignored.
  for (const Case& c : {Case{"entries", {42}, {}, false, 42}, Case{"databases", {}, {42}, false, 42},
                        Case{"both", {42}, {42, 10001}, false, 42}, Case{"two users", {42}, {43}, false, 0},
                        Case{"nothing", {}, {}, false, 0}, Case{"a logout", {42}, {42}, true, 0}}) {
    const Files::Path home = Folders::Data();
    Preferences::DeleteAll();
    Files::DeleteFolder(home / "DB");
    SaveAccountData({.userId = 42, .token = "t"});
    for (const int user : c.usersWithEntries) {
      SetUserIdSource([user] { return user; });
      SaveSettingData(3);
    }
    for (const int user : c.usersWithDatabases) {
      Files::Write(home / "DB" / std::to_string(user) / Format("{0}_Map.db", user), "");
    }
    if (c.loggedOut) DeleteAccountData();
    const Files::TempFolder restarted;
    Restart(restarted.Get(), !c.loggedOut);
    const PlayerAccountData account = LoadAccountData();
    EXPECT_EQ(account.userId, c.found) << c.what;
    EXPECT_EQ(account.token, "") << c.what;
    // Points back to the first folder before the temporary one goes out of scope.
    Folders::SetData(home);
  }
}

TEST_F(ServicesTest, AccountsKeepTheirOwnEntriesAndShareTheDevices) {
  int user = 1;
  // Captured by reference, so assigning to user below switches the account.
  SetUserIdSource([&user] { return user; });
  SaveSettingData(5);
  SaveLevelUpTipData("tip");
  user = 2;
  EXPECT_EQ(GetSettingData(), 0);
  SaveCombatRecord({"a", "b"});
  // An account's entries carry its id in the key. The level-up tip has none, so it outlives both
  // the switch and the deletion.
  EXPECT_TRUE(HasKey("CombatRecord_2"));
  DeleteAccountAssociation();
  EXPECT_TRUE(LoadCombatRecord().empty());
  EXPECT_EQ(LoadStringValue("LevelUpTip"), "tip");
  user = 1;
  EXPECT_EQ(GetSettingData(), 5);
}

TEST_F(ServicesTest, ADamagedOrMovedEntryReadsAsMissing) {
  ExpectError("The preference key is damaged");
  // In turn: no Base64, nothing that decrypts to an entry, a value without its key, an entry that
  // belongs to another key, and the right key with a value that is no number.
  for (const std::string& stored : {std::string("not base64!"), std::string("AAAA"), EncryptString("9"),
                                    CombineEncryptKeyAndValue("other", "9"), CombineEncryptKeyAndValue("key", "x")}) {
    Preferences::SetString(EncryptString("key"), stored);
    EXPECT_EQ(LoadIntValue("key", 7), 7) << stored;
    // The integer load has stored its default in place of the bad entry, so the order of these two
    // checks matters.
    EXPECT_EQ(LoadStringValue("key"), "7");
  }
}

TEST_F(ServicesTest, OldLogsGoAndLeftArchivesAreStillUploaded) {
  Files::DeleteFolder(Debug::LogFolder());
  for (int i = 10; i < 40; ++i) Files::Write(Debug::LogFolder() / Format("0{0}.log", i), "old");
  Files::Write(Debug::LogFolder() / "42_016.zip", "stale");
  Files::Write(Debug::LogFolder() / "42_gone.zip", "left");
  // Of the 30 old logs, 010 to 015 go: the 24 that stay and the newly opened one make 25.
  Debug::Init(25);
  const std::vector<Files::Path> logs = Files::List(Debug::LogFolder(), "*.log");
  ASSERT_EQ(logs.size(), 25);
  EXPECT_EQ(logs[0].filename(), "016.log");

  const auto archives = CompressUtil::CompressDirectoryToSeperateZip(Debug::LogFolder(), "*.*", "42_").value();
  // One archive for each of the 25 logs, plus the left one, which has no log any more. The stale
  // archive is written anew from 016.log.
  EXPECT_EQ(archives.size(), 26);
  EXPECT_THAT(Zip::Unpack(Files::Read(*archives[0])), testing::ElementsAre(Zip::Entry{"42_016.log", "old"}));
  EXPECT_EQ(Files::Read(*archives.back()), "left");
}

TEST_F(ServicesTest, PostedActionsRunInOrderOnTheMainThread) {
  ThreadUtil::Initialize();
  std::string ran;
  // The temporary thread is joined within this statement, so nothing else touches the string
  // afterwards. The inner action is queued while the first one runs, behind b, and still runs in
  // the same step.
  std::jthread([&] {
    ThreadUtil::QueueActionToMainThread([&] {
      ran += 'a';
      ThreadUtil::QueueActionToMainThread([&] { ran += 'c'; });
    });
    ThreadUtil::QueueActionToMainThread([&] { ran += 'b'; });
  }).join();
  EXPECT_EQ(ran, "");
  Step();
  EXPECT_EQ(ran, "abc");
}

TEST_F(ServicesTest, WebRequestsAnswerUnlessAbandonedAndLogNoSecrets) {
  httplib::Server server;
  const auto echo = [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(request.target + request.get_header_value("Content-Type") + request.body, "text/plain");
  };
  server.Get("/a", echo).Post("/a", echo);
  const Serving serving(server);
  std::vector<std::string> answers;
  const auto keep = [&](const HttpResponse& response) { answers.push_back(response.Ok() ? response.body : "failed"); };
  const auto run = [&](Routine request) {
    RoutineUtil::DoRoutine(std::move(request));
    Step(3);
  };
  const std::string body = R"({"platform_identity":"hush","Code":"hush","user":7})";

  // Stopped before it can answer, so it must add nothing to the three answers expected below.
  RoutineUtil::DoRoutine(WebRequestUtil::WebRequest_Get(serving.Url("/a"), {}, keep));
  RoutineUtil::DoStopAllRoutine();
  run(WebRequestUtil::WebRequest_Get(serving.Url("/a"), {{"v", "1.2"}, {"id", "42"}}, keep));
  run(WebRequestUtil::WebRequest_POST(serving.Url("/a"), body, {{"Content-Type", " mine"}}, keep));
  run(WebRequestUtil::WebRequest_POSTBytes("http://127.0.0.1:1/", "hush", keep));
  EXPECT_THAT(answers, testing::ElementsAre("/a?v=1.2&id=42", "/amine" + body, "failed"));
  EXPECT_THAT(LogText(), AllOf(HasSubstr(R"("user":7)"), Not(HasSubstr("hush"))));
}

TEST_F(ServicesTest, TheBakedBuildIsAStampedDevelopmentBuild) {
  EXPECT_TRUE(GameConfig::DebugEnabled() && GameConfig::IsSandbox());
  EXPECT_FALSE(GameConfig::BuildTimestamp().empty());
}

}  // namespace
