// Tells the server what one tap on a producer has yielded. Outside the base camp nothing is sent.
#pragma once

#include <variant>

#include "game/map/output/output_placement.h"
#include "network.pb.h"

class TapReport {
 public:
  /// Notes the producer as it is before the tap.
  explicit TapReport(const Loan<MapObject>& producer);

  void Send(const OutputReturnData& output, bool producerRemoved);

 private:
  std::variant<network::TapObjectEvent, network::TapFlyObjectEvent> message_;
};
