/*
 * Opens a fan of action buttons over a map object and lends those buttons from pools, one pool for
 * each template. The fan takes its buttons once, on waking, and keeps them by entry type; Init
 * then attaches the fan to an object, shows the wanted entries and slides them apart. A click
 * passes from the button to the fan and on to the fan's listeners. Dismiss reports that nothing
 * was chosen and returns the fan to its own pool, while Reset lets go without a report.
 */
#include "game/hud/menu/semicircle_component.h"

#include "engine/tween/tween.h"
#include "game/effects/camera_change_icon_scale_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_system.h"

REGISTER_COMPONENT(SemicircleComponent)

namespace {

using enum SemicircleComponentType;

// An entry needs a row here to get a button. The name, put after "SemicircleComponentItem_", is
// also the name of the template to load.
const std::map<SemicircleComponentType, std::string> kNames{{Detail, "Detail"},
                                                            {UpdateSkin, "UpdateSkin"},
                                                            {RequestAssistance, "RequestAssistance"},
                                                            {RecruitDetail, "RecruitDetail"},
                                                            {LineUp, "LineUp"},
                                                            {RecieveActionPoint, "RecieveActionPoint"},
                                                            {EnterGuild, "EnterGuild"},
                                                            {Upgrade, "Upgrade"},
                                                            {SkipProp, "SkipProp"},
                                                            {PropUI, "PropUI"},
                                                            {EFRemoveMapObject, "EFRemoveMapObject"},
                                                            {RepairRuins, "RepairRuins"}};

constexpr float kDepth = -4.5f;
constexpr float kItemHeight = 3.32f;
constexpr float kSpacing = 1.5f;
constexpr float kSlideSeconds = 0.3f;
constexpr int kMostFannedEntries = 5;

// Measured by the object's area: 1 by 1 gives -0.4, 2 by 3 gives 0.15, and 3 by 3 gives 0.92.
float HeightOver(Point area) {
  if (area == Point::kOne) return -0.4f;
  return area.x == 2 || area.y == 2 ? 0.15f : 0.92f;
}

/// Two entries run from left to right, and more from right to left.
float SlotOf(int index, int count) {
  if (count > kMostFannedEntries) return 0;
  // With three entries the slots are 1.5, 0 and -1.5; with two they are -0.75 and 0.75.
  const float fromMiddle = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kSpacing;
  return count == 2 ? fromMiddle : -fromMiddle;
}

/// The root of the copy that holds the button, which its pool lends.
Handle<Node> ButtonRoot(const Handle<SemicircleComponentItem>& item) { return item->GetNode().Parent(); }

// The root is what goes back to the pool, and the item is what callers hold. An empty root means
// that the copy is gone.
struct LentButton {
  Loan<Node> root;
  Handle<SemicircleComponentItem> item;
};

/// Lends the root of a copy as it was left, so that a button keeps the scale of its world-space canvas.
class ButtonPool : public EngineObjectPool {
 public:
  ButtonPool(Handle<Node> original, Handle<Node> container) : EngineObjectPool(std::move(original)) {
    // The holder sits under the given container, so it can vanish with it;
    // GetSemicircleComponentItem checks for that before it lends.
    Parent()->SetParent(std::move(container));
  }

  Loan<Node> Lend() {
    const Loan<Node> root = LendNode();
    root->SetActive(true);
    return root;
  }
  void Return(const Handle<Node>& root) { ReturnNode(root); }
};

// Both maps are keyed by template name: the first holds the pools, the second the buttons now on
// loan.
std::map<std::string, ButtonPool> semicircleComponentItemPoolDict;
std::map<std::string, std::vector<LentButton>> semicircleComponentItemDic;

std::string TemplateName(SemicircleComponentType type) {
  const auto name = kNames.find(type);
  return name == kNames.end() ? std::string() : "SemicircleComponentItem_" + name->second;
}

void GiveBack(const std::string& name, const LentButton& button) {
  const auto pool = semicircleComponentItemPoolDict.find(name);
  if (button.root && pool != semicircleComponentItemPoolDict.end()) pool->second.Return(button.root);
}

}  // namespace

