/*
 * Drives the garage from two pieces of state: carindex, which picks the tractor, and the store,
 * which holds the balance and the ownership marks. Opening writes the labels and spawns the model;
 * an arrow moves carindex, respawns the model and then refreshes the buttons from the saved
 * ownership. Buy changes the store, the balance label and two buttons, and leaves the OWNED label
 * to the next Update. Update also rereads the balance, so a change made elsewhere shows without a
 * notification.
 */
#include "menus/vehicle_selection.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "ads/ads_manager.h"
#include "vocabulary/save_keys.h"
#include "menus/loading_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/store/saved_count.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

void SetText(const Ref<Text>& t, std::string_view s) {
  if (Text* p = t.Get()) p->text.assign(s.data(), s.size());
}

// Element `i` of a scene-set list, or nullptr when the list is shorter (a damaged scene).
template <class T>
const T* At(const std::vector<T>& list, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

// The bar glides to the tractor's value; factor 3 x frame time, at most 1.
void Glide(const Ref<Slider>& bar, const std::vector<float>& values, int32_t i) {
  Slider* s = bar.Get();
  const float* target = At(values, i);
  if (!s || !target) return;
  // Each frame covers a share of the remaining gap: from 2 towards 10 with a 0.1 s frame, t is 0.3
  // and the bar moves to 4.4. The cap keeps a long frame from overshooting: 0.5 s would give 1.5,
  // but 1 lands on the target.
  const float t = std::min(1.0f, 3.0f * s->world().time().deltaTime);
  s->SetValue(s->value() + (*target - s->value()) * t);
}

void AskInterstitialAndLoad(const char* scene) {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitialAd();
  if (LoadingManager* loader = LoadingManager::instance.Get()) loader->LoadScene(scene);
}

}  // namespace

bool VehicleSelection::IsOwned(int32_t index) const {
  // A negative index is refused before a key is built from it.
  return index >= 0 && world().store().GetInt(keys::CarKey(index)) == 1;
}

void VehicleSelection::OnEnable() {
  instance = this;
  world().time().timeScale = 1.0f;
  StartFunctionCall();
  SpawnCar();
}

void VehicleSelection::Start() { AudioListener::SetPause(world(), world().store().GetInt(keys::GameSound) != 0); }

void VehicleSelection::StartFunctionCall() {
  Show(LeftBtn, false);
  world().store().SetInt(keys::CarKey(0), 1);  // tractor 0 is free
  // Written without the suffix here; the next Update rewrites it with xp.
  WriteBalance(world().store().GetInt(keys::Earning), false);
  SetText(PriceText, "OWNED");
  ShowName();
}

void VehicleSelection::Update() {
  WriteBalance(world().store().GetInt(keys::Earning), true);
  // Only the owned case is handled each frame; the buttons for a tractor not owned are set by
  // RefreshOwnership and InfoPanelOkButton.
  if (IsOwned(carindex)) {
    SetText(PriceText, "OWNED");
    Show(buyBtn, false);
    Show(selectbtn, true);
  }
  Glide(Speed, SpeedValue, carindex);
  Glide(Acceleration, AccelerationValue, carindex);
  Glide(Handle, HandleValue, carindex);
  Glide(Grip, GripValue, carindex);
}

void VehicleSelection::WriteBalance(int32_t balance, bool suffix) {
  Text* t = EarningText.Get();
  if (!t) return;
  // A stack buffer, so the label's storage is reused and the frame allocates nothing.
  char buf[16];
  // The longest int32_t, -2147483648, takes 11 characters, so the conversion fits its 12 and the
  // three suffix bytes end at 14 of 16. No terminator is written, which is why the label is
  // assigned from the range buf to end.
  char* end = std::to_chars(buf, buf + 12, balance).ptr;
  if (suffix) {
    std::memcpy(end, " xp", 3);
    end += 3;
  }
  t->text.assign(buf, end);
}

void VehicleSelection::Click() {
  if (AudioSource* s = BtnClick.Get()) s->Play();
}

void VehicleSelection::SpawnCar() {
  // Exactly one tractor on the stand: a copy left from an earlier opening goes first.
  if (GameObject* old = TempCar.Get()) world().Destroy(old);
  // Cleared before the early return, so a tractor with no model leaves the stand empty instead of
  // keeping a reference to the destroyed copy.
  TempCar = nullptr;
  const Prefab* car = At(Cars, carindex);
  if (!car || !*car) return;
  GameObject* spawn = SpawnPoint.Get();
  const Vec3 position = spawn ? spawn->transform.position() : Vec3{};
  const Quat rotation = spawn ? spawn->transform.rotation() : Quat{};
  TempCar = car->Instantiate(world(), position, rotation);
}

