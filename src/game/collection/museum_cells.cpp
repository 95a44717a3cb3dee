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
REGISTER_COMPONENT(MuseumUI_ObjectItemAnimation)

namespace {

constexpr TextId kLevelText{201000004};
constexpr int kEntryTapEvent = 3102;
// Seconds from the start of a reveal: the copy takes the cover's look, then drops it, and the light goes.
constexpr float kCoverTime = 0.0333f;
constexpr float kUncoverTime = kCoverTime + 0.3663f;
constexpr float kRevealEndTime = 2;

std::string ExperienceText(int experience) {
  return "x" + ComUtil::ConvertIntToString_K(static_cast<float>(experience));
}
std::string DiamondText(int diamonds) { return Format("x{0}", diamonds); }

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

void MuseumUI_ObjectItemAnimation::ItemElementSetActive(bool active) {
  iconImage->SetActive(active);
  qualityImage->SetActive(active);
  for (const auto& text : {nameText, levelText, desText}) text->SetActive(active);
  for (const Handle<Node>& cover : {lock_diamond, lock_what, lock_FillSoild}) cover->SetActive(!active);
  lock_des->SetActive(false);
}

void MuseumUI_ObjectItemAnimation::Show(const Ref<Sprite>& icon, const Ref<Sprite>& rarity, const std::string& name,
                                        const std::string& level, const std::string& description, int experience,
                                        int diamonds, const Ref<Sprite>& lockBadge) {
  iconImage->SetSprite(icon);
  qualityImage->SetSprite(rarity);
  nameText->SetText(name);
  levelText->SetText(level);
  desText->SetText(description);
  lock_expText->SetText(ExperienceText(experience));
  lock_diamondText->SetText(DiamondText(diamonds));
  lock_des->SetSprite(lockBadge);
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
  lock_expText->SetText(ExperienceText(row.handBookExp));
  lock_diamondText->SetText(DiamondText(row.handBookDiamond));
  lock_des->SetSprite(SpriteAtlasUtil::GetObjectRarity(row.rarity));
  lock_des->SetActive(false);
  StopAnimatPlay();
  itemAnimation->ItemElementSetActive(false);
  itemAnimation->Show(iconImage->GetSprite(), qualityImage->GetSprite(), nameText->Text(), levelText->Text(),
                      desText->Text(), row.handBookExp, row.handBookDiamond, lock_des->GetSprite());
  if (data_->NeedPlayAnimation) Reveal();
}

void MuseumUI_ObjectItem::StopAnimatPlay() {
  reveal_.Kill();
  ShowContent();
}

void MuseumUI_ObjectItem::ShowContent() {
  contentSceneObject->SetActive(true);
  for (const auto& layer : {skeleton, skeleton1}) layer->SetActive(false);
  unLockSceneObject->SetActive(!data_->IsUnLock || data_->NeedPlayAnimation);
}

void MuseumUI_ObjectItem::Reveal() {
  contentSceneObject->SetActive(false);
  SoundMgr::PlayGameVioce(Sounds::kDiscover);
  for (const auto& layer : {skeleton, skeleton1}) {
    layer->SetActive(true);
    layer->Play("unlock");
  }
  reveal_ = Sequence()
                .InsertCallback(kCoverTime, Guarded(this, [this] { itemAnimation->ItemElementSetActive(false); }))
                .InsertCallback(kUncoverTime, Guarded(this, [this] { itemAnimation->ItemElementSetActive(true); }))
                .InsertCallback(kRevealEndTime, Guarded(this, [this] { ShowContent(); }));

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
