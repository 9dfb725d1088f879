/*
 * Checks TextManager from plain look-ups up to loads from a running server. The first tests fill
 * the static dictionaries by hand; the next ones feed XML straight to the parser. Then a fake
 * transport answers the gateway's requests, so that the tests can inspect what was sent and choose
 * each reply, and the last group repeats the main paths against a local server. A load runs over
 * several frames, so tests start it, pump frames until IsRetrieving is false, and only then read
 * the dictionaries, which are state shared by all callers.
 */
#include "app/texts/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "engine/scene/Assets.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"

namespace {

namespace fs = std::filesystem;
using platform::FakeHttpTransport;
using Texts = std::map<std::string, std::string>;

constexpr const char* kRoot = "http://site.test/";

fs::path ContentTexts() {
    return engine::Assets::SourceDir() / "content" / "texts";
}

// Binary mode hands the parser the file's bytes without line-end conversion. A file that can't be
// opened reads as an empty string, which ParseTextFile refuses, so the caller's assertion on the
// result fails.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The web commands among the requests a fake transport saw: "Class_method" and arguments.
struct SentCommand {
    std::string name;
    core::Value args;
};

// Rebuilds each command from the parts of its posted form: t "TextManager" and m "addText" give
// "TextManager_addText". GET requests, which fetch the text page, are left out. The name is joined
// after the loop, so the order of the parts does not matter.
std::vector<SentCommand> Commands(const FakeHttpTransport& fake) {
    std::vector<SentCommand> out;
    for (const auto& sent : fake.sent()) {
        if (sent.request.method != platform::HttpMethod::Post) {
            continue;
        }
        SentCommand command;
        std::string t, m;
        for (const auto& part : sent.request.form.parts()) {
            if (part.name == "t")
                t = part.text;
            if (part.name == "m")
                m = part.text;
            // The arguments travel as encoded bytes, unlike t and m, which are plain text. Without
            // this part args keeps its default value.
            if (part.name == "data") {
                command.args = nettest::Decode(std::string(part.data.begin(), part.data.end()));
            }
        }
        command.name = t + "_" + m;
        out.push_back(std::move(command));
    }
    return out;
}

std::vector<std::string> Urls(const FakeHttpTransport& fake, platform::HttpMethod method) {
    std::vector<std::string> out;
    for (const auto& sent : fake.sent()) {
        if (sent.request.method == method) {
            out.push_back(sent.request.url);
        }
    }
    return out;
}

// ---- look-ups, without any server ----

class TextManagerLookupTest : public testsupport::EngineFixture {};

TEST_F(TextManagerLookupTest, PlaceholdersAreReplacedByTheArgumentsInOnePass) {
    // Replacement must not scan what it has inserted. For "{1}{0}" with the arguments "{1}" and
    // "b" the result is "b{1}"; replacing {0} first and {1} afterwards would give "bb". An index
    // counts only as plain digits without padding or spaces, and one with no argument, even one
    // too long for an integer, leaves the placeholder as written.
    const struct {
        const char* text;  // the loaded text of "_KEY", or null for a missing key
        const char* defaultValue;
        std::vector<core::Value> args;
        const char* expected;
    } cases[] = {
        {nullptr, "Hello {0}", {"Bob"}, "Hello Bob"},
        {"Salut {0} {1}", "Hello {0}", {"Bob"}, "Salut Bob {1}"},
        {nullptr, "{0}/{1}", {core::Value(), 3}, "NULL/3"},
        {nullptr, "{0} and {0}", {"x"}, "x and x"},
        {nullptr, "{0} {1} {2}", {1.5f, true, int64_t{-7}}, "1.5 True -7"},
        {nullptr, "{1}{0}", {"{1}", "b"}, "b{1}"},  // what an argument brings is kept as it is
        {nullptr, "{00} {01} { 0} {0 } {} {x} {0", {"a"}, "{00} {01} { 0} {0 } {} {x} {0"},
        {nullptr, "{{0}}", {"a"}, "{a}"},
        {nullptr, "{10}{1}", {0, "one", 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "tenone"},
        {nullptr, "{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {nullptr, "No {0} here", {}, "No {0} here"},
        {"", "Default", {}, ""},  // a key translated as empty stays empty
    };
    for (const auto& c : cases) {
        // Cleared for each row, or a text loaded by an earlier row would hide the default of a row
        // that expects a missing key.
        TextManager::dictionaryUI.clear();
        // Tests the pointer, not the content: null leaves the key missing, while "" is stored and
        // must come back as an empty text.
        if (c.text) {
            TextManager::dictionaryUI["_KEY"] = c.text;
        }
        EXPECT_EQ(TextManager::Tr("_KEY", c.defaultValue, c.args), c.expected) << c.defaultValue;
    }
}

TEST_F(TextManagerLookupTest, TheVariadicFormPassesItsArgumentsAsValues) {
    TextManager::dictionaryUI["_WIN"] = "{0} gagne {1} fois";
    EXPECT_EQ(TextManager::Tr("_WIN", "{0} wins {1} times", std::string("Ann"), 3),
              "Ann gagne 3 fois");
    // A bare nullptr is passed on as a null value and prints as NULL. {1} has no argument and
    // stays.
    EXPECT_EQ(TextManager::Tr("_WIN", "", nullptr), "NULL gagne {1} fois");
}

TEST_F(TextManagerLookupTest, TheObsoleteFormWarnsAndUsesTheKeyAsItsDefault) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "WARNING: Obsolete function.\nPlease use");
    EXPECT_EQ(TextManager::Tr("_NOT_THERE"), "_NOT_THERE");
    // Starts the second look-up with no expectation left, so that its warning is asked for
    // separately: the form warns even when the key is found.
    core::Log::ClearExpectations();
    TextManager::dictionaryUI["_THERE"] = "Here";
    core::Log::ExpectMessage(core::LogLevel::Warning, "Obsolete function");
    EXPECT_EQ(TextManager::Tr("_THERE"), "Here");
}

TEST_F(TextManagerLookupTest, LanguagesAreFoundByExactNameOrCode) {
    using L = TextManager::Language;
    // Matching is case-sensitive and does not trim: "FR" and " fr" both end at English. So does
    // "pt", because the code of Portuguese here is "br".
    const struct {
        std::optional<std::string> text;
        const L* expected;
    } cases[] = {
        {"fr", &L::FRENCH},      {"French", &L::FRENCH},   {"FR", &L::ENGLISH},
        {"french", &L::ENGLISH}, {"us", &L::ENGLISH},      {"English", &L::ENGLISH},
        {"de", &L::GERMAN},      {"Spanish", &L::SPANISH}, {"br", &L::PORTUGUESE},
        {"pt", &L::ENGLISH},     {"", &L::ENGLISH},        {std::nullopt, &L::ENGLISH},
        {" fr", &L::ENGLISH},
    };
    for (const auto& c : cases) {
        // Compares addresses, so the look-up must return a reference to the shared Language object
        // itself; an equal copy would fail.
        EXPECT_EQ(&L::GetLanguageByName(c.text), c.expected) << c.text.value_or("<null>");
    }
    // Indexes outside 0 to 4, on either side, give English instead of reading past the known
    // languages.
    const std::vector<std::pair<int32_t, const L*>> byIndex = {
        {0, &L::FRENCH},     {1, &L::ENGLISH}, {2, &L::GERMAN},  {3, &L::SPANISH},
        {4, &L::PORTUGUESE}, {5, &L::ENGLISH}, {-1, &L::ENGLISH}};
    for (const auto& [index, expected] : byIndex) {
        EXPECT_EQ(&L::GetLanguageByIndex(index), expected) << index;
    }
    EXPECT_EQ(&L::GetLanguageByIndex(L::GameSupportedLanguage::SPANISH), &L::SPANISH);
    EXPECT_EQ(&TextManager::DEFAULT_LANGUAGE, &L::ENGLISH);
    EXPECT_EQ(L::PORTUGUESE.Name, "Portuguese");
    EXPECT_EQ(L::PORTUGUESE.Code, "br");
    EXPECT_EQ(L::PORTUGUESE.Index, 4);
}

TEST_F(TextManagerLookupTest, NumberedTextsFallBackToTheDefaultOrToTheirId) {
    EXPECT_EQ(TextManager::Tr(12, ""), "KEY: 12");
    EXPECT_EQ(TextManager::Tr(12, "twelve"), "twelve");
    EXPECT_EQ(TextManager::Tr(-3, ""), "KEY: -3");

    // Present before the load, so the "douze" below must not replace it: numbered texts are added,
    // not overwritten.
    TextManager::dictionaryDB[12] = "already";
    // "x" is not a number and 99999999999 exceeds the int32 maximum of 2147483647, so both keys
    // are skipped. The value 5 is not a string but is kept as the text "5".
    const auto json = nlohmann::ordered_json::parse(
        R"({"12": "douze", "13": "treize", "x": "skipped", "99999999999": "skipped", "14": 5})");
    TextManager::SetTextsManually(&json);
    // Neither a null pointer nor a JSON array may change the dictionary; the comparison below
    // would show it.
    TextManager::SetTextsManually(nullptr);
    const auto notAnObject = nlohmann::ordered_json::parse("[1, 2]");
    TextManager::SetTextsManually(&notAnObject);
    EXPECT_EQ(TextManager::dictionaryDB,
              (std::map<int32_t, std::string>{{12, "already"}, {13, "treize"}, {14, "5"}}));
    EXPECT_EQ(TextManager::Tr(13, ""), "treize");
}

TEST_F(TextManagerLookupTest, TheTextPageAddressCarriesTheLanguagePercentEncoded) {
    // Unencoded, the "&" would start a second parameter and the "#" would cut the query short. A
    // letter outside ASCII is encoded byte by byte: the two UTF-8 bytes of the c with cedilla
    // become %C3%A7. The literal is split after \xa7 because a hex escape takes all hex digits
    // that follow, including the "a" of "ais". A root without its closing slash gets one.
    const struct {
        const char* root;
        const char* lang;
        const char* url;
    } cases[] = {
        {"http://site.test/", "fr", "http://site.test/i18n/toXML.php?lang=fr"},
        {"http://site.test", "us", "http://site.test/i18n/toXML.php?lang=us"},
        {"http://site.test/", "fr&x=1 #", "http://site.test/i18n/toXML.php?lang=fr%26x%3D1%20%23"},
        {"http://site.test/",
         "fran\xc3\xa7"
         "ais/..",
         "http://site.test/i18n/toXML.php?lang=fran%C3%A7ais%2F.."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextManager::TextPageUrl(c.root, c.lang), c.url) << c.lang;
    }
}

// ---- the text file ----

TEST(TextFile, EveryStringElementAtAnyDepthDefinesATrimmedText) {
    // The later of two equal keys wins, so "_A" is "second". Only the text ahead of the first
    // child element counts: "_OUTER" gives "outer", and "_ELEMENT_FIRST", which opens with a
    // child, defines nothing. Keys with empty or blank content are absent from the table, not
    // stored as empty, so their look-ups fall back to the default.
    const auto texts = TextManager::ParseTextFile(R"(<?xml version="1.0" encoding="utf-8"?>
<texts>
  <string key="_A">first</string>
  <group><deeper><string key="_DEEP">  deep
     text	</string></deeper></group>
  <string key="_A">second</string>
  <string key="_INNER">keeps  inner   spaces</string>
  <string key="_CDATA"><![CDATA[ABILITY <i>{0}</i> UNLOCKED]]></string>
  <string key="_ESCAPED">&lt;b&gt;bold&lt;/b&gt; &amp; more</string>
  <string key="_OUTER">outer<string key="_NESTED">nested</string></string>
  <string key="_ELEMENT_FIRST"><b>bold</b> tail</string>
  <string key="_EMPTY"/>
  <string key="_BLANK">   </string>
  <string>no key</string>
  <string key="">empty key</string>
  <text key="_NOT_A_STRING">ignored</text>
</texts>)");
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, (Texts{{"_A", "second"},
                             {"_DEEP", "deep\n     text"},
                             {"_INNER", "keeps  inner   spaces"},
                             {"_CDATA", "ABILITY <i>{0}</i> UNLOCKED"},
                             {"_ESCAPED", "<b>bold</b> & more"},
                             {"_OUTER", "outer"},
                             {"_NESTED", "nested"}}));
}

