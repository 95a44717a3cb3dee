// The measurements of `./dev bench`. Each prints its figures as "name value" lines, all on the standard output.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/groups.h"

/// Forks the game's clients, so it runs before anything has started a thread.
void MeasureGame();
void MeasureSprites();
void MeasureBattle();
/// Starts a thread, so it runs last.
void MeasureServer();
/// The requests that look among many accounts, with 2,000 and with 20,000; part of `MeasureServer`.
void MeasureServerGrowth();
/// The judgement of raids; part of `MeasureServer`.
void MeasureServerJudge();
/// What one account piles up beyond what its client would, beside an honest player; part of `MeasureServer`.
void MeasureServerAttacks();
/// A crowd online at the client's pace, and crowds of connections that do not play, as part of `MeasureServer`; or
/// only the crowd's burst of world lines, once the crowd has signed in.
void MeasureCrowd(bool burstAlone = false);
/// Only the crowds of connections that do not play, beside an honest player; part of `MeasureCrowd`.
void MeasureFloods();
/// Only the accounts that sign in again on their connections, beside an honest player; part of `MeasureCrowd`.
void MeasureSignInsAgain();
/// A thousand players who sign in at once to a server started again, beside an honest player; part of `MeasureServer`.
void MeasureRestart();
/// The taps of chapter runs on a server started anew; part of `MeasureServer`.
void MeasureChapters();
/// Private histories and a guild's officer beside an honest player; part of the crowd's figures.
void MeasureSocialCosts();

/// A part of the server's figures, which `./dev bench NAME` runs alone, and `MeasureServer` in its order when it is
/// one of the whole.
struct ServerPart {
  std::string_view name;
  std::function<void()> figures;
  bool inWhole = true;
};
/// The parts, in the order in which the whole runs them: a new part is a line of its own here.
const std::vector<ServerPart>& ServerParts();

/// A command's name among those of the commands' file, `none` for no command, or its number.
std::string CommandName(int command);
double MillisecondsOf(const std::function<void()>& work);
/// The value that `share` of the samples stay under: 0.5 gives the median; of no samples, not a number.
double Percentile(std::vector<double> samples, double share);
