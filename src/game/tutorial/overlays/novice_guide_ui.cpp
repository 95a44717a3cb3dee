#include "game/tutorial/overlays/novice_guide_ui.h"

#include "engine/canvas/button.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"

const TutorialTableData& NoviceGuideUI::Row() const { return *NoviceGuideSystem::GetGuide(guide)->row; }

void NoviceGuideUI::ForwardIfCurrent() const {
  if (NoviceGuideSystem::CurrentStep(Row().section) == guide) NoviceGuideSystem::Forward(Row().section);
}

void NoviceGuideComponent_Button::AddEvent(int sectionId) {
  GetComponent<Button>()->onClick.Add(this, [sectionId] { NoviceGuideSystem::Forward(sectionId); });
}

void NoviceGuideComponent_Button::RemoveEvent() { GetComponent<Button>()->onClick.RemoveAll(this); }

REGISTER_COMPONENT(NoviceGuideEditUICtrl)