TEST(TextFile, ADocumentThatIsNotWellFormedIsRefused) {
    // Covers no root at all, a tag closed in the wrong order, an unclosed attribute and content
    // after the root. Refusal is an empty optional, distinct from an empty table, which lets a
    // load tell a broken page from one without texts.
    for (const char* bad : {"", "plain text", "<texts><string key=\"a\">x</texts>",
                            "<texts><string key=\"a>x</string></texts>", "<a/><b/>extra"}) {
        EXPECT_FALSE(TextManager::ParseTextFile(bad)) << bad;
    }
    // Well-formed without texts: an empty table.
    EXPECT_EQ(TextManager::ParseTextFile("<texts/>"), std::make_optional(Texts{}));
}

TEST(TextFile, DeepNestingIsWalkedWithoutRecursion) {
    // Deep enough that a walk using one call per level would risk running out of stack.
    constexpr int kDepth = 200000;
    std::string xml;
    for (int i = 0; i < kDepth; ++i)
        xml += "<a>";
    xml += "<string key=\"_BOTTOM\">found</string>";
    for (int i = 0; i < kDepth; ++i)
        xml += "</a>";
    const auto texts = TextManager::ParseTextFile(xml);
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->at("_BOTTOM"), "found");
}

// The shipped files: well-formed, the same keys in both languages, no empty text, and the same
// placeholders in a key's translations (a lost "{0}" would drop a number from the screen).
TEST(TextFile, TheShippedTextsAgreeAcrossLanguages) {
    const auto english = TextManager::ParseTextFile(ReadFile(ContentTexts() / "us.xml"));
    const auto french = TextManager::ParseTextFile(ReadFile(ContentTexts() / "fr.xml"));
    ASSERT_TRUE(english);
    ASSERT_TRUE(french);
    EXPECT_GT(english->size(), 50u);
    const std::regex placeholder(R"(\{\d+\})");
    // Collects placeholders with their counts but not their order: "{0} of {1}" agrees with "{1} /
    // {0}", since a translation may reorder them, while "{0} {0}" does not agree with "{0}".
    auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    };
    for (const auto& [key, text] : *english) {
        EXPECT_FALSE(text.empty()) << key;
        auto other = french->find(key);
        // Has to stop the test here, because the iterator is dereferenced on the next line.
        ASSERT_NE(other, french->end()) << key << " has no French text";
        EXPECT_FALSE(other->second.empty()) << key;
        EXPECT_EQ(placeholders(text), placeholders(other->second)) << key;
    }
    // Every English key was found in French above, so equal sizes rule out keys that exist only in
    // French.
    EXPECT_EQ(english->size(), french->size());
}

