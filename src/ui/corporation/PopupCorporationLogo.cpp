/*
 * Runs a layered logo editor and also draws finished logos. The picture and colour numbers chosen
 * for each layer live in a State shared through game(), next to a pointer to the body last made by
 * createBodyContent; selectItem and setColor change both the numbers and whatever elements still
 * stand. Because the editing methods are static, a screen can host the editor by placing that body
 * under its Body element and calling bindEditor. random picks targets and updateAnim walks the
 * selection towards them, so the host has to keep calling updateAnim. createClanLogo needs none of
 * this state.
 */
#include "ui/corporation/PopupCorporationLogo.h"

#include <cstdio>
#include <random>

#include "core/Game.h"
#include "core/log.h"
#include "corporation_client/corporations.h"
#include "uikit/IconsManager.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Logo = PopupCorporationLogo;

struct PaletteEntry {
    int red, green, blue;
};
// Colours are numbered from 1, so number 1 is the first entry here. Logo records hold these
// numbers, so reordering the entries would recolour existing logos.
constexpr PaletteEntry kPalette[Logo::ColorCount] = {
    {255, 87, 87}, {255, 229, 87}, {255, 255, 87}, {92, 255, 87},  {135, 255, 255},
    {87, 163, 255}, {255, 87, 255}, {199, 0, 255},  {255, 255, 255}, {0, 0, 0},
};

// Slot 0 is filler: layers are numbered from 1 and index this directly.
constexpr const char* kRowCaptions[Logo::tNUM + 1] = {"", "CORPORATION_EDIT_LOGO_SHAPE", "CORPORATION_EDIT_LOGO_FOREGROUND",
                                                       "CORPORATION_EDIT_LOGO_BACKGROUND"};

constexpr Vec2 kBodySize{920, 540};
constexpr Vec2 kLeftSize{600, 520};
constexpr Vec2 kRightSize{300, 520};
// Leaves room for the row's parts: the scroller spans 34 to 140 and the slider 146 to 158. Three
// rows take 510 of the 520 in kLeftSize.
constexpr double kRowHeight = 170;
constexpr Vec2 kScrollerSize{480, 106};
constexpr Vec2 kColorButtonSize{90, 90};
// Has to match where the host puts the content, since the callbacks and slide links in bindEditor
// are keyed by this prefix.
constexpr const char* kOwnerPrefix = "Body.ContainerEditLogo.";

bool isLayer(int layer) { return layer >= 1 && layer <= Logo::tNUM; }

// The body the editor works on, while it stands.
host::UIElementPtr body() {
    // The pointer in the state can outlast the element, hence the isValid check. When this gives
    // null, inBody does too, and the editing methods change at most the numbers.
    const auto& e = Logo::state().mContentElement;
    return e && e->isValid() ? e : nullptr;
}
host::UIElementPtr inBody(const std::string& path) {
    auto b = body();
    return b ? b->getChildByPath(path) : nullptr;
}

int draw(int least, int most) { return std::uniform_int_distribution<int>(least, most)(game().random()); }

host::UIElementPtr createScrollerItem(int layer, int n) {
    // selectItem looks up the hidden Selector by name and shows it on the chosen item. The Item_n
    // name has to agree with itemPath.
    auto item = UITools::createEmptyButton("Item_" + std::to_string(n), 1, Logo::ItemSize, {0, 0}, {0, 0}, {0, 0});
    auto selector = UITools::createImage("Selector", "corp_logo_selector.png", 1, {1, 1}, {1, 1}, {0, 0});
    selector->setVisible(false);
    item->addChild(selector);
    item->addChild(UITools::createImage("Image", Logo::pictureName(layer, n), 2, {1, 1}, {1, 1}, {0, 0}));
    return item;
}

void fillItemScroll(const host::UIElementPtr& row, int layer) {
    const std::string path = "ScrollerCon.Scroller";
    for (int n = 1; n <= Logo::Info[static_cast<std::size_t>(layer)].count; ++n)
        UITools::addScrollElem(row, path, createScrollerItem(layer, n));
    UITools::flushScroll(row, path, true, Logo::ShiftSize.x);
}

