#pragma once
// What a frame would draw, as one number. The tree is walked exactly as for
// drawing, but each draw call only mixes its arguments (picture serial, source
// and target rectangles, transform, tint, flips, polygon points, clips, the
// fade cover) into a hash. Equal numbers mean equal frames, whatever changed
// them — a node property, an action step, a label's text, an overlay, a caret,
// a picture becoming ready — so a window can skip drawing a frame that would
// show nothing new.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine::render {

// `like` lends its output scale (labels pick their pictures by it).
uint64_t FrameSignature(const Renderer& like, bool withOverlays);

// The same for one node and its subtree in the node's own space (its own
// transform and opacity left out): what a composite's picture shows.
uint64_t ContentsSignature(const Renderer& like, Node& node);

}  // namespace engine::render
