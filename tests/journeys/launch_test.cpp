// From the start of the app into the game, and everything that a server can put in the way.

#include "base/format.h"
#include "base/strings.h"
#include "engine/application.h"
#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/text/label.h"
#include "framework/game_config.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "l10n/l10_mgr.h"
#include "packer/packer.h"
#include "platform/folders.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "support/server/raw_clients.h"
#include "ui/kd_slider.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The label is used without a check, so it must be on the screen: callers wait for its panel, or
// look for its parent first as ChatBadge does.
std::string TextOf(const Player& player, std::string_view label) {
  return player.Find(label)->GetComponent<Label>()->Text();
}

/// The count on the HUD's chat button, or nothing when its badge is hidden.
std::string ChatBadge(const Player& player) {
  return player.Find("BaseCampUI/chatRedComponment") ? TextOf(player, "BaseCampUI/chatRedComponment/tipCountText") : "";
}

/// Until the panel of that step has popped in.
void WaitForPanel(Player& player, LaunchProgress step) {
  WaitForStep(player, step);
  // The step changes before its panel has finished moving, and a tap or a picture taken at once
  // would meet it half open.
  player.RunFor(600ms);
}

// A guest signs up in the first launch. In the second his token has expired, yet he must come back
// as the same user without touching the sign-in buttons. The announcements are set before both
// launches, but the panel opens by itself only in the second; in the first they are reached by a
// button.
TEST(Launch, AGuestEntersTheGameAndFindsTheAccountAgain) {
  World world;
  world.Server().SetAnnouncements(
      {{"Welcome", "Read <link=https://example.org/isle>our guide</link>."}, {"Egg week", "Eggs everywhere."}});
  world.Launch([](Player& player) {
    WaitForPanel(player, LaunchProgress::RegisterAccount);
    player.Shot("launch");
    EXPECT_TRUE(player.CanTap("announcementButton"));
    player.Tap("repairButton");
    player.WaitUntil([&] { return player.CanTap("RepairUI/closeRepairButton"); });
    player.Shot("launch_repair");
    EXPECT_FALSE(player.CanTap("repairButton"));  // under the dialog's mask
    player.Tap("RepairUI/closeRepairButton");
    player.RunFor(1s);
    player.Tap("touristButton");
    player.WaitUntil(IsPlaying);
    EXPECT_FALSE(player.Find("LaunchUI"));
    EXPECT_GT(PlayerModel::GameData().Level(), 0);
  });
  const TestUser me = world.Me();
  me.ExpireTokens();  // the client gets a new one unasked
  world.Launch([&](Player& player) {
    WaitForPanel(player, LaunchProgress::ShowNormalAnnouncement);
    player.Shot("launch_announcements");
    EXPECT_FALSE(player.CanTap("repairButton"));  // darkened with the rest
    EXPECT_THAT(TextOf(player, "normalAnnouncementContent"), HasSubstr("our guide"));
    // The list has a button for each announcement in the order in which the server was given them,
    // so index 1 is "Egg week" and its text replaces the guide's.
    player.Tap(player.Find("scrollView")->GetComponentsInChildren<Button>().at(1)->GetNode());
    EXPECT_EQ(TextOf(player, "normalAnnouncementContent"), "Eggs everywhere.");
    player.Tap("closeNormalAnnouncementButton");
    player.WaitUntil(IsPlaying);
    // The same id shows that the renewed token belongs to the old account. A fresh guest would
    // also reach the game, but under another id.
    EXPECT_EQ(PlayerModel::AccountData().userId, me.Id());
    EXPECT_EQ(PlayerModel::AccountData().nickName, me.Saved().base().nickname());
  });
}

