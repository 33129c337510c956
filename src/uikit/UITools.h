#pragma once
// The widget factories every screen builds its tree with, the operations on widgets by path, the
// screen atlas pairs, and the text, number, time and colour formatting of everything the player reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/util.h"
#include "host/UIElement.h"
#include "host/Vec2.h"

namespace starbase {

namespace UITools {

// The event and set-up vocabulary the host reports and takes, under the toolkit's name.
namespace UIProp = starbase::UIProp;
namespace InputEvent = starbase::InputEvent;
namespace ButtonMode = starbase::ButtonMode;
namespace ButtonState = starbase::ButtonState;
namespace BarDirection = starbase::BarDirection;
namespace ScrollType = starbase::ScrollType;
namespace SliderType = starbase::SliderType;
namespace SliderInputEvent = starbase::SliderInputEvent;
namespace KeyboardType = starbase::KeyboardType;
namespace EditEvents = starbase::EditEvents;

// The shared colours, packed.
namespace Color {
inline constexpr host::Color White = 0xFFFFFFFF;
inline constexpr host::Color WhiteRGB = 0xFFFFFFFF;
inline constexpr host::Color Gray = 0xFFB2B2B2;
inline constexpr host::Color BarGreen = 0xFF2AFF15;
inline constexpr host::Color BarBlues = 0xFF67E8FF;
inline constexpr host::Color BarBrown = 0xFFFFCB6D;
inline constexpr host::Color BarRed = 0xFFFF0000;
inline constexpr host::Color BarBlue = 0xFF0096FF;
inline constexpr host::Color BarYellow = 0xFFFFC316;
} // namespace Color

inline constexpr const char* DefaultFont = "font_default";
inline constexpr const char* UiAtlasFolder = "textures/ui";

struct RootParamRecord {
    Vec2 size;
    Vec2 pos;
};

// The disabled state a screen last gave an element; `order` tells which of two words came later.
struct DisabledRecord {
    bool disabled = false;
    bool wholeSubtree = true;
    std::uint64_t order = 0;
};

// Entries keyed by the element they are about, so that a call costs the same whatever the table
// holds. An entry holds its element weakly and goes with it: those of elements gone are swept once
// the table has doubled since its last sweep.
template <class T>
struct ElementTable {
    struct Entry {
        std::weak_ptr<host::UIElement> element;
        T value;
    };
    std::unordered_map<const host::UIElement*, Entry> entries;
    std::size_t keptAfterSweep = 64;

