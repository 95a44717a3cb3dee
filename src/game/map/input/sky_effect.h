// The sky over the defence map: two layers of clouds that drift, and that follow a share of every pan.
#pragma once

namespace SkyEffect {

void Init();
/// Scatters the clouds over the camera's range.
void CreateCloudAndMove();
/// Once a frame.
void Drift();

}  // namespace SkyEffect