// ---- missing keys and loads, over a fake transport ----

class TextManagerTest : public nettest::FakeGatewayFixture {
protected:
    void SetUp() override {
        FakeGatewayFixture::SetUp();
        // Route reads page_ and numbered_ when a request arrives, so a test can change either one
        // between two loads.
        reply_ = [this](const platform::HttpRequest& request) { return Route(request); };
    }

    // Answers by kind of request: a GET gets the text page, a posted loadText gets the numbered
    // rows, and other commands, such as addText, get a plain success.
    platform::HttpResponse Route(const platform::HttpRequest& request) {
        if (request.method == platform::HttpMethod::Get) {
            return page_;
        }
        for (const auto& part : request.form.parts()) {
            if (part.name == "m" && part.text == "loadText") {
                return FakeHttpTransport::Reply(200, nettest::ToBytes(nettest::Encode(numbered_)));
            }
        }
        return FakeHttpTransport::Reply(
            200, nettest::ToBytes(nettest::Encode(core::Value::Table({{"success", true}}))));
    }

    void ServePage(const std::string& xml) { page_ = FakeHttpTransport::ReplyText(200, xml); }

    // LoadText returns while the load is still running, so frames are pumped until it ends. The
    // wait covers failed loads too, since those must also end the retrieval.
    void Load(bool numbered, const std::string& lang = "fr") {
        TextManager::LoadText(numbered, lang, kRoot, 7);
        PumpUntil([] { return !TextManager::IsRetrieving(); });
    }

