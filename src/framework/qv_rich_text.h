// Shows the time stamps in a label's text as dates.
#pragma once

#include "engine/scene/component.h"

/// Stands on a label's node. "<timestamp>UNIX SECONDS</timestamp>" becomes the device's local date and time; a tag
/// without a number shows nothing.
class QVRichText : public Component {
  void OnEnable() override;
  void OnDisable() override;
  void ReplaceTags();
};
