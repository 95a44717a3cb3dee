// The red badge with a count, which pops in and is hidden at 0: the template `RedDot`.
#pragma once

#include <map>
#include <memory>

#include "engine/tween/tween.h"
#include "ui/bindable_view.h"

class RedDotComponent : public BindableView {
 public:
  using Counters = std::map<std::string, int>;

  /// The count handler, which the count events of `RegisterEvent` call.
  void EventRedPointChangeHanlder(int count);
  void ShowRedDotText(int count) { EventRedPointChangeHanlder(count); }
  /// Shows `count` now, and then what the event brings for as long as the badge exists.
  void RegisterEvent(int count, Event<int>& action);

  /// A master shows its own count plus those of its slaves. A name has one master.
  void RegisterMaster(const std::string& masterName);
  void RegisterMaster(const std::string& masterName, int count, Event<int>& action);
  void RegisterSlave(const std::string& masterName, int count, Event<int>& action);

  /// Shows the sum of the counters, which stay shared with the caller.
  void RegisterMultiEvent(std::shared_ptr<Counters> dict);
  void MultiEventHandler(const std::string& name, int count);
  void MultiEventShowText();

  /// 0 while the badge is hidden.
  int ShowCount() const { return showCount_; }

  Handle<Label> tipCountText;
  Handle<Image> tipBgImage;

 private:
  bool CheckRedDotShow(int count);
  void PlayShowAnimation();
  void Show(int count);
  void EventSlaveCountChangeHandler();

  Event<> Event_SlaveCountChange;
  std::string masterName_ = "default";
  std::shared_ptr<Counters> multiEventDict_ = std::make_shared<Counters>();
  int showCount_ = 0;
  int eventCount_ = 0;
  Tween pop_;

  BINDINGS(RedDotComponent, tipCountText, tipBgImage)
};
