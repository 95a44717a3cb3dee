/*
 * Writes two integers as "x:y", so 3 and 7 read "3:7", in white.
 */
#include "game/map/model/map_object_flag.h"

#include "base/format.h"

REGISTER_COMPONENT(MapObjectFlag);

void MapObjectFlag::SetText(int x, int y) {
  text->SetText(Format("{0}:{1}", x, y));
  text->SetColor(Colors::kWhite);
}
