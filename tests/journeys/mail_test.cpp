/*
 * Plays the mailbox through whole sessions of the game, with mails that come from the server's
 * welcome, from a push by Control, from month cards in the saved game or from the device's own
 * store. Every further Play or Launch on the same World is a restart, so what it finds was kept by
 * the server or by the device. Checks read the badge's count and the mail tables of MailModel next
 * to what the screen shows. Opening the mail screen also opens the first unread mail, which lowers
 * the badge's count by one, and later counts in a test build on that.
 */
#include <limits>

#include "engine/canvas/scroll_rect.h"
#include "engine/text/label.h"
#include "framework/player_profile.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/mail/mail_interface.h"
#include "game/mail/mail_model.h"
#include "game/map/manager/map_mgr.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "support/journey/launch.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/lookups.h"

namespace {

/// A new account finds two mails: a greeting and a gift.
constexpr int kWelcomeMails = 2;

// The 600 ms give a window that the tap opens or closes time to settle before the next step looks
// for its widgets.
void TapAndWait(Player& player, std::string_view widget) {
  player.Tap(widget);
  player.RunFor(600ms);
}

// Shows the mail screen directly, without a tap in the camp, so the waits must stand in for a
// player's patience: the main scene with its map loaded, then a model that holds mail. With three
// mails unread before the call, two are unread after it.
void OpenMail(Player& player) {
  player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
  player.WaitUntil(MailModel::HasMail);
  MailModel::GetMailDataList();
  UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Mail);
  player.RunFor(1s);
}

// Adds the comparison itself, 1 for a match and 0 otherwise. The state is not what the badge
// counts: a gift that was opened but not claimed is no longer unread, yet still NotReceived.
int CountIn(MailStatus state) {
  int count = 0;
  for (const auto& [id, mail] : MailModel::mailDataDict) count += mail->state == state;
  return count;
}

}  // namespace

TEST(Mail, APushedMailRaisesTheBadgeAndPaysOnce) {
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([&](Player& player) {
    player.WaitUntil([] { return MailModel::UnReadMailCount() == kWelcomeMails; });
    // The reward is a list of pairs of supply and count, here the one pair of diamonds and 40.
    world.Me().Control(
        "mail",
        Json::Object{
            {"title", "Storm damage"},
            {"content", "Sorry for the storm. Here are some diamonds."},
            {"reward", Json::Array{Json(Json::Array{Json(static_cast<int>(data::VariableDiamond)), Json(40)})}}});
    player.WaitUntil([] { return MailModel::UnReadMailCount() == kWelcomeMails + 1; });
    OpenMail(player);
    // The first unread mail is opened at once.
    EXPECT_EQ(MailModel::UnReadMailCount(), kWelcomeMails);
    player.Shot("mail_list");

    // Taken before the claim, so that the wait after it can ask for exactly 40 more.
    const int diamonds = ComUtil::GetSuppliesValue(data::VariableDiamond);
    const auto list = player.Find("mailListKDScrollView")->GetComponent<KDScrollView>();
    const auto storm =
        std::ranges::find(MailModel::mailDataList, "Storm damage", [](const auto& mail) { return mail->title; });
    // A mail's place in mailDataList is also its row in the scroll view. The row is scrolled to,
    // and given a moment, before GetItem fetches its cell.
    const int index = static_cast<int>(storm - MailModel::mailDataList.begin());
    list->MoveToTargetPosition(index);
    player.RunFor(300ms);
    player.Tap(list->GetItem(index)->GetNode());
    player.RunFor(600ms);
    EXPECT_TRUE(IsShown("Sorry for the storm. Here are some diamonds."));
    player.Shot("mail_reward");
    TapAndWait(player, "receiveButton");
    player.WaitUntil([&] { return ComUtil::GetSuppliesValue(data::VariableDiamond) == diamonds + 40; });
    TapAndWait(player, "GainNewObjectUI/confirmButton");
    EXPECT_TRUE(player.CanTap("deletelButton") && !player.Find("receiveButton"));
    // Claims what is still open, the welcome gift. Together with the storm mail's own claim that
    // makes the two requests counted after the session.
    TapAndWait(player, "collectAllButton");
  });
  // Claimed mails are gone from the server; the others wait.
  EXPECT_EQ(world.Server().Received(cmd::GetMailReward).size(), 2);
  world.Play([](Player& player) {
    player.WaitUntil(MailModel::HasMail);
    EXPECT_EQ(CountIn(MailStatus::Received), 2);  // from the device's cache
  });
}