    std::vector<SentCommand> Reports() {
        std::vector<SentCommand> out;
        for (auto& c : Commands(*fake_)) {
            if (c.name == "TextManager_addText")
                out.push_back(c);
        }
        return out;
    }

    // By default a load succeeds and brings nothing, so a test only sets the reply it is about.
    platform::HttpResponse page_ = FakeHttpTransport::ReplyText(200, "<texts/>");
    core::Value numbered_ = core::Value::List();
};

TEST_F(TextManagerTest, AMissingKeyIsReportedOnceWithItsDefault) {
    EXPECT_EQ(TextManager::Tr("_MISSING", "Missing {0}", {"x"}), "Missing x");
    // The second look-up still returns its own default, although the key is already marked and
    // nothing more is sent for it.
    EXPECT_EQ(TextManager::Tr("_MISSING", "Another default"), "Another default");
    Frames(3);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const core::Table& args = *reports[0].args.AsTable();
    EXPECT_EQ(args.Get("key"), core::Value("_MISSING"));
    EXPECT_EQ(args.Get("value"), core::Value("Missing {0}"));  // the default before its arguments
    EXPECT_EQ(TextManager::alreadyAddedTextKey, std::vector<std::string>{"_MISSING"});
}

TEST_F(TextManagerTest, OnlyTheMasterLanguageReportsAndNeverAnEmptyKeyOrDefault) {
    // The master number is a language index: 1 is English and 0 is French. A missing key is
    // reported when the player's language, given by name or code, resolves to that same language,
    // because only then is the default written in the language being collected.
    const struct {
        const char* playerLang;
        int32_t master;
        const char* key;
        const char* defaultValue;
        bool loaded;
        bool reported;
    } cases[] = {
        {"", 1, "_K1", "Text", false, true},  // not logged in yet: English
        {"English", 1, "_K2", "Text", false, true},
        {"us", 1, "_K3", "Text", false, true},
        {"fr", 1, "_K4", "Text", false, false},
        {"French", 0, "_K5", "Texte", false, true},  // defaults written in French
        {"us", 0, "_K6", "Text", false, false},
        {"us", 1, "_K7", "", false, false},
        {"us", 1, "", "Text", false, false},
        {"us", 1, "_K8", "Text", true, false},  // not missing
    };
    for (const auto& c : cases) {
        manager_->playerLang = c.playerLang;
        manager_->config->gameMasterLanguage = c.master;
        if (c.loaded) {
            TextManager::dictionaryUI[c.key] = "Loaded";
        }
        // The transport keeps the requests of earlier rows, so only the difference counts. Each
        // non-empty key is used once, because a key already reported would not be sent again.
        const size_t before = Reports().size();
        TextManager::Tr(c.key, c.defaultValue);
        Frames(3);
        EXPECT_EQ(Reports().size() - before, c.reported ? 1u : 0u) << c.key << " " << c.playerLang;
    }
}

