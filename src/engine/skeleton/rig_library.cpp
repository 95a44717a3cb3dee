/*
 * Builds figures from rig elements. Add files the elements of the XML under their names; Find then
 * resolves a name to a rig, merges the skin, and walks the rig's lineage from the oldest ancestor
 * to the rig itself, adding bones and slots and reading animations. Going in that order lets a
 * later rig override what an earlier one set. Results are cached per name and changes, and
 * animations per rig.
 */
#include "engine/skeleton/rig_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "base/strings.h"

namespace {

// While bones are being added, only those already in the data can be found. That keeps the indices
// of parents and aim targets below the bone's own, as SolvePose needs.
int BoneNamed(const SkeletonData& data, const std::string& name, const RigElement& asker) {
  const std::optional<int> bone = data.FindBone(name);
  if (!bone) asker.Fail(fmt::format("there is no bone \"{}\" before this", name));
  return *bone;
}

void AddSlot(SkeletonData& data, const RigElement& element, int bone) {
  SkeletonData::Slot slot{bone,
                          element.Text("sprite"),
                          element.Pair("at", Vec2(0)),
                          element.Pair("pivot", Vec2(0.5f)),
                          element.Pair("size", Vec2(0)),
                          element.Number("fit", 0),
                          element.Colour("tint")};
  // An absent "if" keeps the slot, while one that is present but was emptied by the skin drops it.
  // Text gives an empty string for both, hence the separate look at the attributes.
  if (slot.sprite.empty() || (element.attributes.contains("if") && element.Text("if").empty())) return;
  data.slots.push_back(slot);
  if (!element.Flag("gloss")) return;
  // The gloss is a second slot with the same geometry, pushed right after the first so that it
  // lies on top: "atlas/body" is followed by "atlas/body_gloss", untinted.
  slot.sprite += "_gloss";
  slot.tint = Colors::kWhite;
  data.slots.push_back(slot);
}

void AddBone(SkeletonData& data, const RigElement& written, int parent, const Skin& skin) {
  const RigElement element = written.Dressed(skin);
  // Looks up the bone that an attribute names. For "parent" this takes precedence over the nesting
  // in the file.
  const auto other = [&](const std::string& attribute, int fallback) {
    return element.Text(attribute).empty() ? fallback : BoneNamed(data, element.Text(attribute), element);
  };
  if (data.FindBone(element.Text("name"))) element.Fail("this bone's name is taken");
  // Taken before the push, so it is the index the new bone will have and the parent its children
  // receive.
  const int index = static_cast<int>(data.bones.size());
  data.bones.push_back({element.Text("name"), other("parent", parent), other("aim", -1), element.Pair("at", Vec2(0)),
                        element.Number("angle", 0), element.Pair("scale", Vec2(1)), element.Number("alpha", 1)});
  // The dressed copy has no children, so the loop goes over the written element, and each child is
  // dressed in its turn.
  for (const RigElement& child : written.children) {
    if (child.tag == "Bone") {
      AddBone(data, child, index, skin);
    } else {
      AddSlot(data, child.Dressed(skin), index);
    }
  }
}

// Keeps at most one timeline for each pair of bone and channel; the last one set wins.
void SetTimeline(RigAnimation& animation, RigAnimation::Timeline timeline) {
  std::erase_if(animation.timelines,
                [&](const auto& other) { return other.bone == timeline.bone && other.channel == timeline.channel; });
  animation.timelines.push_back(std::move(timeline));
}

// Turns the curve parser's exception into a RigError that carries the place of the key.
Curve CurveOf(const RigElement& key, const std::string& attribute) {
  try {
    return Curve::Parse(key.Text(attribute));
  } catch (const std::invalid_argument& fault) {
    key.Fail(fault.what());
  }
}

void AddKey(RigAnimation& animation, const RigElement& key, const SkeletonData& data) {
  // The order matters: "scale" sets both axes first, so a "scaleX" or "scaleY" on the same key
  // replaces its half.
  static const std::pair<std::string, BoneMotion::Channel> kChannels[] = {
      {"x", BoneMotion::kX},           {"y", BoneMotion::kY},          {"angle", BoneMotion::kAngle},
      {"scale", BoneMotion::kScaleX},  {"scale", BoneMotion::kScaleY}, {"scaleX", BoneMotion::kScaleX},
      {"scaleY", BoneMotion::kScaleY}, {"alpha", BoneMotion::kAlpha}};
  const int repeat = static_cast<int>(key.Number("repeat", 1));
  for (const auto& [attribute, channel] : kChannels) {
    const Curve curve = CurveOf(key, attribute);
    if (curve.Empty()) continue;
    // One key may list several bones, and each gets its own copy of the curve.
    for (const std::string& bone : Strings::Words(key.Text("bone"))) {
      SetTimeline(animation, {BoneNamed(data, bone, key), channel, curve, repeat});
    }
  }
}

// With several models, the length comes from the first that has one, unless the animation gives
// its own. For timelines a later model replaces an earlier one, while events add up, even those
// with equal names.
void Inherit(RigAnimation& animation, const RigAnimation& model) {
  if (animation.length == 0) animation.length = model.length;
  animation.hold |= model.hold;
  for (const auto& timeline : model.timelines) SetTimeline(animation, timeline);
  animation.events.insert(animation.events.end(), model.events.begin(), model.events.end());
}

RigAnimation ReadAnimation(const RigElement& element, const std::map<std::string, RigAnimation>& earlier,
                           const SkeletonData& data) {
  RigAnimation animation{element.Text("name"), element.Number("length", 0), element.Flag("hold"), {}, {}};
  // Models go in before the element's own keys, so that the keys override what was inherited.
  for (const std::string& name : Strings::Words(element.Text("like"))) {
    if (!earlier.contains(name)) element.Fail(fmt::format("there is no clip or animation \"{}\" before this", name));
    Inherit(animation, earlier.at(name));
  }
  for (const RigElement& child : element.children) {
    if (child.tag == "Key") {
      AddKey(animation, child, data);
    } else {
      animation.events.push_back({child.Text("name"), Clamp01(child.Number("at", 0))});
    }
  }
  // Inherited and own events are mixed at this point. EventTime returns the first match, so the
  // order decides which of two equal names it finds.
  std::ranges::sort(animation.events, {}, &RigAnimation::Mark::share);
  // A clip may lack a length, as it is only a model for others and never reaches the finished
  // list.
  if (element.tag == "Animation" && animation.length <= 0) element.Fail("an animation needs a length");
  return animation;
}

std::vector<RigAnimation> ReadAnimations(const std::vector<const RigElement*>& lineage, const SkeletonData& data) {
  std::map<std::string, RigAnimation> known;
  std::vector<RigAnimation> animations;
  for (const RigElement* rig : lineage) {
    for (const RigElement& element : rig->children) {
      if (element.tag != "Clip" && element.tag != "Animation") continue;
      const RigAnimation animation = ReadAnimation(element, known, data);
      // Stored only after reading, so an animation may be "like" its own name and thereby extend
      // an ancestor's version.
      known[animation.name] = animation;
      // A redefinition replaces the inherited animation and moves to the end; a clip of the same
      // name removes it.
      std::erase_if(animations, [&](const RigAnimation& other) { return other.name == animation.name; });
      if (element.tag == "Animation") animations.push_back(animation);
    }
  }
  return animations;
}

}  // namespace

