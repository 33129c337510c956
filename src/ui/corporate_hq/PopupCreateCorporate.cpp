/*
 * Builds a form with two text boxes and hands the result over through the shared BufferCorpInfo
 * record. build copies the recorded name and motto into two Entry members if a corporation exists,
 * and leaves both empty otherwise. A tap on a box fills BufferSetValuePopup and opens the value
 * popup; its callback stores the text in the Entry and raises isNeedUpdate, and onShiftTopCallback
 * then puts the flagged texts on screen. Closing the popup without onDone drops the entries and
 * leaves the record as it was.
 */
#include "ui/corporate_hq/PopupCreateCorporate.h"

#include "core/Game.h"
#include "host/Pages.h"
#include "ui/widgets/PopupEnterValue.h"
#include "uikit/ScreenLayer.h"
#include "uikit/UIBuffer.h"
#include "uikit/UITools.h"

namespace starbase {

namespace {

using Self = PopupCreateCorporate;

constexpr Vec2 kInfoSize{660, 460};
constexpr Vec2 kBoxSize{400, 60};
constexpr host::Color kHintColor = UITools::Color::Gray; // 178, 178, 178

// Hands out a reference, so what onDone assigns lands in the shared buffer itself.
UIBuffer::BufferCorpInfoRecord& corpInfo() { return UIBuffer::load().BufferCorpInfo; }

host::UIElementPtr caption(const std::string& name, const std::string& text, Vec2 position) {
    UITools::TextStyle style{.label = "small"};
    return UITools::createText(name, text, style, 2, {0, 1}, {0, 1}, position, false);
}

} // namespace

void PopupCreateCorporate::build(Vec2) {
    const auto& info = corpInfo();
    const bool edit = info.isHaveCorp;
    // Both entries are replaced whole, with no pending update and no element. This has to come
    // before the createEntryBox calls, which read the text and fill in elem.
    mNameText = {edit ? info.name : std::string(), false, nullptr};
    mMottoText = {edit ? info.motto : std::string(), false, nullptr};

    auto body = buildFrame(RootName, Size, edit ? "Edit Corporation" : "Create Corporation");
    auto infoCon = UITools::createEmptyElement("InfoCon", 1, kInfoSize, {1, 1}, {1, 1}, {0, 0});
    body->addChild(infoCon);

    auto cost = UITools::createEmptyElement("CostCon", 1, {kInfoSize.x, 60}, {1, 0}, {1, 0}, {0, 10});
    cost->addChild(caption("CostText", "Opening a corporation cost:", {20, 0}));
    cost->addChild(UITools::createImage("StarIcon", "popup_star.png", 2, {0, 1}, {0, 1}, {420, 0}));
    cost->addChild(caption("CostValue", "9999", {470, 0}));
    infoCon->addChild(cost);

    // Rows are 80 high and 90 apart (80, 170, 260), which leaves gaps of 10. The cost row above
    // runs from 10 to 70.
    infoCon->addChild(createEntryBox("NameCon", "Name your Corporation:", "Enter corporation name", mNameText, 80));
    infoCon->addChild(createEntryBox("MottoCon", "Corporate motto:", "Enter corporation motto", mMottoText, 170));

    auto logo = UITools::createEmptyElement("LogoCon", 1, {kInfoSize.x, 80}, {1, 0}, {1, 0}, {0, 260});
    logo->addChild(caption("CaptionText", "Logo:", {20, 0}));
    logo->addChild(createTextButton("EditButton", "popup_elem_btn_300_blue.png", "EDIT LOGO", {2, 1}, {2, 1}, {-20, 0}));
    infoCon->addChild(logo);
    infoCon->addChild(createTextButton("DoneButton", "popup_elem_btn_300_green.png", "DONE!", {1, 2}, {1, 2}, {0, -10}));

    // Clicks are found by path, so these constants must spell the element names used above:
    // "Body", "InfoCon", "NameCon", "Button". Renaming an element alone would leave its button
    // dead.
    ButtonCallback[NamePath] = action(&Self::onNameButton);
    ButtonCallback[MottoPath] = action(&Self::onMottoButton);
    ButtonCallback[EditLogoPath] = [] {}; // the logo is not edited here
    ButtonCallback[DonePath] = action(&Self::onDone);
}

// Takes the entry by reference and keeps the new text element in it, which lets onShiftTopCallback
// change the text without rebuilding the box.
host::UIElementPtr PopupCreateCorporate::createEntryBox(const std::string& name, const std::string& captionText,
                                                        const std::string& hint, Entry& entry, double y) {
    auto con = UITools::createEmptyElement(name, 1, {kInfoSize.x, 80}, {1, 0}, {1, 0}, {0, y});
    con->addChild(caption("CaptionText", captionText, {20, 0}));
    auto box = UITools::createScaledBg("Bg", "popup_txt_bkg_02_blue_%s.png", 1, kBoxSize, {2, 1}, {2, 1}, {-20, 0});
    // An empty entry shows its hint in gray. The colour is chosen only here, so the first real
    // text must also switch it to white later.
    const bool empty = entry.text.empty();
    UITools::TextStyle style{.color = empty ? kHintColor : UITools::Color::White,
                             .constrainSize = Vec2{kBoxSize.x - 20, kBoxSize.y - 10},
                             .label = "small"};
    entry.elem = UITools::createText("ValueText", empty ? hint : entry.text, style, 2, {1, 1}, {1, 1}, {0, 0});
    box->addChild(entry.elem);
    con->addChild(box);
    // the whole box takes the tap
    con->addChild(UITools::createEmptyButton("Button", 3, {kInfoSize.x, 80}, {1, 1}, {1, 1}, {0, 0}));
    return con;
}

// The request travels in one shared record, so each field is set before the popup is shown. A
// second request would overwrite the first.
void PopupCreateCorporate::openEntry(const char* title, const char* desc, const Entry& entry, int maxChar,
                                     void (PopupCreateCorporate::*callback)(const std::string&)) {
    auto& p = UIBuffer::load().BufferSetValuePopup;
    p.title = title;
    p.desc = desc;
    p.keyboardType = KeyboardType::ktName;
    // The stored text is passed, not what the box shows, so a hint is never offered for editing.
    p.text = entry.text;
    p.maxChar = maxChar;
    p.callback = action(callback);
    game().host.pages->showPopupFromScript(PopupEnterValue::id, ScreenLayer::Popup, true);
}

void PopupCreateCorporate::onNameButton() {
    openEntry("Corporation Name", "Name your Corporation:", mNameText, NameMaxChar, &Self::onNameEntered);
}

void PopupCreateCorporate::onMottoButton() {
    openEntry("Corporation Motto", "Corporation motto:", mMottoText, MottoMaxChar, &Self::onMottoEntered);
}

// An entry once made can be changed but not emptied.
void PopupCreateCorporate::onNameEntered(const std::string& text) {
    if (text.empty()) return;
    mNameText.text = text;
    // Only the flag is raised here; the element keeps its old text until onShiftTopCallback runs.
    mNameText.isNeedUpdate = true;
}

void PopupCreateCorporate::onMottoEntered(const std::string& text) {
    // An empty result is ignored, so the earlier motto stays and no update is flagged.
    if (text.empty()) return;
    mMottoText.text = text;
    mMottoText.isNeedUpdate = true;
}

void PopupCreateCorporate::onShiftTopCallback() {
    for (Entry* entry : {&mNameText, &mMottoText}) {
        if (!entry->isNeedUpdate) continue;
        // Cleared before the element is checked, so an entry whose element is gone is not tried
        // again. Its text is still kept for onDone.
        entry->isNeedUpdate = false;
        if (!entry->elem || !entry->elem->isValid()) continue;
        entry->elem->text().setColor(UITools::Color::White);
        entry->elem->text().change(entry->text);
    }
}

void PopupCreateCorporate::onDone() {
    // Without a name the button does nothing and the popup stays open. An empty motto is accepted.
    if (mNameText.text.empty()) return;
    auto& info = corpInfo();
    // Set for a new corporation and an edited one alike. The next build sees isHaveCorp and opens
    // as an edit with these texts.
    info.isHaveCorp = true;
    info.isMaster = true;
    info.name = mNameText.text;
    info.motto = mMottoText.text;
    close();
}

} // namespace starbase
