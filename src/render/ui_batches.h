#pragma once
// Sorts what the UI paints into two batches, flat shapes and what reads the font atlas (text and
// anti-aliased strokes), so that a frame is a few draw calls instead of one per change of kind,
// and gives the flat shapes a white one-texel texture, which tells the drawer to fill them without
// reading a texture at all (pixels come out the same, the atlas's white texels being white too).
// The atlas batch goes on top of the shapes of its pair,
// so a shape that would cover text or a stroke already batched starts a new pair: the order
// that can be seen is kept.

#include <vector>

#include <imgui.h>

namespace furrow {

class UiBatches {
 public:
  /// Starts a frame on `dl`, whose texture is the font atlas; `flat` is a white texture.
  void Begin(ImDrawList& dl, ImTextureID flat);
  /// What follows are shapes (and pictures) within `lo`..`hi`.
  void Shapes(ImVec2 lo, ImVec2 hi);
  /// What follows, up to EndAtlas, reads the font atlas: text, and anti-aliased strokes (their
  /// soft edge is a strip of the atlas).
  void Atlas();
  void EndAtlas();
  /// Puts the batches together in order; the list is drawn as usual after.
  void End();
  /// Pairs of batches the last frame needed.
  int layers() const { return layers_; }

 private:
  enum class Mode { None, Shapes, Atlas };
  void Flush();

  ImDrawList* dl_ = nullptr;
  ImTextureID flat_{};
  Mode mode_ = Mode::None;
  int atlasFrom_ = 0;  // first vertex of the text or stroke being painted
  std::vector<ImVec4> texts_;  // where this batch's text and strokes lie: x0, y0, x1, y1
  int layers_ = 0;
};

}  // namespace furrow
