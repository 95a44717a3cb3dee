// The settings screen, what it leads to, and the screens that can hold a player at the launch.

#include "engine/application.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "game/account/dialogs/introduce_ui_ctrl.h"
#include "game/account/dialogs/restart_game_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/account/settings/setting_ui_ctrl.h"
#include "game/animation/message_dialogue_window.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/common/qv_anti_addiction_mgr.h"
#include "game/hud/tip_widgets.h"
#include "game/mail/mail_model.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "platform/device.h"
#include "platform/files.h"
#include "server.pb.h"
#include "sound/sound_mgr.h"
#include "storage/cache_rows.h"
#include "support/journey/clearing.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/object_ids.h"

namespace {

// Works from the camp, where the avatar button can be tapped, and leaves the settings screen open
// for the caller. The second that follows the tap lets the screen come up before a test looks for
// its rows.
void OpenSettings(Player& player) {
  player.Tap("BaseCampUI/avatarButton");
  player.RunFor(1s);
}

/// Waits for the windows that open or close.
void Press(Player& player, std::string_view button, Player::Where where = Player::Where::current()) {
  player.Tap(button, where);
  player.RunFor(700ms);
}

// Each choice is checked twice: right after the press, and again in a second session. The first
// session ends in a kill, so what the second one finds can only have come back from the server.
TEST(Settings, SwitchesAndLanguageActAtOnceAndComeBackFromTheServer) {
  World world{Account::PastTutorial().AtLevel(7)};
  world.Play([](Player& player) {
    OpenSettings(player);
    Press(player, "overlapRow/helpButton");
    // The help hangs from a point just below its button.
    ASSERT_EQ(PoolMgr_MessageDialogueWindow.Live().size(), 1);
    const Vec3 help = player.Find("overlapRow/helpButton")->Position();
    // front() is valid here because the assertion above stops the test unless exactly one bubble
    // is live.
    const Vec3 bubble = PoolMgr_MessageDialogueWindow.Live().front()->GetNode().Position();
    EXPECT_NEAR(bubble.x, help.x, 1e-4);
    EXPECT_NEAR(bubble.y, help.y - 0.4f, 1e-4);
    player.Shot("settings");
    // The music has to be heard first, or the silence after the press would prove nothing about
    // the switch.
    EXPECT_TRUE(SoundMgr::BgAudioSource()->IsPlaying());
    Press(player, "musicRow/switchButton");
    EXPECT_FALSE(SoundMgr::BgAudioSource()->IsPlaying());
    Press(player, "frameRateRow/switchButton");
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Press(player, "autoCollectRow/switchButton");
    EXPECT_TRUE(IsShown("super month card"));
    // The notice about the card does not hold the switch back: it is shown and the setting is on
    // all the same.
    EXPECT_TRUE(SettingModel::IsOn(SwitchSettingEnum::AudoCollect));

    Press(player, "notificationButton");
    EXPECT_TRUE(IsShown("A week has gone by"));  // the reminder to come back is scheduled too
    player.Shot("settings_reminders");
    Press(player, "noticeSettingSubUI/closeButton");
    Press(player, "languageSettingButton");
    player.Shot("settings_language");
    for (const auto& row : player.Find("kDScrollView")->GetComponentsInChildren<Button>()) {
      // Rows that cannot be tapped are skipped and the first one that can is chosen. The texts
      // checked below depend on that row being Chinese, so a change in the order of the list
      // changes what this test must expect.
      if (!row->Interactable()) continue;
      player.Tap(row->GetNode());
      break;
    }
    Press(player, "ChooseCountryUI/confirmButton");
    EXPECT_TRUE(IsShown("音效"));
    player.Shot("settings_chinese");
    player.Kill();  // so that nothing is stored on the device
  });
  world.Play([](Player& player) {
    // There may be no audio source at all when the music is off, so a null source counts as
    // silence as well as one that is not playing.
    EXPECT_FALSE(SoundMgr::BgAudioSource() && SoundMgr::BgAudioSource()->IsPlaying());
    // No switch is pressed in this session, so the 30 comes from the restored settings.
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    OpenSettings(player);
    EXPECT_TRUE(IsShown("音效"));
    // The packed value holds the language in its low 16 bits and the other settings above them;
    // the shift binds tighter than the bar. An unknown language falls back to English without
    // touching the rest: 975 with 3 goes in, and 975 with 102 comes out below.
    SettingModel::DeserializeSetting(975 << 16 | 3);  // no such language
    EXPECT_TRUE(IsShown("Sound effects"));
    EXPECT_EQ(SettingModel::SerializeSetting(), 975 << 16 | 102);
  });
}

// The object is selected before the language changes and is not tapped again afterwards, so its
// name on show has to be replaced by the change itself.
TEST(Settings, TheObjectOnShowTakesTheNewLanguage) {
  constexpr int kSprout = 100101;
  World world{Clearing().With(kSprout, {{9, 9}})};
  world.Play([](Player& player) {
    TapObject(player, FindOnMap(kSprout));
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("Sprout"));
    OpenSettings(player);
    ChooseAnotherLanguage(player);
    Press(player, "SettingUI/closeButton");
    EXPECT_TRUE(IsShown("嫩芽"));
    // The old name must be gone too, since a second label left beside the new one would still pass
    // the check above.
    EXPECT_FALSE(IsShown("Sprout"));
    player.Shot("object_bar_chinese");
    player.Kill();
  });
}

