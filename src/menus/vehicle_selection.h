#pragma once
// The garage: shows the tractors one at a time on a stand, steps left and right through them,
// shows name, price and four stat bars, buys with the balance and selects an owned tractor.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioSource;
class Slider;
class Text;

class VehicleSelection : public Behaviour {
 public:
  /// The live controller, set when the garage opens.
  static inline Ref<VehicleSelection> instance;

  /// Click sound of most buttons.
  Ref<AudioSource> BtnClick;
  /// Panel telling that a tractor was unlocked, closed by InfoPanelOkButton.
  Ref<GameObject> UnlockSuccessfullInfo;
  /// The garage's main panel.
  Ref<GameObject> MainSelectionPanel;
  /// Panel telling that the balance is too low, closed by InsufficeintCashOkButton.
  Ref<GameObject> WarningPanel;
  /// Where the displayed tractor stands.
  Ref<GameObject> SpawnPoint;
  /// Display model of each tractor, element i for tractor index i.
  std::vector<Prefab> Cars;
  /// Price of each tractor.
  std::vector<int32_t> Price;
  /// Display name of each tractor.
  std::vector<std::string> Name;
  /// The four stat bars.
  Ref<Slider> Speed;
  Ref<Slider> Acceleration;
  Ref<Slider> Handle;
  Ref<Slider> Grip;
  /// Each tractor's value for the matching bar, in the sliders' range.
  std::vector<float> SpeedValue;
  std::vector<float> AccelerationValue;
  std::vector<float> HandleValue;
  std::vector<float> GripValue;
  /// "OWNED" or the price label.
  Ref<Text> PriceText;
  /// The tractor's name.
  Ref<Text> NameText;
  /// Tuning button, shown only for owned tractors while browsing.
  Ref<GameObject> TuneButton;
  /// The balance.
  Ref<Text> EarningText;
  /// The browse buttons.
  Ref<GameObject> LeftBtn;
  Ref<GameObject> RightBtn;
  /// Index of the displayed tractor.
  int32_t carindex = 0;
  /// The select button, shown for owned tractors.
  Ref<GameObject> selectbtn;
  /// The buy button, shown for tractors not owned.
  Ref<GameObject> buyBtn;
  /// The copy of the displayed tractor now on the stand.
  Ref<GameObject> TempCar;

  void LeftBtnFun();
  void RightBtnFun();
  void BuyBtn();
  void UnlockYes();
  void SelectBtn();
  void BackToMain();
  void InsufficeintCashOkButton();
  void InfoPanelOkButton();
  void FreeCashVideo();
  void PlayBtnSound();

  /// The opening step: left button hidden, "Car0" owned, balance, "OWNED" and the name.
  void StartFunctionCall();
  /// Tractor `index` is owned ("Car" + index = 1).
  bool IsOwned(int32_t index) const;

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Click();
  void SpawnCar();
  void ShowName();
  void RefreshOwnership();
  void FocusOtherArrow(const Ref<GameObject>& hiding, const Ref<GameObject>& other);
  bool Buy();
  void WriteBalance(int32_t balance, bool suffix);
  std::string PriceLabel() const;
};

}  // namespace furrow
