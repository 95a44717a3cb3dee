/*
 * Draws the button for one of two states, boxes held or a price to pay, and carries out the press.
 * Changes of boxes, gold or trophies, and a bought resource, lead to `Refresh`, which redraws the
 * button and restarts the bubble's wait. `Press` first tries to put a held box on the map; with
 * none held it buys for gold, or lets a dialog offer diamonds for the missing part. The price
 * icon, the reported id and the purchase each ask for the novice offer before the rank's box, so
 * that they agree.
 */
#include "game/hud/widgets/blind_box_generate_components.h"

#include "framework/sprite_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/common/hud_bars.h"
#include "game/hud/atlas_def.h"
#include "game/hud/hud_util.h"
#include "game/hud/insufficient_supplies_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/placement.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_placement.h"
#include "game/map/view/map_object.h"
#include "game/shop/shop_model.h"
#include "game/tasks/task_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/text_color_mgr.h"
#include "net/net_mgr.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BlindBoxGenerateComponents)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kFreeText{218000001};
constexpr TextId kNoRoomText{218000002};

constexpr int kTutorialPressEvent = 10009;
constexpr int kDiamondsAcceptedEvent = 10010;
constexpr int kPressAtLevelEvent = 10111;
constexpr int kBoxKindEvent = 11201;
constexpr int kGoldSpentEvent = 11202;
constexpr int kPressEvent = 11203;
constexpr int kBoughtWithDiamondsEvent = 11204;

constexpr Vec2 kIconSize{90};
constexpr float kLightTurnSeconds = 12;
constexpr int kFirstBubbleLevel = 2;
constexpr int kLastBubbleLevel = 10;
constexpr float kBubbleEverySeconds = 10;
constexpr float kBubbleStaySeconds = 3;
constexpr float kBubbleFoldSeconds = 0.24f;

const OrderedMap<int, int>& HeldBoxes() { return PlayerModel::GameData().BlindBoxDic(); }

bool IsTaught() { return NoviceGuideSystem::IsCompleted(NoviceGuideSection::BlindBoxUnlock); }

const RankTableData& Rank() {
  // The rank table must have a row for the current trophies, as the result is dereferenced here.
  return *TableDataMgr::GetSingleRankTableDataByTrophy(PlayerModel::GameData().PvpScore());
}

int OfferedBoxId() {
  const auto novice = ShopModel::GetCanBuyNoviceBlindBox();
  return novice ? TableDataMgr::GetSingleShopTableData(novice->index)->index->id : Rank().coinBlindBoxId;
}

Ref<Sprite> Icon() {
  // With boxes held it is the icon of the first id in the dictionary, which is also the first that
  // a press tries to place.
  if (!HeldBoxes().empty()) return SpriteAtlasUtil::GetBlindBoxIcon(HeldBoxes().begin()->first);
  const int tier = ShopModel::GetCanBuyNoviceBlindBox() ? 1 : Rank().rankRange;
  return SpriteAtlasUtil::LoadSprite(Format("icon_blind_rank{0}", tier), AtlasDef::BaseCamp);
}

/// Gives the box, if one was placed.
Loan<MapObject> Buy(int diamonds) {
  // The purchase follows the novice offer as it stands at this moment; `diamonds` is 0 when gold
  // alone pays.
  const Loan<MapObject> box = ShopModel::GetCanBuyNoviceBlindBox() ? ShopModel::BuyNoviceBlindBoxItem(diamonds)
                                                                   : ShopModel::BuyGoldBlindBoxItem(diamonds);
  TaskMgr::UpdateTask(TaskType::BuyBlindBox, 1);
  if (box) BlindBoxGenerateComponents::Event_BuyOneBlindBox.Raise(box->Data()->Id());
  return box;
}