/// The news of a new server offer its gift code, until the player has used it. The dialog stays open for another code.
TEST(Settings, AGiftCodePaysOnceAndTheNewsStopOfferingIt) {
  // Starting from no diamonds, any balance above zero at the end was paid by the code.
  World world{Account::PastTutorial().With(data::VariableDiamond, 0)};
  // The welcome as a new world keeps it.
  world.Server().Control("announcements", Json::Array{Json::Object{{"title_id", 217000040},
                                                                   {"content_id", 217000041},
                                                                   {"gift_code", "WELCOME"},
                                                                   {"redeemed_content_id", 217000042}}});
  // Launch is used because the news stands in the way before play begins. Closing it lets the
  // launch go on until the game is playing.
  world.Launch([](Player& player) {
    WaitForStep(player, LaunchProgress::ShowNormalAnnouncement);
    player.RunFor(600ms);
    EXPECT_TRUE(IsShown("WELCOME"));
    player.Tap("closeNormalAnnouncementButton");
    player.WaitUntil(IsPlaying);
  });
  world.Play([&](Player& player) {
    OpenSettings(player);
    Press(player, "exchangeCodeButton");
    FillIn(player, "changeStrInputField", "WELCOME");
    Press(player, "confirmChangeStrButton");
    EXPECT_TRUE(UIMgr::IsOpen<GainNewObjectUICtrl>());
    // The reward window is hidden by a direct call, which leaves the code dialog beneath it free
    // to be tapped again.
    UIMgr::HideUI<GainNewObjectUICtrl>();
    // The field is cleared for the next code: typing it again does not add to the last.
    player.Tap("changeStrInputField");
    player.Type("WELCOME");
    // Text left over from the first code would make this read WELCOMEWELCOME.
    EXPECT_EQ(player.Find("changeStrInputField")->GetComponent<InputField>()->Text(), "WELCOME");
    // The error is announced before the press that brings it about.
    player.ExpectError("已经领取过兑换码奖励了");
    Press(player, "confirmChangeStrButton");
    EXPECT_TRUE(IsShown("cannot be redeemed"));
    // Guards the call to back() below, which is undefined on an empty pool.
    ASSERT_FALSE(thirdLevelTipPool.Live().empty());
    const Label& refusal = *thirdLevelTipPool.Live().back()->text;
    EXPECT_EQ(refusal.Layout().lines.size(), 1u) << "a word alone under the refusal: " << refusal.Text();
    EXPECT_GT(PlayerModel::GameData().Diamond(), 0);
    // The balance on screen is held against the one saved by the server, so a reward counted on
    // one side alone fails here.
    EXPECT_EQ(PlayerModel::GameData().Diamond(), world.Me().Saved().game().currencymaterial().diamond());
  });
  // The code has been used by now, so the same announcement comes with its other text and without
  // the code.
  world.Launch([](Player& player) {
    WaitForStep(player, LaunchProgress::ShowNormalAnnouncement);
    player.RunFor(600ms);
    EXPECT_TRUE(IsShown("Welcome to the isle"));
    EXPECT_FALSE(IsShown("WELCOME"));
    player.Shot("news_after_the_gift_code");
  });
}

