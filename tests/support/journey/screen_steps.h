// What a journey reads from the screen and types into it.
#pragma once

#include <string>

#include "game/map/model/map_fwd.h"
#include "support/player.h"

/// Whether any shown label holds the text.
bool IsShown(std::string_view text);
/// Switches the texts on show to the language of that `Language` row, as the settings do.
void Speak(int language);
/// With the settings open, picks the first language that is not the current one, as a player does, and confirms it.
void ChooseAnotherLanguage(Player& player);
/// Replaces what the input field holds.
void FillIn(Player& player, std::string_view field, std::string text);
/// Taps the Repair or Upgrade of the announcement of a new defence, which must be coming, and waits for the defence map
/// to show the building that it leads to, with its menu of actions open: which it returns. It must be in view.
Loan<MapObject> FollowTheNewDefence(Player& player, const std::string& shot);
