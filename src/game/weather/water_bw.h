// The waves around the base camp.
#pragma once

namespace WaterBW {

void CreateBW();
void RecycleBW();

}  // namespace WaterBW
