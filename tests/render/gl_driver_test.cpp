/*
 * Checks that a renderer's name is enough to tell software drawing from a graphics card.
 */
#include "render/gl_driver.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(GlDriver, MesasSoftwareRasterizersAreToldFromGraphicsCards) {
  // The Radeon row names LLVM just as the llvmpipe row does, so that word alone must not decide;
  // an empty name counts as hardware.
  const struct {
    const char* name;
    bool software;
  } kCases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsSoftwareRasterizer(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace furrow