host::UIElementPtr createRow(int layer, double top) {
    auto row = UITools::createEmptyElement("ScrollCon_" + std::to_string(layer), 1, {kLeftSize.x, kRowHeight}, {0, 0},
                                           {0, 0}, {0, top});
    UITools::TextStyle caption{.constrainSize = Vec2{kScrollerSize.x, 30}, .label = "small"};
    row->addChild(UITools::createText("CaptionText", UITools::getString(kRowCaptions[layer]), caption, 1, {0, 0}, {0, 0},
                                      {10, 0}, false));
    auto scrollerCon = UITools::createEmptyElement("ScrollerCon", 1, kScrollerSize, {0, 0}, {0, 0}, {10, 34});
    scrollerCon->addChild(UITools::createScroll("Scroller", ScrollType::HORZ, 50, 1, kScrollerSize, {0, 0}, {0, 0}, {0, 0}));
    row->addChild(scrollerCon);
    auto sliderCon = UITools::createEmptyElement("SliderContainer", 1, {kScrollerSize.x, 12}, {0, 0}, {0, 0},
                                                 {10, 34 + kScrollerSize.y + 6});
    sliderCon->addChild(UITools::createSlider("Slider", SliderType::HORZ, "popup_elem_slider_knob.png",
                                              "popup_elem_slider_bg.png", "", "", 1, {kScrollerSize.x, 12}, {0, 0},
                                              {0, 0}, {0, 0}));
    row->addChild(sliderCon);
    auto colorButton = UITools::createButton("ColorButton", "corp_logo_color_btn.png", 1, kColorButtonSize, {2, 1}, {2, 1},
                                             {-10, 10});
    colorButton->addChild(UITools::createImage("Color", "corp_logo_color_banner.png", 1, {1, 1}, {1, 1}, {0, 0}));
    row->addChild(colorButton);
    // fillItemScroll reaches the scroller by its path from the row, so the scroller must be
    // attached before this call.
    fillItemScroll(row, layer);
    return row;
}

// The three layer pictures, shape over foreground over background; under the frame in the full logo.
void addLayerImages(const host::UIElementPtr& parent, bool preview) {
    for (int layer = 1; layer <= Logo::tNUM; ++layer) {
        const int order = Logo::tNUM + 1 - layer; // the background lowest
        // Layers 1, 2 and 3 get orders 3, 2 and 1 in the preview. In the full logo 4 is
        // subtracted, giving -1, -2 and -3, so they keep the same stacking but fall below the
        // frame they are children of.
        auto image = UITools::createImage("LogoImage_" + std::to_string(layer), Logo::pictureName(layer, 1),
                                          preview ? order : order - Logo::tNUM - 1, {1, 1}, {1, 1}, {0, 0});
        if (preview) image->setScale(Logo::PreviewScale);
        parent->addChild(image);
    }
}

} // namespace

// --- the model ------------------------------------------------------------------------------------

std::string PopupCorporationLogo::pictureName(int layer, int n) {
    // A wrong layer would index outside Info, so it gives an empty name. The number n is not
    // checked, and a name longer than 63 characters is cut.
    if (!isLayer(layer)) return "";
    char name[64];
    std::snprintf(name, sizeof name, Info[static_cast<std::size_t>(layer)].namePattern, n);
    return name;
}

std::optional<host::Color> PopupCorporationLogo::getColor(long long index) {
    // Zero and out-of-range numbers give no colour, which createClanLogo takes as an untinted
    // layer and setColor as a reason to do nothing.
    if (index < 1 || index > ColorCount) return std::nullopt;
    const auto& c = kPalette[index - 1];
    return UITools::getColor(c.red, c.green, c.blue);
}

CorporationLogoRecord PopupCorporationLogo::currentLogo() {
    // This Info is the state's, with the current choices; the class's own Info holds each layer's
    // picture count and name pattern.
    const auto& s = state().Info;
    return corporations::logo(s[tBKG].selectIndex, s[tFG].selectIndex, s[tSHAPE].selectIndex, s[tBKG].curColorIndex,
                              s[tFG].curColorIndex, s[tSHAPE].curColorIndex);
}

