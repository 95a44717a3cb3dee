// Tells the server what one tap on a producer has yielded. Outside the base camp nothing is built or sent.
#pragma once

#include <optional>

#include "game/map/output/output_placement.h"
#include "network.pb.h"

class TapReport {
 public:
  /// Notes the producer as it is before the tap.
  explicit TapReport(const Loan<MapObject>& producer);

  void Send(const OutputReturnData& output, bool isDestroyed);

 private:
  // The steps that fill the message of a producer on the ground, or of a floating one, in the order of the tap.
  void Server_TapReadyData(const MapObject& producer);
  void Server_TapAddPostion(const MapObject& producer);
  void Server_TapWhetherToDelete(bool isDestroyed);
  void Server_TapAddObject(const MapObject& object);
  void Server_TapAddMonsterData(const MapObject& monster);
  void Server_TapAddExtrasData(const Article& article);
  /// The messages have room for one gain only, so a later one takes the place of an earlier.
  void Server_TapAddMaterial(const Article& gain);
  void Server_RequestTapObject();

  std::optional<network::TapObjectEvent> tapSendData;
  std::optional<network::TapFlyObjectEvent> tapFlySendData;
};
