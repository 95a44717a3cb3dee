/*
 * Runs the HUD of the base camp. On creation it publishes itself and its bars through shared
 * handles, wires the buttons to their screens and ties the badges to the events of the models.
 * Each showing then brings the counts, the chapter marker and the button groups up to date, since
 * tutorial progress may have changed them meanwhile. Three things decide what a player can reach:
 * the level shows single buttons, the merging lesson shows the lower groups, and some handlers
 * check again when tapped.
 */
#include "game/hud/screens/base_camp_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/settings/setting_ui_ctrl.h"
#include "game/activities/level_glory_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/collection/museum_model.h"
#include "game/collection/museum_ui_ctrl.h"
#include "game/collection/my_monster_model.h"
#include "game/collection/my_monster_ui_ctrl.h"
#include "game/common/hud_bars.h"
#include "game/friends/friend_model.h"
#include "game/friends/friend_ui_ctrl.h"
#include "game/hud/hud_util.h"
#include "game/hud/tips.h"
#include "game/mail/mail_model.h"
#include "game/map/manager/defence_queries.h"
#include "game/map/model/base_camp_hints.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/pvp/battle_model.h"
#include "game/shop/customize_activity_model.h"
#include "game/shop/gift_ui_ctrl.h"
#include "game/shop/gift_ui_model.h"
#include "game/shop/lottery_model.h"
#include "game/shop/lottery_store_ui_ctrl.h"
#include "game/shop/month_card_ui_ctrl.h"
#include "game/shop/shop_model.h"
#include "game/shop/shop_ui_ctrl.h"
#include "game/tasks/base_camp_task_ui_ctrl.h"
#include "game/tutorial/novice_guide_system.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BaseCampUICtrl)
REGISTER_COMPONENT(BaseCampView)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kUnderAttackText{213000044};
constexpr int kTasksEvent = 1501;
constexpr int kChatEvent = 1701;
constexpr int kChaptersEvent = 2101;
constexpr int kMonthCardEvent = 2801;
constexpr int kCodexEvent = 3101;
constexpr int kUnderAttackEvent = 12101;

constexpr float kStreakReach = 40;
constexpr float kStreakSeconds = 0.5f;
constexpr float kStreakPause = 4;

// Set in OnCreate. Code outside the screen, such as the ticket flights, reaches the HUD through it
// and has to allow for an empty handle.
Handle<BaseCampUICtrl> instance;

void OpenCodex() {
  // The same level that makes RefreshUIByLevel show the button.
  if (!Hud::RequireLevel(GameConst::kCodexLevel)) return;
  const auto [tab, typeIndex, itemIndex] = MuseumModel::GetShowMuseumUIData();
  UIMgr::ShowUI<MuseumUICtrl>(tab, typeIndex, itemIndex);
}

void EnterDefenceMap() {
  // The defence map can't be entered while it is under attack. The player is told who attacks, and
  // the refused try is reported as an event of its own.
  if (!BattleModel::BeAttacking()) return GameMgr::InFightDefScene();
  Hud::Toast(kUnderAttackText, BattleModel::BeAttackingData().player().nickname());
  GameAnalysisMethod(kUnderAttackEvent);
}

}  // namespace

bool BaseCampUICtrl::HasLearntMerging() {
  // Asked anew at each call, so handlers wired once in OnCreate still follow the tutorial's
  // progress.
  return NoviceGuideSystem::IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed);
}

Handle<BaseCampUICtrl> BaseCampUICtrl::Instance() { return instance; }

void BaseCampUICtrl::OnCreate() {
  instance = this;
  // Other code finds the camp's bars through these handles. The defence HUD fills a set of its
  // own, so creating one screen doesn't overwrite the bars of the other.
  ComUtil::apBarInMainUI = view->chapterButton->GetNode();
  ComUtil::goldBarInMainUI = view->goldBar;
  ComUtil::expBarInMainUI = view->expBar;
  ComUtil::diamondBarInMainUI = view->diamondBar;
  ComUtil::preCollectGoldBarInMainUI = view->preCollectGoldBar;
  ComUtil::baseCampBlindBoxGenerateComponents = view->blindBoxGenerateComponents;
  WireButtons();
  RegisterBadges();
  // The marker shows while the chapter tip is running, and both the unlocking and the finishing of
  // a lesson can change that.
  NoviceGuideSystem::Event_OnGuideUnlocked.Add(this, &BaseCampUICtrl::RefreshChapterMarker);
  NoviceGuideSystem::Event_OnGuideFinished.Add(this, &BaseCampUICtrl::RefreshChapterMarker);
  HomeHud::OnCreate();
  // A line that waited for the camp waits on, within, until its first lesson is done.
  AnimMgr::ShowHeldVuziTip();
  NoviceGuideSystem::Event_OnSectionFinished.Add(this, [](int section) {
    if (section == NoviceGuideSection::SyntheticWorldTreeSeed) AnimMgr::ShowHeldVuziTip();
  });
  // Skipping the tutorial raises a different event from finishing a section, so the held line
  // needs this second way out.
  NoviceGuideSystem::Event_OnSkipTheNoviceGuide.Add(this, [] { AnimMgr::ShowHeldVuziTip(); });
}

