#include "base/pending.h"
#include "game/companion/state_machine.h"
#include "game/companion/vuzi_entity_info_component.h"

PENDING void RegisterVuziStates(StateMachine& machine) {}

PENDING void VuziEntityInfoComponent::SetData(Ref<VuziEatData> data) {}
PENDING void VuziEntityInfoComponent::APButtonState() {}