void RigLibrary::Add(const std::string& file, std::string_view xml) {
  for (RigElement& element : RigElement::Parse(file, xml).children) {
    const std::string name = element.Text("name");
    // Rigs and figures share one set of names, because Find takes either kind.
    if (name.empty() || rigs_.contains(name) || figures_.contains(name)) element.Fail("needs a name of its own");
    Elements& elements = element.tag == "Rig" ? rigs_ : figures_;
    elements.emplace(name, std::move(element));
  }
}

const RigElement* RigLibrary::RigOf(const std::string& name) const {
  const auto figure = figures_.find(name);
  // A figure leads to its rig through an attribute; any other name is tried as a rig directly.
  const auto rig = rigs_.find(figure == figures_.end() ? name : figure->second.Text("rig"));
  if (rig != rigs_.end()) return &rig->second;
  if (figure != figures_.end()) figure->second.Fail("names no rig");
  return nullptr;
}

std::vector<const RigElement*> RigLibrary::Lineage(const RigElement& rig) const {
  std::vector<const RigElement*> lineage{&rig};
  while (!lineage.front()->Text("like").empty()) {
    const auto model = rigs_.find(lineage.front()->Text("like"));
    // A chain longer than the number of rigs must have repeated one. Two rigs that are like each
    // other fail once the lineage holds three entries.
    if (model == rigs_.end() || lineage.size() > rigs_.size()) lineage.front()->Fail("is not like another rig");
    lineage.insert(lineage.begin(), &model->second);
  }
  return lineage;
}

Skin RigLibrary::SkinOf(const std::string& name) const {
  const RigElement* rig = RigOf(name);
  if (!rig) return {};
  // Present from the start, so a figure may set "zoom" even if no skin of its rig mentions it.
  Skin skin{{"zoom", "1"}};
  for (const RigElement* ancestor : Lineage(*rig)) {
    for (const RigElement& element : ancestor->children) {
      if (element.tag != "Skin") continue;
      for (const auto& [parameter, value] : element.attributes) skin[parameter] = value;
    }
  }
  if (const auto figure = figures_.find(name); figure != figures_.end()) {
    for (const auto& [parameter, value] : figure->second.attributes) {
      if (parameter == "name" || parameter == "rig") continue;
      // Figures may only set parameters that a skin in the lineage declares, which turns a
      // misspelt one into an error.
      if (!skin.contains(parameter)) figure->second.Fail(fmt::format("the rig has no parameter {}", parameter));
      skin[parameter] = value;
    }
  }
  return skin;
}

Ref<const SkeletonData> RigLibrary::Find(const std::string& name, const Skin& changes) {
  if (const auto found = built_.find({name, changes}); found != built_.end()) return found->second;
  const RigElement* rig = RigOf(name);
  if (!rig) return {};
  Skin skin = changes;
  // Merge leaves existing keys alone, so the changes win over the usual values: a change of zoom
  // to 2 stays 2 when the rig says 1.
  skin.merge(SkinOf(name));

  const auto data = MakeRef<SkeletonData>();
  data->name = name;
  // A temporary element lends the number parser the rig's place, so a malformed zoom is reported
  // there.
  data->zoom = RigElement{rig->file, rig->line, "Skin", skin, {}}.Number("zoom", 1);
  const std::vector<const RigElement*> lineage = Lineage(*rig);
  for (const RigElement* ancestor : lineage) {
    // Each rig falls back to the value so far, so the closest one that states a mix decides.
    data->mix = ancestor->Number("mix", data->mix);
    for (const RigElement& element : ancestor->children) {
      if (element.tag == "Bone") AddBone(*data, element, -1, skin);
    }
  }
  // A skin never changes which bones there are, so the figures of a rig share its animations.
  auto& animations = animations_[rig->Text("name")];
  if (!animations) animations = MakeRef<std::vector<RigAnimation>>(ReadAnimations(lineage, *data));
  data->animations = animations;
  // Stored last, so a build that throws leaves no entry. The key holds the changes as asked:
  // naming a default value explicitly makes a separate entry.
  return built_[{name, changes}] = data;
}