namespace PoolMgr_SemicircleComponentItem {

// Returns an empty handle when the type has no row in kNames or its template can't be loaded, so
// callers must check.
Handle<SemicircleComponentItem> GetSemicircleComponentItem(SemicircleComponentType type) {
  const std::string name = TemplateName(type);
  if (name.empty()) return {};
  auto pool = semicircleComponentItemPoolDict.find(name);
  // A pool whose holder went with its scene is made again.
  if (pool == semicircleComponentItemPoolDict.end() || !pool->second.Parent()) {
    const Handle<Node> original = ResMgr::Load<Node>(name);
    if (!original) return {};
    // try_emplace leaves an existing key alone, so the dead pool has to be erased first. Loading
    // comes before that, so a failed load changes nothing.
    semicircleComponentItemPoolDict.erase(name);
    pool = semicircleComponentItemPoolDict.try_emplace(name, original, PoolMgr::PoolRoot()).first;
  }
  const Loan<Node> root = pool->second.Lend();
  const Handle<SemicircleComponentItem> item = root->GetComponentInChildren<SemicircleComponentItem>(Inactive::Include);
  std::vector<LentButton>& live = semicircleComponentItemDic[name];
  // Forgets copies that were destroyed while on loan; otherwise the list would keep growing.
  std::erase_if(live, [](const LentButton& button) { return !button.root; });
  live.push_back({root, item});
  return item;
}

// Does nothing for a button that isn't on loan, so returning the same one twice is harmless.
void RecycleOneSemicircleComponentItem(SemicircleComponentType type,
                                       const Handle<SemicircleComponentItem>& semicircleComponentItem) {
  const auto live = semicircleComponentItemDic.find(TemplateName(type));
  if (live == semicircleComponentItemDic.end() || !semicircleComponentItem) return;
  const auto button = std::ranges::find_if(
      live->second, [&](const LentButton& lent) { return lent.root && lent.item == semicircleComponentItem; });
  if (button == live->second.end()) return;
  // Copied before the erase, which ends the life of the element that the iterator points to.
  const LentButton returned = *button;
  live->second.erase(button);
  GiveBack(live->first, returned);
}

void RecycleAllSemicircleComponentItem() {
  // The map is emptied before the first button goes back, so the loop walks a list that nothing
  // else can change.
  for (const auto& [name, live] : std::exchange(semicircleComponentItemDic, {})) {
    for (const LentButton& button : live) GiveBack(name, button);
  }
}

}  // namespace PoolMgr_SemicircleComponentItem

/// Every entry's item is taken once, with the fan.
void SemicircleComponent::OnAwake() {
  constexpr float kItemRestHeight = 3.22f;
  CameraChangeIconScaleMgr::AddTransform(GetNode());
  for (const auto& [type, name] : kNames) {
    const Handle<SemicircleComponentItem> item = PoolMgr_SemicircleComponentItem::GetSemicircleComponentItem(type);
    if (!item) continue;
    Node& node = *ButtonRoot(item);
    // The root is moved, not the button itself, to keep the button on its own canvas.
    node.SetParent(GetNode());
    node.SetLocalPosition({0, kItemRestHeight, 0});
    node.SetActive(false);
    // This link lasts as long as the fan does. Init and Reset clear only the fan's own listeners.
    item->Event_OnButtonClick.Add(this, [this](SemicircleComponentType chosen, const Loan<MapObject>& object) {
      Event_OnButtonClick.Raise(chosen, object);
    });
    semicircleComponentDic_[type] = item;
  }
}

SemicircleComponent& SemicircleComponent::Init(Loan<MapObject> mapObject,
                                               const std::vector<SemicircleComponentType>& entries) {
  // Drops the listeners of the last object, so callers must subscribe after Init; the returned
  // reference lets them do it in one go.
  Event_OnButtonClick.Clear();
  // The parent comes first, because the position and scale below are local to it.
  GetNode().SetParent(mapObject->GetNode());
  GetNode().SetLocalPosition({0, HeightOver(mapObject->Data()->Area()), kDepth});
  GetNode().SetLocalScale(1);
  OpenOn(mapObject);

  SemicircleComponentType shown = Null;
  // Joins the entries into one set of flags, so that the loop below can also switch off buttons
  // left from the last menu.
  for (const SemicircleComponentType entry : entries) shown = shown | entry;
  for (const auto& [type, item] : semicircleComponentDic_) {
    const Handle<Node> node = item->GetNode().Parent();
    node->SetActive(Includes(shown, type));
    if (Includes(shown, type)) item->Init(type, mapObject, true);
  }
  const int count = static_cast<int>(entries.size());
  for (int index = 0; index < count; ++index) {
    // at() throws for an entry without a button, so callers may pass only entries that have a row
    // in kNames and a template that loads.
    const Handle<Node> node = semicircleComponentDic_.at(entries[index])->GetNode().Parent();
    // A slide still running from the last opening would pull the button away from the start
    // position set next.
    Tweens::Kill(node);
    node->SetLocalPosition({0, kItemHeight, 0});
    node->SetLocalRotation(Vec3(0));
    // Up to five entries slide out from the middle; with six or more they stay at x 0.
    if (count <= kMostFannedEntries) Tweens::LocalMoveX(node, SlotOf(index, count), kSlideSeconds);
  }
  return *this;
}

void SemicircleComponent::Reset() {
  Event_OnButtonClick.Clear();
  Release();
}

// Ignored while the repair lesson runs, so the player can't close the menu then. Otherwise
// listeners get Null with the object that Release hands back, and the fan has already let go of it
// when they run. Recycling comes last, after the listeners are done.
void SemicircleComponent::Dismiss() {
  if (NoviceGuideSystem::IsRunning(NoviceGuideSection::RepairTower)) return;
  Event_OnButtonClick.Raise(Null, Release());
  PoolMgr_SemicircleComponent.RecycleOne(this);
}
