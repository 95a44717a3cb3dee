// The orders and counts of mail, the movements on a leaderboard, and friend notices, without a server.
#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/model_mgr.h"
#include "game/friends/friend_model.h"
#include "game/mail/mail_model.h"
#include "game/ranking/leaderboard_model.h"
#include "support/ui/interface_test.h"

// Declared outside the unnamed namespace, since inside it this would name a different function
// local to the file.
void RegisterMailModel();

namespace {

constexpr int64_t kServerNow = 1'700'000'000'000;

// Works on the static tables of the mail and friend models. They outlive a test, so the destructor
// empties them for the next one.
class SocialModels : public InterfaceTest {
 protected:
  SocialModels() { TimerMgr::ResetSeverTimestamp(kServerNow, 0); }
  ~SocialModels() override {
    MailModel::mailDataDict.clear();
    FriendModel::friendData.Clear();
  }

  // Writes to the table directly and leaves the unread count alone, so a test that needs the count
  // sets it itself.
  static void Mail(const std::string& id, MailStatus state, bool reward = false) {
    auto mail = MakeRef<MailData>(MailData{.onlyId = id, .state = state});
    if (reward) mail->rewardList.push_back({3, 10});
    MailModel::mailDataDict.Add(id, mail);
  }

  // Rebuilds the display list from the table first, as the list read below is only as fresh as the
  // last rebuild.
  static std::vector<std::string> Shown() {
    MailModel::GetMailDataList();
    std::vector<std::string> ids;
    for (const auto& mail : MailModel::mailDataList) ids.push_back(mail->onlyId);
    return ids;
  }
};

TEST_F(SocialModels, MailIsShownUnreadThenUnclaimedThenTheRestInTableOrder) {
  Mail("received", MailStatus::Received, true);
  Mail("unread", MailStatus::NotRead);
  Mail("unclaimed", MailStatus::NotReceived, true);
  Mail("read", MailStatus::Read);
  Mail("deleted", MailStatus::Delete);
  // The last two share a rank and keep the order in which they were added; the deleted mail is not
  // shown at all.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"unread", "unclaimed", "received", "read"}));

  // Deliberately wrong: deleting must count afresh and arrive at 1, the one mail that is unread.
  // The unclaimed one does not count.
  MailModel::SetUnReadMailCount(5);
  MailModel::DeleteAllMailData();
  EXPECT_EQ(MailModel::UnReadMailCount(), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"unread", "unclaimed"}));

  // An unread or unclaimed mail is never deleted alone.
  ExpectError("未读/未领取 禁止被删除");
  MailModel::DeleteOneMailData(*MailModel::mailDataDict.Find("unread"));
  // Both mails are still in the table, so the refused call removed nothing.
  EXPECT_EQ(MailModel::mailDataDict.size(), 2u);
}

TEST_F(SocialModels, ALoginForgetsAnotherAccountsMailAndWritesNoCacheBeforeItsOwnListHasCome) {
  RegisterMailModel();
  PlayerModel::UpdateAccountData(41);
  const network::GetLoginDataResponse login;
  ModelMgr::LoadGameDataFromServer(login);
  // Added after the login, because loading the game data empties the mail table, as the second
  // login below shows.
  Mail("read", MailStatus::Read);
  // This login's list has not come: what the table holds may not go over the stored mails.
  PlayerProfile::SaveMailData("[]");
  MailModel::SaveLocalCacheData();
  // The stored text is unchanged, so the save was skipped although the table held a mail.
  EXPECT_EQ(PlayerProfile::LoadMailData(), "[]");

  PlayerModel::UpdateAccountData(42);
  ModelMgr::LoadGameDataFromServer(login);
  EXPECT_TRUE(MailModel::mailDataDict.empty());
  ModelMgr::Reset();
}

TEST_F(SocialModels, OnlyOpeningOrClaimingAnUnreadMailLowersTheCount) {
  Mail("a", MailStatus::NotRead);
  Mail("b", MailStatus::NotRead, true);
  Mail("c", MailStatus::NotReceived, true);
  MailModel::SetUnReadMailCount(2);
  MailModel::MailStateChange("a", MailStatus::Read);
  // Goes from unread straight to received and still lowers the count once; the third mail was no
  // longer unread, so its claim lowers nothing.
  MailModel::MailStateChange("b", MailStatus::Received);
  MailModel::MailStateChange("c", MailStatus::Received);
  EXPECT_EQ(MailModel::UnReadMailCount(), 0);
}