host::UIElementPtr PopupCorporationLogo::createClanLogo(const CorporationLogoRecord& logo, const std::string& iconOwner,
                                                       Vec2 size) {
    auto container = UITools::createEmptyElement("LogosContainer", 2, size, {0, 1}, {0, 1}, {10, 0});
    const struct {
        Layer layer;
        OptionalNumber picture;
        std::optional<long long> color;
    } layers[] = {{tBKG, logo.bg, logo.bg_color}, {tFG, logo.fg, logo.fg_color}, {tSHAPE, logo.shape, logo.shape_color}};
    // Orders rise from the back: background 1, foreground 2, shape 3, and the frame takes the 4
    // left after the loop.
    int order = 1;
    for (const auto& l : layers) {
        // a number without a picture is still asked for by its file name
        const std::string picture = pictureName(l.layer, l.picture.value_or(0));
        IconsManager::load(iconOwner, picture, IconsManager::IconType::CORP_LOGO);
        auto image = UITools::createImage("Layer" + std::to_string(order) + "Image", picture, order, {1, 1}, {1, 1}, {0, 0});
        image->setSize(size);
        if (const auto tint = getColor(l.color.value_or(0))) image->image().setColor(*tint);
        container->addChild(image);
        ++order;
    }
    auto frame = UITools::createImage("FrameImage", FramePicture, order, {1, 1}, {1, 1}, {0, 0});
    frame->setSize(size);
    container->addChild(frame);
    return container;
}

PopupCorporationLogo::State& PopupCorporationLogo::state() { return game().state<State>(); }

std::string PopupCorporationLogo::rowPath(int layer) { return "LeftCon.ScrollCon_" + std::to_string(layer); }
std::string PopupCorporationLogo::scrollerPath(int layer) { return rowPath(layer) + ".ScrollerCon.Scroller"; }
std::string PopupCorporationLogo::indicatorPath(int layer) { return rowPath(layer) + ".SliderContainer.Slider"; }
std::string PopupCorporationLogo::itemPath(int layer, int n) {
    return scrollerPath(layer) + "._container.Item_" + std::to_string(n);
}
std::string PopupCorporationLogo::colorButtonPath(int layer) { return rowPath(layer) + ".ColorButton"; }

// --- the editor --------------------------------------------------------------------------------------

host::UIElementPtr PopupCorporationLogo::createBodyContent(bool withNext) {
    auto content = UITools::createEmptyElement(BodyName, 1, kBodySize, {1, 1}, {1, 1}, {0, 0});
    auto left = UITools::createEmptyElement("LeftCon", 1, kLeftSize, {0, 1}, {0, 1}, {0, 0});
    for (int layer = 1; layer <= tNUM; ++layer) left->addChild(createRow(layer, (layer - 1) * kRowHeight));
    content->addChild(left);

    auto right = UITools::createEmptyElement("RightCon", 1, kRightSize, {2, 1}, {2, 1}, {0, 0});
    auto preview = UITools::createEmptyElement("PreviewImage", 1, {40, 40}, {1, 0}, {1, 0}, {0, 10});
    addLayerImages(preview, true);
    right->addChild(preview);
    auto frame = UITools::createImage("FrameImage", FramePicture, 4, {1, 0}, {1, 0}, {0, 70});
    addLayerImages(frame, false);
    right->addChild(frame);
    right->addChild(createCaptionButton("RandomButton", "popup_elem_btn_471_blue.png", "CORPORATION_SETTINGS_BUTTON_RANDOM",
                                        {1, 2}, {1, 2}, {0, -100}));
    if (withNext)
        right->addChild(createCaptionButton("NextButton", "popup_elem_btn_471_green.png", "CORPORATION_SETTINGS_BUTTON_NEXT",
                                            {1, 2}, {1, 2}, {0, -10}));
    else
        right->addChild(createCaptionButton("SaveButton", "popup_elem_btn_471_green.png", "CORPORATION_SETTINGS_BUTTON_SAVE",
                                            {1, 2}, {1, 2}, {0, -10}));
    content->addChild(right);
    // From here on the editing methods work on this body; a second call redirects them to the
    // newer one.
    state().mContentElement = content;
    return content;
}

