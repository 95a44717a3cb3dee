/*
 * Turns a tap on one of the label's links into an event, and passes a tap elsewhere on.
 */
#include "engine/text/text_label_event.h"

#include "engine/text/label.h"
#include "engine/text/rich_text.h"

REGISTER_COMPONENT(TextLabelEvent)

void TextLabelEvent::OnAwake() { GetComponent<Label>()->raycastTarget = true; }

void TextLabelEvent::OnPointerClick(const PointerEvent& event) {
  const Handle<Label> label = GetComponent<Label>();
  if (const std::optional<int> index = label->LinkAt(label->GetRect().ScreenToLocal(event.position))) {
    const TextLink& link = label->Link(*index);
    onLinkSelection.Raise(link.id, link.text, *index);
  } else {
    // The search starts at the parent, so that this component is not handed its own tap again.
    EventSystem::Send(EventSystem::FindHandler<PressHandler>(GetNode().Parent()), &PressHandler::OnPointerClick, event);
  }
}
