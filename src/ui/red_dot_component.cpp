/*
 * Shows counts on badges and adds up those of slaves on their master. A count from an event
 * reaches EventRedPointChangeHanlder; an ordinary badge shows it and raises
 * Event_SlaveCountChange, upon which its master sums again. Masters and slaves find each other
 * through two maps shared by all badges, so a master has to be registered before its slaves.
 * Counters given to RegisterMultiEvent are a separate source that goes straight to Show.
 */
#include "ui/red_dot_component.h"

#include "base/debug.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"

REGISTER_COMPONENT(RedDotComponent)

namespace {

/// A master badge and its slaves by the master's name.
std::map<std::string, Handle<RedDotComponent>> masterDict;
std::map<std::string, std::vector<Handle<RedDotComponent>>> slaveDict;

/// Empty unless a living master has that name.
Handle<RedDotComponent> FindMaster(const std::string& masterName) {
  const auto found = masterDict.find(masterName);
  return found != masterDict.end() ? found->second : nullptr;
}

}  // namespace

void RedDotComponent::EventRedPointChangeHanlder(int count) {
  // A count of 0 is a count too: a master that kept a hidden slave's last count would go on showing what was read.
  if (FindMaster(masterName_)) {
    eventCount_ = count;
    return EventSlaveCountChangeHandler();
  }
  Show(count);
  Event_SlaveCountChange.Raise();
}

void RedDotComponent::RegisterEvent(int count, Event<int>& action) {
  action.Add(this, &RedDotComponent::EventRedPointChangeHanlder);
  // Hidden first, so that a first count other than 0 counts as an appearance and pops in.
  SetActive(false);
  EventRedPointChangeHanlder(count);
}

void RedDotComponent::RegisterMaster(const std::string& masterName) {
  masterName_ = masterName;
  if (FindMaster(masterName)) return Debug::LogErrorFormat("{0}已经是 master 不需要再次注册", GetNode().Path());
  // Both entries must exist before the count of 0 is handled, because the handler looks the master
  // up. The fresh list also drops the slaves of an earlier master of that name.
  masterDict[masterName] = this;
  slaveDict[masterName] = {};
  EventRedPointChangeHanlder(0);
}

void RedDotComponent::RegisterMaster(const std::string& masterName, int count, Event<int>& action) {
  RegisterMaster(masterName);
  RegisterEvent(count, action);
}

void RedDotComponent::RegisterSlave(const std::string& masterName, int count, Event<int>& action) {
  if (const Handle<RedDotComponent> master = FindMaster(masterName)) {
    slaveDict[masterName].emplace_back(this);
    // Subscribed before RegisterEvent, whose first count then already reaches the master. Without
    // a master the badge still works on its own.
    Event_SlaveCountChange.Add(master, &RedDotComponent::EventSlaveCountChangeHandler);
  } else {
    Debug::LogError("master " + masterName + " 不存在 , 请确认代码!");
  }
  RegisterEvent(count, action);
}

void RedDotComponent::EventSlaveCountChangeHandler() {
  int sum = eventCount_;
  // Adds what each slave shows; one that no longer exists adds 0. An own count of 2 with slaves at
  // 3 and 1 shows 6. The master does not raise its own change event here, so sums do not travel
  // further up.
  for (const Handle<RedDotComponent>& slave : slaveDict[masterName_]) sum += slave ? slave->showCount_ : 0;
  Show(sum);
}

void RedDotComponent::RegisterMultiEvent(std::shared_ptr<Counters> dict) {
  // Must not be null, as the sum is taken at once. A caller that changes the counters directly has
  // to call MultiEventShowText itself.
  multiEventDict_ = std::move(dict);
  MultiEventShowText();
}

void RedDotComponent::MultiEventHandler(const std::string& name, int count) {
  const auto counter = multiEventDict_->find(name);
  // Only names already among the counters are accepted; an unknown one is logged and not added.
  if (counter == multiEventDict_->end()) return Debug::LogError("致命错误：RedDotComponent 被添加了一个未知事件");
  counter->second = count;
  MultiEventShowText();
}

void RedDotComponent::MultiEventShowText() {
  int sum = 0;
  for (const auto& [name, count] : *multiEventDict_) sum += count;
  Show(sum);
}

void RedDotComponent::Show(int count) {
  showCount_ = count;
  if (CheckRedDotShow(count)) tipCountText->SetText(std::to_string(count));
}

bool RedDotComponent::CheckRedDotShow(int count) {
  // Read before SetActive changes the state. A badge that is already visible only gets its new
  // text, without another pop.
  const bool appears = count != 0 && !ActiveSelf();
  SetActive(count != 0);
  if (appears && !pop_) PlayShowAnimation();
  return count != 0;
}

void RedDotComponent::PlayShowAnimation() {
  constexpr float kGrowSeconds = 0.16f;
  Node& dot = tipBgImage->GetNode();
  // Starts invisible, then grows to 1.2, shrinks to 0.8 and settles at 1, while image and text
  // fade in to white.
  dot.SetLocalScale(0);
  tipBgImage->SetColor(ComUtil::ColorA);
  tipCountText->SetColor(ComUtil::ColorA);
  pop_ = Sequence()
             .Append(Tweens::LocalRotate(dot, {0, 0, -30}, 0.1f))
             .Join(Tweens::Scale(dot, 1.2f, kGrowSeconds))
             .Join(Tweens::Tint(tipBgImage, Colors::kWhite, kGrowSeconds))
             .Join(Tweens::Tint(tipCountText, Colors::kWhite, kGrowSeconds))
             .Append(Tweens::LocalRotate(dot, Vec3(1), 0.1f))
             .Append(Tweens::Scale(dot, 0.8f, 0.12f))
             .Append(Tweens::Scale(dot, 1.f, 0.1f));
}