// The first rename is free and goes through one confirm button; the second goes through another
// that carries the price. Starting from 1000 diamonds, the account must end with 1000 less that
// price.
TEST(Settings, TheSecondRenameCostsDiamondsAndItsPriceIsRedWhileTheyAreShort) {
  World world{Account::PastTutorial().With(data::VariableDiamond, 1000)};
  world.Play([&](Player& player) {
    OpenSettings(player);
    Press(player, "changePlayerNameButton");
    // A name of blanks alone is none: the dialog asks again, and sends nothing that the server would refuse.
    const std::string before = PlayerModel::AccountData().nickName;
    FillIn(player, "changeStrInputField", "   ");
    Press(player, "confirmChangeStrButton");
    EXPECT_TRUE(IsShown("Please type something first"));
    EXPECT_TRUE(player.CanTap("confirmChangeStrButton"));
    EXPECT_EQ(PlayerModel::AccountData().nickName, before);
    FillIn(player, "changeStrInputField", "Ann");
    Press(player, "confirmChangeStrButton");
    // Still the full 1000, as the first accepted name costs nothing.
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 1000);

    Press(player, "changePlayerNameButton");
    const Handle<Label> price = player.Find("userDiamondConfirmChangeStrButton")->GetComponentInChildren<Label>();
    // The colour at 1000 diamonds is the reference. The balance then goes to 0 and back to 1000
    // while the dialog stays open, so the label has to follow each change by itself.
    const Color affordable = price->GetColor();
    ComUtil::ModifySupplies(data::VariableDiamond, -1000);
    EXPECT_NE(price->GetColor(), affordable);
    ComUtil::ModifySupplies(data::VariableDiamond, 1000);
    EXPECT_EQ(price->GetColor(), affordable);
    FillIn(player, "changeStrInputField", " ");
    Press(player, "userDiamondConfirmChangeStrButton");
    EXPECT_TRUE(IsShown("It cannot be empty"));
    // A refused name must not be charged, even though the paying button was pressed.
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 1000);
    FillIn(player, "changeStrInputField", "Beth");
    Press(player, "userDiamondConfirmChangeStrButton");
    EXPECT_TRUE(IsShown("Beth"));
  });
  // A new session shows that both the name and the payment were kept, not just displayed.
  world.Play([](Player&) {
    EXPECT_EQ(PlayerModel::AccountData().nickName, "Beth");
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 1000 - PlayerModel::ModifyNameDiamond());
  });
}

TEST(Settings, ABoundPlatformIsMarkedUntilTheLogout) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    OpenSettings(player);
    // The binding is started on the controller directly, not through a button, and its result
    // arrives later, hence the wait of up to two seconds.
    UIMgr::GetUI<SettingUICtrl>()->Bind(data::Google);
    player.WaitUntil([&] { return IsShown("Account linked"); }, 2s);
  });
  world.Play([](Player& player) {
    OpenSettings(player);
    EXPECT_TRUE(player.Find("googleBound"));
    // Binding one platform must not mark the other.
    EXPECT_FALSE(player.Find("appleBound"));
    LogOut(player);
    EXPECT_TRUE(SettingModel::BondHashSet().empty());
  });
}

