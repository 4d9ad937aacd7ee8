#include <cstdio>

int main() {
  std::puts("furrow");
  return 0;
}