// Links a game to Google from the gift panel, logs out and signs in by the Google button. The id,
// name and level afterwards must be those from before, which tells a game that was found again
// from a new one made for the same sign-in.
TEST(Launch, AGameBoundToGoogleIsFoundAgainAfterALogout) {
  World world{Account::PastTutorial().AtLevel(8).Named("JollyHeron")};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    // What the world said before this player came is unread.
    EXPECT_EQ(ChatBadge(player), "4");
    player.Tap("BaseCampUI/giftButton");
    player.RunFor(1s);
    player.Tap("GiftUI/signByGoogleButton");
    player.WaitUntil([] { return IsShown("Account linked"); }, 5s);
    // The platform gave no name: the game keeps its own.
    EXPECT_EQ(PlayerModel::AccountData().nickName, "JollyHeron");
    // Checked in the client and on the server, as an empty name from the platform could overwrite
    // either of them.
    EXPECT_EQ(world.Me().Saved().base().nickname(), "JollyHeron");
    player.Tap("GiftUI/closeButton");
    player.RunFor(1s);

    player.Tap("BaseCampUI/avatarButton");
    player.Tap("logOutButton");
    player.RunFor(700ms);
    // The question before a logout depends on the account: a bound one is told how to get back in,
    // and the words for guests must not appear.
    EXPECT_TRUE(IsShown("Sign in with Google"));
    EXPECT_FALSE(IsShown("guest account"));
    player.Shot("logout_bound");
    player.Tap("ConfirmUI/okButton");
    WaitForPanel(player, LaunchProgress::RegisterAccount);
    player.Shot("launch_after_logout");
    player.Tap("googleButton");
    player.WaitUntil(IsPlaying);
    EXPECT_EQ(PlayerModel::AccountData().userId, world.Me().Id());
    EXPECT_EQ(PlayerModel::AccountData().nickName, "JollyHeron");
    EXPECT_EQ(PlayerModel::GameData().Level(), 8);
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
    // The logout forgot those lines, and the server does not send them twice: nothing is left to read.
    player.RunFor(1s);
    EXPECT_EQ(ChatBadge(player), "");
  });
}

// The level and the money are written to the account on the server before the client starts, so
// finding 3 and 1234 in the client's model shows that they came with the login and are no
// defaults.
TEST(Launch, APlayerPastTheTutorialArrivesInTheCampWithWhatTheServerHolds) {
  World world{Account::PastTutorial().AtLevel(3).With(data::VariableMoney, 1234)};
  world.Play([&](Player&) {
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
    EXPECT_EQ(PlayerModel::GameData().Gold(), 1234);
    EXPECT_EQ(PlayerModel::GameData().Level(), 3);
  });
}

TEST(Launch, ThePictureCoversEveryShapeOfScreen) {
  // The unnamed World lives until the end of this whole statement, so it outlasts the launch that
  // runs inside it.
  World().Launch([](Player& player) {
    WaitForPanel(player, LaunchProgress::RegisterAccount);
    const struct {
      int width, height;
      // Whether the sign hangs apart from the picture does not follow from one limit on the ratio:
      // 998x750 (1.33) has it in the picture, 1200x750 (1.6) apart, 1334x750 (1.78) in the picture
      // again and 2400x750 (3.2) apart.
      bool separateLogo;
    } shapes[] = {{1334, 750, false}, {1299, 600, false}, {998, 750, false}, {1200, 750, true},
                  {1330, 400, true},  {2400, 750, true},  {750, 1334, true}, {400, 1000, true}};
    for (const auto& [width, height, separateLogo] : shapes) {
      Screen::SetSize(width, height);
      // The new size reaches the layout with the next frame; without this step the rectangles
      // below would still be those of the shape before.
      player.Step();
      player.Shot(Format("launch_{0}x{1}", width, height));
      EXPECT_EQ(static_cast<bool>(player.Find("logoSceneObject")), separateLogo);
      const Rect picture = player.Find("backGroundImage")->GetComponent<RectTransform>()->ScreenRect();
      // One pixel is allowed for rounding, so a picture 1333 wide still covers a screen of 1334.
      EXPECT_GE(picture.Width() + 1, width);
      EXPECT_GE(picture.Height() + 1, height);
      // The game's name, and the sign under it where the sign is not part of the picture, read whole.
      const Rect screen{{0, 0}, {float(width), float(height)}};
      for (const char* sign : {"gameName", "logoSceneObject"}) {
        if (!player.Find(sign)) continue;
        // Drawn after the figures, which a cut of the picture may bring under it, as the bunny's ears at 2400x750.
        EXPECT_GT(player.Find(sign)->SiblingIndex(), player.Find("desArroy")->SiblingIndex()) << sign;
        const Rect shown = player.Find(sign)->GetComponent<RectTransform>()->ScreenRect();
        // A rectangle equals its intersection with the screen only if it lies wholly inside. One
        // that began at -5 would be cut to 0 and differ.
        EXPECT_EQ(shown.Intersection(screen), shown) << sign << " at " << width << "x" << height;
      }
    }
  });
}