bool PlaceHeldBox(int id) {
  const OutputReturnData output =
      MapMgr::OutputOneSceneObject({id, 1}, Vec3(ScreenGestureTool::MapCameraPos(), 0), true);
  // Unless the whole output found a place, the box stays in stock: the message, the event and the
  // count of -1 all come after this test.
  if (output.outputResultType != OutputResultEnum::All) return false;

  network::AddBlindBoxToGridEvent event;
  *event.mutable_blindbox() = ComUtil::ConverMapObjectToObjectInfo(*output.buildMapObject.at(0));
  GameMgr::GameNetMgr().CacheSend(cmd::AddBlindBoxToGrid, event, {}, "添加非金币盲盒");
  BlindBoxGenerateComponents::Event_BuyOneBlindBox.Raise(id);
  PlayerModel::GameData().ModifyBlindBoxData(id, -1);
  TaskMgr::UpdateTask(TaskType::BuyBlindBox, 1);
  SoundMgr::PlayGameVioce(Sounds::kBuy);
  GameAnalysisMethod(kBoxKindEvent, id);
  return true;
}

void PlaceFirstHeldBoxThatFits() {
  // It walks a copy, because placing a box changes the very dictionary that `HeldBoxes` refers to.
  // The first kind that fits ends the walk; a kind that does not fit brings up a toast, and the
  // next is tried.
  for (const auto& [id, count] : OrderedMap(HeldBoxes())) {
    if (PlaceHeldBox(id)) return;
    Hud::Toast(kNoRoomText);
  }
}

}  // namespace

void BlindBoxGenerateComponents::OnAwake() {
  PlayerGameData& player = PlayerModel::GameData();
  player.Event_BlindBoxChanged.Add(this, &BlindBoxGenerateComponents::Refresh);
  player.Event_OnGoldChanged.Add(this, &BlindBoxGenerateComponents::Refresh);
  player.Event_OnTrophyChanged.Add(this, &BlindBoxGenerateComponents::Refresh);
  ShopModel::Event_BuyResourceSuccess.Add(this, &BlindBoxGenerateComponents::Refresh);
  SettingModel::Event_ChangeLanguage.Add(this, &BlindBoxGenerateComponents::RefreshNewMarker);
  GameMgr::OnGameStateLeave.Add(this, [](GameState left, GameState /*next*/) {
    const auto button = ComUtil::BlindBoxGenerateComponents();
    if (left == GameState::FightDefMap && button) button->blindBoxCanvas->SetActive(false);
  });
  NoviceGuideSystem::Event_OnGuideUnlocked.Add(this, [this](int section, int /*step*/) {
    if (section == NoviceGuideSection::BlindBoxUnlock) blindBoxButton->SetActive(true);
  });
  blindBoxButton->onClick.Add(this, &BlindBoxGenerateComponents::Press);
  // A linear pace with incremental loops joins the turns without a jerk: 360 degrees in 12 seconds
  // is 30 a second.
  Tweens::Rotate(lightingImage, {0, 0, 360}, kLightTurnSeconds, RotateMode::Beyond360)
      .SetEase(Ease::Linear)
      .SetLoops(Tween::kForever, LoopType::Incremental);
}

void BlindBoxGenerateComponents::OnStart() {
  // A section that is unlocked but not yet completed shows the button too, and `RefreshNewMarker`
  // then marks it as new.
  blindBoxButton->SetActive(NoviceGuideSystem::StateOf(NoviceGuideSection::BlindBoxUnlock) != NoviceGuideState::Locked);
  Refresh();
}

void BlindBoxGenerateComponents::SetLayer(std::string layer, int order) {
  defaultLayer = std::move(layer);
  orderId = order;
  blindBoxCanvas->SetSortingLayer(defaultLayer);
  blindBoxCanvas->SetSortingOrder(order);
  blindBoxCanvas->receivesInput = true;
}

void BlindBoxGenerateComponents::Refresh() {
  RestartBubble();
  RefreshNewMarker();
  int held = 0;
  // Counts add up over the kinds: two boxes of one and one of another give 3, and the free text,
  // star and light then replace the price.
  for (const auto& [id, count] : HeldBoxes()) held += count;

  starEffect->SetActive(held > 0);
  lightingImage->SetActive(held > 0);
  freeText->SetActive(held > 0);
  costText->SetActive(held == 0);
  blindBoxCostIconImage->SetActive(held == 0);
  TextExpansion::SetText(freeText, kFreeText, held);
  TextColorMgr::RefreshText(costText, data::VariableMoney, ComUtil::GetBlindCostGold());
  ImageExpand::SetSpriteWithSize(*blindBoxIconImage, Icon(), kIconSize);
}

