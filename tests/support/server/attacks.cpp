#include "support/server/attacks.h"

#include "platform/files.h"
#include "platform/folders.h"

namespace {
std::string TableVersion() { return Files::Read(Folders::Assets() / "Table" / "versionInfo.txt"); }
}  // namespace

network::MatchCommonResponse FindMatch(const TestUser& attacker) {
  network::PVPMatchEvent event;
  event.set_type(network::PVPMatchTypeMatch);
  event.set_version(TableVersion());
  return attacker.Ask<network::MatchCommonResponse>(cmd::Match, event);
}

void BeginAttack(const TestUser& attacker, int defenderId) {
  network::OrientationMatchEvent match;
  match.set_defenderid(defenderId);
  attacker.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, match);

  network::ReportFightProcessEvent report;
  data::PVPItem& item = *report.add_list();
  item.set_flow(1);
  item.mutable_process()->set_id(520302);
  item.mutable_process()->mutable_position()->set_x("-12");
  item.mutable_process()->mutable_position()->set_y("72");
  attacker.Ask<data::NullData>(cmd::ReportFightProcess, report);
}

void EndAttack(const TestUser& attacker, int stars) {
  network::RequestEndFightEvent event;
  event.set_time(6000);
  event.set_stars(stars);
  event.set_destructionrate(stars / 3.f);
  event.set_version(TableVersion());
  attacker.Ask<network::RequestEndFightResponse>(cmd::RequestEndFight, event);
}
