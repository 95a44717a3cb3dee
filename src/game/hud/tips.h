// Short messages to the player, none of which waits for an answer. All take finished text.
#pragma once

#include <string>

#include "base/geometry.h"
#include "base/handle.h"

class MapObject;
class Node;

namespace AnimMgr {

/// A toast over all screens. It sends the one before it away.
void ShowThirdLevelTip(const std::string& text);
/// A toast just below a world position of a screen, drawn among that screen's widgets just before `coveredBy`: the
/// widget, and the windows that open over the screen, hide it as they hide the rest of the screen.
void ShowThirdLevelTip(const std::string& text, Vec3 position, Node& coveredBy);
/// Takes back every toast at once.
void TakeBackToasts();
/// A banner that stays for five seconds.
void ShowSecondLevelTip(const std::string& text);
/// Text that rises from an object: large and yellow, or small and red.
void ShowFirstLevelTipFromMap(Handle<MapObject> mapObject, const std::string& content);
void ShowChapterGoldLimitTip(Handle<MapObject> mapObject, const std::string& content);
/// A panel that slides in at the top of the screen.
void ShowTopTip(const std::string& text);
/// In the companion's speech bubble, if the base camp's HUD exists. A line with its OK button waits until the HUD is
/// made and its first lesson is done (`ShowHeldVuziTip`), and takes the place of any line; one without is lost when
/// there is no HUD, and waits behind a line that stands for its OK until that is tapped.
void ShowVuziTip(const std::string& text, bool withButton);
/// The last line with its OK button that waited for the HUD, if any, and it no longer waits.
void ShowHeldVuziTip();
/// The line without a button that waited behind one with its OK, once no such line stands.
void ShowWaitingVuziTip();
/// Takes back the lines without a button, shown or waiting; a line that stands for its OK stays.
void TakeBackVuziTip();
/// Takes back the star show that runs, so that a new one replaces it.
void CheckLevelUpTip();
/// The star show, in place of one that is still running.
void ShowLevelUpTip(int oldLevel, int nowLevel);

/// Takes away every toast, banner, rising text and star show.
void ClearAnimMgr_KP();

}  // namespace AnimMgr
