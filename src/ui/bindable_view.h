// The base of screens, list cells and other views, with the widgets that nearly all of them hold.
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/scene/attributes.h"
#include "engine/text/label.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"

/// A view lists its fields in `BINDINGS`, and its layout fills them by name before anything wakes.
class BindableView : public Component {
 public:
  /// Fills the fields anew from the nodes below it, inactive ones too: for a view that code has put together.
  static void Bind(BindableView& target);
};