TEST(Settings, FeedbackAndLogsReachTheServer) {
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    OpenSettings(player);
    Press(player, "repairButton");
    player.Shot("repair");
    // Picks the second button of the list, so the order of the rows matters here.
    player.Tap(player.Find("RepairUI/scrollView")->GetComponentsInChildren<Button>().at(1)->GetNode());
    player.RunFor(1s);
    player.Shot("repair_confirm");
    Press(player, "confimButton");
    // About 1.7 seconds have passed since the dialog was opened, and the press must have sent
    // nothing. After four more seconds the same button works.
    EXPECT_TRUE(Files::ListTree(world.Server().DataFolder() / "logs").empty()) << "the button is still locked";
    player.RunFor(4s);
    Press(player, "confimButton");
    EXPECT_FALSE(Files::ListTree(world.Server().DataFolder() / "logs").empty());
    Press(player, "RepairUI/closeRepairButton");

    Press(player, "contactUsButton");
    player.Shot("contact_us");
    Press(player, "contactEmailButton");
    FillIn(player, "yourEmailInputField", "ann@example.org");
    FillIn(player, "titleInputField", "Eggs");
    // A message of blanks alone is no message: the form asks for one and stays open.
    FillIn(player, "msgInputField", "   ");
    Press(player, "subMitButton");
    EXPECT_TRUE(IsShown("Please fill in your email and a message"));
    EXPECT_TRUE(player.CanTap("subMitButton"));
    // A protobuf message with no field set has a size of zero bytes, so zero means that no
    // feedback was saved for this player.
    EXPECT_EQ(world.Me().Read<server::FeedbackSaveData>().ByteSizeLong(), 0) << "nothing is sent";
    FillIn(player, "msgInputField", "More please");
    player.Shot("contact_us_form");
    // Read before the message is sent, because the answer may arrive at any moment after that and
    // would already be in the count.
    const int unread = MailModel::UnReadMailCount();
    Press(player, "subMitButton");
    EXPECT_THAT(world.Me().Read<server::FeedbackSaveData>().DebugString(), testing::HasSubstr("More please"));
    // The message is answered by mail.
    player.WaitUntil([&] { return MailModel::UnReadMailCount() == unread + 1; });
    bool answered = false;
    for (const auto& [id, mail] : MailModel::mailDataDict) {
      // Other mail may lie in the box, so every entry is looked at and one match is enough.
      answered |= mail->type == MailType::Feedback && mail->title == "About your message";
    }
    EXPECT_TRUE(answered);
  });
}

/// A desktop has no store page to rate on, and may have no browser: each button says so rather than do nothing.
TEST(Settings, RatingAndAVisitSayWhyNothingOpens) {
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    OpenSettings(player);
    player.Tap("commentButton");
    player.RunFor(300ms);
    EXPECT_TRUE(IsShown("There is no store page to rate the game on here."));
    player.Shot("rate_without_store");
    Press(player, "contactUsButton");
    // This handler reports failure for every address, so the test takes the same path on a machine
    // that does have a browser.
    Device::SetBrowser([](const std::string&) { return false; });
    player.Tap("contactFackeBookButton");
    player.RunFor(300ms);
    EXPECT_TRUE(IsShown("No browser could be opened.")) << "nor said so";
    EXPECT_TRUE(IsShown("https://www.facebook.com/")) << "the page is not named";
    player.Shot("visit_without_browser");
  });
}

TEST(Settings, TheBackKeyAsksBeforeQuitting) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    UIMgr::ShowUI<IntroduceUICtrl>()->SetText("Merging", "Three of a kind make one of the next.\nFive make two.");
    player.RunFor(1s);
    player.Shot("help");
    // The key is pressed while the help window is open, and it must lead to the quit dialog. The
    // request to quit is read after that dialog's button is tapped.
    player.PressKey(Key::Escape);
    player.RunFor(1s);
    player.Shot("quit");
    player.Tap("QuitGameUI/okButton");
    EXPECT_TRUE(Application::QuitRequested());
  });
}

