// Components beside a label that change how it is drawn.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/scene/attributes.h"
#include "engine/text/label.h"
#include "engine/text/world_label.h"
#include "engine/tween/curve.h"
#include "ui/event_trigger_listener.h"

/// Shades the glyphs towards a second colour. Attributes: `gradientColor`, `isMid`, `gradientDirection`.
class TextColorExt : public MeshEffect {
 public:
  enum class Direction { Vertical, Horizontal };

  Color color;
  /// A band across the middle of each glyph, in place of one gradient over the whole text.
  bool isMid = true;
  Direction mDirection = Direction::Vertical;

  void ModifyMesh(Mesh& mesh) override { isMid ? AddMiddleBands(mesh) : Shade(mesh); }
  void ReadAttributes(Attributes& attributes) override;

 private:
  void AddMiddleBands(Mesh& mesh) const;
  void Shade(Mesh& mesh) const;
};

/// Lifts and turns the glyphs to follow a curve over the width of the text.
class TextLabelCurve : public Component {
 public:
  Curve VertexCurve{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
  float CurveScale = 1;
  /// Template data that nothing reads.
  float AngleMultiplier = 1;
  float SpeedMultiplier = 1;

  /// Bends the text at the end of the frame. A later text is straight again.
  void RefreshWrapText() { StartRoutine(WrapText()); }

 private:
  void OnAwake() override;
  Routine WrapText();

  Handle<Label> m_TextComponent;

  BINDINGS(TextLabelCurve, VertexCurve, CurveScale, AngleMultiplier, SpeedMultiplier)
};

/// Keeps the outline and the drop shadow equally thick at every font size.
class FixedOutline : public Component {
 public:
  float standardFontSize = 50;
  /// At the standard size, as a share of the widest outline.
  float standardOutline = 0.165f;

  void TextComp_OnFontSizeChanged(float fontSize);

 private:
  void OnStart() override;

  Handle<Label> textComp;

  BINDINGS(FixedOutline, standardFontSize, standardOutline)
};

/// A trigger and the map text that goes with it, for the templates that look them up.
class TextLabelTrigger : public Component {
 public:
  Handle<EventTriggerListener> trigger;
  Handle<WorldLabel> text;

  BINDINGS(TextLabelTrigger, trigger, text)
};
