/*
 * Looks up the table row behind a piece and passes presses on to the tutorial system as completed
 * steps.
 */
#include "game/tutorial/overlays/novice_guide_ui.h"

#include "engine/canvas/button.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"

// Show must have set guide to a known step, because the result is followed directly.
const TutorialTableData& NoviceGuideUI::Row() const { return *NoviceGuideSystem::GetGuide(guide)->row; }

void NoviceGuideUI::ForwardIfCurrent() const {
  if (NoviceGuideSystem::CurrentStep(Row().section) == guide) NoviceGuideSystem::Forward(Row().section);
}

void NoviceGuideComponent_Button::AddEvent(int sectionId, int guideId) {
  sectionId_ = sectionId;
  guideId_ = guideId;
  // Looked up once and kept; RemoveEvent does nothing before that.
  if (!targetButton) targetButton = GetComponent<Button>();
  targetButton->onClick.Add(this, [this] { OnTargetButtonClick(); });
}

void NoviceGuideComponent_Button::RemoveEvent() {
  if (targetButton) targetButton->onClick.RemoveAll(this);
}

void NoviceGuideComponent_Button::OnTargetButtonClick() const { NoviceGuideSystem::Forward(sectionId_); }

REGISTER_COMPONENT(NoviceGuideEditUICtrl)
