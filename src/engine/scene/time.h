// The frame's time, in seconds. Scaled time stands still at time scale 0.
#pragma once

namespace Time {

inline constexpr float kFixedDelta = 0.02f;

/// Since the previous frame; during a fixed update, the fixed step.
float Delta();
float UnscaledDelta();
/// Since the first frame.
double Now();
double UnscaledNow();
int FrameCount();

float Scale();
void SetScale(float scale);

}  // namespace Time
