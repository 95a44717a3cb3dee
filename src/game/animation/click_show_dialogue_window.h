// Explains a widget in a speech bubble when it is tapped.
#pragma once

#include "engine/scene/attributes.h"

/// In a layout: `script="ClickShowDialogueWindow" type="213000012" offsetPosition="0 0.3"`.
class ClickShowDialogueWindow : public Component {
 public:
  /// The values are text ids.
  enum class ShowType {
    BloodVolume = 213000012,
    DamagePersecond = 213000013,
    ResourceoutputSpeed = 213000014,
    CurrentCapacity = 213000015,
    ElfPower = 203000011,
    LifeValue = 203000012,
    UpperOfStrength = 203000013,
    MonsterDamagePersecond = 203000014,
    ExplosionDamage = 203000027,
    NumberOfsplits = 203000028,
  };

  ShowType type = ShowType::BloodVolume;
  Vec3 offsetPosition{0};

 private:
  void OnStart() override;

  BINDINGS(ClickShowDialogueWindow, type, offsetPosition)
};
