/*
 * Shows gained items in a fixed set of slots and, on confirmation, sends them flying to the HUD.
 * OnShow clears the callback, so RefreshUI has to come after it. RefreshUI keeps two lists:
 * articleList_ feeds the flights, while shown_, perhaps split into single pieces and cut to the
 * number of slots, feeds the slots. ArrangeSlots then fits the grid to shown_.
 */
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"

#include "data.pb.h"
#include "engine/canvas/layout_group.h"
#include "engine/particles/particle_system.h"
#include "framework/com_util/constants.h"
#include "framework/com_util/layers.h"
#include "game/common/dialogs/reward_flights.h"
#include "game/common/object_info.h"
#include "sound/sound_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(NewObject)
REGISTER_COMPONENT(GainNewObjectUICtrl)

namespace {

constexpr float kLightTurnSeconds = 8;
/// With more items than fit in one row, the slots are drawn smaller and in two rows or three.
constexpr int kSlotsInOneRow = 5;
constexpr int kMostSlotsInRow = 8;
// Indexed by rows - 1, so it needs an entry for each row count that ArrangeSlots can choose.
constexpr std::array kSlotScaleByRows{1.f, 0.82f, 0.62f};

// Turns counts into single pieces: (7, 3) and (9, 2) with a limit of 4 give 7, 7, 7, 9. The limit
// also keeps a count of thousands from building a list that long.
std::vector<Article> SplitData(const std::vector<Article>& articleList, std::size_t limit) {
  std::vector<Article> units;
  for (const Article& article : articleList) {
    for (int i = 0; i < article.count && units.size() < limit; ++i) units.push_back({article.id, 1});
  }
  return units;
}

}  // namespace

void NewObject::RefreshUI(const Article& article, bool showLevel) {
  SortEffects();
  const ObjectInfo infor(article.id);
  objectIcon->SetSprite(SpriteAtlasUtil::GetObjectIcon(article.id));
  objectName->SetText(showLevel && !infor.IsSupplies ? Format("{0} Lv.{1}", infor.Name, infor.Level) : infor.Name);
  objectLevel->SetText(Format("x{0}", article.count));
  // Rarity 1 lights the first mark; a rarity of 0 or beyond the last mark lights none.
  for (int i = 0; i < std::ssize(qualitys); ++i) qualitys[i]->SetActive(infor.Rarity == i + 1);
  lightingImage->SetColor(ComUtil::GetRarityColor(infor.Rarity));
  // The turn never ends and slots are refilled, so a second tween would add its rotation to the
  // first.
  if (tweener_) return;
  tweener_ = Tweens::LocalRotate(lightingImage->GetNode(), {0, 0, 360}, kLightTurnSeconds, RotateMode::Add)
                 .SetEase(Ease::Linear)
                 .SetLoops(Tween::kForever);
}

/// The sparks lie over the popup, and the icon, on a canvas of its own, over the sparks.
void NewObject::SortEffects() {
  // Read at each refill, as the popup's order may have changed. With an order of 10 the sparks get
  // 11 and the icon 12.
  const int order = GetNode().GetComponentInParent<Canvas>()->SortingOrder();
  if (aprticles.empty()) aprticles = GetNode().GetComponentsInChildren<ParticleSystem>(Inactive::Include);
  for (const Handle<ParticleSystem>& particles : aprticles) {
    particles->SetSortingLayer(ComUtil::SL_UI);
    particles->SetSortingOrder(order + 1);
  }
  const Handle<Canvas> iconCanvas = objectIcon->GetNode().GetComponentInParent<Canvas>();
  iconCanvas->SetSortingLayer(ComUtil::SL_UI);
  iconCanvas->SetSortingOrder(order + 2);
}

void GainNewObjectUICtrl::OnCreate() { confirmButton->onClick.Add(this, &GainNewObjectUICtrl::OnConfirmButtonClick); }

void GainNewObjectUICtrl::OnShow() {
  callback_ = nullptr;
  SoundMgr::PlayGameVioce(Sounds::kReward);
}

void GainNewObjectUICtrl::RefreshUI(std::vector<Article>& articleList, Action callback, bool split, bool showLevel) {
  callback_ = std::move(callback);
  // Removes the entries from the caller's own list, and before the copies are made, so neither
  // slots nor flights include them.
  std::erase_if(articleList, [](const Article& article) { return article.id == data::VariableVIPExp; });
  articleList_ = articleList;
  shown_ = split ? SplitData(articleList, newObjects.size()) : articleList;
  shown_.resize(std::min(shown_.size(), newObjects.size()));
  for (std::size_t i = 0; i < newObjects.size(); ++i) {
    newObjects[i]->SetActive(i < shown_.size());
    if (i < shown_.size()) newObjects[i]->RefreshUI(shown_[i], showLevel);
  }
  ArrangeSlots();
}

void GainNewObjectUICtrl::RefreshUI(const Article& article, Action callback, bool showLevel) {
  RefreshUI(std::vector{article}, std::move(callback), false, showLevel);
}

void GainNewObjectUICtrl::ArrangeSlots() {
  // At least 1, since an empty list would otherwise give a grid of 0 columns.
  const int count = std::max(static_cast<int>(shown_.size()), 1);
  // 11 items take 2 rows of 6 columns at scale 0.82; 17 take 3 rows of 6 at 0.62.
  const int rows = count <= kSlotsInOneRow ? 1 : count <= 2 * kMostSlotsInRow ? 2 : 3;
  const float scale = kSlotScaleByRows[rows - 1];
  // Needs at least one slot, and relies on all slots sharing this parent.
  const auto grid = newObjects.front()->GetNode().Parent()->GetComponent<Grid>();
  grid->SetColumns((count + rows - 1) / rows);
  for (const Handle<NewObject>& slot : newObjects) {
    const Handle<Node> face = slot->GetNode().Child(0);
    face->SetLocalScale(scale);
    grid->SetCellSize(face->GetComponent<RectTransform>()->Size() * scale);
  }
}

void GainNewObjectUICtrl::OnConfirmButtonClick() {
  // Flights follow the unsplit list: one article of count 3 fills three slots but makes one
  // flight.
  const std::size_t flights = std::min(articleList_.size(), newObjects.size());
  for (std::size_t i = 0; i < flights; ++i) FlyRewardToHud(articleList_[i], newObjects[i]->GetNode().Position());
  Hide();
  // The member is emptied before the call, so a callback that opens this popup again can set a new
  // one without losing it.
  if (const Action callback = std::exchange(callback_, {})) callback();
}
