#include "render/ui_shapes.h"

#include <algorithm>
#include <cmath>

#include <imgui_internal.h>

namespace furrow {

namespace {

constexpr int kMaxPoints = 256;  // a corner is at most a quarter of ImGui's 48-step circle table

ImDrawFlags CornersOf(ImDrawFlags flags) {
  if ((flags & ImDrawFlags_RoundCornersMask_) == 0) return flags | ImDrawFlags_RoundCornersAll;
  return flags;
}

}  // namespace

void FillRoundedRect(ImDrawList& dl, ImVec2 lo, ImVec2 hi, ImU32 colour, float rounding, ImDrawFlags flags,
                     bool hollow) {
  if ((colour & IM_COL32_A_MASK) == 0) return;
  const float asked = rounding;
  const ImDrawFlags askedFlags = flags;
  flags = CornersOf(flags);
  // The same limits as ImGui's rounded path: a corner stays a pixel short of half a side.
  const bool wholeTopOrBottom = (flags & ImDrawFlags_RoundCornersTop) == ImDrawFlags_RoundCornersTop ||
                                (flags & ImDrawFlags_RoundCornersBottom) == ImDrawFlags_RoundCornersBottom;
  const bool wholeSide = (flags & ImDrawFlags_RoundCornersLeft) == ImDrawFlags_RoundCornersLeft ||
                         (flags & ImDrawFlags_RoundCornersRight) == ImDrawFlags_RoundCornersRight;
  rounding = std::min(rounding, std::fabs(hi.x - lo.x) * (wholeTopOrBottom ? 0.5f : 1.0f) - 1.0f);
  rounding = std::min(rounding, std::fabs(hi.y - lo.y) * (wholeSide ? 0.5f : 1.0f) - 1.0f);
  if (rounding < 0.5f || (flags & ImDrawFlags_RoundCornersMask_) == ImDrawFlags_RoundCornersNone) {
    // No corner left to round: ImGui's own, a plain rectangle or (a rounding asked for, too small
    // to keep) four corners with the soft rim.
    dl.AddRectFilled(lo, hi, colour, asked, askedFlags);
    return;
  }

  // The outline, corner by corner, as ImGui's path has it: top left, top right, bottom right,
  // bottom left, each an arc round its centre (one point where the corner is square).
  const float r[4] = {flags & ImDrawFlags_RoundCornersTopLeft ? rounding : 0.0f,
                      flags & ImDrawFlags_RoundCornersTopRight ? rounding : 0.0f,
                      flags & ImDrawFlags_RoundCornersBottomRight ? rounding : 0.0f,
                      flags & ImDrawFlags_RoundCornersBottomLeft ? rounding : 0.0f};
  const ImVec2 centre[4] = {{lo.x + r[0], lo.y + r[0]}, {hi.x - r[1], lo.y + r[1]}, {hi.x - r[2], hi.y - r[2]},
                            {lo.x + r[3], hi.y - r[3]}};
  static constexpr int kArc[4][2] = {{6, 9}, {9, 12}, {0, 3}, {3, 6}};
  dl.PathClear();
  int first[5];
  for (int c = 0; c < 4; ++c) {
    first[c] = dl._Path.Size;
    dl.PathArcToFast(centre[c], r[c], kArc[c][0], kArc[c][1]);
  }
  first[4] = dl._Path.Size;
  const int n = dl._Path.Size;
  if (n < 4 || n > kMaxPoints) {  // not a shape this cut knows: ImGui's own fill
    dl.PathFillConvex(colour);
    return;
  }
  const ImVec2* p = dl._Path.Data;
  const bool soft = (dl.Flags & ImDrawListFlags_AntiAliasedFill) != 0;
  const ImVec2 uv = dl._Data->TexUvWhitePixel;

  // A left or bottom side on a whole pixel has its rim between the band's last pixel centres and
  // centres of alpha 0 beyond the side (the driver gives a centre on a shared edge to the piece
  // right of or above it): it changes no pixel and is not sent. A top or right side's rim holds
  // the first row or last column at full alpha: where the side is on a whole pixel and both its
  // corners are round with centres on whole pixels, its band reaches out to the side instead (the
  // band's ends then stray from the corners' pieces by less than a quarter pixel, along a line
  // half a pixel from any pixel centre).
  const auto whole = [](float v) { return v == std::floor(v); };
  const bool bareBottom = soft && p[first[3] - 1].y == p[first[3]].y && whole(p[first[3]].y);
  const bool bareLeft = soft && p[n - 1].x == p[0].x && whole(p[0].x);
  const bool bareTop = soft && r[0] > 0.0f && r[1] > 0.0f && p[first[1] - 1].y == p[first[1]].y &&
                       whole(p[first[1]].y) && whole(centre[0].x) && whole(centre[1].x);
  const bool bareRight = soft && r[1] > 0.0f && r[2] > 0.0f && p[first[2] - 1].x == p[first[2]].x &&
                         whole(p[first[2]].x) && whole(centre[1].y) && whole(centre[2].y);
  const int bare = bareBottom + bareLeft + bareTop + bareRight;
  // Vertices: per outline point an inner one (and an outer, see-through one for the soft rim),
  // placed exactly as ImGui places them, then the four corner centres, then the outline's own
  // points at the ends of a band that reaches its side.
  const int perPoint = soft ? 2 : 1;
  const int vertices = n * perPoint + 4 + 2 * (bareTop + bareRight);
  // Triangles: a fan per corner (points - 1), two per band between corners, two for the middle,
  // and two per outline edge for the rim but a bare side's.
  const int triangles = (n - 4) + 8 + (hollow ? 0 : 2) + (soft ? 2 * n : 0) - 2 * bare;
  dl.PrimReserve(triangles * 3, vertices);
  const ImDrawIdx base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
  const ImDrawVert* start = dl._VtxWritePtr;
  if (soft) {
    ImVec2 normals[kMaxPoints];
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
      float dx = p[i1].x - p[i0].x, dy = p[i1].y - p[i0].y;
      const float d2 = dx * dx + dy * dy;
      if (d2 > 0.0f) {
        const float inv = ImRsqrt(d2);  // ImGui's own, so the rim lands where its fill puts it
        dx *= inv, dy *= inv;
      }
      normals[i0] = {dy, -dx};
    }
    const ImU32 clear = colour & ~IM_COL32_A_MASK;
    const float half = dl._FringeScale * 0.5f;
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
      float mx = (normals[i0].x + normals[i1].x) * 0.5f, my = (normals[i0].y + normals[i1].y) * 0.5f;
      const float d2 = mx * mx + my * my;
      if (d2 > 0.000001f) {
        const float inv2 = std::min(1.0f / d2, 100.0f);
        mx *= inv2, my *= inv2;
      }
      mx *= half, my *= half;
      dl.PrimWriteVtx({p[i1].x - mx, p[i1].y - my}, uv, colour);
      dl.PrimWriteVtx({p[i1].x + mx, p[i1].y + my}, uv, clear);
    }
  } else {
    for (int i = 0; i < n; ++i) dl.PrimWriteVtx(p[i], uv, colour);
  }
  // A square corner's centre is its outline point; the soft rim moves that point half a pixel in,
  // and the centre goes with it so the pieces still meet.
  for (int c = 0; c < 4; ++c) {
    if (r[c] > 0.0f) dl.PrimWriteVtx(centre[c], uv, colour);
    else dl.PrimWriteVtx(start[first[c] * perPoint].pos, uv, colour);
  }
  // The band of corner c (0 top, 1 right) ends at these when it reaches its side.
  ImDrawIdx sideEnd[2][2] = {};
  for (int c = 0; c < 2; ++c) {
    if (!(c == 0 ? bareTop : bareRight)) continue;
    sideEnd[c][0] = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    dl.PrimWriteVtx(p[first[c + 1] - 1], uv, colour);
    sideEnd[c][1] = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    dl.PrimWriteVtx(p[first[c + 1]], uv, colour);
  }
  const auto inner = [&](int i) { return static_cast<ImDrawIdx>(base + i * perPoint); };
  const auto mid = [&](int c) { return static_cast<ImDrawIdx>(base + n * perPoint + c); };
  const auto tri = [&](ImDrawIdx a, ImDrawIdx b, ImDrawIdx c) {
    dl._IdxWritePtr[0] = a, dl._IdxWritePtr[1] = b, dl._IdxWritePtr[2] = c;
    dl._IdxWritePtr += 3;
  };
  for (int c = 0; c < 4; ++c) {
    for (int i = first[c]; i + 1 < first[c + 1]; ++i) tri(mid(c), inner(i), inner(i + 1));
    // The band from this corner's last point to the next corner's first.
    const int next = (c + 1) % 4;
    const bool reaches = (c == 0 && bareTop) || (c == 1 && bareRight);
    const ImDrawIdx from = reaches ? sideEnd[c][0] : inner(first[c + 1] - 1);
    const ImDrawIdx to = reaches ? sideEnd[c][1] : inner(first[next]);
    tri(mid(c), from, to);
    tri(mid(c), to, mid(next));
  }
  if (!hollow) {
    tri(mid(0), mid(1), mid(2));
    tri(mid(0), mid(2), mid(3));
  }
  if (soft) {
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
      if ((i1 == 0 && bareLeft) || (i1 == first[3] && bareBottom) || (i1 == first[1] && bareTop) ||
          (i1 == first[2] && bareRight))
        continue;
      const ImDrawIdx in0 = inner(i0), in1 = inner(i1);
      tri(in1, in0, static_cast<ImDrawIdx>(in0 + 1));
      tri(static_cast<ImDrawIdx>(in0 + 1), static_cast<ImDrawIdx>(in1 + 1), in1);
    }
  }
  dl.PathClear();
}

}  // namespace furrow