TEST_F(TextManagerTest, ALoadReplacesTheTextsAndEndsTheRetrieval) {
    TextManager::dictionaryUI["_OLD"] = "old";
    ServePage("<texts><string key=\"_TXT_OK\">OK</string></texts>");
    // The spaces and the line break around the code must be trimmed before it is stored and put
    // into the address.
    TextManager::LoadText(false, "  fr \n", kRoot, 42);
    EXPECT_TRUE(TextManager::IsRetrieving());
    EXPECT_EQ(manager_->RunningCoroutineCount(), 1) << "the load runs on GameManager";
    EXPECT_EQ(TextManager::lang, "fr");
    EXPECT_EQ(TextManager::playerID, 42);
    PumpUntil([] { return !TextManager::IsRetrieving(); });

    // "_OLD" is gone: a load replaces the whole table instead of merging into it.
    EXPECT_EQ(TextManager::dictionaryUI, (Texts{{"_TXT_OK", "OK"}}));
    EXPECT_EQ(Urls(*fake_, platform::HttpMethod::Get),
              std::vector<std::string>{"http://site.test/i18n/toXML.php?lang=fr"});
    EXPECT_TRUE(Commands(*fake_).empty()) << "no numbered texts asked for";
    EXPECT_EQ(TextManager::Tr("_TXT_OK", "Okay"), "OK");
}

