/*
 * Checks a keyed list of listeners that is called in the order of registration, and a slot that
 * holds a single function. Most of the tests change the collection from inside a running call:
 * listeners are removed, added, cleared, replaced or destroyed with their collection. The common
 * rule is that a removed listener is not called any more, while a new one waits for the next call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/callback_collection.h"

using namespace starbase;

namespace {

TEST(callback_collectionTest, EmptyCollectionDoesNothing) {
    CallbackCollection<int> c;
    EXPECT_TRUE(c.empty());
    c.call(1);
    c.unRegister("nobody");
}

TEST(callback_collectionTest, SameKeyTwiceIsOneListenerAndUnRegisterTakesTheKey) {
    CallbackCollection<int, const std::string&> c;
    std::vector<std::string> heard;
    const std::uint64_t owner = 42; // a serial number
    c.registerCallback({owner, "hud"}, [&](int n, const std::string& s) { heard.push_back("hud " + s + std::to_string(n)); });
    // The key is already taken, so this function is dropped and the first one stays. Replacing a
    // listener takes an unRegister before the new registration.
    c.registerCallback({owner, "hud"}, [&](int, const std::string&) { heard.push_back("replacement"); });
    // The key is the pair of owner and name, so one owner can hold several listeners, and removing
    // "hud" leaves this one in place.
    c.registerCallback({owner, "tutorial"}, [&](int, const std::string& s) { heard.push_back("tutorial " + s); });
    EXPECT_EQ(c.size(), 2u);
    c.call(7, "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"hud x7", "tutorial x"}));

    heard.clear();
    c.unRegister({owner, "hud"});
    EXPECT_FALSE(c.isRegistered({owner, "hud"}));
    c.call(1, "y");
    EXPECT_EQ(heard, std::vector<std::string>{"tutorial y"});
}

TEST(callback_collectionTest, ChangesDuringACall) {
    CallbackCollection<> c;
    std::vector<std::string> heard;
    c.registerCallback("first", [&] {
        heard.push_back("first");
        c.unRegister("second");                                    // before its turn: not called
        c.unRegister("first");                                     // itself: safe
        c.registerCallback("late", [&] { heard.push_back("late"); }); // waits for the next call
    });
    c.registerCallback("second", [&] { heard.push_back("second"); });
    c.registerCallback("third", [&] { heard.push_back("third"); });
    c.call();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));

    heard.clear();
    // Both removals have taken effect, and "late" has its place behind "third", as it was
    // registered after it.
    c.call();
    EXPECT_EQ(heard, (std::vector<std::string>{"third", "late"}));
}

TEST(callback_collectionTest, ListenerRemovedAndRegisteredAgainDuringACallWaits) {
    CallbackCollection<> c;
    int second = 0;
    bool swapped = false;
    c.registerCallback("first", [&] {
        // Swaps only in the first call. Swapping in each call would make "second" a newcomer every
        // time, and it would never run.
        if (swapped) return;
        swapped = true;
        c.unRegister("second");
        // The new listener has the same key as the one whose turn was still to come. Matching by
        // key alone would run it in this call, so the collection has to tell the two registrations
        // apart.
        c.registerCallback("second", [&] { ++second; });
    });
    c.registerCallback("second", [&] { ++second; });
    c.call();
    EXPECT_EQ(second, 0);
    c.call();
    EXPECT_EQ(second, 1);
}

TEST(callback_collectionTest, HookSlotHoldsOneFunctionReplacedByAssignment) {
    HookSlot<int> slot;
    slot(1); // empty: does nothing
    EXPECT_FALSE(slot);
    int got = 0;
    slot = [&](int n) { got = n; };
    // Assignment replaces the function and does not add one: for 2 the result is 10 * 2 = 20, not
    // 2.
    slot = [&](int n) { got = 10 * n; };
    slot(2);
    EXPECT_EQ(got, 20);
    slot.reset();
    slot(3);
    EXPECT_EQ(got, 20);
}

TEST(callback_collectionTest, AListenerMayDestroyItsCollection) {
    auto c = std::make_unique<CallbackCollection<int>>();
    std::vector<std::string> heard;
    c->registerCallback("owner", [&](int n) {
        heard.push_back("owner " + std::to_string(n));
        // After this line call() may not touch the collection's members, since they are destroyed.
        // It has to notice that and stop, so "other" is not reached.
        c.reset(); // as a screen closing with its collection
    });
    c->registerCallback("other", [&](int) { heard.push_back("other"); });
    c->call(3);
    EXPECT_FALSE(c);
    EXPECT_EQ(heard, std::vector<std::string>{"owner 3"});

    // a copy is a collection of its own: it lives on when the original goes
    auto original = std::make_unique<CallbackCollection<>>();
    int calls = 0;
    original->registerCallback("counter", [&] { ++calls; });
    // The copy has its own listeners, but their captures still refer to the same counter, which is
    // how the call after the reset shows up.
    CallbackCollection<> copy = *original;
    original.reset();
    copy.call();
    EXPECT_EQ(calls, 1);
}

TEST(callback_collectionTest, ACollectionAssignedDuringACallSkipsWhatItReplaced) {
    CallbackCollection<> c, other;
    std::vector<std::string> heard;
    other.registerCallback("new", [&] { heard.push_back("new"); });
    other.registerCallback("newer", [&] { heard.push_back("newer"); });
    c.registerCallback("first", [&] {
        heard.push_back("first");
        // The assignment drops "second" before its turn, and the listeners that came with the new
        // list wait for the next call.
        c = other;
    });
    c.registerCallback("second", [&] { heard.push_back("second"); });
    c.call();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    c.call();
    // The list of heard names is not cleared between the calls, so "first" is left from the first
    // one and only "new" and "newer" were called now.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "new", "newer"}));
}

TEST(callback_collectionTest, ACollectionClearedDuringACallCallsNoMore) {
    CallbackCollection<> c;
    std::vector<std::string> heard;
    c.registerCallback("first", [&] {
        heard.push_back("first");
        c.clear();
        // Registered after the clear, this is the only listener left, but it still has to wait
        // although the call is running.
        c.registerCallback("fresh", [&] { heard.push_back("fresh"); });
    });
    c.registerCallback("second", [&] { heard.push_back("second"); });
    c.call();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_EQ(c.size(), 1u);
    c.call();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "fresh"}));
}

TEST(callback_collectionTest, AHookMayReplaceItselfWhileItRuns) {
    HookSlot<int> slot;
    std::vector<std::string> heard;
    // The string is owned by the function itself. The slot must keep a running function alive
    // until it returns, or the text would be destroyed by the assignment in its first line.
    slot = [&slot, &heard, text = std::string(64, 'a')](int n) {
        slot = [&heard](int m) { heard.push_back("replacement " + std::to_string(m)); };
        heard.push_back(text.substr(0, 3) + std::to_string(n)); // read after the replacement
    };
    slot(1);
    slot(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"aaa1", "replacement 2"}));
}

} // namespace