// The numbers in braces are events that Wire reports for the button. An empty list leaves the
// reports to the handler, which can then choose their order.
void BaseCampUICtrl::WireButtons() {
  Wire(view->avatarButton, {1001}, [] {
    if (HasLearntMerging()) UIMgr::ShowUI<SettingUICtrl>();
  });
  Wire(view->taskButton, {1002, 10101}, [] {
    // Reported ahead of the check, so a tap that opens nothing before merging is learnt is counted
    // too.
    GameAnalysisMethod(kTasksEvent);
    if (HasLearntMerging()) UIMgr::ShowUI<BaseCampTaskUICtrl>();
  });
  Wire(view->chapterButton, {1007, 10104}, [this] {
    GameAnalysisMethod(kChaptersEvent);
    OpenChapters();
  });
  Wire(view->creatureButton, {1014, 10107}, [this] {
    // Opening the list puts the badge out at once. The event registered in RegisterBadges can
    // light it again.
    view->creatureRedDot->ShowRedDotText(0);
    UIMgr::ShowUI<MyMonsterUICtrl>();
  });
  Wire(view->mailButton, {1015, 10108}, [] {
    MailModel::GetMailDataList();
    UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Mail);
  });
  Wire(view->chatSwitchButton, {1006, 10103}, [] {
    GameAnalysisMethod(kChatEvent);
    UIMgr::ShowUI<ChatUICtrl>();
  });
  Wire(view->lotteryButton, {1017, 10110}, [this] {
    view->lotteryRedDot->ShowRedDotText(0);
    UIMgr::ShowUI<LotteryStoreUICtrl>();
  });
  // These two report their own event before those with the level.
  Wire(view->monthCardButton, {}, [] {
    GameAnalysisMethod(kMonthCardEvent);
    Hud::ReportWithLevel(10117);
    UIMgr::ShowUI<MonthCardUICtrl>();
  });
  Wire(view->friendButton, {1005, 10102}, [] { UIMgr::ShowUI<FriendUICtrl>(); });
  Wire(view->shopButton, {1016, 10109}, [] { UIMgr::ShowUI<ShopUICtrl>(); });
  Wire(view->giftButton, {1012, 10105}, [] { UIMgr::ShowUI<GiftUICtrl>(); });
  Wire(view->handbookButton, {}, [] {
    GameAnalysisMethod(kCodexEvent);
    for (const int event : {1013, 10106}) Hud::ReportWithLevel(event);
    OpenCodex();
  });
  Wire(view->defensiveEntranceButton, {1008, 10112}, EnterDefenceMap);
}

// RegisterEvent takes the count to begin with and the event that brings later changes. Without the
// first, a badge would stay blank until its model next changed.
void BaseCampUICtrl::RegisterBadges() {
  // Rewards that can be received and waiting offers share the gift badge: 2 of one and 3 of the
  // other start it at 5. The cast keeps the unsigned size out of the sum.
  const int offers = static_cast<int>(CustomizeActivityModel::redDotList.size());
  view->giftRedDot->RegisterEvent(LevelGloryModel::CanReceiveTipCount() + offers, GiftUIModel::Event_RefreshPackRedDot);
  view->defensiveEntranceRedComponment->RegisterEvent(0, BaseCampModel::Event_RefreshEntranceRedComponent);
  view->friendRedDot->RegisterEvent(FriendModel::ApplyCount(), FriendModel::Event_ApplyCountChange);
  view->creatureRedDot->RegisterEvent(MyMonsterModel::GetTypeRedDotCount(0), MyMonsterModel::Event_RedDotCountChange);
  view->shopRedDot->RegisterEvent(ShopModel::GetRedCount(), ShopModel::Event_RedDotCountChange);
  view->lotteryRedDot->RegisterEvent(LotteryModel::HasFreeLottery() ? 1 : 0, LotteryModel::Event_LotteryRedDotRefresh);
  // The codex and mail badges are read from their models instead of being fed by an event, so
  // either event repaints both, and OnShow can use the same method.
  MuseumModel::Event_MuseumNeedPlayAnimationCountChanged.Add(this, &BaseCampUICtrl::RefreshCounts);
  MailModel::Event_MailUnReadCountChange.Add(this, &BaseCampUICtrl::RefreshCounts);
  // The event that drives the entrance's badge also carries the kind that picks its picture.
  BaseCampModel::Event_RefreshEntranceRedComponent.Add(this, &BaseCampUICtrl::ShowEntranceBubble);
}

