/*
 * Exercises a property tree with defaults, the holders that register callbacks on it, and the link
 * between a child tree and its parent. A write through setProperty reaches the holders in turn,
 * and a holder runs the callbacks it has for that property. Several tests let callbacks append
 * names to a shared log and compare the log, so wrong order, omissions and extra calls show. Some
 * callbacks destroy holders, add callbacks or write again while a notification is still running.
 */
#include "gui/toolkit/ValueTree.h"
#include "gui/toolkit/ValueTreeCallbacks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const juce::Identifier alpha ("alpha");
const juce::Identifier beta ("beta");
const juce::Identifier gamma ("gamma");

// Sets the names in an order that is neither alphabetical nor that of the constants above, so a
// sorted listing can be told from one in insertion order.
juce::NamedValueSet makeDefaults()
{
    juce::NamedValueSet defaults;
    defaults.set (gamma, 0.5);
    defaults.set (alpha, 1);
    defaults.set (beta, juce::String ("text"));
    return defaults;
}

/** A tree with a log that callbacks write their names into. */
struct ValueTreeLibrary : ::testing::Test
{
    kel::ValueTree tree { "Model", makeDefaults() };
    std::vector<std::string> log;

    // The callback captures the fixture by pointer and the name by value, so it may outlive the
    // string passed in but not the fixture.
    kel::ValueTreeCallbacks::Callback record (std::string name)
    {
        return [this, name] (juce::var) { log.push_back (name); };
    }
};

TEST_F (ValueTreeLibrary, ListsOnlyTheDefaultsInInsertionOrder)
{
    tree.setProperty ("extra", 3);
    const auto names = tree.getPropertyNames();
    // An assertion rather than an expectation, because the indexing below needs three entries.
    ASSERT_EQ (names.size(), 3u);
    EXPECT_EQ (names[0], gamma);
    EXPECT_EQ (names[1], alpha);
    EXPECT_EQ (names[2], beta);
    EXPECT_TRUE (tree.hasProperty ("extra"));
    EXPECT_TRUE (tree.getProperty ("missing").isVoid());
}

TEST_F (ValueTreeLibrary, NotifiesOnValueOrTypeChangesOnly)
{
    kel::ValueTreeCallbacks holder (tree);
    std::vector<juce::var> seen;
    holder.addCallback (
        gamma, [&seen] (juce::var v) { seen.push_back (v); }, false);

    struct Write
    {
        juce::var value;
        bool notifies;
    };
    // The rows build on each other: a write is compared with the value left by the row before, the
    // first one with the default 0.5.
    const Write writes[] {
        { 0.5, false }, // same value, same type
        { 0.75, true }, // new value
        { 0.75, false }, // again the same
        { 1.0, true },
        { 1, true }, // int over an equal double: the type changed
        { 1, false },
        { true, true }, // bool over an equal int
        { juce::String ("1"), true },
        { juce::var(), true },
    };

    size_t expected = 0;
    for (const auto& write : writes)
    {
        tree.setProperty (gamma, write.value);
        expected += write.notifies ? 1 : 0;
        ASSERT_EQ (seen.size(), expected) << write.value.toString();
        if (write.notifies)
        {
            // Equality of juce::var converts between types, so int 1 equals double 1.0; the
            // separate type check is what tells them apart.
            EXPECT_TRUE (seen.back().hasSameTypeAs (write.value) && seen.back() == write.value);
        }
        // Read back after silent writes too, since the stored type must match either way.
        EXPECT_TRUE (tree.getProperty (gamma).hasSameTypeAs (write.value));
    }
}

TEST_F (ValueTreeLibrary, CallsHoldersInRegistrationOrderThenCallbacksInAdditionOrder)
{
    // JUCE's own listener list would call the later holder first.
    kel::ValueTreeCallbacks first (tree), second (tree), third (tree);
    // Callbacks are added to second before first, yet the expected log begins with first: the
    // order comes from when the holders were constructed.
    second.addCallback (alpha, record ("second.a"), false);
    first.addCallback (alpha, record ("first.a"), false);
    third.addCallback (alpha, record ("third.a"), false);
    first.addCallback (alpha, record ("first.b"), false);
    second.addCallback (beta, record ("second.beta"), false);

    tree.setProperty (alpha, 2);
    EXPECT_EQ (log, (std::vector<std::string> { "first.a", "first.b", "second.a", "third.a" }));
}

