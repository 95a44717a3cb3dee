#include "game/collection/museum_cells.h"

#include "base/debug.h"
#include "framework/com_util/number_texts.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/hud_bars.h"
#include "game/hud/supply_bars.h"
#include "game/hud/tip_fly_mgr.h"
#include "l10n/text_expansion.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MuseumUI_TypeItem)
REGISTER_COMPONENT(MuseumUI_ObjectItem)

namespace {

constexpr TextId kLevelText{201000004};
constexpr int kEntryTapEvent = 3102;
// Seconds from the start of a reveal.
constexpr float kUncoverTime = 0.4f;
constexpr float kRevealEndTime = 2;

}  // namespace

void MuseumUI_TypeItem::SetData(const MuseumUI_TypeData& type) {
  constexpr Color kSilhouette = Color::FromHex(0x6B5540);
  const bool isLocked = type.DiscoveredCount() == 0;
  TextExpansion::SetText(nameText, TextId{type.TableData->name});
  iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(type.TableData->handbookDisplay));
  iconImage->SetColor(isLocked ? kSilhouette : Colors::kWhite);
  countText->SetText(Format("{0}/{1}", type.RevealedCount(), type.Size()));
  newUnLockSceneObject->SetActive(type.FirstWaiting().has_value());
  lockSceneObject->SetActive(isLocked);
}

void MuseumUI_ObjectItem::OnAwake() {
  KDScrollViewItem::OnAwake();
  objectItemButton->onClick.Add(this, &MuseumUI_ObjectItem::OnObjectItemButtonClick);
}

void MuseumUI_ObjectItem::SetData(Ref<MuseumUI_ObjectData> entry) {
  if (entry == data_ && reveal_) return;
  data_ = std::move(entry);
  const MapObjectTableData& row = *data_->TableData;
  qualityImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(row.rarity));
  iconImage->SetSprite(SpriteAtlasUtil::GetMapObjectSprite(row.id));
  TextExpansion::SetText(nameText, TextId{row.name});
  TextExpansion::SetText(levelText, kLevelText, row.level);
  TextExpansion::SetText(desText, TextId{row.describe});
  lock_expText->SetText("x" + ComUtil::ConvertIntToString_K(static_cast<float>(row.handBookExp)));
  lock_diamondText->SetText(Format("x{0}", row.handBookDiamond));
  StopAnimatPlay();
  if (data_->NeedPlayAnimation) Reveal();
}

void MuseumUI_ObjectItem::StopAnimatPlay() {
  const bool isCovered = !data_->IsUnLock || data_->NeedPlayAnimation;
  reveal_.Kill();
  skeleton->SetActive(false);
  unLockSceneObject->SetActive(isCovered);
  contentSceneObject->SetActive(!isCovered);
}

void MuseumUI_ObjectItem::Reveal() {
  SoundMgr::PlayGameVioce(Sounds::kDiscover);
  skeleton->SetActive(true);
  skeleton->Play("unlock");
  reveal_ = Sequence()
                .InsertCallback(kUncoverTime, Guarded(this,
                                                      [this] {
                                                        unLockSceneObject->SetActive(false);
                                                        contentSceneObject->SetActive(true);
                                                      }))
                .InsertCallback(kRevealEndTime, Guarded(this, [this] { skeleton->SetActive(false); }));

  Debug::Log("播放解锁动画!");
  if (const auto bar = ComUtil::DiamondBar(); bar && GameMgr::GetGameState() == GameState::MainScene) {
    // The list may still scroll this card to its place.
    const Article diamonds{data::VariableDiamond, data_->TableData->handBookDiamond};
    Tweens::Delay(0, Guarded(this, [=, this] {
                    TipFlyMgr::PlayFlyAnimations(diamonds, lock_diamondText->GetNode().Position(),
                                                 bar->icon->GetNode().Position(), TipFlyType::UIToUI);
                  }));
  }
  MuseumModel::PlayUnLockAnimation(*data_);
}

void MuseumUI_ObjectItem::OnObjectItemButtonClick() {
  constexpr Vec3 kBubbleOffset{0, 2, 0};
  if (reveal_) return;
  const MapObjectTableData& row = *data_->TableData;
  GameAnalysisMgr::GameAnalysisMethod(kEntryTapEvent, row.id);
  const bool hasDetails = data_->IsUnLock && row.detachGrid;
  if (hasDetails) ComUtil::ShowItemMsgUpDown(row.id, iconImage->GetNode().Position() + kBubbleOffset, 1);
  Debug::LogFormat("点击了ObjectItem{0}{1}", std::string(row.standbyName), hasDetails ? "" : ",播放解锁动画!");
}
