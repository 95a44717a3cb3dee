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

namespace {
void Land(const TestUser& attacker) {
  network::ReportFightProcessEvent report;
  data::PVPItem& item = *report.add_list();
  item.set_flow(1);
  item.mutable_process()->set_id(520302);
  item.mutable_process()->mutable_position()->set_x("-12");
  item.mutable_process()->mutable_position()->set_y("72");
  attacker.Ask<data::NullData>(cmd::ReportFightProcess, report);
}
}  // namespace

network::MatchCommonResponse BeginAttack(const TestUser& attacker, int defenderId) {
  network::OrientationMatchEvent event;
  event.set_defenderid(defenderId);
  const auto match = attacker.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, event);
  Land(attacker);
  return match;
}

void Destroy(const TestUser& attacker, const std::function<bool(const data::DefensiveGridData&)>& falls) {
  auto fight = attacker.Ask<network::ReconnectResponse>(cmd::Reconnect);
  if (fight.process().empty()) {
    Land(attacker);
    fight = attacker.Ask<network::ReconnectResponse>(cmd::Reconnect);
  }
  uint32_t flow = 0;
  for (const data::PVPItem& item : fight.process()) flow = std::max(flow, item.flow());
  network::ReportFightProcessEvent report;
  for (const auto& [cell, info] : fight.defensive().gridmap()) {
    if (info.griddata().baseid() == 0 || !falls(info.griddata())) continue;
    data::PVPItem& death = *report.add_list();
    death.set_flow(++flow);
    death.set_time(flow * 20);
    death.set_event(data::PVPDisappear);
    death.mutable_verify()->mutable_defender()->mutable_attacked()->set_onlyid(info.griddata().onlyid());
  }
  attacker.Ask<data::NullData>(cmd::ReportFightProcess, report);
}

void DestroyEverything(const TestUser& attacker) {
  Destroy(attacker, [](const data::DefensiveGridData&) { return true; });
}

network::RequestEndFightResponse EndAttack(const TestUser& attacker, int stars,
                                           const google::protobuf::Map<uint32_t, uint32_t>& plundered) {
  if (stars > 0) DestroyEverything(attacker);
  network::RequestEndFightEvent event;
  event.set_time(6000);
  event.set_stars(stars);
  event.set_destructionrate(stars / 3.f);
  event.set_version(TableVersion());
  *event.mutable_plunderedmap() = plundered;
  return attacker.Ask<network::RequestEndFightResponse>(cmd::RequestEndFight, event);
}
