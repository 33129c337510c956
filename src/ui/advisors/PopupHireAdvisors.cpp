/*
 * Shows a card for each of four advisors and keeps it in step with the host. build fetches the
 * advisors into the items, creates the cards from them, starts the countdown and registers for the
 * hire and finish events. From then on an event rebuilds the changing part of one card through
 * updateItem, while onUpdate rewrites only the time texts. Opening the information popup suspends
 * the events, and onShiftTopCallback refreshes the card it was opened from and resumes them.
 */
#include "ui/advisors/PopupHireAdvisors.h"

#include <memory>
#include <string>

#include "core/Game.h"
#include "host/Pages.h"
#include "ui/advisors/AdvisorScreens.h"
#include "ui/advisors/PopupAdvisorInformation.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kRootSize{960, 640};
constexpr double kStripHeight = 60;
constexpr Vec2 kCardSize{215, 440};
constexpr double kCardGap = 12;
constexpr Vec2 kButtonSize{190, 60};
constexpr double kIconWidth = 40;
constexpr double kTimeWidth = 110;
constexpr double kPriceWidth = 70;
constexpr double kGap = 10; // between the time and the price
constexpr const char* kListenerKey = "PopupHireAdvisors.onUpdateItem";

using AdvisorScreens::advisorOf;
using AdvisorScreens::text;

} // namespace

void PopupHireAdvisors::build(Vec2) {
    UITools::loadAdvisorsAtlases();
    // The items have to be filled before createItem runs, which takes its texts, picture and hired
    // state from them.
    for (int k = 1; k <= 4; ++k) {
        const auto& row = AdvisorScreens::row(k);
        item(k) = {advisorOf(k), UITools::getString(row.name), UITools::getString(row.desc), row.image, false, ""};
    }
    auto body = buildFrame(RootName, kRootSize, UITools::getString("HIRE_ADVISORS_HEADER"),
                           {.closeSize = WideCloseButtonSize});
    body->addChild(text("DescriptionText", UITools::getString("HIRE_ADVISORS_DESCRIPTION"), "small",
                        {kRootSize.x - 40, kStripHeight}, {1, 0}, {1, 0}, {0, 10}));
    for (int k = 1; k <= 4; ++k) createItem(body, k);
    // TimeCounter is still 0, so this call makes a first pass at once and starts the half-second
    // interval.
    updateTimers(0);
    listen(true);
}