TEST(Mail, AReadMailStaysUntilItIsDeleted) {
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([&](Player& player) {
    OpenMail(player);
    const auto list = player.Find("mailListKDScrollView")->GetComponent<KDScrollView>();
    for (int i = 0; i < kWelcomeMails; ++i) {
      list->MoveToTargetPosition(i);
      player.RunFor(300ms);
      player.Tap(list->GetItem(i)->GetNode());
      player.RunFor(300ms);
    }
    EXPECT_EQ(MailModel::UnReadMailCount(), 0);
    // Both mails have been opened, but only the greeting counts as Read: the gift's reward is
    // unclaimed, so its state stays NotReceived.
    EXPECT_EQ(CountIn(MailStatus::Read), 1);
  });
  world.Play([&](Player& player) {
    OpenMail(player);
    EXPECT_EQ(CountIn(MailStatus::Read), 1);  // the server holds it no longer
    TapAndWait(player, "deleteAllButton");
    player.Shot("mail_delete_all");
    // A cancelled question must leave the read mail in place; only the second round, with the
    // delete button, removes it.
    TapAndWait(player, "MailAllDeleteUI/cancelButton");
    EXPECT_EQ(CountIn(MailStatus::Read), 1);
    TapAndWait(player, "deleteAllButton");
    TapAndWait(player, "MailAllDeleteUI/deleteButton");
    EXPECT_EQ(CountIn(MailStatus::Read), 0);
    EXPECT_EQ(CountIn(MailStatus::NotReceived), 1);
  });
  // Neither the device nor the server may bring the deleted greeting back; the one mail left is
  // the unclaimed gift.
  world.Play([](Player& player) {
    player.WaitUntil(MailModel::HasMail);
    EXPECT_EQ(CountIn(MailStatus::Read), 0);
    EXPECT_EQ(MailModel::mailDataDict.size(), 1u);
  });
}

/// A mail kept on the device with a reward list of null has none, and is written back so, not as an empty list.
TEST(Mail, AKeptMailWithoutARewardListKeepsItsNull) {
  World world{Account::PastTutorial().AtLevel(12)};
  // The stored form of the mail table, with one mail that is already read, so that it is not the
  // unread mail which the screen opens by itself.
  constexpr std::string_view kKept =
      R"([{"onlyId":"kept-1","title":"An old letter","content":"Kept as it was read.","type":"Normal",)"
      R"("state":"Read","isSelect":false,"time":1000,"rewardList":null}])";
  world.Play([&](Player& player) {
    player.WaitUntil(MailModel::HasMail);
    PlayerProfile::SaveMailData(std::string(kKept));
    player.Kill();  // before the save of everything, which would write the table over it
  });
  world.Play([&](Player& player) {
    OpenMail(player);
    // Found by its key, which is the onlyId. The first star below unwraps the result of the
    // search, the second the mail itself.
    const auto kept = MailModel::mailDataDict.Find("kept-1");
    ASSERT_TRUE(kept);
    EXPECT_FALSE(MailModel::HasReward(**kept));
    const auto list = player.Find("mailListKDScrollView")->GetComponent<KDScrollView>();
    // Searches for the very entry that the table holds, so the list and the table must share it.
    const auto place = std::ranges::find(MailModel::mailDataList, *kept);
    const int index = static_cast<int>(place - MailModel::mailDataList.begin());
    list->MoveToTargetPosition(index);
    player.RunFor(300ms);
    player.Tap(list->GetItem(index)->GetNode());
    player.RunFor(600ms);
    EXPECT_TRUE(IsShown("Kept as it was read."));
    EXPECT_TRUE(player.CanTap("deletelButton"));
  });
  // The session before ended without a Kill, so its save has written the table anew. The text
  // loaded here is therefore the model's own output, no longer kKept: the first check shows that
  // the mail survived, the second that a null is written.
  world.Play([](Player& player) {
    player.WaitUntil(MailModel::HasMail);
    EXPECT_THAT(PlayerProfile::LoadMailData(), testing::HasSubstr(R"("onlyId":"kept-1")"));
    EXPECT_THAT(PlayerProfile::LoadMailData(), testing::HasSubstr(R"("rewardList":null)"));
  });
}

