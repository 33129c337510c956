/*
 * Fills four records from the host's player, draws a tappable row for each and writes the amounts
 * back when OK is pressed. A tap puts a request into the shared UIBuffer and opens the value
 * entry, whose callback brings the typed text to the matching record. Typing and Max change only
 * the records; onSet alone passes them to the host. The drawn numbers follow through showValues,
 * when this popup comes back to the top and after Max. Developer mode is asked anew in build,
 * setResourceValue and onSet.
 */
#include "ui/editor/PopupEditResources.h"

#include <algorithm>
#include <limits>

#include "core/Game.h"
#include "host/GameState.h"
#include "host/Pages.h"
#include "host/Player.h"
#include "host/UIElement.h"
#include "ui/widgets/PopupEnterValue.h"
#include "uikit/GUICallbackCenter.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

constexpr Vec2 kRowSize{429, 70};
constexpr Vec2 kButtonSize{130, 60};
constexpr int kMaxDigits = 8;

host::Player& player() { return *game().host.player; }

// The digits of a typed amount as a whole number; none without a digit. Past the int range it stops
// there: what the host takes is an int.
std::optional<long long> readAmount(const std::string& text) {
    const std::string digits = UITools::checkForValidSymbols(text, "0123456789");
    if (digits.empty()) return std::nullopt;
    long long n = 0;
    // Capping at each digit, not after the loop, keeps the product small: n is at most 2147483647,
    // so n * 10 + 9 is at most 21474836479, far inside long long however long the text is.
    for (char c : digits) n = std::min<long long>(n * 10 + (c - '0'), std::numeric_limits<int>::max());
    return n;
}

// Clamped before the cast, so a value outside the range becomes 0 or the int maximum rather than
// wrapping.
int asInt(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, std::numeric_limits<int>::max())); }

} // namespace

bool PopupEditResources::developer() const { return game().host.doruVizu->getMode() == DoruVizu::modeDeveloper; }

void PopupEditResources::build(Vec2) {
    const bool dev = developer();
    // The index here is also the resource number given to the host, so this order must agree with
    // resources::rtTitan, rtEnergy and rtAntimatter, which the other methods use.
    Record* const records[] = {&Titan, &Energy, &Antimatter};
    for (int rt = 0; rt < 3; ++rt) {
        // The records are filled before the rows are made, since both the labels and the value
        // texts are written from them.
        records[rt]->max = player().getResourceCapacity(rt);
        records[rt]->value = player().getResource(rt);
    }
    Crystals.max = CrystalsMax;
    Crystals.value = player().getCrystals();

    auto body = buildFrame(RootName, Size, std::string(dev ? "Set" : "Add") + " Resources");
    // the labels are written once, at opening
    const auto label = [dev](const char* name, const Record& r) {
        // With a stock of 1200 and a capacity of 5000 this gives "(5000)" in developer mode and
        // "(1200/5000)" otherwise, on a second line under the name.
        return std::string(name) + "\n(" + (dev ? "" : std::to_string(r.value) + "/") + std::to_string(r.max) + ")";
    };
    body->addChild(createRow("TitanCon", label("Titan", Titan), Titan, 20));
    body->addChild(createRow("EnergyCon", label("Energy", Energy), Energy, 110));
    body->addChild(createRow("AntimatterCon", label("Antimatter", Antimatter), Antimatter, 200));
    body->addChild(createRow("CrystalCon", "Crystals", Crystals, 290));

    const std::pair<const char*, std::pair<const char*, const char*>> buttons[] = {
        {"YesButton", {"popup_elem_btn_300_blue.png", "OK"}},
        {"NoButton", {"popup_elem_btn_300_red.png", "Cancel"}},
        {"MaxButton", {"popup_elem_btn_300_green.png", "Max"}},
    };
    // The offsets come to -140, 0 and 140: three buttons 130 wide with 10 between them, centred as
    // a group.
    double x = -(kButtonSize.x + 10);
    for (const auto& [name, look] : buttons) {
        auto button = createTextButton(name, look.first, look.second, {1, 2}, {1, 2}, {x, -20});
        button->setSize(kButtonSize);
        body->addChild(button);
        x += kButtonSize.x + 10;
    }

    // Keys are element paths, so each must repeat the names given to the body's children above and
    // to the "Button" that createRow puts in a row.
    ButtonCallback["Body.NoButton"] = action(&PopupEditResources::onCloseButton);
    ButtonCallback["Body.YesButton"] = action(&PopupEditResources::onSet);
    ButtonCallback["Body.MaxButton"] = action(&PopupEditResources::onSetMax);
    ButtonCallback["Body.TitanCon.Button"] = action(&PopupEditResources::OpenTitanValue);
    ButtonCallback["Body.EnergyCon.Button"] = action(&PopupEditResources::OpenEnergyValue);
    ButtonCallback["Body.AntimatterCon.Button"] = action(&PopupEditResources::OpenAntimatterValue);
    ButtonCallback["Body.CrystalCon.Button"] = action(&PopupEditResources::OpenCrystalsValue);
}

