#include "platform/store/store.h"

#include <stdexcept>

namespace furrow {

namespace {
Store* current = nullptr;
}  // namespace

Store::~Store() {
    if (current == this) current = nullptr;
}

Store& Store::Current() {
    if (current == nullptr) {
        throw std::logic_error("no current save store: call Store::SetCurrent before using the game state");
    }
    return *current;
}

void Store::SetCurrent(Store* store) { current = store; }

bool Store::HasCurrent() { return current != nullptr; }

}  // namespace furrow
