/*
 * Turns the house ad file into a shared, read-only catalog. Load checks the reward first and then
 * each ad in order, with Text and Colour fetching single fields, and the first bad value throws
 * with its place in the file. One malformed ad therefore rejects the whole file, and no partly
 * filled catalog gets out.
 */
#include "platform/services/house_ad_catalog.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/services/json_file.h"
#include "platform/services/settings_file_error.h"

namespace furrow {

namespace {

// "FILE: field "PATH"" for error messages.
std::string Name(const std::string& source, const std::string& path) {
  return source + ": field \"" + path + "\"";
}

std::string Text(const nlohmann::json& node, const std::string& source, const std::string& where,
                 const char* field) {
  // The path serves only the messages: where "ads[2]" and field "icon" give "ads[2].icon".
  const std::string path = where.empty() ? field : where + "." + field;
  if (!node.contains(field)) throw SettingsFileError(Name(source, path) + " is missing");
  const auto& v = node[field];
  // The type is tested first, since get<std::string>() throws the JSON library's own exception on
  // other types.
  if (!v.is_string() || v.get<std::string>().empty())
    throw SettingsFileError(Name(source, path) + " must be a non-empty string");
  return v.get<std::string>();
}

Color Colour(const nlohmann::json& ad, const std::string& source, const std::string& where) {
  const std::string path = where + ".colour";
  const std::string field = Name(source, path);
  if (!ad.contains("colour")) throw SettingsFileError(field + " is missing");
  const auto& c = ad["colour"];
  if (!c.is_array() || (c.size() != 3 && c.size() != 4))
    throw SettingsFileError(field + " must be [red, green, blue] or [red, green, blue, alpha], 0-255 each");
  // Alpha starts at 255, so [255, 128, 0] comes out opaque, while a fourth number replaces it.
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < c.size(); ++i) {
    const std::optional<int32_t> byte = JsonFile::Int32(c[i]);
    // The optional is tested before it is read; 256, -1 or anything Int32 refuses is an error
    // rather than being clamped.
    if (!byte || *byte < 0 || *byte > 255)
      throw SettingsFileError(Name(source, path + "[" + std::to_string(i) + "]") +
                              " must be a whole number from 0 to 255");
    v[i] = *byte;
  }
  return Color::Bytes(v[0], v[1], v[2], v[3]);
}

}  // namespace

HouseAdCatalog::HouseAdCatalog(std::vector<HouseAd> ads, double rewardAmount, std::string rewardType)
    : ads_(std::move(ads)), rewardAmount_(rewardAmount), rewardType_(std::move(rewardType)) {
  // Pick takes n modulo the list size, so an empty list would divide by zero. The member is tested
  // because the parameter has already been moved from.
  if (ads_.empty()) throw std::invalid_argument("a house ad catalog needs at least one ad");
}

std::shared_ptr<const HouseAdCatalog> HouseAdCatalog::Load(const std::filesystem::path& file) {
  const std::string source = file.string();
  const nlohmann::json doc = JsonFile::ReadOrThrow<SettingsFileError>(file);
  if (!doc.is_object()) throw SettingsFileError(source + ": the top level must be an object");

  if (!doc.contains("reward") || !doc["reward"].is_object())
    throw SettingsFileError(source + ": field \"reward\" must be an object with amount and type");
  const auto& reward = doc["reward"];
  const std::optional<float> amount = reward.contains("amount") ? JsonFile::Float(reward["amount"]) : std::nullopt;
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!amount || !(*amount >= 0 && *amount <= kMaxRewardAmount))
    throw SettingsFileError(source + ": field \"reward.amount\" must be a number from 0 to " +
                            std::to_string(static_cast<int>(kMaxRewardAmount)));
  std::string rewardType = Text(reward, source, "reward", "type");

  // The count is checked before any ad is parsed, so a list of 65 is refused without looking at
  // its entries.
  if (!doc.contains("ads") || !doc["ads"].is_array() || doc["ads"].empty() || doc["ads"].size() > kMaxAds)
    throw SettingsFileError(source + ": field \"ads\" must be a list of 1 to " + std::to_string(kMaxAds) + " ads");
  std::vector<HouseAd> ads;
  for (size_t i = 0; i < doc["ads"].size(); ++i) {
    const auto& a = doc["ads"][i];
    const std::string where = "ads[" + std::to_string(i) + "]";
    if (!a.is_object()) throw SettingsFileError(Name(source, where) + " must be an object");
    HouseAd ad;
    ad.headline = Text(a, source, where, "headline");
    ad.body = Text(a, source, where, "body");
    ad.advertiser = Text(a, source, where, "advertiser");
    ad.callToAction = Text(a, source, where, "callToAction");
    ad.icon = Text(a, source, where, "icon");
    ad.colour = Colour(a, source, where);
    ads.push_back(std::move(ad));
  }
  return std::make_shared<const HouseAdCatalog>(std::move(ads), *amount, rewardType);
}

}  // namespace furrow