host::UIElementPtr PopupEditResources::createRow(const std::string& name, const std::string& label, Record& record, double y) {
    auto row = UITools::createImage(name, "popup_elem_text_bg_429_blue.png", 1, {1, 0}, {1, 0}, {0, y});
    row->setSize(kRowSize);
    // It covers the whole row, so a tap anywhere on the row opens the value entry.
    row->addChild(UITools::createEmptyButton("Button", 3, kRowSize, {1, 1}, {1, 1}, {0, 0}));
    UITools::TextStyle labelStyle{.constrainSize = Vec2{140, kRowSize.y - 10}, .label = "small"};
    row->addChild(UITools::createText("LabelText", label, labelStyle, 2, {0, 1}, {0, 1}, {10, 0}, false));
    // the value has a name of its own beside the label, so that each is found by its path
    UITools::TextStyle valueStyle{.constrainSize = Vec2{200, kRowSize.y - 10}, .label = "middle"};
    record.elem = UITools::createText("ValueText", std::to_string(record.value), valueStyle, 2, {1, 1}, {1, 1}, {40, 0});
    row->addChild(record.elem);
    return row;
}

void PopupEditResources::openValue(const char* title, const char* desc, const Record& record,
                                   void (PopupEditResources::*callback)(const std::string&)) {
    // The request is complete before the popup is shown. The entry starts from the record's
    // current value, so an amount typed earlier but not yet applied with OK is what appears.
    auto& p = UIBuffer::load().BufferSetValuePopup;
    p.title = title;
    p.desc = desc;
    p.keyboardType = KeyboardType::ktNumbers;
    p.text = std::to_string(record.value);
    p.maxChar = kMaxDigits;
    p.callback = action(callback);
    game().host.pages->showPopupFromScript(PopupEnterValue::id, ScreenLayer::Popup, true);
}

void PopupEditResources::OpenTitanValue() {
    openValue("Titan", "Set titan amount:", Titan, &PopupEditResources::SetTitanValueCallback);
}
void PopupEditResources::OpenEnergyValue() {
    openValue("Energy", "Set energy amount:", Energy, &PopupEditResources::SetEnergyValueCallback);
}
void PopupEditResources::OpenAntimatterValue() {
    openValue("Antimatter", "Set antimatter amount:", Antimatter, &PopupEditResources::SetAntimatterValueCallback);
}
void PopupEditResources::OpenCrystalsValue() {
    openValue("Crystals", "Set crystals amount:", Crystals, &PopupEditResources::SetCrystalsValueCallback);
}

void PopupEditResources::setResourceValue(Record& record, int rt, const std::string& text) {
    const auto amount = readAmount(text);
    if (!amount) return;
    // read now: in developer mode the capacity; else what is free of it, never below nothing, so that a
    // stock above its capacity cannot turn an amount into a subtraction
    const long long capacity = player().getResourceCapacity(rt);
    // With a capacity of 5000 and a stock of 4200, a typed 1000 is kept as 1000 in developer mode
    // and cut to 800 otherwise; with a stock of 6000 the bound is 0.
    const long long bound = developer() ? capacity : std::max<long long>(0, capacity - player().getResource(rt));
    record.value = std::min(*amount, bound);
}

void PopupEditResources::SetTitanValueCallback(const std::string& text) { setResourceValue(Titan, resources::rtTitan, text); }
void PopupEditResources::SetEnergyValueCallback(const std::string& text) { setResourceValue(Energy, resources::rtEnergy, text); }
void PopupEditResources::SetAntimatterValueCallback(const std::string& text) {
    setResourceValue(Antimatter, resources::rtAntimatter, text);
}
void PopupEditResources::SetCrystalsValueCallback(const std::string& text) {
    if (const auto amount = readAmount(text)) Crystals.value = *amount;
}

void PopupEditResources::onSetMax() {
    // The capacity goes through the same callbacks as typed text, so outside developer mode each
    // amount comes down to the free room: 5000 with 4200 in stock gives 800.
    SetTitanValueCallback(std::to_string(player().getResourceCapacity(resources::rtTitan)));
    SetEnergyValueCallback(std::to_string(player().getResourceCapacity(resources::rtEnergy)));
    SetAntimatterValueCallback(std::to_string(player().getResourceCapacity(resources::rtAntimatter)));
    Crystals.value = CrystalsMax;
    // Max opens no other popup, so onShiftTopCallback will not redraw the numbers here.
    showValues();
}

void PopupEditResources::onSet() {
    const std::pair<int, const Record*> amounts[] = {
        {resources::rtTitan, &Titan}, {resources::rtEnergy, &Energy}, {resources::rtAntimatter, &Antimatter}};
    if (developer()) {
        auto base = game().host.doruVizu->getDoruVizu();
        // Without a loaded base nothing is written, yet the counters are still announced and the
        // popup closes.
        if (base) {
            for (const auto& [rt, record] : amounts) base->dev_setResource(rt, asInt(record->value));
            base->dev_setCrystals(asInt(Crystals.value));
        }
    } else {
        for (const auto& [rt, record] : amounts) player().addResource(rt, asInt(record->value));
        player().addCrystals(asInt(Crystals.value));
    }
    // the own-base page is not open under the editor; the editor reads its counters when this closes
    GUICallbackCenter::onCountersChanged({.resources = GUICallbackCenter::Counter::instant,
                                          .crystals = GUICallbackCenter::Counter::instant});
    close();
}

void PopupEditResources::showValues() {
    for (const Record* r : {&Titan, &Energy, &Antimatter, &Crystals})
        if (r->elem && r->elem->isValid()) r->elem->text().change(std::to_string(r->value));
}

} // namespace starbase