void BlindBoxGenerateComponents::RefreshNewMarker() { Hud::ShowNewMarker(*newImage, !IsTaught()); }

void BlindBoxGenerateComponents::RestartBubble() {
  // Both timers are closed before a new one starts, so that no old callback folds or opens the
  // bubble out of turn. The tween has to be killed too: one still running would go on scaling the
  // bubble that is set flat here.
  TimerMgr::CloseIfOpen(hideTimer_);
  TimerMgr::CloseIfOpen(showTimer_);
  showTimer_ = TimerMgr::StartOneTimerWithSecond(kBubbleEverySeconds, Guarded(this, [this] { ShowBubble(); }), true);
  Tweens::Kill(messageDialogueWindow);
  messageDialogueWindow->SetLocalScale({1, 0, 1});
}

void BlindBoxGenerateComponents::ShowBubble() {
  // Past level 10 it returns before the restart, so no further wait begins here.
  if (Hud::PlayerLevel() > kLastBubbleLevel) return;
  // The next ten-second wait starts before the other checks, so a bubble withheld now, at level 1
  // or outside the main scene, gets another chance.
  RestartBubble();
  if (GameMgr::GetGameState() != GameState::MainScene || Hud::PlayerLevel() < kFirstBubbleLevel) return;
  if (HeldBoxes().empty() && PlayerModel::GameData().Gold() < ComUtil::GetBlindCostGold()) return;

  Tweens::ScaleY(messageDialogueWindow, 1, kBubbleFoldSeconds).SetEase(Ease::OutBack);
  const auto fold = [this] { Tweens::ScaleY(messageDialogueWindow, 0, kBubbleFoldSeconds).SetEase(Ease::InBack); };
  // The three seconds count from the start of the unfolding, which takes 0.24 of them.
  hideTimer_ = TimerMgr::StartOneTimerWithSecond(kBubbleStaySeconds, Guarded(this, fold), true);
}

void BlindBoxGenerateComponents::Press() {
  GameAnalysisMethod(kPressEvent);
  Hud::ReportWithLevel(kPressAtLevelEvent);
  if (!IsTaught()) Hud::ReportWithLevel(kTutorialPressEvent);
  GameAnalysisMethod(kBoxKindEvent, OfferedBoxId());

  // Held boxes go first and cost nothing, so this branch ends before the checks for a purchase.
  if (!HeldBoxes().empty()) return PlaceFirstHeldBoxThatFits();
  if (!ShopModel::CanBuyResourceHere()) return;  // a purchase here would be neither paid nor reported
  if (MapMgr::EmptyNotEnough(Point::kOne)) return Hud::Toast(kNoRoomText);
  if (const int price = ComUtil::GetBlindCostGold(); PlayerModel::GameData().Gold() >= price) {
    Buy(0);
    GameAnalysisMethod(kGoldSpentEvent, price);
    SoundMgr::PlayGameVioce(Sounds::kBuy);
  } else {
    OfferDiamondsForGold(price);
  }
  Refresh();
}

void BlindBoxGenerateComponents::OfferDiamondsForGold(int price) {
  const auto onAnswer = [this, price](bool enough, int /*shortfall*/, int /*diamonds*/) {
    if (!enough) return;
    Hud::ReportWithLevel(kDiamondsAcceptedEvent);
    SoundMgr::PlayGameVioce(Sounds::kBuy);
    // Gold may have changed while the dialog stood open, so the shortfall is worked out anew: at a
    // price of 500 and 420 gold it is 80, and at 500 gold or more no diamonds are asked for.
    const int shortfall = price - PlayerModel::GameData().Gold();
    const int diamonds = shortfall > 0 ? ComUtil::GetSuppliesDiamondCost(data::VariableMoney, shortfall) : 0;
    GameAnalysisMethod(kGoldSpentEvent, shortfall);
    if (!ComUtil::AreSuppliesSufficient(data::VariableDiamond, diamonds)) return;
    if (const Loan<MapObject> box = Buy(diamonds)) GameAnalysisMethod(kBoughtWithDiamondsEvent, box->Data()->Id());
    Refresh();
  };
  UIMgr::ShowUI<InsufficientSuppliesUICtrl>()->RefreshUI(data::VariableMoney, price, Guarded(this, onAnswer));
}
