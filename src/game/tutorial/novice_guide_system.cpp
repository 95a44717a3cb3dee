/*
 * Keeps the tutorial's steps and sections in two ordered maps that share the same step objects,
 * and moves sections from locked through running to completed. Finishing a step hides its overlay,
 * raises its event, and then either ends the section or follows the row's links to another step or
 * section. Progress and display are separate: Restore and Correct change states without showing
 * anything, while the show, hide, close and destroy calls leave progress alone. Events are raised
 * after the state they announce has been set, so handlers can query it. Steps must be added before
 * progress is restored, and Correct comes after Restore.
 */
#include "game/tutorial/novice_guide_system.h"

#include "base/debug.h"
#include "base/ordered_map.h"
#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene.h"
#include "game/tutorial/overlays/novice_guide_ui.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"

NoviceGuideSingleData::NoviceGuideSingleData(int id, Ref<const TutorialTableData> row)
    : id(id),
      row(row),
      completeType(row->nextStepUnlockType),
      completeCondition(row->nextStepUnlockCondition),
      nextSection(row->nextSectionId),
      uiAttackTo(row->uiAttachTo) {}

namespace NoviceGuideSystem {
namespace {

using enum NoviceGuideState;
using Guide = Ref<NoviceGuideSingleData>;
using Section = Ref<NoviceGuideSectionData>;

constexpr int kOver = NoviceGuideSectionData::kOver;

OrderedMap<int, Guide> guideDic;
OrderedMap<int, Section> sectionDic;

/// A path is "Screen/widget", however deep the widget lies. The screen may well be closed.
Handle<Node> FindOnScreen(const std::string& path) {
  // For "Shop/list/buy" the screen is "Shop" and the rest is "list/buy". Without a slash, find
  // gives npos and npos + 1 wraps to 0, so the whole path serves as both screen and widget name.
  const std::size_t slash = path.find('/');
  const Handle<Node> screen = Scene::Find(path.substr(0, slash));
  const Handle<Node> node = screen ? screen->FindDescendant(path.substr(slash + 1)) : nullptr;
  if (!node) Debug::LogWarning("The tutorial finds nothing at " + path);
  return node;
}

// If the parent or the layout is not found, the overlay stays empty and the next ShowUI tries
// again.
void CreateOverlay(NoviceGuideSingleData& guide) {
  const Handle<Node> parent = guide.uiAttackTo.empty() ? UICanvas : FindOnScreen(guide.uiAttackTo);
  const Handle<Node> layout = parent ? ResMgr::Load(guide.row->uiName) : nullptr;
  if (!layout) return;
  guide.overlay = layout->Clone(parent);
  // The clone takes over its parent's layer, as it may hang under a screen instead of the overlay
  // canvas.
  guide.overlay->SetLayerRecursively(parent->Layer());
  guide.overlay->GetComponent<RectTransform>()->FillParent();
  for (const auto& piece : guide.overlay->GetComponentsInChildren<NoviceGuideUI>()) piece->Show(guide.id);
}

void Hook(NoviceGuideSingleData& guide) {
  // A step that is shown again while still hooked must not get a second component on the same
  // button.
  if (guide.completeType != CompleteType_3 || guide.specifiedButton) return;
  // The button's screen may be closed at this moment. The step then stays unhooked until it is
  // shown again.
  const Handle<Node> node = FindOnScreen(guide.completeCondition);
  if (!node || !node->GetComponent<Button>()) return;
  guide.specifiedButton = node->GetComponent<Button>();
  node->AddComponent<NoviceGuideComponent_Button>()->AddEvent(guide.row->section, guide.id);
}

void Unhook(NoviceGuideSingleData& guide) {
  // Emptying the field first makes a second call harmless and lets Hook attach again at the next
  // show.
  const auto button = std::exchange(guide.specifiedButton, nullptr);
  if (!button) return;
  const auto hook = button->GetComponent<NoviceGuideComponent_Button>();
  if (!hook) return;
  hook->RemoveEvent();
  hook->DestroyComponent();
}

void ShowUI(NoviceGuideSingleData& guide) {
  if (guide.overlay) {
    guide.overlay->SetActive(true);
  } else if (!guide.row->uiName.empty()) {
    CreateOverlay(guide);
  }
  Hook(guide);
}

void HideUI(NoviceGuideSingleData& guide) {
  Unhook(guide);
  if (!guide.overlay) return;
  const auto pieces = guide.overlay->GetComponentsInChildren<NoviceGuideUI>();
  // Moved off the screen it was attached to, so that closing that screen does not take the overlay
  // with it.
  guide.overlay->SetParent(UICanvas);
  for (const auto& piece : pieces) piece->Hide();
}

// Expects an id that is in guideDic. The section's state is left as it is, so starting a section
// takes UnlockTheSpecifiedSection as well.
void UnlockTheSpecifiedGuide(int id) {
  const Guide guide = guideDic.at(id);
  const int section = guide->row->section;
  Debug::LogFormat("解锁引导区间：{0}中的{1}引导", section, id);
  // Set before the event, because handlers send the current step to the server and the story
  // compares it.
  sectionDic.at(section)->currentIndex = id;
  ShowUI(*guide);
  Event_OnGuideUnlocked.Raise(section, id);
}

// Changes data only: callers raise the events and deal with overlays themselves.
void MarkCompleted(NoviceGuideSectionData& section) {
  section.state = Completed;
  section.currentIndex = kOver;
  for (const Guide& guide : section.guideList) guide->state = Completed;
}

void MarkCurrent(NoviceGuideSectionData& section, int step) {
  section.state = Unlocked;
  section.currentIndex = step;
  for (const Guide& guide : section.guideList) {
    // Compares ids, so steps must have ascending ids within their section. With step 10020
    // current, 10010 becomes completed, 10020 unlocked and 10030 locked.
    guide->state = guide->id < step ? Completed : guide->id == step ? Unlocked : Locked;
  }
}

void FinishTheSpecifiedSection(int section) {
  Debug::LogFormat("完成引导区间：{0}", section);
  MarkCompleted(*sectionDic.at(section));
  Event_OnSectionFinished.Raise(section);
  // The one place that raises Event_OnAllNoviceGuideCompleted, after the handlers of the section's
  // own event have run.
  if (std::ranges::all_of(sectionDic.Keys(), IsCompleted)) Event_OnAllNoviceGuideCompleted.Raise();
}

void UnlockTheSpecifiedSection(NoviceGuideSectionData& section) {
  Debug::LogFormat("解锁引导区间：{0}", section.section);
  section.state = Unlocked;
}

/// Its section goes on to the next step only with `triggerNext`.
void FinishTheSpecifiedGuide(int id, bool triggerNext) {
  // Empty when the section has no current step: CurrentStep gives 0 before the first step and -1
  // after the last, and neither is expected as a step id.
  const Guide guide = GetGuide(id);
  if (!guide) return Debug::LogWarningFormat("The tutorial has no step {0} to complete", id);
  const TutorialTableData& row = *guide->row;
  const int section = row.section;
  guide->state = Completed;
  Debug::LogFormat("完成引导区间：{0}中的{1}引导", section, row.id);
  HideUI(*guide);
  Event_OnGuideFinished.Raise(section, row.id);
  // Ends the section even without `triggerNext`; that flag governs just the links below.
  if (row.nextStepId == kOver) FinishTheSpecifiedSection(section);
  if (!triggerNext) return;
  // A nextStepId of 0 starts nothing, so the finished step remains the section's current one until
  // code unlocks another.
  if (row.nextStepId > 0) UnlockTheSpecifiedGuide(row.nextStepId);
  if (guide->nextSection == 0) return;
  // The linked section starts from its first step whatever its state, even if it was completed
  // before.
  if (const Section next = sectionDic.ValueOr(guide->nextSection)) {
    UnlockTheSpecifiedSection(*next);
    UnlockTheSpecifiedGuide(next->StartIndex());
  } else {
    Debug::LogFormat("解锁引导区间时不存在此引导区间:{0}", guide->nextSection);
  }
}

}  // namespace

void AddGuide(Ref<const TutorialTableData> row) {
  const Guide guide = MakeRef<NoviceGuideSingleData>(row->id, row);
  if (!guideDic.Add(row->id, guide)) return Debug::LogErrorFormat("The tutorial has step {0} already", row->id);
  Section& section = sectionDic[row->section];
  // Created as locked, unlike the struct's default of completed. A step is appended right away, so
  // a section in sectionDic is not empty and StartIndex has a first element: the row that was
  // added first.
  if (!section) section = MakeRef<NoviceGuideSectionData>(row->section, Locked);
  section->guideList.push_back(guide);
}

std::vector<Section> Sections() { return sectionDic.Values(); }

Section GetSection(int section) {
  return section > 0 ? sectionDic.ValueOr(section) : MakeRef<NoviceGuideSectionData>();
}

Guide GetGuide(int guide) { return guideDic.ValueOr(guide); }

NoviceGuideState StateOf(int section) {
  const Section data = GetSection(section);
  return data ? data->state : Completed;
}

int CurrentStep(int section) {
  const Section data = GetSection(section);
  return data ? data->currentIndex : kOver;
}

void UnlockTheSection(int section) {
  const Section data = sectionDic.ValueOr(section);
  if (!data) return Debug::LogFormat("解锁引导区间时不存在此引导区间:{0}", section);
  UnlockTheSpecifiedSection(*data);
  UnlockTheSpecifiedGuide(data->StartIndex());
}

// Ends the section from outside, even a locked one: no step events are raised and the steps' links
// are not followed. Overlays are switched off at once but kept.
void FinishTheSection(int section) {
  const Section data = sectionDic.ValueOr(section);
  if (!data) return Debug::LogFormat("完成引导区间时不存在此引导区间:{0}", section);
  MarkCompleted(*data);
  for (const Guide& guide : data->guideList) {
    Unhook(*guide);
    if (guide->overlay) guide->overlay->SetActive(false);
  }
  Event_OnSectionFinished.Raise(section);
}

void UnlockTheGuide(int guide) {
  if (!guideDic.contains(guide)) return Debug::LogErrorFormat("强制解锁未知引导：{0}", guide);
  UnlockTheSpecifiedGuide(guide);
}

void FinishTheGuide(int guide) {
  if (!guideDic.contains(guide)) return Debug::LogErrorFormat("强制完成未知引导：{0}", guide);
  // The given step merely selects the section. If that section is already at 10020,
  // FinishTheGuide(10010) completes 10020.
  FinishTheSpecifiedGuide(CurrentStep(guideDic.at(guide)->row->section), false);
}

void Forward(int section) {
  if (!sectionDic.contains(section)) return Debug::LogErrorFormat("引导前进一步时不存在此引导区间:{0}", section);
  Debug::LogFormat("当前引导区间：{0}前进一步", section);
  FinishTheSpecifiedGuide(CurrentStep(section), true);
}

std::vector<Rect> ShownWords() {
  // The bubble and arrow of a hint, the bubble of a dialog or of a note, and the words under a mask.
  constexpr const char* kWords[] = {"hintBubble", "arrow", "dialog", "background", "describe"};
  std::vector<Rect> words;
  for (const Guide& guide : guideDic.Values()) {
    if (!guide->overlay || !guide->overlay->ActiveInHierarchy()) continue;
    for (const char* name : kWords) {
      const Handle<Node> part = guide->overlay->FindDescendant(name);
      const Handle<RectTransform> rect =
          part && part->ActiveInHierarchy() ? part->GetComponent<RectTransform>() : nullptr;
      if (rect) words.push_back(rect->ScreenRect());
    }
  }
  return words;
}

void ShowTheGuide(int guide) {
  Debug::LogFormat("展示指定引导：{0}", guide);
  if (const Guide data = GetGuide(guide)) ShowUI(*data);
}

void HideTheGuide(int guide) {
  Debug::LogFormat("隐藏指定引导：{0}", guide);
  if (const Guide data = GetGuide(guide)) HideUI(*data);
}

void CloseTheGuide(int guide) {
  const Guide data = GetGuide(guide);
  if (!data) return;
  // Precedes the overlay test because a step without an overlay can still have a hooked button.
  Unhook(*data);
  if (!data->overlay) return;
  data->overlay->SetParent(UICanvas);
  data->overlay->SetActive(false);
  // The overlay has just been made inactive, so the search has to include inactive pieces.
  for (const auto& piece : data->overlay->GetComponentsInChildren<NoviceGuideUI>(Inactive::Include)) piece->Close();
}

void DestroyTheGuide(int guide) {
  const Guide data = GetGuide(guide);
  if (!data || !data->overlay) return;
  CloseTheGuide(guide);
  // Emptying the handle makes the next ShowUI build a new overlay.
  std::exchange(data->overlay, nullptr)->Destroy();
}

void Skip() {
  for (const Section& section : Sections()) MarkCompleted(*section);
  std::ranges::for_each(guideDic.Keys(), CloseTheGuide);
  Event_OnSkipTheNoviceGuide.Raise();
}

void Clear() {
  for (const Guide& guide : guideDic.Values()) {
    // DestroyTheGuide returns early for a step without an overlay, so its button has to be
    // released here.
    Unhook(*guide);
    DestroyTheGuide(guide->id);
  }
  guideDic.clear();
  sectionDic.clear();
}

void Restore(int section, int progress) {
  const Section data = sectionDic.ValueOr(section);
  // A progress of 0 means the section was not started, and it stays locked.
  if (!data || progress == 0) return;
  if (progress == kOver) return MarkCompleted(*data);
  // The table may have lost the step since it was stored.
  const Guide guide = GetGuide(progress);
  MarkCurrent(*data, guide && guide->row->section == section ? progress : data->StartIndex());
}

void Correct() {
  for (const Section& section : Sections()) {
    if (section->state != Unlocked) continue;
    // Each row names the step at which its section resumes. If the row of 10070 gave 10000, a
    // section stored at 10070 would begin again at 10000. Restore has made sure that the current
    // index is an existing step.
    const int resumeAt = guideDic.at(section->currentIndex)->row->correctId;
    resumeAt == kOver ? MarkCompleted(*section) : MarkCurrent(*section, resumeAt);
  }
}

}  // namespace NoviceGuideSystem