void PopupHireAdvisors::createItem(const host::UIElementPtr& body, int k) {
    Item& it = item(k);
    // Centres the row: 960 - 4 * 215 - 3 * 12 leaves 64, so the first card starts at 32 and the
    // next ones at 259, 486 and 713, with 32 left over at the right.
    const double left = (kRootSize.x - 4 * kCardSize.x - 3 * kCardGap) / 2 + (k - 1) * (kCardSize.x + kCardGap);
    auto card = UITools::createScaledBg("Item_" + std::to_string(k), "popup_txt_bkg_03_blue_%s.png", 1, kCardSize,
                                        {0, 2}, {0, 2}, {left, -20});
    card->addChild(text("NameText", it.caption, "middle", {kCardSize.x - 10, 40}, {1, 0}, {1, 0}, {0, 5}));
    card->addChild(UITools::createImage("Image", it.image, 1, {1, 0}, {1, 0}, {0, 45}));
    card->addChild(text("DescText", it.desc, "small", {kCardSize.x - 20, 100}, {1, 0}, {1, 0}, {0, 200}));
    auto strip = UITools::createImage("HireInfo", "popup_elem_info_txt_bg.png", 1, {1, 2}, {1, 2}, {0, -140});
    strip->setSize({kCardSize.x - 20, 40});
    createHireInfoElem(strip, k);
    card->addChild(strip);
    const bool active = it.advisor && it.advisor->isActive();
    // The hired text and the hire button share one place, and exactly one of them is visible;
    // updateItem swaps them later without creating either again.
    auto hired = text("HiredText", UITools::getString("ADVISOR_HIRED_TEXT"), "middle", kButtonSize, {1, 2}, {1, 2},
                      {0, -75}, UITools::Color::BarRed);
    hired->setVisible(active);
    card->addChild(hired);
    auto hire = createCaptionButton("HireButton", "popup_elem_btn_471_green.png", "BUTTON_HIRE", {1, 2}, {1, 2}, {0, -75});
    hire->setSize(kButtonSize);
    hire->setVisible(!active);
    card->addChild(hire);
    auto info = createCaptionButton("InfoButton", "popup_elem_btn_471_blue.png", "BUTTON_MORE_INFO", {1, 2}, {1, 2},
                                    {0, -8});
    info->setSize(kButtonSize);
    card->addChild(info);
    body->addChild(card);

    using Method = void (PopupHireAdvisors::*)();
    // Each card has its own method without arguments, so the bound callback already knows its
    // card. The tables start at 0 and the kinds at 1, hence k - 1 below.
    static constexpr Method hires[] = {&PopupHireAdvisors::hire1, &PopupHireAdvisors::hire2, &PopupHireAdvisors::hire3,
                                       &PopupHireAdvisors::hire4};
    static constexpr Method infos[] = {&PopupHireAdvisors::info1, &PopupHireAdvisors::info2, &PopupHireAdvisors::info3,
                                       &PopupHireAdvisors::info4};
    ButtonCallback[cardPath(k) + ".HireButton"] = action(hires[k - 1]);
    ButtonCallback[cardPath(k) + ".InfoButton"] = action(infos[k - 1]);
}

void PopupHireAdvisors::createHireInfoElem(const host::UIElementPtr& strip, int k) {
    Item& it = item(k);
    const bool active = it.advisor && it.advisor->isActive();
    auto container = UITools::createAligmentContainer("AlignContainer", 1, 40, {1, 1}, {1, 1}, {0, 0});
    UITools::addAligmentPart(container, UITools::createImage("TimeIcon", "icon_time.png", 1, {0, 1}, {0, 1}, {0, 0}), kIconWidth);
    std::string time;
    if (active) {
        time = UITools::getTimeStringWithLetter(it.advisor->getAdvisorTimeLeft());
        // Puts the card under updateTimers. Keeping the text just written spares the first pass a
        // needless rewrite.
        it.isUpdateTime = true;
        it.timeLastValue = time;
    } else {
        time = AdvisorScreens::OfferDays + UITools::getString("TIMEUNIT_DAY");
    }
    // The gap separates the time from the price, so a hired advisor, which shows no price, needs
    // none.
    UITools::addAligmentText(container, text("TimeText", time, "small", {kTimeWidth, 40}, {0, 1}, {0, 1}, {0, 0}),
                             active ? 0 : kGap);
    if (!active) {
        UITools::addAligmentPart(container, UITools::createImage("CrystalIcon", "icon_crystal.png", 1, {0, 1}, {0, 1}, {0, 0}),
                                 kIconWidth);
        UITools::addAligmentText(container, text("PriceText", UITools::getNumber(it.advisor ? it.advisor->getAdvisorCrystalsCost() : 0),
                                                 "small", {kPriceWidth, 40}, {0, 1}, {0, 1}, {0, 0}));
    }
    strip->addChild(container);
}

void PopupHireAdvisors::updateItem(int k) {
    // An event may find no root or no card, and then there is nothing to refresh.
    auto card = mRootElement ? mRootElement->getChildByPath(cardPath(k)) : nullptr;
    if (!card) return;
    const bool active = item(k).advisor && item(k).advisor->isActive();
    if (auto hired = card->getChild("HiredText")) hired->setVisible(active);
    if (auto hire = card->getChild("HireButton")) {
        hire->setVisible(!active);
        UITools::untouchButtonWithAddImage(hire, "");
    }
    // a fresh strip shows the time left or the price as they are now
    auto strip = card->getChild("HireInfo");
    if (!strip) return;
    // The old container must go before the new one is added, because both have the same name and
    // updateTimer looks the container up by it.
    if (auto old = strip->getChild("AlignContainer")) game().host.ui->remove(old);
    createHireInfoElem(strip, k);
}