/// The badge counts what the server holds unread: a mail opened before a restart is not counted after it.
TEST(Mail, TheBadgeAfterARestartCountsTheMailsNotYetOpened) {
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([&](Player& player) {
    OpenMail(player);  // on the greeting
    player.RunFor(1s);
  });
  world.Play([&](Player& player) {
    player.WaitUntil(MailModel::HasMail);
    // Having mail does not yet mean that the count has settled, so the login gets two more seconds
    // before the badge is read.
    player.RunFor(2s);
    EXPECT_EQ(MailModel::UnReadMailCount(), 1) << "the gift";
    // No tap is needed: the gift is now the first unread mail and opens with the screen, which
    // brings the next session's count to 0.
    OpenMail(player);
    player.RunFor(1s);
  });
  world.Play([&](Player& player) {
    player.WaitUntil(MailModel::HasMail);
    player.RunFor(2s);
    EXPECT_EQ(MailModel::UnReadMailCount(), 0);
  });
}

TEST(Mail, TheNewestMailIsListedFirst) {
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([&](Player& player) {
    player.WaitUntil([] { return MailModel::UnReadMailCount() == kWelcomeMails; });
    // Sets the pushed mail's time clearly apart from that of the welcome mails, since the order by
    // age is what the next session checks.
    player.Skip(1min);
    world.Me().Control("mail", Json::Object{{"title", "Harvest festival"}, {"content", "The fields are open."}});
    player.WaitUntil([] { return MailModel::UnReadMailCount() == kWelcomeMails + 1; });
  });
  world.Play([&](Player& player) {
    OpenMail(player);
    ASSERT_EQ(MailModel::mailDataList.size(), 3u);
    EXPECT_EQ(MailModel::mailDataList.front()->title, "Harvest festival");
    EXPECT_TRUE(IsShown("The fields are open."));  // the first is opened at once
    player.Shot("mail_newest_first");
  });
}

/// A title wider than its row ends in an ellipsis, and a letter longer than the panel scrolls to its last line above
/// the button, starting again at the top for the next mail.
TEST(Mail, ALongTitleFitsItsRowAndALongLetterScrolls) {
  World world{Account::PastTutorial().AtLevel(12)};
  const std::string title = "A title far too long for the row of the list that shows it";
  std::string letter;
  for (int line = 1; line <= 40; ++line)
    letter += "Line " + std::to_string(line) + " of a letter that goes on and on. ";
  world.Play([&](Player& player) {
    player.WaitUntil([] { return MailModel::UnReadMailCount() == kWelcomeMails; });
    world.Me().Control("mail", Json::Object{{"title", title}, {"content", letter}});
    player.WaitUntil([] { return MailModel::UnReadMailCount() == kWelcomeMails + 1; });
    OpenMail(player);
    const auto list = player.Find("mailListKDScrollView")->GetComponent<KDScrollView>();
    const auto found = std::ranges::find(MailModel::mailDataList, title, [](const auto& mail) { return mail->title; });
    ASSERT_NE(found, MailModel::mailDataList.end());
    const int index = static_cast<int>(found - MailModel::mailDataList.begin());
    list->MoveToTargetPosition(index);
    player.RunFor(300ms);
    const auto cell = list->GetItem(index);
    // Text gives the title as shortened for the row, so the checks look at its start and its
    // ellipsis, not at the whole title.
    const auto shownTitle = cell->GetNode().FindDescendant("titleText")->GetComponent<Label>();
    EXPECT_FALSE(shownTitle->Overflows());
    EXPECT_TRUE(shownTitle->Text().starts_with("A title far") && shownTitle->Text().ends_with("…"))
        << shownTitle->Text();

    player.Tap(cell->GetNode());
    player.RunFor(600ms);
    // The letter was sent without a reward, so it appears in the widgets for mails that have none.
    const auto body = player.Find("noRewardDesContentText")->GetComponent<Label>();
    const auto scroll = player.Find("noRewardContent")->GetComponent<ScrollRect>();
    ASSERT_EQ(body->Text(), letter);
    EXPECT_FALSE(body->Overflows());
    // Makes sure that there is something to scroll: the content must be taller than the window it
    // is seen through.
    EXPECT_GT(scroll->Content()->Size().y, scroll->GetRect().Height());
    EXPECT_EQ(scroll->NormalizedPosition().y, 1);  // at its start
    // The position runs from 1 at the top to 0 at the bottom. The turn goes far enough to reach
    // the end, and the two seconds let the movement come to rest.
    player.TurnWheel(player.Locate("noRewardContent"), -200);
    player.RunFor(2s);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 0.01);
    EXPECT_TRUE(player.CanTap("deletelButton"));
    player.Shot("mail_long_letter_end");

    // Any other mail will do: row 1 if the letter stands in row 0, otherwise row 0. The letter was
    // left near 0, so finding it at 1 on the return shows that the change of mails reset it.
    player.Tap(list->GetItem(index == 0 ? 1 : 0)->GetNode());
    player.RunFor(600ms);
    player.Tap(list->GetItem(index)->GetNode());
    player.RunFor(600ms);
    EXPECT_EQ(scroll->NormalizedPosition().y, 1);
  });
}