TEST(Settings, TheRestartDialogOnlyQuits) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    UIMgr::ShowUI<RestartGameUICtrl>();
    player.RunFor(1s);
    player.Shot("restart");
    player.Tap("RestartGameUI/confirmButton");
    EXPECT_TRUE(Application::QuitRequested());
  });
}

TEST(CameraMemory, TheCampIsFoundAsItWasLeft) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    const Handle<Camera> camera = ScreenGestureTool::MapCamera();
    ScreenGestureTool::ScaleCameraInstant(7);
    ScreenGestureTool::MoveCameraInstant({3.5f, 20, -10});
    // Goes to the defence map and back. The camp must return at its own size of 7, while the
    // defence map, which has no remembered view here, opens at 10. The camp comes last, so the
    // position checked after the loop is the camp's.
    for (const auto enter : {GameMgr::InFightDefScene, GameMgr::InMainScene}) {
      enter();
      player.RunFor(5s);
      EXPECT_FLOAT_EQ(camera->OrthographicSize(), enter == GameMgr::InMainScene ? 7 : 10);
    }
    EXPECT_NEAR(glm::distance(ScreenGestureTool::MapCameraPos(), Vec2(3.5f, 20)), 0, 0.01f);
  });
}

TEST(CameraMemory, AnUnreadableViewOfTheDefenceMapFramesTheHeadquarters) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    // The row must be stored before the scene is entered, as the view is taken from it on the way
    // in. Its position cannot be read but its size can, so the 9 is still used below while the
    // position falls back to the headquarters.
    SqliteMgr_SceneVideoCamera::ReplaceInto(
        MakeRef<SceneVideoCamera>(SceneVideoCamera{MapIndexOf::kDefenceMap, "1_2", "9"}));
    GameMgr::InFightDefScene();
    player.RunFor(5s);
    Point anchor;
    for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
      if (object->Data()->IsOfType(ObjectKind::kBaseCamp)) anchor = object->StaticPos();
    }
    const Vec3 corner = MapMgr::GetWorldPosByPoint(anchor);
    // The expected point goes through the same correction that keeps the camera within its bounds;
    // the bare corner could differ from where the camera is allowed to stand.
    const Vec3 framed = ScreenGestureTool::CorrectPosition({corner.x, corner.y, ScreenGestureTool::kCameraDepth});
    EXPECT_FLOAT_EQ(ScreenGestureTool::MapCamera()->OrthographicSize(), 9);
    EXPECT_NEAR(glm::distance(ScreenGestureTool::MapCameraPos(), Vec2(framed)), 0, 0.01f);
  });
}