void PopupHireAdvisors::onUpdateItem(BaseAdvisor::Kind kind) {
    // item() indexes the array unchecked, so a kind outside 0 to 3 is dropped here. The rest are
    // converted from the host's numbering to the cards', which starts at 1.
    if (kind >= 0 && kind < 4) updateItem(UIBuffer::BufferAdvisorsTypeRecord::fromHost(kind));
}

void PopupHireAdvisors::onUpdate(double dt) {
    if (mIsValid) updateTimers(dt);
}

void PopupHireAdvisors::updateTimers(double dt) {
    TimeCounter -= dt;
    if (TimeCounter > 0) return;
    // The interval restarts in full and the overshoot is dropped, so a long frame causes one pass,
    // not several.
    TimeCounter = TimeStep;
    for (int k = 1; k <= 4; ++k)
        if (item(k).isUpdateTime) updateTimer(k);
}

void PopupHireAdvisors::updateTimer(int k) {
    Item& it = item(k);
    if (!it.advisor || !it.advisor->isActive()) {
        it.isUpdateTime = false; // the host's finish event rebuilds the card
        return;
    }
    const std::string time = UITools::getTimeStringWithLetter(it.advisor->getAdvisorTimeLeft());
    // Texts are compared rather than seconds, so the container is laid out again only when the
    // player would see a difference.
    if (time == it.timeLastValue) return;
    it.timeLastValue = time;
    UITools::updateAligmentContainer(mRootElement->getChildByPath(cardPath(k) + ".HireInfo.AlignContainer"), "TimeText", time);
}

// The card is not changed here; it follows when the hire event reaches onUpdateItem.
void PopupHireAdvisors::hireButtonCallback(int k) { AdvisorScreens::hireForCrystals(item(k).advisor.get()); }

void PopupHireAdvisors::infoButtonCallback(int k) {
    // The index is kept for the return, when that card is refreshed for whatever happened while
    // the events were off. The kind goes into the shared buffer before the popup is opened, so
    // that it is there from the start.
    mNeedUpdateAdvisorIndex = k;
    listen(false);
    UIBuffer::load().BufferAdvisorsType.curType = k;
    game().host.pages->showPopupFromScript(PopupAdvisorInformation::id, ScreenLayer::Popup, true);
}

void PopupHireAdvisors::onShiftTopCallback() {
    // The index is -1 until an information popup has been opened, and then there is no card to
    // catch up.
    if (mNeedUpdateAdvisorIndex >= 1) updateItem(mNeedUpdateAdvisorIndex);
    listen(true);
}

void PopupHireAdvisors::listen(bool on) {
    auto& hub = game().state<GUICallbackCenter::State>();
    // Removing the key first makes a repeated listen(true) harmless: each event holds one callback
    // of this popup at most.
    hub.hireAdvisorCallback.unRegister(kListenerKey);
    hub.finishAdvisorCallback.unRegister(kListenerKey);
    if (!on) return;
    hub.hireAdvisorCallback.registerCallback(kListenerKey, action(&PopupHireAdvisors::onUpdateItem));
    hub.finishAdvisorCallback.registerCallback(kListenerKey, action(&PopupHireAdvisors::onUpdateItem));
}

void PopupHireAdvisors::onDestroy() {
    // The callbacks are bound to this object, so they must leave the hub before it goes. The
    // atlases loaded in build are released last, after the base's own teardown.
    listen(false);
    Popup::onDestroy();
    UITools::unloadAdvisorsAtlases();
}

} // namespace starbase
