#include "game/hud/menu/semicircle_component.h"

#include "engine/layout/templates.h"
#include "engine/tween/tween.h"
#include "game/effects/camera_change_icon_scale_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_system.h"

REGISTER_COMPONENT(SemicircleComponent)

namespace {

using enum SemicircleComponentType;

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

float HeightOver(Point area) {
  if (area == Point::kOne) return -0.4f;
  return area.x == 2 || area.y == 2 ? 0.15f : 0.92f;
}

/// Two entries run from left to right, and more from right to left.
float SlotOf(int index, int count) {
  if (count > kMostFannedEntries) return 0;
  const float fromMiddle = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kSpacing;
  return count == 2 ? fromMiddle : -fromMiddle;
}

}  // namespace

/// Every entry's item is made once, with the fan.
void SemicircleComponent::OnAwake() {
  constexpr float kItemRestHeight = 3.22f;
  CameraChangeIconScaleMgr::AddTransform(GetNode());
  for (const auto& [type, name] : kNames) {
    const Handle<Node> node = Templates::Instantiate("SemicircleComponentItem_" + name, GetNode());
    node->SetLocalPosition({0, kItemRestHeight, 0});
    node->SetActive(false);
    const Handle<SemicircleComponentItem> item =
        node->GetComponentInChildren<SemicircleComponentItem>(Inactive::Include);
    item->Event_OnButtonClick.Add(this, [this](SemicircleComponentType chosen, const Loan<MapObject>& object) {
      Event_OnButtonClick.Raise(chosen, object);
    });
    semicircleComponentDic_[type] = item;
  }
}

SemicircleComponent& SemicircleComponent::Init(Loan<MapObject> mapObject,
                                               const std::vector<SemicircleComponentType>& entries) {
  Event_OnButtonClick.Clear();
  GetNode().SetParent(mapObject->GetNode());
  GetNode().SetLocalPosition({0, HeightOver(mapObject->Data()->Area()), kDepth});
  GetNode().SetLocalScale(1);
  OpenOn(mapObject);

  SemicircleComponentType shown = Null;
  for (const SemicircleComponentType entry : entries) shown = shown | entry;
  for (const auto& [type, item] : semicircleComponentDic_) {
    const Handle<Node> node = item->GetNode().Parent();
    node->SetActive(Includes(shown, type));
    if (Includes(shown, type)) item->Init(type, mapObject, true);
  }
  const int count = static_cast<int>(entries.size());
  for (int index = 0; index < count; ++index) {
    const Handle<Node> node = semicircleComponentDic_.at(entries[index])->GetNode().Parent();
    Tweens::Kill(node);
    node->SetLocalPosition({0, kItemHeight, 0});
    node->SetLocalRotation(Vec3(0));
    if (count <= kMostFannedEntries) Tweens::LocalMoveX(node, SlotOf(index, count), kSlideSeconds);
  }
  return *this;
}

void SemicircleComponent::Reset() {
  Event_OnButtonClick.Clear();
  Release();
}

void SemicircleComponent::Dismiss() {
  if (NoviceGuideSystem::IsRunning(NoviceGuideSection::RepairTower)) return;
  Event_OnButtonClick.Raise(Null, Release());
  PoolMgr_SemicircleComponent.RecycleOne(this);
}