void PopupCorporationLogo::bindEditor(Screen& owner) {
    // The callbacks capture only numbers and call static methods, so they hold no reference to
    // owner. The Save or Next button is not bound here and is left to the host.
    const std::string prefix = kOwnerPrefix;
    for (int layer = 1; layer <= tNUM; ++layer) {
        for (int n = 1; n <= Info[static_cast<std::size_t>(layer)].count; ++n)
            owner.ButtonCallback[prefix + itemPath(layer, n)] = [layer, n] { selectItem(layer, n); };
        owner.ButtonCallback[prefix + colorButtonPath(layer)] = [layer] { nextColor(layer); };
        owner.SlideLink[prefix + scrollerPath(layer)] = prefix + indicatorPath(layer);
    }
    owner.ButtonCallback[prefix + RandomButtonPath] = [] { random(); };
}

void PopupCorporationLogo::selectItem(int layer, int n) {
    if (!isLayer(layer)) return;
    auto& selected = state().Info[static_cast<std::size_t>(layer)].selectIndex;
    // The old mark is cleared before the new one is set, so choosing the same picture again ends
    // with it marked. selected refers into the state, so the old number has to be used before it
    // is overwritten below.
    if (auto old = inBody(itemPath(layer, selected))) {
        if (auto mark = old->getChild("Selector")) mark->setVisible(false);
        UITools::setDisabled(old, false, false);
    }
    selected = n;
    if (auto item = inBody(itemPath(layer, n))) {
        if (auto mark = item->getChild("Selector")) mark->setVisible(true);
        UITools::setDisabled(item, true, false); // the chosen picture is not pressed again
    }
    setLogoImage(layer, pictureName(layer, n));
}

void PopupCorporationLogo::scrollToItem(int layer, int n) {
    auto b = body();
    if (!b || !isLayer(layer)) return;
    // the picture third from the left; the first two ask for an offset before the start, as computed
    UITools::setScrollPosition(b, scrollerPath(layer), {ItemStep * (n - 3), 0});
    // The slider takes the percent the scroller reports after the call above, so these two steps
    // cannot be swapped.
    UITools::setSliderPercent(b, indicatorPath(layer), UITools::getScrollPercent(b, scrollerPath(layer)));
}

void PopupCorporationLogo::scrollToAndSelectItem(int layer, int n) {
    selectItem(layer, n);
    scrollToItem(layer, n);
}

void PopupCorporationLogo::setColor(int layer, long long index) {
    const auto color = getColor(index);
    // A bad number is turned away before anything changes, so setColor never stores one outside
    // the palette.
    if (!color || !isLayer(layer)) return;
    state().Info[static_cast<std::size_t>(layer)].curColorIndex = static_cast<int>(index);
    if (auto banner = inBody(colorButtonPath(layer) + ".Color")) banner->image().setColor(*color);
    setLogoColor(layer, *color);
}

void PopupCorporationLogo::nextColor(int layer) {
    if (!isLayer(layer)) return;
    // Wraps within 1 to ColorCount: with ten colours, 9 goes to 10 and 10 goes back to 1. A
    // starting 0 gives 1.
    setColor(layer, state().Info[static_cast<std::size_t>(layer)].curColorIndex % ColorCount + 1);
}

void PopupCorporationLogo::random() {
    auto& anim = state().RandomAnim;
    for (int layer = 1; layer <= tNUM; ++layer) {
        anim.layersIndex[static_cast<std::size_t>(layer)] = draw(1, Info[static_cast<std::size_t>(layer)].count);
        // Each layer restarts at picture 1 because updateAnim can only climb to the target; the
        // colour is final at once.
        scrollToAndSelectItem(layer, 1);
        setColor(layer, draw(1, ColorCount));
    }
    anim.isAnim = true;
    anim.curDelay = 0;
}

