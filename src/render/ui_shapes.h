#pragma once
// Filled rounded rectangles for the UI's draw list, the same outline and soft rim as ImGui's own,
// cut into pieces a software rasterizer fills cheaply: a small fan in each corner and straight
// bands between them, instead of one fan from a corner whose long thin triangles cross the whole
// rectangle (each one costs a partial-coverage test on every tile it crosses).

#include <imgui.h>

namespace furrow {

/// Fills `lo`..`hi` with corners of `rounding` pixels where `flags` asks (ImGui's corner flags),
/// with the anti-aliased rim when the list has it switched on. Square corners, and roundings
/// that the rectangle's size cuts under half a pixel, are ImGui's own fill.
/// `hollow`: the middle between the corners' centres is left out, for a caller that covers it
/// with something opaque (a square corner's centre is its outline point, so the middle then
/// reaches that corner).
void FillRoundedRect(ImDrawList& dl, ImVec2 lo, ImVec2 hi, ImU32 colour, float rounding, ImDrawFlags flags = 0,
                     bool hollow = false);

}  // namespace furrow
