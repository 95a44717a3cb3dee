/*
 * Turns on the patch matching the footprint; an unlisted size hides all three.
 */
#include "game/effects/tower_out_line.h"

REGISTER_COMPONENT(TowerOutLine)

void TowerOutLine::Init(int size) {
  outLine2x2->SetActive(size == 2);
  outLine3x3->SetActive(size == 3);
  outLine4x4->SetActive(size == 8);
}