void BaseCampUICtrl::OnShow() {
  HomeHud::OnShow();
  RefreshCounts();
  RefreshChapterMarker();
  ShowGuildUI();
  // The defence HUD lights this badge from showChapterRedDot; in the camp each showing puts it
  // out.
  view->chapterRedDot->ShowRedDotText(0);
  AnimMgr::PlayStreamerAnimation(view->monthCardLighting, -kStreakReach, kStreakReach, kStreakSeconds, kStreakPause);
}

void BaseCampUICtrl::ShowGuildUI() {
  view->bottomLeft->SetActive(HasLearntMerging());
  view->bottomRight->SetActive(HasLearntMerging());
}

// Sets each button both ways, so it can be run again after any change of level. Avatar, tasks,
// shop, lottery and the defence entrance aren't listed, so no level hides them here.
void BaseCampUICtrl::RefreshUIByLevel() {
  using enum GameConst;
  view->blindBoxGenerateComponents->SetActive(Hud::HasLevel(kBlindBoxLevel));
  view->chapterButton->SetActive(Hud::HasLevel(kChapterLevel));
  view->handbookButton->SetActive(Hud::HasLevel(kCodexLevel));
  view->mailButton->SetActive(Hud::HasLevel(kMailButtonLevel));
  view->creatureButton->SetActive(Hud::HasLevel(kCreatureButtonLevel));
  view->friendButton->SetActive(Hud::HasLevel(kFriendButtonLevel));
  view->giftButton->SetActive(Hud::HasLevel(kGiftButtonLevel));
  view->chatSwitchButton->SetActive(Hud::HasLevel(kChatButtonLevel));
  view->monthCardButton->SetActive(Hud::HasLevel(kMonthCardLevel));
}

void BaseCampUICtrl::RefreshCounts() {
  view->handbookRedDot->ShowRedDotText(MuseumModel::NeedPlayAnimation());
  view->mailRedDot->ShowRedDotText(MailModel::UnReadMailCount());
}

void BaseCampUICtrl::RefreshChapterMarker() {
  // Asks for the current state instead of using what the event says, so the result is right
  // whether an event or OnShow calls it.
  Hud::ShowNewMarker(*view->chapterNew, NoviceGuideSystem::IsRunning(NoviceGuideSection::TipChapter));
}

void BaseCampUICtrl::ShowEntranceBubble(int kind) {
  // In the order of the kinds from kGoldToCollect on, because the difference is the index:
  // kGoldToCollect gives 0 and "bubble_gold", the next kind gives 1 and the ticket. A new output
  // needs an entry here and a new upper limit below.
  constexpr const char* kOutputs[] = {"bubble_gold", "bubble_lottery ticket", "bubble_diamond"};
  // A higher kind would read past the end of kOutputs, so it leaves the bubble as it is.
  if (kind > kDiamondsToCollect) return;
  Image& background = *view->defensiveEntranceRedComponment->tipBgImage;
  // Only something to collect has a picture inside the bubble. Lower kinds show the plain dot
  // alone.
  view->defensiveEntranceRedDotImage->SetActive(kind >= kGoldToCollect);
  if (kind >= kGoldToCollect) {
    Hud::ShowCampSprite(background, "icon_bubble");
    Hud::ShowCampSprite(*view->defensiveEntranceRedDotImage, kOutputs[kind - kGoldToCollect]);
  } else {
    background.SetSprite(SpriteAtlasUtil::LoadSprite("icon_reddot"));
    // The same image may have held the bubble before; without this the dot would be stretched to
    // the size left from it.
    background.SetNativeSize();
  }
}