TEST(RealName, AnAccountWithoutABirthdayIsHeldUntilAValidEntry) {
  World world;
  // An empty session comes first, so the edit below applies to an account that has already signed
  // in once. With its tokens expired, the next launch has to sign in anew and meets the lack of a
  // birthday.
  world.Play([](Player&) {});
  world.Me().Edit<server::AccountData>([](server::AccountData& profile) { profile.clear_birthdate(); });
  world.Me().ExpireTokens();
  world.Launch([&](Player& player) {
    player.WaitUntil([&] { return player.CanTap("idInputField"); });
    player.RunFor(1s);
    // Each field has its caption.
    EXPECT_TRUE(IsShown("Name") && IsShown("ID number"));
    // A tip lies in the middle of the screen, and leaves both fields in sight.
    const auto leavesTheFieldsInSight = [&] {
      // A failed ASSERT leaves this lambda alone, not the whole test, and requires that the lambda
      // returns nothing.
      ASSERT_EQ(thirdLevelTipPool.Live().size(), 1u);
      // Brings pending layout up to date, so that the rectangles measured below are the current
      // ones.
      RectTransform::FlushLayout();
      // The tip's band of the screen: its middle, and its height at the scale of the dialog's own canvas.
      const RectTransform& tip = thirdLevelTipPool.Live().front()->panel->GetRect();
      const float middle = tip.ScreenRect().Center().y;
      for (const std::string_view field : {"nameInputField", "idInputField"}) {
        const RectTransform& rect = *player.Find(field)->GetComponent<RectTransform>();
        const Rect box = rect.ScreenRect();
        // The field's height on screen over its local height gives the scale of the canvas. A tip
        // 120 high locally, beside a field 60 high locally and 30 on screen, gets a half height of
        // 120 / 2 * 30 / 60 = 30.
        const float half = tip.LocalRect().Height() / 2 * box.Height() / rect.LocalRect().Height();
        // The field must lie wholly above or wholly below the band. With a middle of 300 and a
        // half of 30, it has to start above 330 or end below 270; touching the edge fails.
        EXPECT_TRUE(box.min.y > middle + half || box.max.y < middle - half)
            << field << " " << box.min.y << ".." << box.max.y << ", tip " << middle - half << ".." << middle + half;
      }
    };
    const auto tells = [&](std::string_view tip) {
      player.Tap("RealNameUI/confirmButton");
      player.WaitUntil([&] { return IsShown(tip); });
      leavesTheFieldsInSight();
      // Waits the tip out, so that the next check again finds exactly one live tip.
      player.WaitUntil([&] { return !IsShown(tip); });
    };
    // With both wrong, only the number is told of; its check character is a capital X.
    FillIn(player, "nameInputField", "Ann");
    FillIn(player, "idInputField", "11010519491231002x");
    player.Tap("RealNameUI/confirmButton");
    player.WaitUntil([] { return IsShown("your real identity number"); });
    EXPECT_FALSE(IsShown("your real name"));
    leavesTheFieldsInSight();
    player.Shot("real_name_wrong_number");
    player.WaitUntil([] { return !IsShown("your real identity number"); });
    // Only the number is put right, so the same button now reports the name.
    FillIn(player, "idInputField", "11010519491231002X");
    tells("your real name");
    FillIn(player, "nameInputField", "张三");
    player.Shot("real_name");
    // A check that the server refuses leaves the screen to try again, on the same connection; its tip takes two lines.
    world.Server().Reject(cmd::RealNameVerified, network::StatusRealNameVerifiedError);
    player.Tap("RealNameUI/confirmButton");
    player.WaitUntil([] { return IsShown("look over your name and number"); });
    leavesTheFieldsInSight();
    player.Shot("real_name_refused");
    player.WaitUntil([] { return !IsShown("look over your name and number"); });
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    // The birthday must stay empty until the server accepts the entry; a value filled in early
    // would make a refused player look verified.
    EXPECT_TRUE(PlayerModel::AccountData().birthday.empty());
    player.Tap("RealNameUI/confirmButton");
    player.WaitUntil(IsPlaying);
    // These are the seventh to fourteenth characters of the identity number: 110105, then
    // 19491231, then 002X.
    EXPECT_EQ(PlayerModel::AccountData().birthday, "19491231");
    // Once verified, a block of play time shows the notice alone.
    QVAntiAddictionMgr::Event_IsGameDisableTime.Raise();
    player.WaitUntil([] { return IsShown("may not play at this time"); });
    // The notice uses the same screen, so the entry fields must be out of reach while the confirm
    // button still works.
    EXPECT_FALSE(player.CanTap("nameInputField") || player.CanTap("idInputField"));
    EXPECT_TRUE(player.CanTap("RealNameUI/confirmButton"));
    player.RunFor(1s);
    player.Shot("play_time_block");
  });
}

}  // namespace
