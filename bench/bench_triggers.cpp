// A mower sweeps a field of trigger cells; prints the cost of the physics + trigger step.
//
//   bench_triggers --cells N
//
// A 3 x 1 x 1.5 m box on a kinematic body drives a lawn-mower path (rows 3 m apart, 5 m/s, 50
// steps a second) over N static 1 x 0.5 x 1 m trigger cells at 1 m pitch. Each cell switches its
// trigger off at its first entry. Heap allocations (ours and Bullet's) are counted after a warm-up.

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

// Counts both the global operator new replacements below and Bullet's allocations, which arrive
// through BulletAlloc. It is a plain long, so the figure relies on allocations coming from one
// thread at a time.
long g_allocs = 0;

void* Alloc(size_t n) {
  ++g_allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AlignedAlloc(size_t n, size_t a) {
  ++g_allocs;
  // aligned_alloc wants a size that is a multiple of the alignment, so the request is rounded up:
  // 20 bytes at alignment 16 become 32, and 0 bytes become 16.
  size_t rounded = (std::max<size_t>(n, 1) + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded)) return p;
  throw std::bad_alloc();
}
// Raising the alignment to at least 16 also keeps the rounding in AlignedAlloc from dividing by
// zero.
void* BulletAlloc(size_t n, int a) { return AlignedAlloc(n, static_cast<size_t>(std::max(a, 16))); }
void BulletFree(void* p) { std::free(p); }

}  // namespace

