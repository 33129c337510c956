#pragma once
// A corporation's logo: three stacked pictures (background, foreground, shape), each from a numbered set
// and tinted with one of ten palette colours, under one untinted frame. The model here is the one table
// every screen that draws a logo reads. The editor body (three rows of pictures, a colour button each, a
// live preview, Random) works on the editor state of the Game, which outlives every popup; the wizard
// shows it on a tab of its own, and the standalone popup around it is opened by the host alone.

#include <array>
#include <optional>
#include <string>

#include "corporation_client/records.h"
#include "host/UIElement.h"
#include "uikit/Popup.h"

namespace starbase {

class PopupCorporationLogo : public Popup {
public:
    static constexpr const char* id = "scripts/ui/PopupCorporationLogo";
    static constexpr const char* RootName = "PopupCorporationLogo";
    static constexpr Vec2 Size{960, 640};

    // --- the model ---------------------------------------------------------------------------------
    // The layers; operations over all of them run 1 to tNUM.
    enum Layer : int { tSHAPE = 1, tFG = 2, tBKG = 3 };
    static constexpr int tNUM = 3;
    struct LayerInfo {
        int count;               // pictures of the layer, numbered from 1
        const char* namePattern; // the number in two digits, zero-padded
    };
    static constexpr std::array<LayerInfo, tNUM + 1> Info{{
        {0, ""},
        {20, "corp_logo_shape_%02d.png"},
        {21, "corp_logo_fg_%02d.png"},
        {20, "corp_logo_bkg_%02d.png"},
    }};
    static constexpr const char* FramePicture = "corp_logo_frame.png"; // never tinted
    // Drawn bottom to top, the frame over them.
    static constexpr std::array<Layer, tNUM> DrawingOrder{tBKG, tFG, tSHAPE};
    static constexpr int ColorCount = 10;

    // Picture n of a layer: "corp_logo_fg_07.png".
    static std::string pictureName(int layer, int n);
    // The palette colour of an index 1 to 10, packed; nothing for any other index.
    static std::optional<host::Color> getColor(long long index);
    // The record of the editor's pictures and colours, in the record's order (bg, fg, shape, bg_color,
    // fg_color, shape_color).
    static CorporationLogoRecord currentLogo();

    // A logo as every screen draws it: "LogosContainer" of that size holding "Layer1Image" (background),
    // "Layer2Image" (foreground), "Layer3Image" (shape), each tinted from the palette (a colour index
    // without an entry stays untinted), and the untinted "FrameImage", bottom to top. Each layer picture
    // is an icon of the owner, which keeps it.
    static host::UIElementPtr createClanLogo(const CorporationLogoRecord& logo, const std::string& iconOwner, Vec2 size);

    // --- the editor ----------------------------------------------------------------------------------
    static constexpr Vec2 ItemSize{106, 106};
    static constexpr Vec2 ShiftSize{5, 0};
    static constexpr double ItemStep = ItemSize.x + ShiftSize.x;
    static constexpr double PreviewScale = 0.15;
    static constexpr const char* BodyName = "ContainerEditLogo";

    struct Selection {
        int selectIndex = 0;   // the picture chosen, 0 until the first choice
        int curColorIndex = 0; // the palette index, 0 until the first colour
    };
    struct RandomAnimRecord {
        double curDelay = 0;
        double delay = 0.1;
        bool isAnim = false;
        std::array<int, tNUM + 1> layersIndex{0, 1, 1, 1}; // the target picture of each layer
    };
    struct State {
        std::array<Selection, tNUM + 1> Info{};
        RandomAnimRecord RandomAnim;
        host::UIElementPtr mContentElement; // the body built last
    };
    static State& state();

    // Paths below the body; under an owner's "Body" they begin with "Body.ContainerEditLogo.".
    static std::string rowPath(int layer);                 // "LeftCon.ScrollCon_1"
    static std::string scrollerPath(int layer);            // its "ScrollerCon.Scroller"
    static std::string indicatorPath(int layer);           // its "SliderContainer.Slider"
    static std::string itemPath(int layer, int n);         // its scroller's "_container.Item_n"
    static std::string colorButtonPath(int layer);         // its "ColorButton"
    static constexpr const char* RandomButtonPath = "RightCon.RandomButton";
    static constexpr const char* SaveButtonPath = "RightCon.SaveButton";
    static constexpr const char* NextButtonPath = "RightCon.NextButton";

    // Builds the body with Next or Save and makes it the one the editor works on; chooses nothing.
    static host::UIElementPtr createBodyContent(bool withNext = false);
    // Binds, under the owner's "Body", every picture item to selectItem, the colour buttons to nextColor,
    // Random to random, and each row scroller to its indicator.
    static void bindEditor(Screen& owner);
    static void selectItem(int layer, int n);
    static void scrollToItem(int layer, int n);
    static void scrollToAndSelectItem(int layer, int n);
    static void setColor(int layer, long long index);
    static void nextColor(int layer);
    // New targets and colours from the game's generator; every layer runs up from picture 1.
    static void random();
    static void updateAnim(double dt);
    static void setLogoImage(int layer, const std::string& picture);
    static void setLogoColor(int layer, host::Color color);
    // Each layer's picture with scrolling, then its colour, in the layers' order.
    static void restoreLogo(const CorporationLogoRecord& logo);

    void onUpdate(double dt) override;
    void onDestroy() override;

protected:
    void build(Vec2 rootSize) override;
    void onShown() override;

private:
    void onSave();
};

} // namespace starbase