    void put(const host::UIElementPtr& element, T value) {
        if (entries.size() >= 2 * keptAfterSweep) {
            std::erase_if(entries, [](const auto& e) { return !live(e.second.element.lock()); });
            keptAfterSweep = std::max<std::size_t>(entries.size(), 64);
        }
        entries.insert_or_assign(element.get(), Entry{element, std::move(value)});
    }
    // The entry of that element while it is live; not one of a gone element that stood at its address.
    const T* find(const host::UIElement* element) const {
        auto it = entries.find(element);
        if (it == entries.end()) return nullptr;
        auto e = it->second.element.lock();
        return e.get() == element && live(e) ? &it->second.value : nullptr;
    }
    void erase(const host::UIElement* element) { entries.erase(element); }
    static bool live(const host::UIElementPtr& e) { return e && e->isValid(); }
};

struct State {
    RootParamRecord RootParam;
    bool mIsScreenSpace = true;
    std::string mLoadingAtlasName;
    ElementTable<DisabledRecord> disabledStates;
    ElementTable<bool> blockedRoots; // taking no input for the popup stack
    std::uint64_t disabledOrder = 0; // the order of the next word on a disabled state
};

// A text style; the factories fill the missing fields in, in the caller's record.
struct TextStyle {
    std::optional<std::string> name = std::nullopt;
    std::optional<host::Color> color = std::nullopt;
    std::optional<Vec2> constrainSize = std::nullopt;
    std::optional<double> size = std::nullopt;
    std::optional<std::string> label = std::nullopt; // "small", "middle", "big"
    std::optional<double> sizeCorrect = std::nullopt;
};

// --- widget factories ------------------------------------------------------------------------
host::UIElementPtr createEmptyElement(const std::string& name, int layer, Vec2 size, Vec2 anchor, Vec2 align,
                                      Vec2 position);
host::UIElementPtr createRoot(const std::string& name, int layer, Vec2 size);
host::UIElementPtr createPopupRoot(const std::string& name, int layer, Vec2 size,
                                   std::optional<Vec2> offset = std::nullopt);
host::UIElementPtr createEmptyButton(const std::string& name, int layer, Vec2 size, Vec2 anchor, Vec2 align,
                                     Vec2 position);
host::UIElementPtr createButton(const std::string& name, const std::string& picture, int layer, Vec2 size,
                                Vec2 anchor, Vec2 align, Vec2 position);
host::UIElementPtr createChecker(const std::string& name, const std::string& normalPicture,
                                 const std::string& checkedPicture, int layer, Vec2 size, Vec2 anchor, Vec2 align,
                                 Vec2 position);
host::UIElementPtr createButtonWithAddImage(const std::string& name, const std::string& picture, int layer,
                                            Vec2 size, Vec2 anchor, Vec2 align, Vec2 position);
host::UIElementPtr createCheckerWithAddImage(const std::string& name, const std::string& normalPicture,
                                             const std::string& checkedPicture, int layer, Vec2 size, Vec2 anchor,
                                             Vec2 align, Vec2 position);
host::UIElementPtr createTouchWall(const std::string& name, int layer, Vec2 size, Vec2 anchor, Vec2 align,
                                   Vec2 position);
host::UIElementPtr createImage(const std::string& name, const std::string& picture, int layer, Vec2 anchor,
                               Vec2 align, Vec2 position);
host::UIElementPtr createText(const std::string& name, const std::string& text, TextStyle& style, int layer,
                              Vec2 anchor, Vec2 align, Vec2 position, bool centred = true);
host::UIElementPtr createTextEdit(const std::string& name, const std::string& text, KeyboardType::Type keyboard,
                                  TextStyle& style, int layer, Vec2 anchor, Vec2 align, Vec2 position,
                                  bool centred = true, int maxChars = 16,
                                  UIPText::ContentMode mode = UIPText::cmDockCenter);
host::UIElementPtr createBar(const std::string& name, const std::string& picture, const std::string& text1,
                             const std::string& text2, BarDirection::Direction direction, double number, int layer,
                             Vec2 size, Vec2 anchor, Vec2 align, Vec2 position);
host::UIElementPtr createScaledBg(const std::string& name, const std::string& pattern, int layer, Vec2 size,
                                  Vec2 anchor, Vec2 align, Vec2 position);
host::UIElementPtr createScroll(const std::string& name, ScrollType::Type type, double number, int layer, Vec2 size,
                                Vec2 anchor, Vec2 align, Vec2 position);
host::UIElementPtr createSlider(const std::string& name, SliderType::Type type, const std::string& picture1,
                                const std::string& picture2, const std::string& text1, const std::string& text2,
                                int layer, Vec2 size, Vec2 anchor, Vec2 align, Vec2 position, bool enabled = false,
                                double number = 0);

// A text of that label ("small", "middle", "big") kept within constrain, in that colour or the label's.
host::UIElementPtr createLabelText(const std::string& name, const std::string& value, const char* label, Vec2 constrain,
                                   int layer, Vec2 anchor, Vec2 align, Vec2 position, bool centred = true,
                                   std::optional<host::Color> colour = std::nullopt);

// --- alignment containers ----------------------------------------------------------------------
// An alignment container holds icons and texts side by side from its left edge and is as wide as they
// are, so that, placed by its centre, they stand centred together; a text that changes grows or shrinks
// it by the change of the text's width. The text that changes is the last part.
host::UIElementPtr createAligmentContainer(const std::string& name, int layer, double height, Vec2 anchor, Vec2 align,
                                           Vec2 position);
// The part after the last one, vertically centred, taking that much of the width (its own and the gap after it).
void addAligmentPart(const host::UIElementPtr& container, const host::UIElementPtr& part, double width);
// A text part, as wide as it reads, and the gap after it.
void addAligmentText(const host::UIElementPtr& container, const host::UIElementPtr& text, double gap = 0);
// The container's text of that name reads the new text; nothing when either is missing.
void updateAligmentContainer(const host::UIElementPtr& container, const std::string& textName, const std::string& text);

// Elements built while it lives are built in world space (false) or screen space (true); at its end the
// flag is what it was before, whatever the builds in between did.
class ScreenSpaceScope {
public:
    explicit ScreenSpaceScope(bool screenSpace);
    ~ScreenSpaceScope();
    ScreenSpaceScope(const ScreenSpaceScope&) = delete;
    ScreenSpaceScope& operator=(const ScreenSpaceScope&) = delete;

private:
    bool previous_;
};

// --- operations by path below a screen's root ---------------------------------------------------
// The element is there and the host has not removed it.
bool isLive(const host::UIElementPtr& element);
// The text at the path reads text; nothing without the root or the element.
void setText(const host::UIElementPtr& root, const std::string& path, const std::string& text);
// Opens the popup of that id on the popup layer, above whatever is open.
void openPopup(const std::string& id);
// Shows or hides the touch highlight "AddImage" of the button at the path; shown, it covers the button at
// the button's size of the moment.
void touchButtonWithAddImage(const host::UIElementPtr& root, const std::string& path);
void untouchButtonWithAddImage(const host::UIElementPtr& root, const std::string& path);
void updateCheckerWithAddImage(const host::UIElementPtr& root, const std::string& path);
bool setBarProgress(const host::UIElementPtr& root, const std::string& path, double percent);
double getBarProgress(const host::UIElementPtr& root, const std::string& path);
void addScrollElem(const host::UIElementPtr& root, const std::string& path, const host::UIElementPtr& element);
void removeScrollElem(const host::UIElementPtr& root, const std::string& path, const host::UIElementPtr& element);
void flushScroll(const host::UIElementPtr& root, const std::string& path, bool arrange, double spacing = 0);
double getScrollPercent(const host::UIElementPtr& root, const std::string& path);
void setScrollPercent(const host::UIElementPtr& root, const std::string& path, double percent);
Vec2 getScrollPosition(const host::UIElementPtr& root, const std::string& path);
void setScrollPosition(const host::UIElementPtr& root, const std::string& path, Vec2 position);
double getSliderPercent(const host::UIElementPtr& root, const std::string& path);
void setSliderPercent(const host::UIElementPtr& root, const std::string& path, double percent);
// The knob's centre in the slider's own space, where a highlight over the knob goes.
Vec2 getSliderPosition(const host::UIElementPtr& root, const std::string& path);
void changeRootSize(Vec2 size);

// --- input blocking ------------------------------------------------------------------------------
// Screens set an element's disabled state here, not on the element, so that the popup stack's block
// of a whole popup while it moves gives back exactly what the screen had set. Under a blocked root an
// element is enabled only at the release.
void setDisabled(const host::UIElementPtr& element, bool disabled, bool wholeSubtree = true);
// The same for the element at the path below root; nothing when there is none.
void setDisabledAt(const host::UIElementPtr& root, const std::string& path, bool disabled);
// The root and everything under it take no input until released.
void blockInput(const host::UIElementPtr& root);
// Input again under the root, each element as disabled as its screen last set it.
void releaseInput(const host::UIElementPtr& root);

// The movement a DRAG event packs into its value: one sign for both, |dx| above bit 16, |dy| below.
Vec2 getDragOffset(int value);

// Whole milliseconds of a frame, for the ages that widgets keep in an element's tag: the fraction is
// dropped, with a hair of slack for binary fractions such as 0.29.
int wholeMilliseconds(double seconds);

// --- screen atlas pairs -------------------------------------------------------------------------
void loadPopupAtlases();
void unloadPopupAtlases();
void loadLogoAtlases();
void unloadLogoAtlases();
void loadGalaxyMapAtlases();
void unloadGalaxyMapAtlases();
// Without n one of the three loading pictures, at random.
void loadLoadingAtlases(std::optional<int> n = std::nullopt);
// Releases the pair last loaded; nothing when it was released already.
void unloadLoadingAtlases();
void loadBigIconAtlases();
void unloadBigIconAtlases();
void loadTutorialAtlases();
void unloadTutorialAtlases();
void loadAdvisorsAtlases();
void unloadAdvisorsAtlases();

// --- formatting -------------------------------------------------------------------------------
struct Replacement {
    std::string tag;   // "&level", "&name" ...
    util::Value value; // a text or a number
};
using Replacements = std::vector<Replacement>;

struct TimeParts {
    long long days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

inline constexpr const char* MissingText = "ERROR";

host::Color getColor(int red, int green, int blue);
host::Color getColorRGB(int red, int green, int blue);
host::Color getColorRGBA(int red, int green, int blue, int alpha);
std::string getString(const std::string& key, bool upper = false);
std::string getFormatedString(const std::string& key, const Replacements& replacements);
std::string getNumber(double number);
// The whole part of an outside figure as an integer: 0 for one not above 0 (NaN too), the largest integer
// for one beyond it (infinity too).
long long wholeOrMost(double value);
// How long ago an outside time was, at now: 0 for a NaN or a time after now.
double ageOf(double time, double now);
TimeParts getTimeParts(double seconds);
std::string getTimeString(double seconds);
std::string getTimeStringWithLetter(double seconds);
std::string getTimeStringWithLetterOnlyMax(double seconds);
std::string getTimeStringAgo(double seconds);
std::string checkForValidSymbols(const std::string& text, const std::string& allowed);
// A typed number: an optional minus and decimal digits whose value fits 32 bits; anything else reads as nothing.
std::optional<int> readsAsNumber(std::string_view text);
double animCounter(double shown, double target);
// The whole percent that part makes of whole, cut (0 without a whole): every screen's bars and "%" texts.
double wholePercent(double part, double whole);
// A download size in bytes as whole tenths of megabytes of 1,000,000 bytes, cut rather than rounded.
long long getMegabyteTenths(double bytes);
// Tenths of megabytes with at most one decimal and the unit: "61.7Mb", "12Mb"; the figure alone: "61.7".
std::string getMegabytesString(long long tenths);
std::string getMegabytesFigure(long long tenths);
// Every literal occurrence of search, left to right; the inserted text is not searched again.
std::string replaceStrings(const std::string& text, const std::string& search, const std::string& replacement);

} // namespace UITools

} // namespace starbase
