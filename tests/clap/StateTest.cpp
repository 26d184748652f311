/*
 * Tests how the plug-in saves its state as an XML document and reads it back. Most tests hand a
 * text to loadState, then look at the values the host sees and at the text saved afterwards, which
 * also shows what the host cannot see, such as the solo band and the tree. Tables of cases cover
 * damaged, oversized and deeply nested input, the exact bounds of what is kept, and older
 * documents. A refused state must leave the instance as it was. The last tests load during
 * playback and break the streams.
 */
#include "tests/clap/QuillaneFixture.h"

#include "tests/host/MemoryStreams.h"
#include "tests/host/StateTexts.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quillane::test
{
namespace
{
// Built from the string's length, so zero bytes inside the text are kept and no terminator is
// added.
std::vector<std::uint8_t> bytesOf (const std::string& text)
{
    return { text.begin(), text.end() };
}

std::string textOf (const std::vector<std::uint8_t>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

/** The saved values of every parameter the host sees. */
std::map<clap_id, double> allValues (const PluginInstance& plugin)
{
    // Keyed by parameter id, so the maps of two instances can be compared with ==. A value that
    // cannot be read becomes -1, outside the normalised range.
    std::map<clap_id, double> values;
    for (const auto& info : plugin.paramInfos())
        values[info.id] = plugin.paramValue (info.id).value_or (-1.0);
    return values;
}

using State = QuillaneTest;

TEST_F (State, SavedDocumentHasTheExpectedShape)
{
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());
    const auto text = textOf (*saved);
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins.
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_EQ (text.find ('\0'), std::string::npos);

    const auto root = juce::parseXML (juce::String (text));
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "state");
    // The tree is the root's first child and also carries the name "state"; the parameters follow
    // it as siblings.
    ASSERT_NE (root->getFirstChildElement(), nullptr);
    EXPECT_EQ (root->getFirstChildElement()->getTagName(), "state");
    EXPECT_EQ (root->getStringAttribute ("program"), "0");

    int params = 0;
    bool soloSaved = false;
    for (auto* param : root->getChildWithTagNameIterator ("param"))
    {
        ++params;
        if (param->getStringAttribute ("uid") == "global_band_solo")
        {
            soloSaved = true;
            // -1 means that no band is soloed.
            EXPECT_EQ (param->getStringAttribute ("val"), "-1.0");
        }
        // Values are saved in their own units and not normalised: the top frequency is 20000.0
        // here, while the host sees 1.0.
        if (param->getStringAttribute ("uid") == "band_4_high_frequency")
        {
            EXPECT_EQ (param->getStringAttribute ("val"), "20000.0");
        }
    }
    // The count includes the solo band, which is saved like a parameter.
    EXPECT_EQ (params, 89);
    EXPECT_TRUE (soloSaved);
}

TEST_F (State, RoundTripRestoresEveryValueIntoAFreshInstance)
{
    activate();
    const std::pair<const char*, double> changes[] {
        { "global_mix", 0.37 },
        { "global_band_count", 0.75 },
        { "band_1_mute", 1.0 },
        { "band_2_gain", 0.123 },
        { "band_3_chorus_type", 0.4 },
        { "band_4_haas_length", 0.9 },
        { "band_0_chorus_feedback", 0.77 },
    };
    // Each call processes a block of one frame, which is why the instance was activated first.
    for (const auto& [identifier, value] : changes)
        setParameter (identifier, value);

    const auto saved = plugin->saveState ({ 7, {} }); // a host taking 7 bytes per write
    ASSERT_TRUE (saved.has_value());

    TestHost otherHost;
    PluginInstance fresh (quillaneModule(), otherHost, pluginId);
    ASSERT_TRUE (fresh.loadState (*saved, { 5, {} })); // and giving 5 bytes per read
    EXPECT_EQ (allValues (fresh), allValues (*plugin));
    // The host has to be told that the values changed under it.
    EXPECT_GT (otherHost.callCount (HostCall::ParamsRescan), 0);

    // Saving again must give the same bytes, which also covers what allValues cannot see.
    const auto again = fresh.saveState();
    ASSERT_TRUE (again.has_value());
    EXPECT_EQ (textOf (*again), textOf (*saved));
}

TEST_F (State, InternalSoloBandTravelsWithTheState)
{
    // The solo band is checked through the saved text, together with the program number on the
    // root, since both must survive a load and a save.
    const std::string withSolo = "<state program=\"3\"><state/><param uid=\"global_band_solo\" val=\"2.0\"/></state>";
    ASSERT_TRUE (plugin->loadState (bytesOf (withSolo)));
    const auto saved = textOf (plugin->saveState().value());
    EXPECT_NE (saved.find ("uid=\"global_band_solo\" val=\"2.0\""), std::string::npos);
    EXPECT_NE (saved.find ("program=\"3\""), std::string::npos);
}

TEST_F (State, BadStatesGiveTheirDefinedResult)
{
    struct Case
    {
        const char* what;
        std::string state;
        bool accepted;
        double expectedMix; // "global_mix" after the load
    };
    // 20 MiB of spaces inside otherwise valid XML, so that size alone is the reason for refusal.
    const std::string huge (20 * 1024 * 1024, ' ');
    // An untouched "global_mix" is 1.0. A document that cannot be parsed is refused as a whole,
    // while a bad or unknown entry in a readable one is passed over and the load still succeeds.
    // The root's name does not matter, as the "preset" case shows.
    const Case cases[] {
        { "not XML", "this is not xml", false, 1.0 },
        { "empty", "", false, 1.0 },
        { "truncated", "<state><param uid=\"global_mix\" val=\"0.5\"", false, 1.0 },
        { "over the size limit", "<state>" + huge + "</state>", false, 1.0 },
        { "doctype with entities",
          "<!DOCTYPE state [<!ENTITY a \"0.5\">]><state><param uid=\"global_mix\" val=\"&a;\"/></state>", false, 1.0 },
        { "NaN value", "<state><param uid=\"global_mix\" val=\"nan\"/></state>", true, 1.0 },
        { "missing value", "<state><param uid=\"global_mix\"/></state>", true, 1.0 },
        { "unknown identifier", "<state><param uid=\"no_such\" val=\"0.5\"/></state>", true, 1.0 },
        { "other root name", "<preset><param uid=\"global_mix\" val=\"0.25\"/></preset>", true, 0.25 },
        { "duplicates, last wins",
          "<state><param uid=\"global_mix\" val=\"0.2\"/><param uid=\"global_mix\" val=\"0.6\"/></state>", true, 0.6 },
        { "out of range is clamped", "<state><param uid=\"global_mix\" val=\"5.0\"/></state>", true, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHost caseHost;
        PluginInstance instance (quillaneModule(), caseHost, pluginId);
        ASSERT_TRUE (instance.valid());
        const auto before = allValues (instance);
        EXPECT_EQ (instance.loadState (bytesOf (c.state)), c.accepted);
        EXPECT_NEAR (instance.paramValue (parameterId ("global_mix")).value_or (-1.0), c.expectedMix, 1e-6);
        // A refused load must not have changed a single value, not just the mix.
        if (! c.accepted)
        {
            EXPECT_EQ (allValues (instance), before);
        }
    }
}

/** A tree depth levels deep, its own element the first level. */
std::string treeOfDepth (size_t depth)
{
    // The depth must be at least 1, since an unsigned 0 - 1 would wrap to a huge count. A depth of
    // 3 gives "<state><a><a></a></a></state>".
    return "<state>" + repeated ("<a>", depth - 1) + repeated ("</a>", depth - 1) + "</state>";
}

/** One element with count attributes "a0" ... (their names after a prefix
    of prefixLength more "a"s) holding value. */
std::string elementWithAttributes (const std::string& tag, size_t count, const std::string& value = {},
                                   size_t prefixLength = 0)
{
    const std::string prefix (prefixLength + 1, 'a');
    std::string element = "<" + tag;
    // The number keeps the names apart, because XML does not allow the same attribute twice on one
    // element.
    for (size_t i = 0; i < count; ++i)
        element += " " + prefix + std::to_string (i) + "=\"" + value + "\"";
    return element + "/>";
}

/** Loads state into a fresh instance that holds an earlier state with a tree
    of its own. Refused, the instance saves what it saved before; accepted,
    what it saves is no larger than a load takes, and loads into a fresh
    instance, which saves it the same. Returns what it saved. */
std::string loadOverAnEarlierState (const std::string& state, bool accepted)
{
    TestHost caseHost;
    PluginInstance instance (quillaneModule(), caseHost, pluginId);
    // The earlier state differs from a fresh instance in its program, tree and mix, so a partly
    // applied or wrongly cleared load would show in the text saved afterwards.
    EXPECT_TRUE (instance.loadState (bytesOf ("<state program=\"2\"><state kept=\"1\"><child/></state>"
                                              "<param uid=\"global_mix\" val=\"0.25\"/></state>")));
    const auto before = instance.saveState().value();
    EXPECT_EQ (instance.loadState (bytesOf (state)), accepted);

    // Compared whole, not printed: some of these are megabytes long.
    const auto saved = instance.saveState().value();
    if (! accepted)
    {
        EXPECT_TRUE (saved == before);
        return textOf (saved);
    }

    // 8 MiB is the most a load takes; anything saved above that could never be loaded again.
    EXPECT_LE (saved.size(), (size_t) 8 * 1024 * 1024);
    TestHost otherHost;
    PluginInstance fresh (quillaneModule(), otherHost, pluginId);
    EXPECT_TRUE (fresh.loadState (saved));
    // One load and save must change nothing more, so repeated sessions cannot make the state grow
    // or drift.
    EXPECT_TRUE (fresh.saveState().value() == saved);
    return textOf (saved);
}

/** The saved text up to the first parameter: declaration, root and tree. */
std::string savedTreePart (const std::vector<std::uint8_t>& saved)
{
    // Parameters are indented by two spaces below the root, so the first match ends the tree.
    // Without a parameter the whole text is returned.
    const auto text = textOf (saved);
    return text.substr (0, text.find ("  <param"));
}

// Each of these froze or crashed the host, or was accepted and then saved
// beyond what a load takes. The sizes are chosen so that an endless or
// quadratic path would run far past the test's time-out (minutes for 80000
// attributes, hours for the 8 MB state of them).
TEST_F (State, HostileStatesAreReadInBoundedTimeAndRefusedWholeWhenTheyCannotBeKept)
{
    struct Case
    {
        const char* what;
        std::string state;
        bool accepted;
    };
    // Some of these are small enough to read but too large once saved. A tree 2100 deep is
    // indented by two more spaces per level, on an opening and a closing line, which is about 2 *
    // 2100 * 2100 = 8.8 million spaces. Each '>' is saved as the four characters "&gt;", so 2.2 MB
    // become 8.8 MB. Both exceed the 8 MiB a load takes.
    const Case cases[] {
        { "a processing instruction inside an element, then text", "<state><?x?>_</state>", true },
        { "the same before a value", "<state><?x?>_<param uid=\"global_mix\" val=\"0.5\"/></state>", true },
        { "40000 nested elements in the tree", stateWithTree (treeOfDepth (40000)), false },
        { "40000 nested elements around the parameters",
          repeated ("<a>", 40000) + stateWithTree ("<state/>") + repeated ("</a>", 40000), false },
        { "a tree 2100 deep (saves to 8.9 MB)", stateWithTree (treeOfDepth (2100)), false },
        { "ending inside a UTF-8 sequence", "<state><param uid=\"global_mix\" val=\"0.5\"/>\xE2\x82", false },
        { "a value ending inside a UTF-8 sequence", stateWithTree ("<state a=\"\xF0\x9F\x98\"/>"), false },
        { "an overlong UTF-8 sequence", stateWithTree ("<state a=\"\xC0\xAF\"/>"), false },
        { "a UTF-16 surrogate in UTF-8", stateWithTree ("<state a=\"\xED\xA0\x80\"/>"), false },
        { "a code point beyond Unicode", stateWithTree ("<state a=\"\xF4\x90\x80\x80\"/>"), false },
        { "a lone continuation byte", stateWithTree ("<state a=\"\x80\"/>"), false },
        { "a 2.2 MB value of '>' (saves four times longer)",
          stateWithTree ("<state a=\"" + std::string (2200000, '>') + "\"/>"), false },
        { "a 140 KB type name with 256 properties (each wrapped line indented by it)",
          stateWithTree ("<state>" + elementWithAttributes (std::string (140000, 'n'), 256) + "</state>"), false },
        { "80000 properties on the tree", stateWithTree (elementWithAttributes ("state", 80000)), false },
        { "an 8 MB state of properties", stateWithTree (elementWithAttributes ("state", 750000)), false },
        { "80000 properties over 320 elements",
          stateWithTree ("<state>" + repeated (elementWithAttributes ("p", 250), 320) + "</state>"), false },
        { "20000 children", stateWithTree ("<state>" + repeated ("<p/>", 20000) + "</state>"), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHost caseHost;
        PluginInstance instance (quillaneModule(), caseHost, pluginId);
        // A fresh instance has a mix of 1.0, so a saved 0.5 can come only from the case's own
        // state.
        const auto before = textOf (instance.saveState().value());
        EXPECT_EQ (instance.loadState (bytesOf (c.state)), c.accepted);

        // Compared whole, not printed: some of these are megabytes long.
        const auto after = textOf (instance.saveState().value());
        const auto mixChanged = after.find ("<param uid=\"global_mix\" val=\"0.5\"/>") != std::string::npos;
        // The mix must change exactly when the state is accepted and names it. In the case that
        // ends inside a UTF-8 sequence, a valid mix stands before the damage, and it must not be
        // applied.
        EXPECT_EQ (mixChanged, c.accepted && c.state.find ("global_mix") != std::string::npos);
        if (! c.accepted)
        {
            EXPECT_TRUE (after == before);
        }
    }
}

TEST_F (State, ATreeWithinItsBoundsIsKeptAndSavesToAStateThatLoadsAgain)
{
    struct Case
    {
        const char* what;
        std::string tree;
        bool accepted;
    };
    // 256 bytes is the longest name allowed; the cases add one more letter to go past it.
    const std::string longName (256, 'n');
    // Most bounds are tested at the limit and one past it. The root counts too, so 4095 children
    // make 4096 elements, and 32 elements with 256 properties each make 8192. Values are counted
    // unescaped: a million "&quot;" take six times their size in the text but count as one byte
    // each.
    const Case cases[] {
        { "32 levels", treeOfDepth (32), true },
        { "33 levels", treeOfDepth (33), false },
        { "4096 elements", "<state>" + repeated ("<p/>", 4095) + "</state>", true },
        { "4097 elements", "<state>" + repeated ("<p/>", 4096) + "</state>", false },
        { "256 properties", elementWithAttributes ("state", 256), true },
        { "257 properties", elementWithAttributes ("state", 257), false },
        { "8192 properties over 32 elements",
          "<state>" + repeated (elementWithAttributes ("p", 256), 31) + elementWithAttributes ("p", 256) + "</state>",
          true },
        { "8193 properties over 33 elements",
          "<state>" + repeated (elementWithAttributes ("p", 256), 32) + "<p b=\"\"/></state>", false },
        { "names beyond ASCII", "<state \xC3\xA9l\xC3\xA8ve=\"1\"><\xC3\xA9t\xC3\xA9 z=\"2\"/></state>", true },
        { "names of 256 bytes", "<state><" + longName + " " + longName + "=\"\"/></state>", true },
        { "a type name of 257 bytes", "<state><" + longName + "n/></state>", false },
        { "a property name of 257 bytes", "<state " + longName + "n=\"\"/>", false },
        { "1 MiB of values that escape sixfold", "<state a=\"" + repeated ("&quot;", 1024 * 1024) + "\"/>", true },
        { "1 MiB and a byte of values", "<state a=\"" + std::string (1024 * 1024, 'v') + "\" b=\"v\"/>", false },
        { "within every bound, but saving to 10 MB (each line indented by the long type name)",
          "<state>" + repeated (elementWithAttributes (std::string (250, 'p'), 256, repeated ("&quot;", 120), 240), 32)
              + "</state>",
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The helper also loads an accepted tree into a second instance and saves it there, so a
        // bound that let through too large a state would fail here.
        loadOverAnEarlierState (stateWithTree (c.tree), c.accepted);
    }
}

// A "base64:" attribute is kept as a block of the size its text declares,
// however short the text. The first of these took most of a minute and 7 GB
// before it was refused; blocks of about 0.8 to 6 MB were kept from a state of
// 90 bytes and saved to a state that no instance loads.
TEST_F (State, BlocksAreBoundedByTheSizeTheyDeclareWhereverTheStateHoldsThem)
{
    struct Case
    {
        const char* what;
        std::string state;
        bool accepted;
        std::string saved; // part of the saved state, when accepted
    };
    // JUCE writes a block as its size in bytes, a dot and one character for every 6 bits, rounded
    // up. 786426 bytes need 1048568 characters, and with "786426." that makes 1048575, one below 1
    // MiB. One byte more needs 1048570 and passes the limit.
    const auto block = [] (const std::string& declared) {
        return stateWithTree ("<state base64:a=\"" + declared + "\"/>");
    };
    // Blocks add up towards the same 1 MiB. One of 65536 bytes saves as 6 + 87382 = 87388
    // characters, so eleven take 961268 and fit, while twelve take 1048656 and do not.
    const auto blocks = [] (const std::string& tag, size_t count, const std::string& declared) {
        std::string element = "<" + tag;
        for (size_t i = 0; i < count; ++i)
            element += " base64:b" + std::to_string (i) + "=\"" + declared + "\"";
        return element + "/>";
    };
    // The tree's root, 30 nested elements and the one with the block make 32 levels, the deepest
    // allowed, so only the block's size decides.
    const auto nestedBlock = [] (const std::string& declared) {
        return stateWithTree ("<state>" + repeated ("<a>", 30) + "<b base64:z=\"" + declared + "\"/>"
                              + repeated ("</a>", 30) + "</state>");
    };
    // The tree here is XML escaped inside an attribute. The lambda adds ".A" itself, so its
    // callers pass the bare size.
    const auto olderForm = [] (const std::string& declared) {
        return "<state valueTree=\"&lt;state base64:a=&quot;" + declared
               + ".A&quot;/&gt;\"><param uid=\"global_mix\" val=\"0.5\"/></state>";
    };
    // JUCE's base64 digits start at '.' for 0 and 'A' for 1: zero bytes save
    // as dots.
    const Case cases[] {
        { "2 GB declared in a state of 59 bytes", "<state program=\"0\"><state base64:a=\"2000000000.A\"/></state>",
          false },
        { "6.2 MB", block ("6200000.A"), false },
        { "1 MB", block ("1000000.A"), false },
        // 786426 bytes save as 1048575 characters, 786427 as 1048577.
        { "786427 bytes, saving to 1 MiB and a byte", block ("786427.A"), false },
        { "786426 bytes, saving to a byte under 1 MiB", block ("786426.A"), true, "base64:a=\"786426.A.." },
        { "a negative size", block ("-1.A"), false },
        { "the most negative int", block ("-2147483648.A"), false },
        { "2^32 + 1, which a 32-bit count wraps to 1", block ("4294967297.A"), false },
        { "20 digits", block ("99999999999999999999.A"), false },
        { "white space before the size", block (" \t12.QUJD"), true, "base64:a=\"12.QUJD............\"" },
        { "more text than the size holds", block ("2.QUJDREVG"), true, "base64:a=\"2.QUJ\"" },
        { "letters after the size's digits", block ("12abc.A"), true, "base64:a=\"12.A...............\"" },
        { "no digits", block ("abc.QUJD"), true, "base64:a=\"0.\"" },
        { "minus zero", block ("-0.QUJD"), true, "base64:a=\"0.\"" },
        { "a plus sign", block ("+5.QUJD"), true, "base64:a=\"5.QUJD...\"" },
        { "a second number of 2 GB after the size", block ("1x2000000000.A"), false },
        { "a negative number after the size", block ("1x-1.A"), false },
        { "no '.' (kept as text)", block ("2000000000"), true, "base64:a=\"2000000000\"" },
        { "text and a block of the same name", stateWithTree ("<state a=\"x\" base64:a=\"3.QUJD\"/>"), true,
          "base64:a=\"3.QUJD\"" },
        { "12 blocks of 64 KiB on one element", stateWithTree (blocks ("state", 12, "65536.A")), false },
        { "11 blocks of 64 KiB on one element", stateWithTree (blocks ("state", 11, "65536.A")), true,
          "base64:b10=\"65536.A.." },
        { "256 children each with a block of 4 KiB",
          stateWithTree ("<state>" + repeated (blocks ("p", 1, "4096.A"), 256) + "</state>"), false },
        { "128 children each with a block of 4 KiB",
          stateWithTree ("<state>" + repeated (blocks ("p", 1, "4096.A"), 128) + "</state>"), true,
          "<p base64:b0=\"4096.A.." },
        { "a block of 64 KiB after 1 MB of text",
          stateWithTree ("<state a=\"" + std::string (1000000, 'v') + "\" base64:b=\"65536.A\"/>"), false },
        { "2 GB declared 31 levels deep", nestedBlock ("2000000000.A"), false },
        { "1000 bytes 31 levels deep", nestedBlock ("1000.A"), true, "<b base64:z=\"1000.A.." },
        { "2 GB declared in the older form", olderForm ("2000000000"), false },
        { "1000 bytes in the older form", olderForm ("1000"), true, "base64:a=\"1000.A.." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // For a refused state this is the text of the earlier one, so the expected part is looked
        // for only after an accepted load.
        const auto saved = loadOverAnEarlierState (c.state, c.accepted);
        if (c.accepted)
        {
            EXPECT_NE (saved.find (c.saved), std::string::npos);
        }
    }
}

// What these states saved to before their parser was replaced.
TEST_F (State, StatesTakenBeforeSaveByteForByteAsBefore)
{
    struct Case
    {
        const char* what;
        std::string state;
        std::string savedTree;
    };
    // Saved documents use CR LF line ends, with an empty line after the declaration.
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
    // The expected texts stop before the first parameter, as savedTreePart cuts there. They show
    // that text, CDATA, comments and instructions are dropped, that attributes keep their order
    // and that characters beyond ASCII become decimal references. Bytes are read as UTF-8 whatever
    // encoding is declared: C3 BC under ISO-8859-1 still becomes "&#252;".
    const Case cases[] {
        { "a tree as the plug-in saves it",
          header
              + "<state program=\"2\">\r\n  <state width=\"800\" height=\"600\" name=\"a &amp; b &lt;c&gt; "
                "&quot;d&quot;\" "
                "text=\"line&#10;two&#9;tab&#13;\" unicode=\"&#233;&#8364;&#128512;\" base64:blob=\"SGVsbG8=\">\r\n"
                "    <child index=\"1\">\r\n      <grandchild/>\r\n    </child>\r\n    <child index=\"2\"/>\r\n"
                "  </state>\r\n  <param uid=\"global_mix\" val=\"0.5\"/>\r\n</state>\r\n",
          header
              + "<state program=\"2\">\r\n  <state width=\"800\" height=\"600\" name=\"a &amp; b &lt;c&gt; "
                "&quot;d&quot;\"\r\n"
                "         text=\"line&#10;two&#9;tab&#13;\" unicode=\"&#233;&#8364;&#128512;\"\r\n"
                "         base64:blob=\"SGVsbG8=\">\r\n    <child index=\"1\">\r\n      <grandchild/>\r\n    "
                "</child>\r\n"
                "    <child index=\"2\"/>\r\n  </state>\r\n" },
        { "written by hand: raw UTF-8, single quotes, references, text, CDATA, comments, an instruction",
          "<state program=\"1\"><state a=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\" b='single \"quoted\" &apos;x&apos;' "
          "c=\"&#x41;&#66;\" d=\"a>b\" ><child>some text<![CDATA[ <cdata> ]]>more</child><!-- a comment --><child/>\n"
          "  <?pi inside?>\n</state><param uid=\"global_mix\" val=\"0.25\"/></state>",
          header
              + "<state program=\"1\">\r\n  <state a=\"&#233;&#8364;&#128512;\" b=\"single &quot;quoted&quot; 'x'\"\r\n"
                "         c=\"AB\" d=\"a&gt;b\">\r\n    <child/>\r\n    <child/>\r\n  </state>\r\n" },
        { "the older form in an attribute",
          "<state valueTree=\"&lt;state a=&quot;1&quot;&gt;&lt;c d=&quot;&amp;amp;&quot;/&gt;&lt;/state&gt;\">"
          "<param uid=\"global_mix\" val=\"0.5\"/></state>",
          header + "<state program=\"0\">\r\n  <state a=\"1\">\r\n    <c d=\"&amp;\"/>\r\n  </state>\r\n" },
        { "another root, the tree's name in capitals",
          "<preset program=\"3\"><STATE a=\"1\"><Kid/></STATE><param uid=\"global_mix\" val=\"0.75\"/></preset>",
          header + "<state program=\"3\">\r\n  <state a=\"1\">\r\n    <Kid/>\r\n  </state>\r\n" },
        { "another declared encoding, comments and instructions before the root",
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- saved by hand -->\r\n<?app data?>\r\n<state>\r\n"
          "  <state  b = 'x' a=\"\xC3\xBC\"  />\r\n</state>\r\n",
          header + "<state program=\"0\">\r\n  <state b=\"x\" a=\"&#252;\"/>\r\n" },
        { "white space before the declaration", "  \r\n<?xml version=\"1.0\"?><state><state z=\"1\"/></state>",
          header + "<state program=\"0\">\r\n  <state z=\"1\"/>\r\n" },
        { "a zero byte after the document",
          std::string ("<state><state n=\"1\"/><param uid=\"global_mix\" val=\"0.5\"/></state>") + '\0',
          header + "<state program=\"0\">\r\n  <state n=\"1\"/>\r\n" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TestHost caseHost;
        PluginInstance instance (quillaneModule(), caseHost, pluginId);
        // The conversion keeps the zero byte that one case has after its document.
        ASSERT_TRUE (instance.loadState (bytesOf (c.state)));
        EXPECT_EQ (savedTreePart (instance.saveState().value()), c.savedTree);
    }
}

TEST_F (State, NumbersOutsideTheRangeAreClampedToIt)
{
    struct Case
    {
        const char* identifier;
        const char* val;
        double normalised; // the value after the load
    };
    // 1e39 is beyond the largest float, about 3.4e38, and 1e999 is beyond a double as well, so a
    // conversion that overflows must still end at the nearer limit. 3e38 just fits a float and is
    // clamped like any other number.
    const Case cases[] {
        { "global_band_count", "1e39", 1.0 },
        { "band_0_mix", "-1e39", 0.0 },
        { "global_mix", "-1e999", 0.0 },
        { "band_3_chorus_type", "1e999", 1.0 },
        { "band_2_high_frequency", "10", 0.0 },
        { "band_2_high_frequency", "0", 0.0 },
        { "band_2_high_frequency", "-5", 0.0 },
        { "band_2_high_frequency", "3e38", 1.0 },
        // No number at all is refused: the value stays.
        { "band_1_mix", "nan", 1.0 },
        { "band_1_mix", "inf", 1.0 },
        { "band_1_mix", "none", 1.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.identifier) + " = " + c.val);
        TestHost caseHost;
        PluginInstance instance (quillaneModule(), caseHost, pluginId);
        ASSERT_TRUE (instance.valid());
        // The texts are placed in the document as they stand, so the plug-in's own number parser
        // meets each spelling.
        const auto state = std::string ("<state><param uid=\"") + c.identifier + "\" val=\"" + c.val + "\"/></state>";
        ASSERT_TRUE (instance.loadState (bytesOf (state)));
        EXPECT_NEAR (instance.paramValue (parameterId (c.identifier)).value_or (-1.0), c.normalised, 1e-6);
    }
}

TEST_F (State, MissingValuesDoNotSoloOrSwitchOffABand)
{
    // Read as 0, the missing solo value would solo band 0, and the unreadable one would switch
    // that band off. Both must keep their defaults instead, -1 and 1.
    ASSERT_TRUE (plugin->loadState (
        bytesOf ("<state><param uid=\"global_band_solo\"/><param uid=\"band_0_enable\" val=\"x\"/></state>")));
    EXPECT_DOUBLE_EQ (parameterValue ("band_0_enable"), 1.0);
    const auto saved = textOf (plugin->saveState().value());
    EXPECT_NE (saved.find ("uid=\"global_band_solo\" val=\"-1.0\""), std::string::npos);
}

/** A state with every host parameter but the crossover frequencies at a
    random value, saved by an instance that has processed a block, so that
    its crossovers hold what the crossover keeper leaves alone. */
std::vector<std::uint8_t> randomState (unsigned seed)
{
    TestHost stateHost;
    PluginInstance instance (quillaneModule(), stateHost, pluginId);
    // The host must accept blocks of exactly the 64 frames processed below, since all events are
    // delivered in that one block.
    EXPECT_TRUE (instance.valid() && instance.activate (48000.0, 1, 64));
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> value (0.0, 1.0);
    InputEventList events;
    // Crossover frequencies are recognised by the end of their display name and left at their
    // defaults.
    for (const auto& info : instance.paramInfos())
        if (! juce::String (info.name).endsWith ("Cutoff"))
            events.addParamValue (0, info.id, value (random));
    ChannelBuffers audio (2, 64);
    instance.process (audio.pointers(), audio.pointers(), 64, &events);
    return instance.saveState().value();
}

TEST_F (State, LoadsDuringPlaybackAreNeverReportedBackAsPluginChanges)
{
    // Two different states are loaded in turn, so that each load really changes values and a wrong
    // report has something to show. Both are made before playback starts, by instances of their
    // own.
    const std::vector<std::uint8_t> states[] { randomState (1), randomState (2) };
    activate (48000.0, 256);

    std::atomic<bool> playing { true };
    std::atomic<int> valueEvents { 0 }, blocks { 0 };
    std::thread audioThread ([&] {
        const TestHost::AudioThreadScope audio (*host);
        ChannelBuffers buffers (2, 256, 0.1f);
        OutputEventList out;
        while (playing.load())
        {
            out.clear();
            plugin->process (buffers.pointers(), buffers.pointers(), 256, nullptr, &out);
            // Every parameter value the plug-in sends to the host is counted, from whichever block
            // it comes.
            valueEvents += (int) out.paramValues().size();
            ++blocks;
        }
    });

    // The audio thread reports what the plug-in changes itself: the first
    // block moves band 0's crossover up to its lowest frequency.
    while (valueEvents.load() == 0 && blocks.load() < 1000)
        std::this_thread::yield();
    // Taking the count also sets it back to 0, so the check at the end sees only what was sent
    // from here on. It proves as well that such events are noticed at all; without that, a final 0
    // would mean nothing.
    ASSERT_EQ (valueEvents.exchange (0), 1) << "the audio thread does not see the plug-in's own changes";

    const auto blocksBefore = blocks.load();
    // The loads run on this thread while the audio thread keeps processing. The last one has index
    // 399, which is odd, so the instance ends up with states[1].
    for (int load = 0; load < 400; ++load)
        ASSERT_TRUE (plugin->loadState (states[load % 2]));
    // The thread is joined before the results are read, so that no block is still running or
    // adding events.
    playing = false;
    audioThread.join();

    // Without enough blocks during the loads, the absence of events would prove little.
    EXPECT_GT (blocks.load() - blocksBefore, 100) << "the loads did not overlap with the audio thread";
    EXPECT_EQ (valueEvents.load(), 0);
    // What the loads left behind must be the last state unchanged, byte for byte, in spite of the
    // blocks processed in between.
    EXPECT_EQ (textOf (plugin->saveState().value()), textOf (states[1]));
}

TEST_F (State, StreamErrorsFailCleanly)
{
    // A full document is far longer than 100 bytes, so both streams below break off inside it. A
    // failed stream must be reported as a failure and not as a shorter state.
    const auto saved = plugin->saveState().value();
    EXPECT_FALSE (plugin->loadState (saved, { 0, 100 })); // the read fails part way
    EXPECT_FALSE (plugin->saveState ({ 0, 10 }).has_value()); // the write fails part way
}
} // namespace
} // namespace quillane::test
