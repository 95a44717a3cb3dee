/*
 * Switches a two-state control and keeps a group to one choice: Set decides whether a change is
 * allowed and turns the previous toggle off, while Change stores, shows and reports it without
 * asking the group.
 */
#include "engine/canvas/toggle.h"

#include "engine/scene/attributes.h"

REGISTER_COMPONENT(Toggle)
REGISTER_COMPONENT(ToggleGroup)

void Toggle::ReadAttributes(Attributes& attributes) {
  Control::ReadAttributes(attributes);
  attributes.Read("isOn", isOn_);
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  // Setting the present state again raises nothing.
  if (on == isOn_) return;
  if (const Handle<ToggleGroup> group = GetNode().GetComponentInParent<ToggleGroup>()) {
    if (!on && !group->allowSwitchOff) return;
    if (const Handle<Toggle> other = group->Active(); other && on) {
      isOn_ = true;  // the other's listeners find the group in its new state
      // Change and not Set, which would refuse to turn off the group's active toggle while
      // allowSwitchOff is false.
      other->Change(false, notify);
    }
  }
  Change(on, notify);
}

void Toggle::Change(bool on, bool notify) {
  isOn_ = on;
  ShowState();
  if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowState() {
  if (const Handle<Node> mark = GetNode().Find("on")) mark->SetActive(isOn_);
  if (const Handle<Node> mark = GetNode().Find("off")) mark->SetActive(!isOn_);
}

void ToggleGroup::ReadAttributes(Attributes& attributes) { attributes.Read("allowSwitchOff", allowSwitchOff); }

std::vector<Handle<Toggle>> ToggleGroup::Toggles() const {
  std::vector<Handle<Toggle>> toggles = GetNode().GetComponentsInChildren<Toggle>(Inactive::Include);
  std::erase_if(toggles, [this](const Handle<Toggle>& toggle) {
    // Toggles below a nested group belong to that one, the nearest above them, and are left out
    // here.
    return toggle->GetNode().GetComponentInParent<ToggleGroup>().Get() != this;
  });
  return toggles;
}

Handle<Toggle> ToggleGroup::Active() const {
  for (const Handle<Toggle>& toggle : Toggles()) {
    if (toggle->IsOn()) return toggle;
  }
  return {};
}