void PopupCorporationLogo::updateAnim(double dt) {
    auto& s = state();
    auto& anim = s.RandomAnim;
    if (!anim.isAnim) return;
    anim.curDelay += dt;
    if (anim.curDelay < anim.delay) return;
    // Time beyond the delay is dropped, so even a long dt moves each layer by one picture at most.
    anim.curDelay = 0;
    bool moved = false;
    for (int layer = 1; layer <= tNUM; ++layer) {
        const int at = s.Info[static_cast<std::size_t>(layer)].selectIndex;
        // only upwards: a picture picked past its target meanwhile stays where the player put it
        if (at < anim.layersIndex[static_cast<std::size_t>(layer)]) {
            scrollToAndSelectItem(layer, at + 1);
            moved = true;
        }
    }
    // Ends one pass after the last move. With targets 4, 2 and 1, the layers go from 1, 1, 1 to 2,
    // 2, 1, then 3, 2, 1, then 4, 2, 1, and the fourth pass finds nothing to move.
    if (!moved) anim.isAnim = false;
}

void PopupCorporationLogo::setLogoImage(int layer, const std::string& picture) {
    const std::string name = "LogoImage_" + std::to_string(layer);
    if (auto full = inBody("RightCon.FrameImage." + name)) full->image().setMaterial(picture, false);
    if (auto small = inBody("RightCon.PreviewImage." + name)) {
        small->image().setMaterial(picture, true);
        // Set again after the material, so the small picture has PreviewScale whatever the change
        // of material did to its size.
        small->setScale(PreviewScale);
    }
}

void PopupCorporationLogo::setLogoColor(int layer, host::Color color) {
    const std::string name = "LogoImage_" + std::to_string(layer);
    if (auto full = inBody("RightCon.FrameImage." + name)) full->image().setColor(color);
    if (auto small = inBody("RightCon.PreviewImage." + name)) small->image().setColor(color);
}

void PopupCorporationLogo::restoreLogo(const CorporationLogoRecord& logo) {
    const struct {
        int layer;
        OptionalNumber picture;
        std::optional<long long> color;
    } layers[] = {{tSHAPE, logo.shape, logo.shape_color}, {tFG, logo.fg, logo.fg_color}, {tBKG, logo.bg, logo.bg_color}};
    for (const auto& l : layers) {
        // A missing number leaves that layer's picture or colour as it was, so a partial record
        // changes only what it names.
        if (l.picture) scrollToAndSelectItem(l.layer, *l.picture);
        if (l.color) setColor(l.layer, *l.color);
    }
}

// --- the standalone popup ----------------------------------------------------------------------------

void PopupCorporationLogo::build(Vec2) {
    // Loaded before any logo picture is created; onDestroy gives the atlases back.
    UITools::loadLogoAtlases();
    auto content = buildFrame(RootName, Size, "Edit Corporation Logo");
    content->addChild(createBodyContent(false));
    // createBodyContent has to come first, as it stores the body that selecting and colouring look
    // for. These are starting values, which random replaces in onShown when the player has no
    // corporation.
    for (int layer = 1; layer <= tNUM; ++layer) scrollToAndSelectItem(layer, 1);
    setColor(tSHAPE, 1);
    setColor(tFG, 2);
    setColor(tBKG, 3);
    bindEditor(*this);
    ButtonCallback[std::string(kOwnerPrefix) + SaveButtonPath] = action(&PopupCorporationLogo::onSave);
}

void PopupCorporationLogo::onShown() {
    if (!UIBuffer::load().BufferCorpInfo.isHaveCorp) random();
}

void PopupCorporationLogo::onUpdate(double dt) {
    // Without this call random would set its targets but the pictures would stay at 1.
    if (mIsValid) updateAnim(dt);
}

void PopupCorporationLogo::onSave() { print("PopupCorporationLogo: save"); }

void PopupCorporationLogo::onDestroy() {
    Popup::onDestroy();
    // Unloaded once the base class has finished, the reverse of the order in build.
    UITools::unloadLogoAtlases();
}

} // namespace starbase
