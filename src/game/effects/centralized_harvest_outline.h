// The mark under an object that all creatures have been sent to harvest, with the time that the order still holds.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "resources/view_pool.h"

class MapObject;
class SpriteSlider;

class CentralizedHarvestOutline : public Component {
 public:
  /// Attaches itself to the object. `timer` is that of the order.
  void Refresh(Handle<MapObject> mapObject, int timer);

 private:
  Handle<SpriteRenderer> outline;
  Loan<SpriteSlider> progressBar_;
  BINDINGS(CentralizedHarvestOutline, outline)
};

inline ViewPool<CentralizedHarvestOutline> centrallyHarvestOutlinePool{"CentralizedHarvestOutline"};
