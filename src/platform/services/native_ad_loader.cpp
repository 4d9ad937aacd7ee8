#include "platform/services/native_ad_loader.h"

namespace furrow {

NativeAdLoader::NativeAdLoader(std::shared_ptr<AdvertContext> context, std::string unitId, bool unified)
    : context_(std::move(context)), unitId_(std::move(unitId)), unified_(unified) {}

void NativeAdLoader::LoadAd(const AdvertRequest& /*request*/) {
  // Held strongly: a loader is usually a local that is dropped right after this call.
  auto self = shared_from_this();
  auto catalog = context_->catalog;
  const size_t index = context_->TakeAdIndex();
  context_->worker->Post([self, catalog, index]() -> AdvertWorker::Report {
    if (!catalog || !self->unified_) return {};  // the house service serves unified ads only
    auto ad = std::make_shared<NativeAdContent>(catalog->Pick(index), self->unitId_);
    return [self, ad] { self->OnUnifiedNativeAdLoaded.Raise(ad); };
  });
}

}  // namespace furrow