/// Players with these ids, in this order.
std::vector<Ref<data::PlayerData>> Board(const std::vector<int>& ids) {
  std::vector<Ref<data::PlayerData>> board;
  for (const int id : ids) {
    auto player = MakeRef<data::PlayerData>();
    player->set_userid(id);
    board.push_back(player);
  }
  return board;
}

// The ids as decimal text, the form in which InitBaseData takes the last and the present order.
std::vector<std::string> Texts(const std::vector<int>& ids) {
  std::vector<std::string> texts;
  for (const int id : ids) texts.push_back(std::to_string(id));
  return texts;
}

TEST_F(SocialModels, AMovementCountsPlacesFromTheBoardLastSeen) {
  std::vector<int> last(20), now(20);
  for (int i = 0; i < 20; ++i) last[i] = now[i] = 100 + i;
  // The 5th climbs to 2nd, the 1st falls to 4th, and a newcomer is 18th.
  std::swap(now[1], now[4]);
  std::swap(now[0], now[3]);
  now[17] = 999;
  PersonLeaderboardData board;
  // Kept in a variable because ChangeOf below is asked about one of these same entries.
  const auto entries = Board(now);
  const auto changes = board.InitBaseData(Texts(last), Texts(now), entries, [] {}, {});
  // A movement is the old index less the new one: id 104 went from 4 to 1, giving 3, and id 100
  // from 0 to 3, giving -3.
  EXPECT_EQ(changes[1], "3");
  EXPECT_EQ(changes[3], "-3");
  // Id 999 was not on the last board, so it counts from index 20, just past the end: 20 - 17 = 3.
  EXPECT_EQ(changes[17], "3");
  EXPECT_EQ(board.ChangeOf(entries[1]), 3);

  // The same board again shows the movements that were cached with it.
  std::vector<std::string> cached(20, "0");
  cached[0] = "7";
  PersonLeaderboardData again;
  // Both orders are equal, so counting places would give 0; the 7 can only come from the cache.
  EXPECT_EQ(again.InitBaseData(Texts(now), Texts(now), Board(now), [] {}, cached)[0], "7");
  // A cache that is short or broken is not read.
  PersonLeaderboardData broken;
  // One cached text for twenty entries, and not a number either: the movements fall back to 0.
  EXPECT_EQ(broken.InitBaseData(Texts(now), Texts(now), Board(now), [] {}, {"x"})[0], "0");

  // Without a cache every entry climbs from past the end.
  PersonLeaderboardData fresh;
  const auto climbs = fresh.InitBaseData(Texts({1, 2, 3}), Board({1, 2, 3}), [] {});
  // With three entries the start is index 3, so the climbs are 3 - 0, 3 - 1 and 3 - 2.
  EXPECT_EQ(climbs, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(SocialModels, AnApplicationPushCountsUnlessApplicationsAreRefused) {
  data::ChatBroadcastData notice;
  notice.set_channel(data::ChatChannelNotification);
  notice.set_type(data::ChatMessageTypeFriendApplication);
  notice.mutable_playerdata()->set_userid(7);
  // No count is ever -1, so finding it still here later means that the event was not raised.
  int raised = -1;
  const auto listener = FriendModel::Event_ApplyCountChange.Add([&raised](int count) { raised = count; });
  FriendModel::NotificationHandler(notice);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(FriendModel::ApplyCount(), 1);

  FriendModel::friendData.set_refuseapply(true);
  raised = -1;
  FriendModel::NotificationHandler(notice);
  EXPECT_EQ(raised, -1);
  EXPECT_EQ(FriendModel::ApplyCount(), 1);

  notice.set_type(data::ChatMessageTypeAddFriend);
  FriendModel::NotificationHandler(notice);
  FriendModel::NotificationHandler(notice);  // once only
  // Refusing applications does not stop a friend from being added, and the repeated notice finds
  // the player already listed.
  EXPECT_EQ(FriendModel::friendData.friendlist_size(), 1);
  EXPECT_TRUE(FriendModel::GetPlayerData(7));
  // The listener holds a reference to a local variable and must be gone before the test returns.
  FriendModel::Event_ApplyCountChange.Remove(listener);
}

}  // namespace
