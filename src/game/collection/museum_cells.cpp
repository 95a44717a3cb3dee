/*
 * Draws the codex's tabs, chain cards and entry cards, and passes taps on as events that carry the
 * cell itself. An entry card also plays the reveal of a newly unlocked entry: SetData fills the
 * card and its animated copy, then Reveal hides the card's content and runs a timed sequence on
 * the copy until ShowContent brings the card back. The sequence held in reveal_ tells the card
 * whether a reveal is running, and so whether to ignore taps and repeated data.
 */
#include "game/collection/museum_cells.h"

#include "framework/com_util/number_texts.h"
#include "game/hud/atlas_def.h"
#include "l10n/text_expansion.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MuseumUI_TabItem)
REGISTER_COMPONENT(MuseumUI_TypeItem)
REGISTER_COMPONENT(MuseumUI_ObjectItem)
REGISTER_COMPONENT(MuseumUI_ObjectItemAnimation)

namespace {

constexpr TextId kLevelText{201000004};
constexpr TextId kNewUnlockText{219000001};
constexpr float kIdleTabAlpha = 0.5f;
// Seconds from the start of a reveal: the copy takes the cover's look, then drops it, and the light goes.
constexpr float kCoverTime = 0.0333f;
constexpr float kUncoverTime = kCoverTime + 0.3663f;
constexpr float kRevealEndTime = 2;

std::string ExperienceText(int experience) {
  return "x" + ComUtil::ConvertIntToString_K(static_cast<float>(experience));
}
std::string DiamondText(int diamonds) { return Format("x{0}", diamonds); }

}  // namespace

void MuseumUI_TabItem::OnAwake() {
  KDScrollViewItem::OnAwake();
  tabItemButton->onClick.Add(this, &MuseumUI_TabItem::OnTabItemButtonClick);
}

void MuseumUI_TabItem::SetData(const MuseumUI_TabData& tab, int choiceIndex) {
  data_ = tab;
  // An id with an item type row is a chain and takes that row's picture; another id, say 3, takes
  // the sprite "tab_3" from the museum atlas.
  const Ref<Sprite> icon =
      TableDataMgr::TryGetSingleItemTypeTableData(tab.id)
          ? SpriteAtlasUtil::GetMapObjectSprite(TableDataMgr::GetSingleItemTypeTableData(tab.id)->handbookDisplay)
          : SpriteAtlasUtil::LoadSprite(Format("tab_{0}", tab.id), AtlasDef::Museum);
  iconImage->SetSprite(icon);
  selectIconImage->SetSprite(icon);
  iconImage->SetActive(!tab.isLock);
  lockSceneObject->SetActive(tab.isLock);
  // The chosen tab hides its dot even if the data still asks for one.
  redDotSceneObject->SetActive(tab.redDotIsShow && !tab.isSelect);
  ShowChoice(choiceIndex);
}

void MuseumUI_TabItem::ShowLook(bool chosen) {
  group->SetAlpha(chosen ? 1 : kIdleTabAlpha);
  tabItemButton->SetActive(!chosen);
  choiceSceneObject->SetActive(chosen);
}

void MuseumUI_TabItem::OnTabItemButtonClick() {
  // A locked tab keeps its button, so its taps have to be dropped here.
  if (!data_.isLock) Event_TabItemButtonClick.Raise(Handle(*this));
}

void MuseumUI_TypeItem::OnAwake() {
  KDScrollViewItem::OnAwake();
  TextExpansion::SetText(newUnlockText, kNewUnlockText);
  itemButton->onClick.Add(this, [this] { Event_MuseumTypeItemButtonClick.Raise(Handle(*this)); });
}

void MuseumUI_TypeItem::SetData(const MuseumUI_TypeData& type) {
  // A chain counts as locked until at least one of its entries is unlocked. The card and its cover
  // both get the picture and the count, such as 2/8, so only visibility differs between the two
  // states.
  const bool isLocked = !type.HaveUnLockObject();
  TextExpansion::SetText(nameText, TextId{type.TableData->name});
  const Ref<Sprite> icon = SpriteAtlasUtil::GetMapObjectSprite(type.TableData->handbookDisplay);
  const std::string count = Format("{0}/{1}", type.RevealedCount(), type.Size());
  for (const auto& image : {iconImage, lockIconImage}) image->SetSprite(icon);
  for (const auto& label : {countText, lockCountText}) label->SetText(count);
  newUnLockSceneObject->SetActive(type.HaveNeedPlayUnLockAnimation());
  // The cover shows the chain as a shadow of itself.
  lockSceneObject->SetActive(isLocked);
  iconImage->SetActive(!isLocked);
  countText->SetActive(!isLocked);
}

// The entry's elements and the cover pieces are opposites, so one flag drives both. The badge
// stays hidden either way.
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
  // Refreshing the list with the same entry must not cut off or restart its running reveal. A
  // different entry goes on, and the old reveal is stopped below.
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
  // Needs data_ to be set already, since ShowContent reads it. It also clears what the cell's
  // previous entry left behind, before a new reveal may start.
  StopAnimatPlay();
  itemAnimation->ItemElementSetActive(false);
  // The copy takes its looks from the card's own widgets, so they must be filled first for the two
  // to match.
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
  // The cover stays for a locked entry and also for an unlocked one whose reveal is still due.
  // This class does not clear that flag, so the cover remains for as long as it is set.
  unLockSceneObject->SetActive(!data_->IsUnLock || data_->NeedPlayAnimation);
}

void MuseumUI_ObjectItem::Reveal() {
  contentSceneObject->SetActive(false);
  SoundMgr::PlayGameVioce(Sounds::kDiscover);
  for (const auto& layer : {skeleton, skeleton1}) {
    layer->SetActive(true);
    layer->Play("unlock");
  }
  // The copy shows its cover from 0.0333 seconds and the entry itself from 0.3996, while the light
  // plays over it. At 2 seconds the card's own content returns and both light layers go.
  reveal_ = Sequence()
                .InsertCallback(kCoverTime, Guarded(this, [this] { itemAnimation->ItemElementSetActive(false); }))
                .InsertCallback(kUncoverTime, Guarded(this, [this] { itemAnimation->ItemElementSetActive(true); }))
                .InsertCallback(kRevealEndTime, Guarded(this, [this] { ShowContent(); }));

  // Raised last, once reveal_ is set, so that a listener handing the same entry back to SetData
  // does not start the reveal over.
  Event_ObjectItemUnlock.Raise(Handle(*this));
}

Vec3 MuseumUI_ObjectItem::DiamondPosition() const { return lock_diamondText->GetNode().Position(); }
Vec3 MuseumUI_ObjectItem::IconPosition() const { return iconImage->GetNode().Position(); }

void MuseumUI_ObjectItem::OnObjectItemButtonClick() {
  // A tap during a reveal is ignored, so listeners hear of the entry only once its card is back.
  if (reveal_) return;
  ShowContent();
  Event_ObjectItemButtonClick.Raise(Handle(*this));
}