// These replace the global operators for the whole program. Plain and aligned blocks come from
// malloc and aligned_alloc, so every form of delete can hand its pointer to free.
void* operator new(size_t n) { return Alloc(n); }
void* operator new[](size_t n) { return Alloc(n); }
void* operator new(size_t n, std::align_val_t a) { return AlignedAlloc(n, static_cast<size_t>(a)); }
void* operator new[](size_t n, std::align_val_t a) { return AlignedAlloc(n, static_cast<size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace furrow;

int g_entered = 0;

// Switching the collider off in its own callback makes a cell count once, so g_entered can be
// compared with the number of cells at the end.
class Cell : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override {
    ++g_entered;
    gameObject()->GetComponent<Collider>()->SetEnabled(false);
  }
};

// The mower's centre along the path, one point per step.
class MowerPath {
 public:
  // Rounds side / 3 up, so a side of 10 gives 4 rows, centred at x = 1, 4, 7 and 10. Each row runs
  // to 1.5 m past the side, where the 1.5 m deep box has cleared the last cells.
  MowerPath(int side, float stepLength) : step_(stepLength) {
    rows_ = (side + 2) / 3;
    zEnd_ = static_cast<float>(side) + 1.5f;
  }
  // False once the last row is done.
  bool Next(Vec3& p) {
    if (row_ >= rows_) return false;
    float x = 1.0f + 3.0f * static_cast<float>(row_);
    // row_ and forward_ already describe the coming row here, so the turn slides from x - 3 to x
    // at the end where that row starts.
    if (turning_) {
      turnDone_ += step_;
      p = {x - 3.0f + std::min(turnDone_, 3.0f), 0, forward_ ? kStart : zEnd_};
      if (turnDone_ >= 3.0f) turning_ = false;
      return true;
    }
    along_ += step_;
    float z = forward_ ? kStart + along_ : zEnd_ - along_;
    p = {x, 0, z};
    // The state changes after p is set, so the row's last point is still returned. After the last
    // row turning_ is set too, but the row_ check ends the path first.
    if (along_ >= zEnd_ - kStart) {
      ++row_;
      along_ = 0;
      forward_ = !forward_;
      turning_ = true;
      turnDone_ = 0;
    }
    return true;
  }
  // An upper bound on the points Next gives, with slack for rounding. For side 10 and a step of
  // 0.5 it is 4 * (29 + 7) + 8 = 152, against 130 points on the path.
  long Steps() const {
    long perRow = static_cast<long>(std::ceil((zEnd_ - kStart) / step_)) + 1;
    long turn = static_cast<long>(std::ceil(3.0f / step_)) + 1;
    return rows_ * (perRow + turn) + 8;
  }

 private:
  static constexpr float kStart = -2.5f;
  int rows_ = 0, row_ = 0;
  float step_, zEnd_, along_ = 0, turnDone_ = 0;
  bool forward_ = true, turning_ = false;
};

int Usage(const char* why) {
  std::fprintf(stderr, "bench_triggers: %s\nusage: bench_triggers --cells N   (N from 1 to 10000000)\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long cells = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cells") == 0 && i + 1 < argc) {
      char* end = nullptr;
      cells = std::strtol(argv[++i], &end, 10);
      // The *end test rejects trailing characters such as "12x"; an empty value parses as 0 and
      // fails the range check.
      if (!end || *end || cells < 1 || cells > 10000000) return Usage("--cells needs a whole number from 1 to 10000000");
    } else {
      return Usage((std::string("unknown argument '") + argv[i] + "'").c_str());
    }
  }
  if (cells < 0) return Usage("--cells N is required");
  // Set before the world exists, so that Bullet never frees a block through a different allocator
  // from the one that made it.
  btAlignedAllocSetCustomAligned(BulletAlloc, BulletFree);

  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  // The smallest square that holds the cells: 10 cells give side 4, with the last places left
  // empty. The path still sweeps the whole square.
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(cells))));
  world.BeginBuild();
  for (long k = 0; k < cells; ++k) {
    GameObject* g = world.CreateObject("Cell");
    g->transform.SetPosition({static_cast<float>(k % side), 0, static_cast<float>(k / side)});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {1, 0.5f, 1};
    box->isTrigger = true;
    g->AddComponent<Cell>();
  }
  GameObject* mower = world.CreateObject("Mower");
  mower->tag = "Machine";
  mower->transform.SetPosition({1, 0, -2.5f});
  mower->AddComponent<BoxCollider>()->size = {3, 1, 1.5f};
  mower->AddComponent<Rigidbody>()->SetKinematic(true);
  world.EndBuild();

  const float dt = 0.02f;
  physics.FixedStep(world, dt);  // registers the field

  MowerPath path(side, 5.0f * dt);
  std::vector<float> us;
  // Reserved up front so that push_back does not allocate inside the counted loop; the capacity
  // also caps the loop.
  us.reserve(static_cast<size_t>(path.Steps()));
  const long warmup = 50;
  long allocsAtWarm = 0;
  Vec3 p;
  while (path.Next(p) && us.size() < us.capacity()) {
    if (static_cast<long>(us.size()) == warmup) allocsAtWarm = g_allocs;
    // The move stays outside the clock, so only the physics step is timed.
    mower->transform.SetPosition(p);
    auto t0 = std::chrono::steady_clock::now();
    physics.FixedStep(world, dt);
    auto t1 = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<float, std::micro>(t1 - t0).count());
  }
  long steps = static_cast<long>(us.size());
  long steady = std::max(1L, steps - warmup);
  double allocsPerStep = static_cast<double>(g_allocs - allocsAtWarm) / static_cast<double>(steady);
  double mean = 0;
  for (float v : us) mean += v;
  mean /= std::max(1L, steps);
  std::vector<float> sorted = us;
  std::sort(sorted.begin(), sorted.end());
  // With 1000 steps this takes index 990 of the sorted times; the min keeps the index inside the
  // vector.
  float p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * sorted.size()))];
  std::printf("cells=%ld steps=%ld step_us_mean=%.2f step_us_p99=%.2f entered=%d allocs_per_step=%.4g\n", cells, steps,
              mean, p99, g_entered, allocsPerStep);
  // The exit status doubles as a check that the sweep entered every cell.
  return g_entered == cells ? 0 : 1;
}