TEST_F(TextManagerTest, APageThatFailsKeepsThePreviousTextsAndEndsTheRetrieval) {
    ServePage("<texts><string key=\"_TXT_OK\">OK</string></texts>");
    Load(false);
    // A copy of the table, so the comparison below would notice if a failed load emptied or
    // changed the dictionary.
    const Texts loaded = TextManager::dictionaryUI;

    // The 500 reply carries a well-formed page on purpose: the status alone must reject it, or its
    // empty table would replace the loaded texts.
    const struct {
        const char* why;
        platform::HttpResponse response;
    } cases[] = {
        {"not found", FakeHttpTransport::ReplyText(404, "Not Found")},
        {"server error", FakeHttpTransport::ReplyText(500, "<texts/>")},
        {"no connection", FakeHttpTransport::Failure("Couldn't connect to server")},
        {"time-out", FakeHttpTransport::Failure("Operation timed out", true)},
        {"not well-formed", FakeHttpTransport::ReplyText(200, "<texts><string key=")},
        {"empty", FakeHttpTransport::ReplyText(200, "")},
    };
    for (const auto& c : cases) {
        page_ = c.response;
        // Created anew for each row and before the load, so the count covers that failure alone.
        core::LogCapture capture;
        Load(false);
        EXPECT_FALSE(TextManager::IsRetrieving()) << c.why;
        EXPECT_EQ(TextManager::dictionaryUI, loaded) << c.why;
        EXPECT_EQ(capture.Count(core::LogLevel::Warning), 1u) << c.why;
    }
}

TEST_F(TextManagerTest, NumberedTextsAreAddedFromTheirRowsInTheRowsOrder) {
    auto row = [](core::Value first, core::Value second, const char* firstKey = "id") {
        return core::Value::Table({{firstKey, first}, {"text", second}});
    };
    // Already present, so the row with id 5 must leave it alone.
    TextManager::dictionaryDB[5] = "kept";
    // The first column is the id and the second the text, whatever they are called: the row with
    // "text" 14 followed by "id" "quatorze" defines 14 as "quatorze".
    numbered_ = core::Value::List({
        row(12, "douze"), row("13", "treize"),  // a decimal text reads as the id
        core::Value::Table({{"text", 14}, {"id", "quatorze"}}) /* order decides, not names */,
        row(5, "replaced?"),     // already there: kept
        row(15, core::Value()),  // a null text is empty
    });
    Load(true);
    EXPECT_EQ(TextManager::dictionaryDB,
              (std::map<int32_t, std::string>{
                  {5, "kept"}, {12, "douze"}, {13, "treize"}, {14, "quatorze"}, {15, ""}}));
    const auto commands = Commands(*fake_);
    // The page itself is fetched by GET, so the numbered texts account for the only posted
    // command.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].name, "TextManager_loadText");
    EXPECT_EQ(commands[0].args.AsTable()->Get("lang"), core::Value("fr"));
}

TEST_F(TextManagerTest, NumberedRowsAlsoArriveUnderTextsOfATableReply) {
    // Here the rows sit under "texts" next to a success flag, instead of being the whole reply.
    numbered_ = core::Value::Table(
        {{"success", true},
         {"texts", core::Value::List({core::Value::Table({{"id", 3}, {"text", "trois"}})})}});
    Load(true);
    EXPECT_EQ(TextManager::Tr(3, ""), "trois");
}

TEST_F(TextManagerTest, BadNumberedRepliesAndRowsAreSkippedAndTheRetrievalEnds) {
    // An id must be a whole number that fits in an int32, so 2.5, "x" and "99999999999" drop their
    // rows, as does a row with one column. The good row placed last shows that reading goes on
    // after the bad ones.
    const struct {
        const char* why;
        core::Value reply;
        std::map<int32_t, std::string> expected;
    } cases[] = {
        {"a table without rows", core::Value::Table({{"success", false}}), {}},
        {"rows that are not tables or too short",
         core::Value::List({core::Value(3), core::Value::Table({{"id", 4}}),
                            core::Value::Table({{"id", 2.5f}, {"text", "x"}}),
                            core::Value::Table({{"id", "x"}, {"text", "x"}}),
                            core::Value::Table({{"id", "99999999999"}, {"text", "x"}}),
                            core::Value::Table({{"id", 6}, {"text", "six"}})}),
         {{6, "six"}}},
    };
    for (const auto& c : cases) {
        // Loads add to this dictionary and keep what is there, so texts left from the previous row
        // would spoil the comparison.
        TextManager::dictionaryDB.clear();
        numbered_ = c.reply;
        core::LogCapture capture;
        Load(true);
        EXPECT_FALSE(TextManager::IsRetrieving()) << c.why;
        EXPECT_EQ(TextManager::dictionaryDB, c.expected) << c.why;
        // One warning for the whole reply, even where five of its rows are bad.
        EXPECT_EQ(capture.Count(core::LogLevel::Warning), 1u) << c.why;
    }
}

