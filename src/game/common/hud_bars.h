// The widgets of the current HUD that rewards fly to. Each is empty while that HUD has none.
#pragma once

#include "base/handle.h"

class BlindBoxGenerateComponents;
class DiamondBarComponent;
class ExpComponentBar;
class GoldBarComponent;

namespace ComUtil {

Handle<ExpComponentBar> ExpBar();
Handle<GoldBarComponent> GoldBar();
Handle<DiamondBarComponent> DiamondBar();
Handle<::BlindBoxGenerateComponents> BlindBoxGenerateComponents();

}  // namespace ComUtil
