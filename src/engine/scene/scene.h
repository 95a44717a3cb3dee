// The tree of all nodes, and the order of one frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"

class Node;

namespace Scene {

/// Counts a new frame and moves the unscaled clock on. The frame's input comes after this, so that what it starts
/// belongs to this frame: a routine that a tap starts waits at least until the next one.
void BeginFrame(float unscaledDelta);
/// Fixed updates, updates, routines, `onAnimate`, late updates, `onLayout` of the frame that `BeginFrame` began.
/// Drawing and `EndFrame` follow.
void UpdateFrame();
/// Both.
void RunFrame(float unscaledDelta);
/// Resumes the routines that wait for it, destroys what is doomed and carries out a `Load`.
void EndFrame();

/// For engine services that advance once per frame: tweens and animations, then layout.
extern Event<> onAnimate;
extern Event<> onLayout;
/// Raised by `Reset`, for services that keep state outside the tree.
extern Event<> onReset;

/// At the end of the frame, replaces all roots that are not persistent by the children of the template `name`.
void Load(std::string name);
const std::string& CurrentName();
/// Lets a root survive scene loads.
void MakePersistent(Node& root);

std::vector<Handle<Node>> Roots();
/// The first active node of that name anywhere; "name/child/..." goes on from such a node.
Handle<Node> Find(std::string_view path);

/// Tell every component that is awake.
void NotifyPause(bool paused);
void NotifyQuit();

/// Destroys every node and routine and restarts time: at the application's end, and between tests.
void Reset();

}  // namespace Scene
