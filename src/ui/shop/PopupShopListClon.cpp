/*
 * Takes its category from currentClonType rather than the main list's field; a category other than
 * stResources gives zero cards and no scroll after layout.
 */
#include "ui/shop/PopupShopListClon.h"

#include "uikit/UIBuffer.h"

namespace starbase {

namespace {
using Shop = UIBuffer::BufferShopTypeRecord;
} // namespace

int PopupShopListClon::category() const { return UIBuffer::load().BufferShopType.currentClonType; }

int PopupShopListClon::fill(int shown) { return shown == Shop::stResources ? fillResources() : 0; }

void PopupShopListClon::afterLayout() {
    if (category() == Shop::stResources) shiftScroll(UIBuffer::load().BufferNoResources.resourcesType);
}

} // namespace starbase
