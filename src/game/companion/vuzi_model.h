// The companion.
#pragma once

namespace VuziModel {

inline constexpr int VUZIID = 601901;

/// The current visit may still roll for the gift.
inline bool CanGetAp = false;

void CheckVisitOtherGetAP();

/// The name in the own companion's record.
std::string SelfVuziName();

}  // namespace VuziModel