/// The buttons of the launch screen are as large under the finger upright as on the same window held sideways, where
/// the canvas alone would draw them at little more than half that size; they stay whole on the screen and apart, and
/// the windows wider than high draw them at the canvas's own size. The news that they open grows with them.
TEST(Launch, TheButtonsAreAsLargeUprightAsSideways) {
  World world;
  world.Server().SetAnnouncements({{"Welcome", "Merge three of a kind."}});
  world.Launch([](Player& player) {
    WaitForPanel(player, LaunchProgress::RegisterAccount);
    constexpr std::array<const char*, 4> kButtons{"touristButton", "googleButton", "announcementButton",
                                                  "repairButton"};
    // Resizes the window, checks that each button is whole, tappable and clear of the others, and
    // returns the rectangles in the order of kButtons. The comparisons below rely on that order:
    // index i is the same button at any size.
    const auto sizes = [&](int width, int height) {
      Screen::SetSize(width, height);
      player.Step();
      player.Step();
      player.Shot(Format("launch_buttons_{0}x{1}", width, height));
      const Rect screen{{0, 0}, {float(width), float(height)}};
      std::vector<Rect> shown;
      for (const char* name : kButtons) {
        if (!player.Find(name)) ADD_FAILURE() << name << " missing";
        shown.push_back(player.Find(name)->GetComponent<RectTransform>()->ScreenRect());
        EXPECT_EQ(shown.back().Intersection(screen), shown.back()) << name << " at " << width << "x" << height;
        EXPECT_TRUE(player.CanTap(name)) << name << " at " << width << "x" << height;
      }
      for (size_t i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 compares each pair once, six for four buttons, and no button with
        // itself.
        for (size_t j = i + 1; j < shown.size(); ++j) {
          EXPECT_FALSE(shown[i].Overlaps(shown[j])) << kButtons[i] << " and " << kButtons[j];
        }
      }
      return shown;
    };
    // The measure for all that follows: at 1334x750 both scales below come to 1.
    const std::vector<Rect> sideways = sizes(1334, 750);
    for (const auto& [width, height] : {std::pair{1000, 750}, std::pair{2400, 750}}) {
      const std::vector<Rect> wide = sizes(width, height);
      // The tighter side decides. 1000x750 gives min(0.75, 1) = 0.75, so the buttons shrink by a
      // quarter; 2400x750 gives min(1.8, 1) = 1, so the extra width does not enlarge them.
      const float canvas = std::min(width / 1334.f, height / 750.f);
      for (size_t i = 0; i < kButtons.size(); ++i) {
        EXPECT_NEAR(wide[i].Height(), sideways[i].Height() * canvas, 1) << kButtons[i] << " at " << width;
      }
    }
    for (const auto& [width, height] : {std::pair{750, 1334}, std::pair{600, 1334}}) {
      const std::vector<Rect> upright = sizes(width, height);
      // The same rule with the sides exchanged. 750x1334 gives 1, the full sideways height, and
      // 600x1334 gives min(1, 0.8) = 0.8. The unturned rule would give only 0.56 for the first.
      const float turned = std::min(height / 1334.f, width / 750.f);
      for (size_t i = 0; i < kButtons.size(); ++i) {
        EXPECT_NEAR(upright[i].Height(), sideways[i].Height() * turned, 1) << kButtons[i] << " at " << width;
      }
    }
    // So are the news, as wide as the window leaves room for, with its close button.
    const auto news = [&](int width, int height) {
      Screen::SetSize(width, height);
      player.Step();
      player.Step();
      player.Shot(Format("launch_news_{0}x{1}", width, height));
      const Rect screen{{0, 0}, {float(width), float(height)}};
      for (const char* part : {"normalAnnouncementTitle", "closeNormalAnnouncementButton", "contentScroll"}) {
        if (!player.Find(part)) ADD_FAILURE() << part << " missing";
        const Rect shown = player.Find(part)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_EQ(shown.Intersection(screen), shown) << part << " at " << width << "x" << height;
      }
      EXPECT_TRUE(player.CanTap("closeNormalAnnouncementButton"));
      return player.Find("closeNormalAnnouncementButton")->GetComponent<RectTransform>()->ScreenRect().Height();
    };
    // The loops above left the window upright, so it is turned back before the news is opened and
    // measured.
    Screen::SetSize(1334, 750);
    player.Step();
    player.Tap("announcementButton");
    player.WaitUntil([&] { return player.CanTap("closeNormalAnnouncementButton"); });
    player.RunFor(2s);
    const float closeSideways = news(1334, 750);
    // By the canvas alone the button would have 750 / 1334 = 0.56 of its sideways height. Asking
    // for more than 0.65 shows that it has grown, while leaving room for a panel that the narrow
    // window keeps below full size.
    EXPECT_GT(news(750, 1334), closeSideways * 0.65f) << "as wide as the window leaves room for";
    player.Tap("closeNormalAnnouncementButton");
    player.WaitUntil([&] { return player.CanTap("touristButton"); });
    // The window is still 750x1334 here, so this also shows that a guest can enter the game from
    // an upright screen.
    player.Tap("touristButton");
    player.WaitUntil(IsPlaying);
  });
}

