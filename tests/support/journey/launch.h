// Takes a journey through the launch sequence.
#pragma once

#include "game/app/launch/launch_progress.h"
#include "support/player.h"

/// Whether the launch is over and its map has loaded.
bool IsPlaying();

/// Plays as a guest if asked, closes the announcements, and waits until `IsPlaying`.
void EnterGame(Player& player, Player::Where where = Player::Where::current());
/// Waits for the reconnect screen and its button, presses that, and enters the game again.
void Reconnect(Player& player, Player::Where where = Player::Where::current());
/// Runs one long frame, as a phone that stalls gives, in which the phone changes networks and the timer comes to its
/// end after the game has dropped the connection for it. Tells whether the connection was down after that frame.
bool LoseTheConnectionAsItEnds(Player& player, int timer, Player::Where where = Player::Where::current());
/// Waits until the game has left play and come back, through the reconnect screen if that asks.
void AwaitReturnToPlay(Player& player, Player::Where where = Player::Where::current());
void WaitForStep(Player& player, LaunchProgress step, Player::Where where = Player::Where::current());
/// Logs out through the settings, which it opens from the base camp unless they are open, and waits for the account
/// screen.
void LogOut(Player& player, Player::Where where = Player::Where::current());
