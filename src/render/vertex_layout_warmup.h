#pragma once
// The GL driver of a software renderer (llvmpipe) builds a vertex program's code for each way
// the vertex attributes are laid out. A mesh's vertex array is laid out in one of two ways: its
// attributes merged into two buffers (its corners, the instances), or, once the driver has seen
// the instance pointers change on a few draws (every pass points them elsewhere), as one buffer
// per attribute. Which mesh turns over when is the driver's choice, so a program met a layout
// for the first time at some later frame and built its code then: about a hundred heap
// allocations and a stall. Draw() runs the bound program once with each layout, a triangle of
// one point that covers no pixel, so the code is built when a pass is first drawn.

#include "render/gl.h"

namespace furrow {

class VertexLayoutWarmup {
 public:
  VertexLayoutWarmup() = default;
  ~VertexLayoutWarmup();
  VertexLayoutWarmup(const VertexLayoutWarmup&) = delete;
  VertexLayoutWarmup& operator=(const VertexLayoutWarmup&) = delete;

  /// Makes the vertex arrays; needs a current GL context.
  void Init();
  /// Draws with the bound program and state, once per layout. Leaves no vertex array bound.
  void Draw() const;

 private:
  static constexpr int kAttributes = 8;  // the corner's 3 and the instance's 5, as MeshLibrary has them
  GLuint merged_ = 0, apart_ = 0;  // the two layouts' vertex arrays
  GLuint buffers_[2 + kAttributes] = {};  // merged: corners, instances; apart: one per attribute
  GLuint indices_ = 0;
};

}  // namespace furrow