// The same offer is made twice and differs only in its type. The reminder has a button that goes
// on into the game; the mandatory one opens the link and stays where it is.
TEST(Launch, AnOptionalUpdateCanBeDeclinedAndAForcedOneCannot) {
  World world{Account::PastTutorial()};
  const auto offer = [&](int type) {
    // Format reads doubled braces as literal ones, so only {0} is filled in, with the type. The
    // answer holds for the launches after the call, so each offer has to be made before its
    // launch.
    world.Server().SetVersionAnswer(
        Format(R"({{"version": {{"update_type": {0}, "prompt_text": "Version 2 brings winter to the isle."}},
                                               "connect": {{"update_address": "https://example.org/get"}}}})",
               type));
  };
  offer(data::UpdateTypeReminder);
  world.Launch([](Player& player) {
    WaitForPanel(player, LaunchProgress::ShowVersionController);
    player.Shot("launch_update");
    player.Tap("notUpdateVersionButton");
    player.WaitUntil(IsPlaying);
  });
  offer(data::UpdateTypeMandatory);
  world.Launch([](Player& player) {
    WaitForPanel(player, LaunchProgress::ShowVersionController);
    EXPECT_THAT(TextOf(player, "forceContent"), HasSubstr("winter"));
    player.Tap("forceUpdateButton");
    player.RunFor(1s);
    EXPECT_THAT(player.OpenedLinks(), ElementsAre("https://example.org/get"));
    // Following the link does not count as having updated: a player who comes back from the page
    // still stands before the same panel.
    EXPECT_EQ(LaunchMgr::CurrentProgress(), LaunchProgress::ShowVersionController);
  });
}

// The answer carries an update, another change time, an announcement and a server address at once.
// The session has to start in spite of the first three, and the address check shows that the last
// was not taken over either.
TEST(Launch, AReviewBuildUsesItsOwnServersAndSkipsEveryCheck) {
  World world{Account::PastTutorial()};
  world.Server().SetVersionAnswer(R"({"version": {"update_type": 3}, "config_version": {"last_change_time": "other"},
      "announcement": {"content": "Closed", "start_time": 0}, "connect": {"server": {"game_address": "nowhere"}}})");
  world.Play([](Player&) { EXPECT_NE(LaunchMgr::GameServerAddress(), "nowhere"); });
}

// Follows an emergency from its announcement during play to its end. Confirming asks the server
// again: while the emergency stands the notice stays, and once it is withdrawn the same button
// leads back into the game.
TEST(Launch, AnEmergencyEndsPlayAndHoldsTheLaunchUntilItIsWithdrawn) {
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    world.Server().AnnounceEmergency("We are mending the bridge. Back in an hour!", 120s);
    // Ten of the 120 seconds are left after this, so play must still be going on; the wait below
    // then covers the moment when the time runs out.
    player.Skip(110s);
    EXPECT_TRUE(IsPlaying());
    WaitForPanel(player, LaunchProgress::ShowEmergencyAnnouncement);
    player.Shot("launch_emergency");
    player.Tap("ebConfirmButton");
    player.RunFor(1s);
    EXPECT_THAT(TextOf(player, "ebContent"), HasSubstr("bridge"));
    world.Server().WithdrawEmergency();
    player.Tap("ebConfirmButton");
    player.WaitUntil(IsPlaying);
  });
}