TEST_F (ValueTreeLibrary, CallNowPassesTheCurrentValueOrVoid)
{
    kel::ValueTreeCallbacks holder (tree);
    // The 7 is there so that a void value afterwards proves the callback ran and was handed void.
    juce::var present, absent { 7 };
    holder.addCallback (
        beta, [&present] (juce::var v) { present = v; }, true);
    holder.addCallback (
        "missing", [&absent] (juce::var v) { absent = v; }, true);
    EXPECT_EQ (present.toString(), "text");
    EXPECT_TRUE (absent.isVoid());

    // An empty function is refused rather than thrown from later.
    holder.addCallback (alpha, {}, true);
    EXPECT_NO_THROW (tree.setProperty (alpha, 5));
}

TEST_F (ValueTreeLibrary, AHolderDestroyedByAnEarlierOneIsNotCalled)
{
    kel::ValueTreeCallbacks first (tree);
    // Held by pointer so that a callback can destroy it in the middle of a dispatch.
    auto second = std::make_unique<kel::ValueTreeCallbacks> (tree);
    kel::ValueTreeCallbacks third (tree);

    first.addCallback (
        alpha,
        [this, &second] (juce::var) {
            log.push_back ("first");
            second.reset();
        },
        false);
    second->addCallback (alpha, record ("second"), false);
    third.addCallback (alpha, record ("third"), false);

    tree.setProperty (alpha, 2);
    EXPECT_EQ (log, (std::vector<std::string> { "first", "third" }));
}

TEST_F (ValueTreeLibrary, AHolderDestroyedByItsOwnCallbackSkipsItsRemainingCallbacks)
{
    auto doomed = std::make_unique<kel::ValueTreeCallbacks> (tree);
    kel::ValueTreeCallbacks after (tree);
    doomed->addCallback (
        alpha,
        [this, &doomed] (juce::var) {
            log.push_back ("doomed.1");
            // This destroys the holder that owns the running callback, so nothing captured may be
            // used after it.
            doomed.reset();
        },
        false);
    doomed->addCallback (alpha, record ("doomed.2"), false);
    after.addCallback (alpha, record ("after"), false);

    tree.setProperty (alpha, 2);
    EXPECT_EQ (log, (std::vector<std::string> { "doomed.1", "after" }));
}

TEST_F (ValueTreeLibrary, RegistrationsDuringANotificationTakeEffectFromTheNextChange)
{
    kel::ValueTreeCallbacks holder (tree);
    std::unique_ptr<kel::ValueTreeCallbacks> late;
    holder.addCallback (
        alpha,
        [this, &holder, &late] (juce::var) {
            log.push_back ("holder");
            // On the second change the late holder exists already, so nothing more is registered.
            if (late != nullptr)
                return;

            // Grows this very list (it may reallocate) and adds a holder.
            for (int i = 0; i < 8; ++i)
                holder.addCallback (alpha, record ("added"), false);
            late = std::make_unique<kel::ValueTreeCallbacks> (tree);
            late->addCallback (alpha, record ("late"), false);
        },
        false);

    tree.setProperty (alpha, 2);
    EXPECT_EQ (log, (std::vector<std::string> { "holder" }));

    log.clear();
    tree.setProperty (alpha, 3);
    // One original, eight added and one late callback make ten; index 8 is the last of the added
    // ones, and the later holder comes after them.
    ASSERT_EQ (log.size(), 10u);
    EXPECT_EQ (log.front(), "holder");
    EXPECT_EQ (log[8], "added");
    EXPECT_EQ (log.back(), "late");
}

