// What the screens and widgets of the heads-up display all need.
#pragma once

#include "base/handle.h"
#include "l10n/l10_mgr.h"
#include "tables/game_constants.h"

class Image;

namespace Hud {

inline constexpr TextId kOpensAtLevelText{201000018};

int PlayerLevel();
bool HasLevel(GameConst gate);
/// As `HasLevel`, and tells the player which level is missing.
bool RequireLevel(GameConst gate);
void Toast(TextId text);
void Toast(TextId text, const FormatArg& argument);
/// An analytics event whose value is the player's level.
void ReportWithLevel(int event);

/// From 0 to 1; `ofNothing` for a whole of 0.
float Share(double part, double whole, float ofNothing = 1);
/// Empty unless the timer is open.
std::optional<float> RemainingSeconds(int timer);
/// The "new" marker, in the current language.
void ShowNewMarker(Image& marker, bool shown);
/// A sprite of the atlas "BaseCamp", at its own size.
void ShowCampSprite(Image& image, std::string_view name);

}  // namespace Hud