TEST_F(TextManagerTest, ANewerLoadTakesOverFromOneStillRunning) {
    // Keeps requests pending until Respond is called, so the test decides which answer comes
    // first.
    fake_->Hold(true);
    TextManager::LoadText(false, "fr", kRoot, 7);
    TextManager::LoadText(false, "us", kRoot, 7);
    Frames(1);
    const auto ids = fake_->PendingIds();
    ASSERT_EQ(ids.size(), 2u);
    // The newer load is answered first. The retrieval must end with it, although the older request
    // is still open.
    fake_->Respond(ids[1],
                   FakeHttpTransport::ReplyText(200, "<t><string key=\"_K\">us</string></t>"));
    PumpUntil([] { return !TextManager::IsRetrieving(); });
    // The late answer of the replaced load must neither overwrite the "us" text nor start the
    // retrieval again.
    fake_->Respond(ids[0],
                   FakeHttpTransport::ReplyText(200, "<t><string key=\"_K\">fr</string></t>"));
    Frames(3);
    EXPECT_EQ(TextManager::dictionaryUI, (Texts{{"_K", "us"}}));
    EXPECT_FALSE(TextManager::IsRetrieving());
}

TEST_F(TextManagerTest, TheRetrievalEndsWhenItsHostGoesOrIsMissing) {
    fake_->Hold(true);
    TextManager::LoadText(false, "fr", kRoot, 7);
    Frames(1);
    ASSERT_TRUE(TextManager::IsRetrieving());
    // No frame runs between this and the check, so the flag has to drop as the host is destroyed.
    // Left set, it would keep anyone waiting on IsRetrieving stuck.
    engine::DestroyImmediate(manager_->gameObject());
    EXPECT_FALSE(TextManager::IsRetrieving());

    core::Log::ExpectMessage(core::LogLevel::Warning, "no GameManager hosts the text load");
    // With no manager to run the load, it must end inside the call itself.
    TextManager::LoadText(false, "fr", kRoot, 7);
    EXPECT_FALSE(TextManager::IsRetrieving());
}

// Before the web gateway is set up nothing can be sent: the key is not marked, and the numbered
// texts are skipped rather than waited for.
class TextManagerWithoutGatewayTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        // Only the transport is put in place here. InitGateway is left to the test, so each one
        // starts with the gateway not set up.
        fake_ = std::make_shared<FakeHttpTransport>();
        fake_->SetHandler([](const platform::HttpRequest& request) {
            if (request.method == platform::HttpMethod::Get) {
                return FakeHttpTransport::ReplyText(200,
                                                    "<texts><string key=\"_A\">a</string></texts>");
            }
            return FakeHttpTransport::Reply(
                200, nettest::ToBytes(nettest::Encode(core::Value::Table({{"success", true}}))));
        });
        platform::Http::SetTransport(fake_);
    }
    std::shared_ptr<FakeHttpTransport> fake_;
};

TEST_F(TextManagerWithoutGatewayTest, AMissingKeyWaitsForTheGatewayToBeReported) {
    TextManager::Tr("_EARLY", "Early");
    Frames(2);
    EXPECT_TRUE(fake_->sent().empty());
    // The key stays unmarked because nothing was sent. Marking it here would suppress the report
    // once the gateway exists.
    EXPECT_TRUE(TextManager::alreadyAddedTextKey.empty());

    QGateway::InitGateway("127.0.0.1/", "gw/", "gateway.php", "");
    TextManager::Tr("_EARLY", "Early");
    Frames(3);
    // Exactly one command: the early look-up was not queued for later, and the report comes from
    // the second look-up.
    ASSERT_EQ(Commands(*fake_).size(), 1u);
    EXPECT_EQ(Commands(*fake_)[0].name, "TextManager_addText");
}

TEST_F(TextManagerWithoutGatewayTest, TheNumberedTextsAreSkippedWithoutAGateway) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "the web gateway is not set up");
    TextManager::LoadText(true, "fr", kRoot, 7);
    PumpUntil([] { return !TextManager::IsRetrieving(); });
    // The page needs no gateway, so its texts arrive even though the numbered ones are skipped.
    EXPECT_EQ(TextManager::dictionaryUI, (Texts{{"_A", "a"}}));
}

}  // namespace

