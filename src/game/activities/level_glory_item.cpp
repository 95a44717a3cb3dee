/*
 * Draws one row of the pass and its free and paid reward cells from the state of the row's data. A
 * cell checks a tap and raises its event if there is something to claim; the row passes that on to
 * the panel, which has the model claim. The model's state change then comes back as an event and
 * redraws the row. A row can be given other data later, so a redraw has to set again whatever
 * depends on the state.
 */
#include "game/activities/level_glory_item.h"

#include "engine/tween/tween.h"
#include "framework/sprite_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/hud/tips.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(LevelGloryItemComponent)
REGISTER_COMPONENT(LevelGloryItem)

namespace {

constexpr char kAtlas[] = "CustomMadeActivity";
/// The level badge of a row that is still locked, and of one that is open.
constexpr char LevelLimitBGImage_Lock[] = "icon_glory_level1";
constexpr char LevelLimitBGImage_UnLock[] = "icon_glory_level2";
constexpr Vec2 kIconSize{76};
constexpr float kLightTurnSeconds = 12;
constexpr int kCellTapEvent = 2201;
constexpr int kFreeClaimEvent = 11403;
constexpr int kPaidClaimEvent = 11404;

void ShowTip(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

}  // namespace

void LevelGloryItemComponent::OnAwake() {
  itemButton->onClick.Add(this, &LevelGloryItemComponent::OnClick);
  // Each loop adds another 360 degrees at constant speed, so the turning shows no jump.
  Tweens::LocalRotate(lightAnimation, {0, 0, 360}, kLightTurnSeconds, RotateMode::Add)
      .SetEase(Ease::Linear)
      .SetLoops(Tween::kForever, LoopType::Incremental);
}

void LevelGloryItemComponent::Show(const std::optional<Article>& article, const Ref<LevelGloryItemData>& data) {
  SetActive(article.has_value());
  if (!article) return;
  data_ = data;
  const bool locked = data->state == GloryItemState::Lock;
  // After the free reward is taken, a free cell shows as received while a paid cell stays due,
  // whether or not the pass is owned.
  const bool due =
      data->state == GloryItemState::CanReceive || (advanced && data->state == GloryItemState::Received_GeneralReward);

  // Stops a claim animation left from the data shown before.
  receiveAnimation->Reset();
  receiveAnimation->SetActive(false);
  ImageExpand::SetSpriteWithSize(*iconImage, SpriteAtlasUtil::GetObjectIcon(article->id), kIconSize);
  iconImage->SetGrey(locked);
  countText->SetText(Format("x{0}", article->count));
  bgImage->SetSprite(SpriteAtlasUtil::LoadSprite(locked     ? "frame_grey"
                                                 : advanced ? "frame_glory"
                                                            : "frame_reward",
                                                 kAtlas));
  lightAnimation->SetActive(due);
  for (const auto& effect : {canRecievedEffectSceneObject, canRecievedEffectSceneObject1}) effect->SetActive(due);
  recievedSceneObject->SetActive(!locked && !due);
}

void LevelGloryItemComponent::OnClick() {
  using namespace LevelGloryTexts;
  GameAnalysisMgr::GameAnalysisMethod(kCellTapEvent);
  if (data_->state == GloryItemState::Lock) return ShowTip(kNothingDue);
  // The count drops to 0 as soon as a claim starts, so a tap while waiting for the reply is turned
  // away here.
  if (LevelGloryModel::CanReceiveTipCount() < 1)
    return ShowTip(advanced && data_->state == GloryItemState::Received_GeneralReward ? kPaidTrackHint : kNothingDue);
  if (advanced && !LevelGloryModel::IsAdvancedGlory()) return ShowTip(kPaidTrackHint);
  Claim();
}

void LevelGloryItemComponent::Claim() {
  itemButton->SetInteractable(false);
  Event_ItemButtonBeClick.Raise();
  // Reports how far the player is above the start level of the pass: three levels above it gives
  // 3.
  GameAnalysisMgr::GameAnalysisMethod(advanced ? kPaidClaimEvent : kFreeClaimEvent,
                                      PlayerModel::GameData().Level() - LevelGloryModel::LevelGloryStartLevel);
  // Has to follow the raise: the claim redraws this cell at once, and `Show` switches the
  // animation off.
  receiveAnimation->SetActive(true);
  receiveAnimation->Play("idle2");
  Tweens::Delay(receiveAnimation->Length("idle2"), Guarded(this, [this] {
                  receiveAnimation->SetActive(false);
                  itemButton->SetInteractable(true);
                }));
}

void LevelGloryItem::OnAwake() {
  LevelGloryModel::Event_LevelGloryItemDataStateChange.Add(this, [this](const Ref<LevelGloryItemData>& changed) {
    // Compared by table id, since this row may show other data by now, or none yet.
    if (data_ && data_->tableData->id == changed->tableData->id) SetData(changed);
  });
  for (const auto& cell : {generalRewardItem, advancedRewardItem1, advancedRewardItem2})
    cell->Event_ItemButtonBeClick.Add(this, [this] { Event_LevelGloryItemBeClick.Raise(); });
}

void LevelGloryItem::SetData(const Ref<LevelGloryItemData>& data) {
  data_ = data;
  const LevelGloryRewardTableData& row = *data->tableData;
  const bool open = data->state != GloryItemState::Lock;
  levelLimitText->SetText(ToText(row.unlockLevel));
  for (const auto& background : {levelLimitLineUpBGSceneObject, levelLimitLineDownBGSceneObject})
    background->SetActive(true);
  levelLimitImage->SetSprite(
      SpriteAtlasUtil::LoadSprite(open ? LevelLimitBGImage_UnLock : LevelLimitBGImage_Lock, kAtlas));
  for (const auto& line : {levelLimitLineUpSceneObject, levelLimitLineDownSceneObject})
    line->SetActive(open && PlayerModel::GameData().Level() >= row.unlockLevel);

  // The first paid reward goes to `advancedRewardItem2` and the second to `advancedRewardItem1`.
  // With one reward the latter is hidden, and with three or more both are.
  const auto paid = [&](size_t index) -> std::optional<Article> {
    constexpr size_t kPaidCells = 2;
    if (index >= row.rechargeReward.size() || row.rechargeReward.size() > kPaidCells) return {};
    return row.rechargeReward[index];
  };
  generalRewardItem->Show(row.freeReward, data);
  advancedRewardItem2->Show(paid(0), data);
  advancedRewardItem1->Show(paid(1), data);
}