TEST_F (ValueTreeLibrary, NestedWritesKeepEveryDispatchConsistent)
{
    // A callback of the first holder writes another property; a holder that
    // the nested dispatch destroys is skipped by the outer one too.
    kel::ValueTreeCallbacks first (tree);
    // Constructed between the other two, so the outer dispatch would reach it only after the
    // nested one has destroyed it.
    auto victim = std::make_unique<kel::ValueTreeCallbacks> (tree);
    kel::ValueTreeCallbacks last (tree);

    first.addCallback (
        alpha,
        [this] (juce::var) {
            log.push_back ("first.alpha");
            // The new text differs from the default one, so this write notifies, and its dispatch
            // runs to the end before the outer one goes on to the next holder.
            tree.setProperty (beta, juce::String ("nested"));
        },
        false);
    last.addCallback (
        beta,
        [this, &victim] (juce::var) {
            log.push_back ("last.beta");
            victim.reset();
        },
        false);
    victim->addCallback (alpha, record ("victim.alpha"), false);
    last.addCallback (alpha, record ("last.alpha"), false);

    tree.setProperty (alpha, 2);
    EXPECT_EQ (log, (std::vector<std::string> { "first.alpha", "last.beta", "last.alpha" }));
}

TEST (ValueTreeParent, ChildJoinsAndLeavesItsParentAndAdoptsARedirectedChild)
{
    kel::ValueTree parent ("Parent", {});
    juce::NamedValueSet childDefaults;
    childDefaults.set ("level", 0.0);
    childDefaults.set ("count", 2);
    childDefaults.set ("name", juce::String ("a"));

    {
        kel::ValueTree child ("Child", childDefaults, &parent);
        ASSERT_EQ (parent.getTree().getNumChildren(), 1);
        // Equality of juce::ValueTree means the same shared node, not equal contents.
        EXPECT_EQ (parent.getTree().getChild (0), child.getTree());

        // Another parent tree with a matching child: unknown names go, types
        // follow the child's current ones, missing defaults are added.
        juce::ValueTree replacement ("Parent");
        juce::ValueTree stored ("Child");
        // Text here, while the child's current level is a double, so adoption has to turn it into
        // 0.25. Likewise count arrives as 7.0 and must become the int 7.
        stored.setProperty ("level", juce::String ("0.25"), nullptr);
        stored.setProperty ("count", 7.0, nullptr);
        stored.setProperty ("stale", 1, nullptr);
        replacement.appendChild (stored, nullptr);

        std::vector<juce::Identifier> heard;
        // Registers with the child through the base constructor. Being declared after the child
        // and the list, it is destroyed before both.
        struct Recorder : kel::ValueTreeListener
        {
            Recorder (kel::ValueTree& t, std::vector<juce::Identifier>& h) : kel::ValueTreeListener (t), names (h) {}
            void propertyChanged (const juce::Identifier& id, juce::var) override { names.push_back (id); }
            std::vector<juce::Identifier>& names;
        } recorder (child, heard);

        // Assigning to a juce::ValueTree points it at the other's shared node instead of copying
        // properties, so the child has to let go of its old node and take over the stored one.
        parent.getTree() = replacement;

        EXPECT_EQ (child.getTree(), stored);
        EXPECT_TRUE (child.getProperty ("level").isDouble());
        EXPECT_DOUBLE_EQ ((double) child.getProperty ("level"), 0.25);
        EXPECT_TRUE (child.getProperty ("count").isInt());
        EXPECT_EQ ((int) child.getProperty ("count"), 7);
        EXPECT_EQ (child.getProperty ("name").toString(), "a");
        EXPECT_FALSE (child.hasProperty ("stale"));
        // After the redirect every default is reported once more.
        ASSERT_GE (heard.size(), 3u);
        // Converting and filling in properties may report changes of their own first, so only the
        // last three entries are compared, in the order of the defaults.
        EXPECT_EQ (std::vector<juce::Identifier> (heard.end() - 3, heard.end()),
                   (std::vector<juce::Identifier> { "level", "count", "name" }));
    }

    // The child's destructor ran at the end of the block and took its node out of the replacement
    // tree, which the parent now refers to.
    EXPECT_EQ (parent.getTree().getNumChildren(), 0);
}
} // namespace