// ---- against the local server on loopback ----

#include "server/LocalServer.h"
#include "server/storage/TextStore.h"

namespace {

// The local server with the shipped texts in its site folder.
class TextManagerServerTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        site_ = dataDir_ / "site";
        fs::create_directories(site_ / "i18n");
        for (const char* file : {"us.xml", "fr.xml"}) {
            fs::copy_file(ContentTexts() / file, site_ / "i18n" / file);
        }
        server::ServerOptions options;
        options.staticDir = site_.string();
        server_ = std::make_unique<server::LocalServer>(options);
        // Port 0 lets the system pick a free port, so rootUrl is read only after Start, both here
        // and in Load.
        server_->Start("127.0.0.1", 0);
        QGateway::InitGateway(server_->rootUrl(), "gateway/", "gateway.php", "arena-test");
    }
    void TearDown() override {
        // The server stops before the base fixture is torn down, since its site folder lies in
        // that fixture's data directory.
        server_->Stop();
        server_.reset();
        GatewayFixture::TearDown();
    }
    void Load(bool numbered, const std::string& lang) {
        TextManager::LoadText(numbered, lang, server_->rootUrl(), 1);
        PumpUntil([] { return !TextManager::IsRetrieving(); });
    }
    // Runs f on a text store over the server's own database and returns its result by value, so
    // nothing handed out depends on the store. Inside this class the name Texts means this
    // function and hides the map alias.
    template <class F>
    auto Texts(F f) {
        // Held until f has returned, because the running server uses the same database.
        std::lock_guard lock(server_->storage().database().mutex());
        server::TextStore store(server_->storage().database());
        return f(store);
    }

    fs::path site_;
    std::unique_ptr<server::LocalServer> server_;
};

TEST_F(TextManagerServerTest, LoadsTheShippedTextsAndTheNumberedTexts) {
    // Written before the load, so that the server already has the row when loadText asks for it.
    Texts([](server::TextStore& s) { s.PutNumbered("fr", 12, "douze"); });
    Load(true, "fr");
    const auto french = TextManager::ParseTextFile(ReadFile(ContentTexts() / "fr.xml"));
    ASSERT_TRUE(french);
    EXPECT_EQ(TextManager::dictionaryUI, *french);
    EXPECT_EQ(TextManager::Tr("_TXT_LEVEL", "Level {0}", {3}), "Niveau 3");
    EXPECT_EQ(TextManager::Tr(12, ""), "douze");

    // A language the site has no texts for reads English.
    Load(false, "German");
    // The default "?" would show if the key were missing, so "Okay" can only come from the served
    // page.
    EXPECT_EQ(TextManager::Tr("_TXT_OK", "?"), "Okay");
}

TEST_F(TextManagerServerTest, AMissingKeyReachesTheServersStore) {
    TextManager::Tr("_TXT_BRAND_NEW", "Brand new {0}");
    // The report reaches the store some frames after the look-up, so the store is polled until the
    // key appears. Only then may the optional below be dereferenced.
    PumpUntil([&] {
        return Texts([](server::TextStore& s) { return s.Reported("_TXT_BRAND_NEW").has_value(); });
    });
    // The stored value keeps its "{0}": what is reported is the default as written, before any
    // argument is filled in.
    EXPECT_EQ(Texts([](server::TextStore& s) { return s.Reported("_TXT_BRAND_NEW")->value; }),
              "Brand new {0}");
}

TEST_F(TextManagerServerTest, AnUnreachableSiteKeepsTheTextsAndTheConnectionGoesOn) {
    Load(false, "us");
    const auto english = TextManager::dictionaryUI;
    ASSERT_FALSE(english.empty());
    // Read while the server is still running, so the load below aims at an address that did answer
    // before.
    const std::string root = server_->rootUrl();
    server_->Stop();

    core::LogCapture capture;
    TextManager::LoadText(false, "fr", root, 1);
    PumpUntil([] { return !TextManager::IsRetrieving(); });
    EXPECT_EQ(TextManager::dictionaryUI, english);
    // The unreachable site costs one warning, and the English texts stay in use although French
    // was asked for.
    EXPECT_EQ(capture.Count(core::LogLevel::Warning), 1u);
    server_->Start("127.0.0.1", 0);  // for TearDown
}

}  // namespace