void VehicleSelection::ShowName() {
  if (const std::string* name = At(Name, carindex)) SetText(NameText, *name);
}

std::string VehicleSelection::PriceLabel() const {
  const int32_t* price = At(Price, carindex);
  return "BUY: " + std::to_string(price ? *price : 0) + " xp";
}

void VehicleSelection::RefreshOwnership() {
  if (IsOwned(carindex)) {
    SetText(PriceText, "OWNED");
    Show(buyBtn, false);
    Show(TuneButton, true);
    Show(selectbtn, true);
  } else {
    Show(buyBtn, true);
    Show(TuneButton, false);
    Show(selectbtn, false);
    SetText(PriceText, PriceLabel());
  }
}

void VehicleSelection::LeftBtnFun() {
  Click();
  if (carindex >= 1) {
    --carindex;
    SpawnCar();
    ShowName();
    Show(RightBtn, true);
  }
  // Checked after the step, so the press that goes from 1 to 0 also hides the left arrow.
  if (carindex == 0) {
    FocusOtherArrow(LeftBtn, RightBtn);
    Show(LeftBtn, false);
    Show(RightBtn, true);
  }
  RefreshOwnership();
}

void VehicleSelection::RightBtnFun() {
  Click();
  // An empty list makes last -1, so with carindex 0 neither branch below runs.
  const auto last = static_cast<int32_t>(Cars.size()) - 1;
  if (carindex < last) {
    ++carindex;
    SpawnCar();
    ShowName();
    Show(LeftBtn, true);
  }
  if (carindex == last) {
    FocusOtherArrow(RightBtn, LeftBtn);
    Show(RightBtn, false);
    Show(LeftBtn, true);
  }
  RefreshOwnership();
}

// An arrow pressed by a key or the controller hides at the end of the row: the focus goes to the
// other arrow first (a hidden object holds no focus), so one press too many steps back instead
// of falling through to SELECT.
void VehicleSelection::FocusOtherArrow(const Ref<GameObject>& hiding, const Ref<GameObject>& other) {
  EventSystem* es = EventSystem::Current(world());
  GameObject* focused = es ? es->focused() : nullptr;
  // focused is null whenever es is, so es can be used here. Focus moves only if it sits on the
  // arrow about to hide; focus resting elsewhere stays.
  if (focused && focused == hiding.Get() && other.Get()) es->SetFocused(other.Get());
}

bool VehicleSelection::Buy() {
  const int32_t* price = At(Price, carindex);
  if (!price) return false;
  Store& store = world().store();
  const int32_t balance = store.GetInt(keys::Earning);
  if (balance < *price) return false;  // equal is enough
  // Both refusals come before this first write, so a failed purchase leaves the store and the
  // buttons untouched.
  store.SetInt(keys::CarKey(carindex), 1);
  // Widening before the minus sign keeps the negation from overflowing for any int32_t price.
  WriteBalance(SavedCount::AddTo(store, keys::Earning, -static_cast<int64_t>(*price)), true);
  Show(buyBtn, false);
  Show(selectbtn, true);
  return true;
}

void VehicleSelection::BuyBtn() {
  Click();
  if (Buy()) Toast::Show(world(), "Vehicle Unlocked", 1.0f);
  else Toast::Show(world(), "Not Enough Cash", 1.0f);
}

void VehicleSelection::UnlockYes() {
  if (!Buy()) Show(WarningPanel, true);
}

void VehicleSelection::SelectBtn() {
  Click();
  world().store().SetInt(keys::SELECTEDTRACTOR, carindex);
  AskInterstitialAndLoad(scene::MainMenu);
}

void VehicleSelection::BackToMain() {
  Click();
  AskInterstitialAndLoad(scene::MainMenu);
}

void VehicleSelection::InsufficeintCashOkButton() {
  Show(WarningPanel, false);
  Show(MainSelectionPanel, true);
}

void VehicleSelection::InfoPanelOkButton() {
  Show(UnlockSuccessfullInfo, false);
  Show(MainSelectionPanel, true);
  if (IsOwned(carindex)) {
    SetText(PriceText, "OWNED");
    Show(buyBtn, false);
    Show(selectbtn, true);
  } else {
    Show(buyBtn, true);
    Show(selectbtn, false);
    SetText(PriceText, PriceLabel());  // " xp", like every other place that shows currency
  }
}

void VehicleSelection::FreeCashVideo() {
  Click();
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowVideoServiceRewardedVideoAd();
}

void VehicleSelection::PlayBtnSound() { Click(); }

}  // namespace furrow