// Builds two versions of the text table, lets the server offer the difference and follows the
// client through a failed request, the prompt and the download. The replaced words must show up at
// once and again in a later session, where no prompt is answered.
TEST(Launch, NewResourcesAreDownloadedOnceAndUsed) {
  constexpr TextId kPlayText = 217000001;
  World world{Account::PastTutorial()};
  const Files::TempFolder packs;
  const std::string table = "Table/TextTableData.json";
  std::string texts = Files::Read(Folders::Assets() / table);
  for (const char* pack : {"shipped", "current"}) {
    Files::Write(packs / pack / "resIni.txt", "TextTableData|Table\n");
    Files::Write(packs / pack / table, texts);
    // Replaced after the write, so "shipped" gets the original words and "current" the new ones.
    // The replacement after the second write reaches no file.
    texts = Strings::Replace(texts, "Play now", "Dive in");
  }
  packer::PackUpdate(packs / "shipped", packs / "current", world.Server().DataFolder() / "resources");

  // The first request fails with a 503 and brings up the panel with the confirm button; the tap
  // asks again and gets the real answer. The error has to be allowed in the player before it turns
  // up.
  world.Server().FailWeb("versionInfo");
  world.Launch([](Player& player) {
    player.AllowError("503");
    WaitForPanel(player, LaunchProgress::CheckResourceForUpdates);
    player.Tap("confirmButton");
    player.RunFor(1s);
    player.Shot("launch_download_prompt");
    EXPECT_THAT(TextOf(player, "auContent"), HasSubstr("KB"));
    player.Tap("updateAssetButton");
    player.Shot("launch_download");
    // Looked up in every frame: once the download is over the bar is gone.
    const auto barMoved = [&] {
      const Handle<Node> bar = player.Find("downloadSlider");
      return bar && bar->GetComponent<KDSlider>()->CurrentValue() > 0;
    };
    // Also ends when the game is reached, so a download too quick to be seen fails at the next
    // check with its own message and not by running out of time.
    player.WaitUntil([&] { return barMoved() || IsPlaying(); });
    EXPECT_TRUE(barMoved()) << "the download ended before its bar moved";
    EXPECT_FALSE(player.Find("LaunchUI/mask"));
    player.WaitUntil(IsPlaying);
    EXPECT_EQ(L10Mgr::GetText(kPlayText), "Dive in");
  });
  world.Play([](Player&) { EXPECT_EQ(L10Mgr::GetText(kPlayText), "Dive in"); });
}

// The server names a change time that the client's tables do not have. The first launch may
// dismiss the warning and play on; the second, set up as a release, offers only the button that
// quits.
TEST(Launch, OtherTablesThanTheServersStopOnlyARelease) {
  World world{Account::PastTutorial()};
  world.Server().SetVersionAnswer(R"({"config_version": {"last_change_time": "tomorrow"}})");
  world.Launch([](Player& player) {
    WaitForPanel(player, LaunchProgress::CheckDataVersion);
    player.Shot("launch_data_version");
    EXPECT_THAT(TextOf(player, "describe"), HasSubstr("tomorrow"));
    player.Tap("cancleButton");
    player.WaitUntil(IsPlaying);
  });
  world.Launch([](Player& player) {
    // The override has to be in place before the launch reaches the data check, so it is the first
    // thing done here and not after the wait.
    GameConfig::Override(GameConfigData{.projectSuffixType = static_cast<int>(ProjectSuffixType::release)});
    WaitForPanel(player, LaunchProgress::CheckDataVersion);
    EXPECT_FALSE(player.CanTap("cancleButton"));
    player.Tap("confirmButton");
    EXPECT_TRUE(Application::QuitRequested());
  });
}