/// Each card that is held brings its own letter, titled with its name.
TEST(Mail, AHeldMonthCardBringsItsDiamondsOnceADay) {
  const auto holdsBothCards = [](SavedGame& game) {
    for (const auto type : {config::MonthCardTypeSuper, config::MonthCardTypeNormal}) {
      data::MonthCardItem& card = *game.mutable_base()->mutable_monthcard()->add_list();
      card.set_type(type);
      // The latest time that an int holds, so that neither card runs out during the test.
      card.set_endtimestamp(std::numeric_limits<int>::max());
    }
  };
  World world{Account::PastTutorial().AtLevel(12).Edited(holdsBothCards)};
  // Counts by type and not by state, so a card's letter still counts once it has been opened.
  const auto cardMails = [] {
    int count = 0;
    for (const auto& [id, mail] : MailModel::mailDataDict) count += mail->type == MailType::MonthCard;
    return count;
  };
  world.Play([&](Player& player) {
    player.WaitUntil([] { return MailModel::UnReadMailCount() == kWelcomeMails + 2; });
    EXPECT_EQ(cardMails(), 2);
    OpenMail(player);
    EXPECT_TRUE(IsShown("Today's diamonds of your month card."));  // the newest, opened first
    EXPECT_TRUE(IsShown("Super Month Card"));
    EXPECT_TRUE(IsShown("Month Card"));
    player.Shot("mail_month_card");
  });
  world.Play([&](Player& player) {
    player.WaitUntil(MailModel::HasMail);
    // Leaves time for a second pair of letters to arrive; checked at once, the count of two could
    // hold merely because they were still on their way.
    player.RunFor(1s);
    EXPECT_EQ(cardMails(), 2);  // not twice on one day
  });
}

/// The server's own mails come as text ids, shown in the language that the player reads; the news, which are only
/// texts, in the language that the player stored.
TEST(Mail, AChinesePlayerReadsTheGreetingAndTheNewsInChinese) {
  World world{Account::PastTutorial().AtLevel(12)};
  // What a new server starts with.
  world.Server().Control("announcements",
                         Json::Array{Json::Object{{"title_id", 217000040}, {"content_id", 217000041}}});
  world.Play([](Player& player) {
    player.Tap("BaseCampUI/avatarButton");
    player.RunFor(1s);
    ChooseAnotherLanguage(player);
    ASSERT_TRUE(IsShown("音效"));
  });
  // The language is kept in the low 16 bits of the setting, so the bits above them are masked off
  // before the comparison.
  EXPECT_EQ(world.Me().Saved().game().setting().switch_() & 0xFFFF, TableDataMgr::LanguageID_CN);
  // Launch leaves the steps of the start to the test, which can so stop at the news, read it and
  // close it before play begins.
  world.Launch([](Player& player) {
    WaitForStep(player, LaunchProgress::ShowNormalAnnouncement);
    player.RunFor(600ms);
    EXPECT_TRUE(IsShown("欢迎来到小岛"));
    player.Shot("news_chinese");
    player.Tap("closeNormalAnnouncementButton");
    player.WaitUntil(IsPlaying);
    OpenMail(player);
    EXPECT_EQ(MailModel::mailDataList.front()->title, "欢迎来到Vuzi的小岛！");
    EXPECT_TRUE(IsShown("把三个或更多相同的东西合在一起，就能变出更好的东西。Vuzi会带你四处看看。"));
    player.Shot("mail_chinese");
  });
}
