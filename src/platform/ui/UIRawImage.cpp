/*
 * Keys come from one counter shared by all components, so setting new pixels always changes the
 * key.
 */
#include "platform/ui/UIRawImage.h"

namespace plat {
namespace {
std::uint64_t nextImageKey() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

void UIRawImage::setImage(Image image) {
    image_ = std::make_shared<const Image>(std::move(image));
    imageKey_ = nextImageKey();
}

}  // namespace plat