// Three web requests are made to fail in advance, and each meets its failure when the launch comes
// to that step. The version request and the login stop at a panel whose button tries again; the
// announcement request stops nothing.
TEST(Launch, EachFailedStepCanBeTriedAgain) {
  World world;
  world.Server().FailWeb("check-version");
  world.Server().FailWeb("announcement");
  world.Server().FailWeb("auth/login");
  world.Launch([&](Player& player) {
    // Registered before the first step, since an error may be logged while the launch is still on
    // its way to the panel.
    for (const char* error : {"请求版本控制信息失败", "请求普通公告失败", "请求token错误"}) player.ExpectError(error);
    WaitForPanel(player, LaunchProgress::RequestVersionController);
    player.Shot("launch_retry");
    player.Tap("confirmButton");
    WaitForPanel(player, LaunchProgress::RegisterAccount);
    // Without announcements the launch goes on to the sign-in, and the button that would open them
    // cannot be tapped.
    EXPECT_FALSE(player.CanTap("announcementButton"));
    player.Tap("touristButton");
    WaitForPanel(player, LaunchProgress::RequestingToken);
    player.Tap("confirmButton");
    player.WaitUntil(IsPlaying);
  });

  // Web requests still succeed, but the game address now points at a local port where no server is
  // expected to answer. The step that fails is therefore the connection itself, and after another
  // try the panel still names the game server.
  world.Server().SetVersionAnswer(R"({"connect": {"server": {"game_address": "127.0.0.1:1"}}})");
  world.Launch([](Player& player) {
    player.AllowError("");  // the socket's own words
    WaitForPanel(player, LaunchProgress::ConnectingGameServer);
    player.Tap("confirmButton");
    player.RunFor(1s);
    EXPECT_THAT(TextOf(player, "describe"), HasSubstr("game server"));
  });
}

/// However many accounts other addresses have made in the minute, a newcomer's game signs him up at once.
TEST(Launch, ANewcomerSignsUpAtOnceBesideAFloodOfSignUps) {
  World world;
  int device = 0;
  // Each of the eight addresses signs up until it is refused. The device number runs on across all
  // of them, so every attempt comes from a new phone and none is taken for a returning one.
  for (int address = 2; address < 10; ++address) {
    while (SignUpFrom(world.Server(), Format("127.0.0.{0}", address), Format("phone {0}", device++)) == 0) {
    }
  }
  // The first address was used up earliest, so its allowance would be the first to come back. If
  // it is still refused, the flood has not lapsed before the newcomer arrives.
  ASSERT_EQ(SignUpFrom(world.Server(), "127.0.0.2", "one more"), network::StatusRequestError) << "the minute is full";
  world.Launch([](Player& player) {
    WaitForPanel(player, LaunchProgress::RegisterAccount);
    player.Tap("touristButton");
    player.WaitUntil(IsPlaying);
    EXPECT_GT(PlayerModel::AccountData().userId, 0);
  });
}

/// A server that holds all the accounts that its host gave it turns a newcomer away: his game says that signing in did
/// not work and offers to try again, while the others play on.
TEST(Launch, AServerThatHoldsAllItsAccountsTurnsANewcomerAwayWithATryAgain) {
  World world{std::make_shared<TestServer>(Files::Path{}, CommandLine{"--accounts", "1"})};
  world.Launch([](Player& player) {
    player.AllowError("StatusSystemError");
    WaitForPanel(player, LaunchProgress::RegisterAccount);
    player.Tap("touristButton");
    WaitForPanel(player, LaunchProgress::RequestingToken);
    EXPECT_THAT(TextOf(player, "describe"), HasSubstr("Signing in did not work"));
    player.Shot("launch_server_full");
    // The server is as full as before, so trying again must end at the same panel with the same
    // words, not in a game without an account.
    player.Tap("confirmButton");
    WaitForPanel(player, LaunchProgress::RequestingToken);
    EXPECT_THAT(TextOf(player, "describe"), HasSubstr("Signing in did not work")) << "once more";
    EXPECT_EQ(PlayerModel::AccountData().userId, 0);
  });
}

// The ban must take effect at the login: the client shows its notice without a way to reconnect
// and gets no further than that step.
TEST(Launch, ABannedAccountGetsNoGameData) {
  World world{Account::PastTutorial()};
  world.Me().Ban();
  world.Launch([&](Player& player) {
    player.AllowError("StatusCheatBan");
    player.RunFor(3s);
    EXPECT_TRUE(player.Find("BlockedUI"));
    player.Shot("launch_banned");
    EXPECT_EQ(LaunchMgr::CurrentProgress(), LaunchProgress::RequestingLogin);
    EXPECT_FALSE(player.CanTap("reconnectButton"));
  });
  // Read from the server's side after the launch, as an empty screen alone would not show that the
  // client never asked for the game data.
  EXPECT_TRUE(world.Server().Received(cmd::GetGameInfo).empty());
}

}  // namespace
