/*
 * Sorts ImGui drawing into two channels, shapes in 0 below and atlas text or strokes in 1 above,
 * so alternating calls need fewer texture changes. The boxes of what went above are kept in
 * texts_, and a shape overlapping one starts a new layer. Each Atlas needs its EndAtlas, all
 * between Begin and End.
 */
#include "render/ui_batches.h"

#include <algorithm>

namespace furrow {

void UiBatches::Begin(ImDrawList& dl, ImTextureID flat) {
  dl_ = &dl;
  flat_ = flat;
  mode_ = Mode::None;
  texts_.clear();
  layers_ = 1;
  dl.ChannelsSplit(2);
}

void UiBatches::Shapes(ImVec2 lo, ImVec2 hi) {
  for (const ImVec4& t : texts_) {
    // Without the flush this shape would end up under text drawn before it. Flush empties texts_,
    // so the loop must stop there.
    if (lo.x < t.z && t.x < hi.x && lo.y < t.w && t.y < hi.y) {
      Flush();
      break;
    }
  }
  if (mode_ == Mode::Shapes) return;
  dl_->ChannelsSetCurrent(0);
  dl_->PushTextureID(flat_);
  mode_ = Mode::Shapes;
}

void UiBatches::Atlas() {
  if (mode_ == Mode::Shapes) dl_->PopTextureID();
  if (mode_ != Mode::Atlas) dl_->ChannelsSetCurrent(1);
  mode_ = Mode::Atlas;
  atlasFrom_ = dl_->VtxBuffer.Size;
}

void UiBatches::EndAtlas() {
  // The channels share the vertices: what this text or stroke added is at the end.
  const ImDrawVert* v = dl_->VtxBuffer.Data;
  const int end = dl_->VtxBuffer.Size;
  if (end <= atlasFrom_) return;
  ImVec4 box{v[atlasFrom_].pos.x, v[atlasFrom_].pos.y, v[atlasFrom_].pos.x, v[atlasFrom_].pos.y};
  for (int i = atlasFrom_ + 1; i < end; ++i) {
    box.x = std::min(box.x, v[i].pos.x), box.y = std::min(box.y, v[i].pos.y);
    box.z = std::max(box.z, v[i].pos.x), box.w = std::max(box.w, v[i].pos.y);
  }
  texts_.push_back(box);
}

void UiBatches::Flush() {
  // Only Shapes mode has flat_ pushed, so only then is there one to pop.
  if (mode_ == Mode::Shapes) dl_->PopTextureID();
  dl_->ChannelsMerge();
  dl_->ChannelsSplit(2);
  mode_ = Mode::None;
  texts_.clear();
  ++layers_;
}

void UiBatches::End() {
  if (!dl_) return;
  if (mode_ == Mode::Shapes) dl_->PopTextureID();
  dl_->ChannelsMerge();
  mode_ = Mode::None;
  dl_ = nullptr;
}

}  // namespace furrow
